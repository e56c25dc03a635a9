#include "hostsim/clicks/tool_clicks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "hostsim/core/host_state.h"

namespace hostsim {

namespace {

// One coordinate: the whole text a finite number that a 32-bit float holds.
bool ParseCoordinate(const std::string& text, Real* value) {
  // std::strtod skips leading blanks, so they have to be refused before it runs.
  if (text.empty() || text.find_first_of(" \t\r\n") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // Comparing `end` refuses trailing text such as "12x", and the finite test refuses "inf" and
  // "nan", which std::strtod accepts.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(number)) return false;
  const float narrowed = static_cast<float>(number);
  // A number such as 1e39 fits a double but not a float.
  if (!std::isfinite(narrowed)) return false;
  *value = narrowed;
  return true;
}

}  // namespace

Err ClickWithTool(Host& host, ToolRef tool, RealPoint at) {
  ToolMessage message;
  message.head = host.NewHead();
  message.tool = tool;
  message.cursorX = at.x;
  message.cursorY = at.y;
  const Err result = host.Send("AI Tool", "AI Mouse Down", &message.head);
  // Done whatever the result, so a click that failed leaves no match lists for the next one.
  host.state().tools.ReleaseMatchLists();
  return result;
}

// *point is written only when both halves parse; a second comma is refused.
bool ParsePoint(const std::string& text, RealPoint* point, std::string* error) {
  const std::size_t comma = text.find(',');
  RealPoint parsed{};
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
      !ParseCoordinate(text.substr(0, comma), &parsed.x) || !ParseCoordinate(text.substr(comma + 1), &parsed.y)) {
    *error = "\"" + text + "\" is not a point X,Y (two numbers with a comma between them, no blanks)";
    return false;
  }
  *point = parsed;
  return true;
}

// The stream's default of six significant digits applies: 1234.567 is written as 1234.57.
std::string PointText(RealPoint point) {
  std::ostringstream out;
  out << point.x << ", " << point.y;
  return out.str();
}

}  // namespace hostsim
