#include "hostsim/clicks/path_selection.h"

#include <sstream>

#include "hostsim/clicks/tool_clicks.h"
#include "hostsim/text/whole_number.h"

namespace hostsim {

namespace {

bool IsSelected(const Art& art) { return (art.userAttr & kArtSelectedAttr) != 0; }

// Compares exactly, without a tolerance: a handle that is off its anchor by the smallest step
// counts as a handle of its own.
bool OnAnchor(RealPoint handle, RealPoint anchor) { return handle.x == anchor.x && handle.y == anchor.y; }

}  // namespace

// The pointers lead to the document's own art, and can be used to change it even though the
// document is passed as const.
std::vector<Art*> PathsInOrder(const Document& document) {
  std::vector<Art*> paths;
  for (Art* art : document.AllArt()) {
    if (art->type == kPathArt) paths.push_back(art);
  }
  return paths;
}

std::vector<Art*> SelectedPaths(const Document& document) {
  std::vector<Art*> selected;
  for (Art* path : PathsInOrder(document)) {
    if (IsSelected(*path)) selected.push_back(path);
  }
  return selected;
}

bool SelectPaths(Document* document, const std::vector<std::string>& which, std::string* error) {
  const std::vector<Art*> paths = PathsInOrder(*document);
  std::vector<bool> chosen(paths.size(), false);
  for (const std::string& word : which) {
    if (word == "all" || word == "none") {
      if (which.size() != 1) {
        *error = "'" + word + "' stands alone: give 'all', 'none' or path indexes";
        return false;
      }
      chosen.assign(paths.size(), word == "all");
      continue;
    }
    std::size_t index = 0;
    if (!ReadWholeNumber(word, &index)) {
      *error = "\"" + word + "\" is neither a path index nor 'all' or 'none'";
      return false;
    }
    if (index >= paths.size()) {
      *error = "there is no path " + word + ": the document has " + std::to_string(paths.size()) + " paths" +
               (paths.empty() ? "" : ", 0 to " + std::to_string(paths.size() - 1));
      return false;
    }
    chosen[index] = true;
  }
  if (which.empty()) {
    *error = "say which paths to select: 'all', 'none' or path indexes";
    return false;
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    paths[i]->userAttr = chosen[i] ? (paths[i]->userAttr | kArtSelectedAttr) : (paths[i]->userAttr & ~kArtSelectedAttr);
  }
  return true;
}

std::string DescribeSelectedIndexes(const Document& document) {
  const std::vector<Art*> paths = PathsInOrder(document);
  std::ostringstream out;
  std::size_t selected = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!IsSelected(*paths[i])) continue;
    out << (selected == 0 ? "" : ", ") << i;
    ++selected;
  }
  // The noun brings the closing parenthesis with it, for both endings below.
  const char* noun = paths.size() == 1 ? " path)" : " paths)";
  if (selected == 0) {
    out << "none (of " << paths.size() << noun;
  } else {
    out << " (" << selected << " of " << paths.size() << noun;
  }
  return out.str();
}

// Segments are listed only when exactly one path is selected; otherwise the text is a single line.
std::string DescribeSelection(const Document& document) {
  const std::vector<Art*> selected = SelectedPaths(document);
  std::ostringstream out;
  if (selected.empty()) {
    out << "Selected path: none\n";
    return out.str();
  }
  if (selected.size() > 1) {
    out << "Selected paths: " << selected.size() << " (while more than one is selected, a click changes nothing)\n";
    return out.str();
  }
  const Art& path = *selected.front();
  out << "Selected path: " << path.segments.size() << (path.segments.size() == 1 ? " segment, " : " segments, ")
      << (path.closed ? "closed" : "open") << (path.name.empty() ? "" : ", \"" + path.name + "\"") << "\n";
  for (std::size_t i = 0; i < path.segments.size(); ++i) {
    const SegmentRecord& segment = path.segments[i];
    out << "  " << i << ": " << PointText(segment.anchor);
    // Both handles are printed as soon as one of them is off the anchor; a segment with both on it
    // shows the anchor alone.
    if (!OnAnchor(segment.in, segment.anchor) || !OnAnchor(segment.out, segment.anchor)) {
      out << "  in " << PointText(segment.in) << "  out " << PointText(segment.out);
    }
    out << (segment.corner != 0 ? "" : "  smooth") << "\n";
  }
  return out.str();
}

}  // namespace hostsim
