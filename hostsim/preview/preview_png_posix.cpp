// The preview as a PNG image, drawn with cairo.
#include <cairo.h>

#include <memory>

#include "hostsim/preview/preview_file.h"
#include "plotfile/preview_scene.h"

namespace hostsim {

namespace {

// Deleter for unique_ptr, so that the early returns in WritePlotPreviewPng release the surface
// too.
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoFree {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// "#rrggbb" into cairo's 0..1 channels.
void SetColor(cairo_t* cairo, const char* color, double opacity) {
  // The loop reads the six characters after '#', so the string must hold all of them, with letters
  // in lower case. For example, "#ff8000" becomes 0xff8000, which splits into 255, 128 and 0 and
  // gives channels of 1.0, about 0.502 and 0.0.
  unsigned value = 0;
  for (int i = 1; i <= 6; ++i) {
    const char c = color[i];
    const unsigned digit = c >= 'a' ? static_cast<unsigned>(c - 'a' + 10) : static_cast<unsigned>(c - '0');
    value = value * 16 + digit;
  }
  cairo_set_source_rgba(cairo, ((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0,
                        opacity);
}

void DrawLine(cairo_t* cairo, const plotfile::preview::SceneLine& line) {
  const plotfile::preview::StrokeStyle& style = plotfile::preview::StyleOf(line.kind);
  SetColor(cairo, style.color, style.opacity);
  cairo_set_line_width(cairo, style.width);
  // A dash of 4 draws 4 units and skips 3. The pattern stays set on the context, so the other
  // branch must clear it, or a solid line after a dashed one would come out dashed.
  if (style.dash > 0.0) {
    const double dashes[] = {style.dash, style.dash * 0.75};
    cairo_set_dash(cairo, dashes, 2, 0.0);
  } else {
    cairo_set_dash(cairo, nullptr, 0, 0.0);
  }
  // The first point is read without a check, so a line must have at least one.
  cairo_move_to(cairo, line.points[0].x, line.points[0].y);
  for (std::size_t i = 1; i < line.points.size(); ++i) cairo_line_to(cairo, line.points[i].x, line.points[i].y);
  // Stroking also clears the path, so the next line starts afresh.
  cairo_stroke(cairo);
}

}  // namespace

bool DrawsPngPreviews() { return true; }

bool WritePlotPreviewPng(const std::vector<plotfile::PenCommand>& commands, const std::string& path, std::string* error,
                         const plotfile::PreviewPage& page) {
  const plotfile::preview::Scene scene = plotfile::preview::BuildScene(commands, page);
  // Adding 0.5 before the cast rounds to the nearest whole pixel: 99.6 becomes 100 and 99.4
  // becomes 99.
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(scene.width + 0.5), static_cast<int>(scene.height + 0.5)));
  // Cairo reports failure through the surface's status and does not return null, so the status is
  // what has to be tested.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    *error = path + ": cannot make a picture of this size";
    return false;
  }
  std::unique_ptr<cairo_t, CairoFree> cairo(cairo_create(surface.get()));
  // A new image surface is filled with zeros, which is black in RGB24, so the page is painted
  // white before anything else.
  cairo_set_source_rgb(cairo.get(), 1, 1, 1);
  cairo_paint(cairo.get());
  cairo_set_line_cap(cairo.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo.get(), CAIRO_LINE_JOIN_ROUND);
  // Later drawing covers earlier drawing: marks lie over lines, and texts over both.
  for (const plotfile::preview::SceneLine& line : scene.lines) DrawLine(cairo.get(), line);
  for (const plotfile::preview::SceneMark& mark : scene.marks) {
    SetColor(cairo.get(), mark.color, 1.0);
    // The arc sweeps a full turn of 2π radians, and the fill then clears the path, so no segment
    // joins one mark to the next.
    cairo_arc(cairo.get(), mark.at.x, mark.at.y, mark.radius, 0, 6.283185307179586);
    cairo_fill(cairo.get());
  }
  cairo_select_font_face(cairo.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  SetColor(cairo.get(), "#000000", 1.0);
  for (const plotfile::preview::SceneText& text : scene.texts) {
    cairo_set_font_size(cairo.get(), text.size);
    double x = text.at.x;
    if (text.centred) {
      cairo_text_extents_t extents;
      // The width depends on the font face and size, so both are set before measuring. With an
      // advance of 30, a text centred at 100 starts at 85.
      cairo_text_extents(cairo.get(), text.text.c_str(), &extents);
      x -= extents.x_advance / 2.0;
    }
    cairo_move_to(cairo.get(), x, text.at.y);
    cairo_show_text(cairo.get(), text.text.c_str());
  }
  cairo_surface_flush(surface.get());
  // The image is encoded only here, so an unwritable path is found after all the drawing is done.
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    *error = path + ": cannot write the preview";
    return false;
  }
  return true;
}

}  // namespace hostsim
