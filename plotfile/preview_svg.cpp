// The preview as SVG text, with no library: every build writes it.
#include <cstdio>

#include "plotfile/plot_preview.h"
#include "plotfile/preview_scene.h"

namespace plotfile {

namespace {

using preview::Scene;

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Each character is looked at once, so the ampersands of the entities added here are not escaped
// again: a<b & c becomes a&lt;b &amp; c.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Appends one polyline element to the caller's string. The fill is switched off because SVG would
// otherwise fill the area the points enclose with black.
void AppendLine(const preview::SceneLine& line, std::string* out) {
  const preview::StrokeStyle& style = preview::StyleOf(line.kind);
  *out += "<polyline fill=\"none\" stroke=\"";
  *out += style.color;
  *out += "\" stroke-width=\"" + Fixed(style.width) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  // Left out for opaque strokes, as SVG's default is full opacity.
  if (style.opacity < 1.0) *out += " stroke-opacity=\"" + Fixed(style.opacity) + "\"";
  // The gap is three quarters of the dash, so the moves' dash of 4 is written as "4.00 3.00".
  if (style.dash > 0.0) *out += " stroke-dasharray=\"" + Fixed(style.dash) + " " + Fixed(style.dash * 0.75) + "\"";
  *out += " points=\"";
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    if (i > 0) *out += ' ';
    *out += Fixed(line.points[i].x) + "," + Fixed(line.points[i].y);
  }
  *out += "\"/>\n";
}

}  // namespace

// SVG paints elements in document order, so the white background comes first, then the lines in
// the scene's order, the marks over them and the texts on top. The view box has the same size as
// the picture, which makes one scene unit one pixel. Only the texts go through Escaped; numbers
// and the fixed colours hold nothing to escape.
std::string PlotPreviewSvg(const std::vector<PenCommand>& commands, const PreviewPage& page) {
  const Scene scene = preview::BuildScene(commands, page);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(scene.width) + "\" height=\"" +
         Fixed(scene.height) + "\" viewBox=\"0 0 " + Fixed(scene.width) + " " + Fixed(scene.height) + "\">\n";
  out += "<rect x=\"0\" y=\"0\" width=\"" + Fixed(scene.width) + "\" height=\"" + Fixed(scene.height) +
         "\" fill=\"#ffffff\"/>\n";
  for (const preview::SceneLine& line : scene.lines) AppendLine(line, &out);
  for (const preview::SceneMark& mark : scene.marks) {
    out += "<circle cx=\"" + Fixed(mark.at.x) + "\" cy=\"" + Fixed(mark.at.y) + "\" r=\"" + Fixed(mark.radius) +
           "\" fill=\"" + mark.color + "\"/>\n";
  }
  for (const preview::SceneText& text : scene.texts) {
    out += "<text x=\"" + Fixed(text.at.x) + "\" y=\"" + Fixed(text.at.y) +
           "\" font-family=\"sans-serif\" font-size=\"" + Fixed(text.size) + "\"" +
           (text.centred ? " text-anchor=\"middle\"" : "") + ">" + Escaped(text.text) + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace plotfile
