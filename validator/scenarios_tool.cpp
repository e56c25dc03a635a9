// The line tool's click: a new selected path, or one more point on the one selected path.
#include "validator/frame_rules.h"
#include "validator/scenario_steps.h"
#include "hostsim/document/document.h"

namespace validator {

using hostsim::Art;
using hostsim::Document;

namespace {

// Both coordinates are exact in binary floating point, so EndsAtClick can compare with == and
// needs no tolerance. Choose values with that property if they change.
constexpr float kClickX = 120.5f;
constexpr float kClickY = 240.25f;

// Anchor and both direction points coincide, which makes a corner with straight sides.
SegmentRecord Corner(float x, float y) { return SegmentRecord{{x, y}, {x, y}, {x, y}, 1}; }

Art* SelectedPath(Document& document, int points) {
  Art* path = document.AppendToLayer(document.current_layer(), kPathArt);
  // Three points land at x 0, 10 and 20 with y 5, well away from the click, so an arranged point
  // cannot pass for the clicked one.
  for (int i = 0; i < points; ++i) path->segments.push_back(Corner(10.0f * static_cast<float>(i), 5.0f));
  path->userAttr = kArtSelectedAttr;
  return path;
}

// The number of selected paths is the only thing that separates the three scenarios. Each path
// gets 3 points, a count that CheckExtended and CheckUnchanged build on.
void ArrangeClick(Stage& stage, int selectedPaths) {
  for (int i = 0; i < selectedPaths; ++i) SelectedPath(stage.host->document(), 3);
  StartUp(stage);
  stage.tool.cursorX = kClickX;
  stage.tool.cursorY = kClickY;
}
void ArrangeNothingSelected(Stage& stage) { ArrangeClick(stage, 0); }
void ArrangeOneSelected(Stage& stage) { ArrangeClick(stage, 1); }
void ArrangeTwoSelected(Stage& stage) { ArrangeClick(stage, 2); }

bool EndsAtClick(const Art& path) {
  // Calling back() on an empty vector is undefined, so a path without points has to leave here.
  if (path.segments.empty()) return false;
  const SegmentRecord& last = path.segments.back();
  return last.anchor.x == kClickX && last.anchor.y == kClickY && last.in.x == kClickX && last.out.y == kClickY &&
         last.corner == 1;
}

void CheckNewPath(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  const std::vector<Art*> art = stage.host->document().AllArt();
  // Checked for every run: a click that failed may leave one path behind, but not two.
  if (art.size() > 1) problems->push_back("a click made more than one path");
  if (!clean || result != kNoErr) return;
  // The order matters: the count guards art[0], and only then are its points and its selection bit
  // read.
  if (art.size() != 1 || art[0]->segments.size() != 1 || !EndsAtClick(*art[0]) || (art[0]->userAttr & 1) == 0) {
    problems->push_back("no new selected path with the click as its one corner point");
  }
}

void CheckExtended(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  const std::vector<Art*> art = stage.host->document().AllArt();
  if (!clean || result != kNoErr) return;
  // The 3 arranged points plus the click make 4. Requiring a single path also rules out a click
  // that started a new one beside it.
  if (art.size() != 1 || art[0]->segments.size() != 4 || !EndsAtClick(*art[0])) {
    problems->push_back("the selected path did not get the click as its fourth point");
  }
}

void CheckUnchanged(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  if (!clean || result != kNoErr) return;
  for (const Art* art : stage.host->document().AllArt()) {
    // Only the number of points is compared. A new path made by the click is caught as well, since
    // its single point is not 3.
    if (art->segments.size() != 3) problems->push_back("a click with two paths selected changed a path");
  }
}

std::vector<ExpectRule> ClickRules() {
  // The last rule, with no suite and -1, covers every host call, so the two exceptions for empty
  // answers must stay ahead of it. Without them an empty match list would be expected to fail,
  // although the click then starts a new path and still gives 0.
  return Join(FrameRules("a suite of the frame cannot be acquired: no point"),
              {
                  Rule(SERVED_ENTRY(MatchingArtSuite, getMatchingArt), Unchanged(), "no matches: the click starts a new path")
                      .When(FaultKind::kEmpty),
                  Rule(SERVED_ENTRY(PathSuite, getPathSegmentCount), Unchanged(), "no segments: the point becomes the first").When(FaultKind::kEmpty),
                  Rule(nullptr, -1, Injected(), "every host call's error is the click's"),
              });
}

// With a path selected, a query that finds nothing starts a new path instead: still 0.
Err Click(Stage& stage) { return SendTool(stage); }

}  // namespace

// All three rows share one act and one set of rules; what a click should do follows from the
// arranged selection alone.
std::vector<Scenario> ToolScenarios() {
  return {
      {"tool/new-path", "a click with nothing selected: a new selected path of one point", kNoErr, false, true,
       ArrangeNothingSelected, Click, CheckNewPath, ClickRules(), 0},
      {"tool/extend", "a click with one path of 3 points selected: a fourth point", kNoErr, false, true,
       ArrangeOneSelected, Click, CheckExtended, ClickRules(), 0},
      {"tool/two-selected", "a click with two paths selected: nothing changes", kNoErr, false, true,
       ArrangeTwoSelected, Click, CheckUnchanged, ClickRules(), 0},
  };
}

}  // namespace validator
