// The line tool "Tutorial Line Tool": its registration at Startup, and the press of the mouse
// button that adds a corner point to the end of the selected path, or starts a new selected
// path when none is selected.
#include "shell/suite_frame.h"

namespace {

const char kToolTitle[] = "Tutorial Line Tool";
const char kToolTooltip[] = "Tutorial Line Tool";  // a copy of its own, as the toolbox shows it

// The icon is asked for by 16050; the module's only image is "PNGI" 16051, the host's answer.
constexpr int32_t kIconOptions = 1;
constexpr int32_t kIconId = 16050;
constexpr int32_t kToolOptions = 1;
// Both tool references of the record: no other tool is named, the tool stands in a group of
// its own in the toolbox.
constexpr int16_t kNoOtherTool = -2;

// The one query of the click: paths whose selected attribute is set.
ArtQuery SelectedPathsQuery() {
  ArtQuery query = {};
  query.artType = kPathArt;
  query.mask = kArtSelectedAttr;
  query.value = kArtSelectedAttr;
  return query;
}

// A new, empty path above everything, marked selected so that the next clicks extend it.
// When the marking fails the empty path stays in the document.
Err NewSelectedPath(ArtRef* path) {
  Err result = artSuite->newArt(kPathArt, kPlaceAboveAll, nullptr, path);
  if (result == kNoErr) result = artSuite->setArtUserAttr(*path, kArtSelectedAttr, kArtSelectedAttr);
  return result;
}

}  // namespace

Err RegisterLineTool(HostMessage* message) {
  // The record's third field is the host's: the module gives it no value of its own (zero).
  ToolRecord record = {};
  record.title = kToolTitle;
  record.tooltip = kToolTooltip;
  record.icon = admIconSuite->getFromResource(message->plugInRef, kIconOptions, kIconId);
  if (admIconSuite->getType(record.icon) == kUnknownIconType) return kIconMissingErr;
  record.firstToolRef = kNoOtherTool;
  record.secondToolRef = kNoOtherTool;
  return toolSuite->addTool(message->plugInRef, record.title, &record, kToolOptions, &gPlugInState->toolRef);
}

Err HandleToolMouseDown(ToolMessage* message) {
  SuiteFrame frame(message->head.basicSuite);
  Err result = frame.result();
  if (result != kNoErr) return result;

  // The list of matches is the host's: the module reads its first entry and leaves it.
  const ArtQuery query = SelectedPathsQuery();
  ArtRef** matches = nullptr;
  int32_t matchCount = 0;
  result = matchingArtSuite->getMatchingArt(&query, 1, &matches, &matchCount);
  if (result != kNoErr) return result;

  ArtRef target = nullptr;
  if (matchCount == 0) {
    result = NewSelectedPath(&target);
    if (result != kNoErr) return result;
  } else if (matchCount == 1 && matches != nullptr && *matches != nullptr) {
    target = (*matches)[0];
  } else {
    // Two or more selected paths (or a list the host did not fill): no path to extend, and
    // nothing to report.
    return kNoErr;
  }

  int16_t segmentCount = 0;
  result = pathSuite->getPathSegmentCount(target, &segmentCount);
  if (result != kNoErr) return result;

  // A corner point at the click, both handles on it, set at index n: the host appends it.
  const RealPoint click = {message->cursorX, message->cursorY};
  const SegmentRecord point = {click, click, click, 1};
  return pathSuite->setPathSegments(target, segmentCount, 1, &point);
}
