#include "validator/cut_drawings.h"

#include <vector>

namespace validator {

using hostsim::Art;
using hostsim::Document;

namespace {

constexpr int16_t kTextArt = 7;  // a kind of art the walk does not cut, with what it holds

// Near the ends of the plot range: 32-bit plotter units reach about 152,202,903 points; this
// is a float (a multiple of 16) a little inside it.
constexpr float kFar = 152202880.0f;

SegmentRecord Corner(float x, float y) { return SegmentRecord{{x, y}, {x, y}, {x, y}, 1}; }

// A smooth point whose handles lie on either side of it.
SegmentRecord Smooth(float x, float y, float dx, float dy) {
  return SegmentRecord{{x, y}, {x - dx, y - dy}, {x + dx, y + dy}, 0};
}

// A point with handles of its own choosing: into it, and out of it.
SegmentRecord Handles(float x, float y, float inX, float inY, float outX, float outY) {
  return SegmentRecord{{x, y}, {inX, inY}, {outX, outY}, 0};
}

Art* Add(Document& document, Art* parent, int16_t type) {
  return parent != nullptr ? document.AppendChild(parent, type) : document.AppendToLayer(document.current_layer(), type);
}

Art* Path(Document& document, Art* parent, const char* name, std::vector<SegmentRecord> segments, bool closed) {
  Art* path = Add(document, parent, kPathArt);
  path->name = name;
  path->segments = std::move(segments);
  path->closed = closed;
  return path;
}

}  // namespace

void DrawCutSampler(Document& document) {
  // Units: 283.5 pt is exactly 4000; 2.835 pt (a float a little above) 40; -5 pt -70.5, toward
  // zero -70; 0.05 and -0.05 pt lie within one unit of zero: 0, never -0 and never 1.
  Path(document, nullptr, "units", {Corner(0, 0), Corner(283.5f, 0), Corner(283.5f, 2.835f), Corner(-5, 50),
                                    Corner(0.05f, -0.05f), Corner(10, 20)}, true);
  Path(document, nullptr, "arch", {Smooth(100, 100, 0, 60), Smooth(300, 100, 0, -60)}, false);
  Path(document, nullptr, "inflection", {Handles(400, 100, 400, 100, 500, 250), Handles(600, 100, 500, -50, 600, 100)},
       false);
  Path(document, nullptr, "round", {Smooth(700, 300, 0, 55), Smooth(800, 400, 55, 0), Smooth(900, 300, 0, -55),
                                    Smooth(800, 200, -55, 0)}, true);
  Path(document, nullptr, "one point", {Smooth(50, 500, 20, 5)}, false);
  Path(document, nullptr, "one corner, closed", {Corner(60, 520)}, true);
  Path(document, nullptr, "one smooth point, closed", {Handles(80, 540, 40, 600, 120, 600)}, true);
  Path(document, nullptr, "empty", {}, false);
  Path(document, nullptr, "empty, closed", {}, true);

  Art* compound = Add(document, nullptr, kCompoundPathArt);
  Path(document, compound, "outer ring", {Corner(-300, -300), Corner(-100, -300), Corner(-100, -100), Corner(-300, -100)},
       true);
  Path(document, compound, "inner ring", {Smooth(-200, -250, 30, 0), Smooth(-150, -200, 0, 30), Smooth(-200, -150, -30, 0),
                                          Smooth(-250, -200, 0, -30)}, true);

  Art* outer = Add(document, nullptr, kGroupArt);
  Add(document, outer, kGroupArt);  // an empty group
  Art* inner = Add(document, outer, kGroupArt);
  Art* nested = Add(document, inner, kCompoundPathArt);
  Path(document, nested, "deep curve", {Smooth(-400, 200, 40, 40), Smooth(-300, 260, 40, -40), Corner(-200, 200)}, false);
  Path(document, inner, "after the compound path", {Corner(-400, 300), Corner(-350, 330)}, false);
  Path(document, outer, "after the inner group", {Corner(-400, 400), Corner(-380, 450), Corner(-360, 400)}, true);

  Art* text = Add(document, nullptr, kTextArt);
  Path(document, text, "inside text art", {Corner(1000, 1000), Corner(1100, 1100)}, false);

  Path(document, nullptr, "longer than the longest run", {Corner(0, -1000), Corner(25000, -1000)}, false);
  Path(document, nullptr, "near the top of the range", {Corner(kFar, kFar - 5000), Corner(kFar, kFar), Corner(kFar - 3000, kFar)},
       false);
  Path(document, nullptr, "near the bottom of the range", {Corner(-kFar, -kFar), Corner(-kFar + 4000, -kFar), Corner(-kFar, -kFar + 4000)},
       true);
  Path(document, nullptr, "last", {Corner(1, 2), Smooth(33.3f, 44.4f, 7.7f, -3.1f), Corner(55.5f, 1.25f)}, false);

  // Another layer's art is not the walk's.
  const std::size_t current = document.current_layer();
  const std::size_t other = document.AddLayer("not walked");
  document.set_current_layer(other);
  Path(document, nullptr, "on another layer", {Corner(2000, 2000), Corner(2100, 2000)}, false);
  document.set_current_layer(current);
}

void DrawCurves(Document& document) {
  Path(document, nullptr, "wide arc", {Smooth(0, 0, 0, 800), Smooth(2000, 0, 0, -800)}, false);
  Path(document, nullptr, "hairpin", {Handles(100, 100, 100, 100, 400, 100), Handles(100, 110, 400, 110, 100, 110)}, false);
  Path(document, nullptr, "loop", {Handles(500, 500, 500, 500, 800, 800), Handles(700, 500, 400, 800, 700, 500)}, false);
  Path(document, nullptr, "cusp", {Handles(900, 100, 900, 100, 1100, 300), Handles(1100, 100, 900, 300, 1100, 100)}, false);
  Path(document, nullptr, "wave, closed", {Smooth(0, -500, 80, 120), Smooth(300, -500, 80, -120), Smooth(600, -500, 80, 120),
                                            Smooth(600, -800, -200, 0), Smooth(0, -800, -200, 0)}, true);
  Path(document, nullptr, "tiny curve", {Smooth(10, 10, 0.3f, 0.2f), Smooth(10.5f, 10.5f, 0.2f, -0.3f)}, false);
}

}  // namespace validator
