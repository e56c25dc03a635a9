// The line tool's icon: the PNG that the module carries as "PNGI" 16051, decoded to pixels and
// compared with its source map and with what it should show; and how the host finds an icon's
// image by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/binfmt/module_resources.h"
#include "hostsim/icons/icon_lookup.h"
#include "hostsim/icons/png_image.h"
#include "tests/support/module_fixture.h"
#include "tests/support/read_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::string kIconPng = std::string(GRIFONET_SOURCE_DIR) + "/resources/tool_icon.png";
const std::string kIconMap = std::string(GRIFONET_SOURCE_DIR) + "/resources/tool_icon.txt";

using testsupport::ReadBytes;

const Bytes& CommittedPng() {
  static const Bytes bytes = ReadBytes(kIconPng);
  return bytes;
}

// EXPECT and not ASSERT, since ASSERT needs a function that returns nothing. After a failed decode
// the image is still returned, and the test goes on to compare it.
hostsim::RgbaImage Decoded(const Bytes& bytes) {
  hostsim::RgbaImage image;
  std::string error;
  EXPECT_TRUE(hostsim::DecodePng(bytes.data(), bytes.size(), &image, &error)) << error;
  return image;
}

// ---------------------------------------------------------------------------------------------
// The icon's source: "colour C RRGGBBAA" lines, then the rows after a line "pixels".

struct PixelMap {
  uint32_t width = 0;
  uint32_t height = 0;
  // Four bytes for each pixel, row after row from the top, in the layout that the decoded image is
  // compared with.
  Bytes rgba;
};

PixelMap ReadPixelMap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::map<char, Bytes> colours;
  PixelMap map;
  bool inPixels = false;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened as binary, so a CRLF line end leaves its CR on the line, where it would
    // count as a pixel.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inPixels) {
      if (line.empty()) continue;
      if (map.width == 0) map.width = static_cast<uint32_t>(line.size());
      EXPECT_EQ(line.size(), map.width) << "row " << map.height;
      for (char c : line) {
        // Checked before the lookup, because operator[] adds an empty colour for an unknown
        // character. Such a pixel fails the test here and then adds no bytes.
        EXPECT_EQ(colours.count(c), 1u) << "'" << c << "' is not in the legend";
        const Bytes& colour = colours[c];
        map.rgba.insert(map.rgba.end(), colour.begin(), colour.end());
      }
      ++map.height;
      continue;
    }
    std::istringstream words(line);
    std::string first;
    words >> first;
    // Comments are possible only before the rows. After "pixels" a # is a pixel like any other
    // character.
    if (first.empty() || first[0] == '#') continue;
    if (first == "pixels") {
      inPixels = true;
      continue;
    }
    std::string character;
    std::string hex;
    words >> character >> hex;
    EXPECT_EQ(first, "colour") << line;
    EXPECT_EQ(character.size(), 1u) << line;
    EXPECT_EQ(hex.size(), 8u) << line;
    Bytes colour;
    // Two hex digits make one byte, so "FF8000FF" gives 255, 128, 0, 255. The condition on i + 1
    // leaves out a single digit at the end.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      colour.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    colours[character.empty() ? '?' : character[0]] = colour;
  }
  return map;
}

// ---------------------------------------------------------------------------------------------
// What the pixels show

struct Pixel {
  int x;
  int y;
};

class Picture {
 public:
  explicit Picture(const hostsim::RgbaImage& image)
      : width_(static_cast<int>(image.width)), height_(static_cast<int>(image.height)),
        rgba_(image.rgba) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // No range check: x and y must be inside. In a picture 24 wide the pixel (2, 1) starts at (24 +
  // 2) * 4 = 104.
  const uint8_t* At(int x, int y) const { return &rgba_[static_cast<std::size_t>((y * width_ + x) * 4)]; }
  bool Opaque(int x, int y) const { return Inside(x, y) && At(x, y)[3] == 255; }
  // The three channels are summed against 384, a mean of 128: 127, 128, 128 add up to 383 and are
  // dark, three times 128 is light. A pixel that is not opaque is neither dark nor light.
  bool Dark(int x, int y) const {
    const uint8_t* p = At(x, y);
    return Opaque(x, y) && p[0] + p[1] + p[2] < 3 * 128;
  }
  bool Light(int x, int y) const { return Opaque(x, y) && !Dark(x, y); }

  // The opaque pixels in 8-connected groups.
  std::vector<std::vector<Pixel>> Components() const {
    std::vector<bool> seen(static_cast<std::size_t>(width_ * height_), false);
    std::vector<std::vector<Pixel>> components;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (!Opaque(x, y) || seen[static_cast<std::size_t>(y * width_ + x)]) continue;
        std::vector<Pixel> component;
        std::vector<Pixel> stack = {{x, y}};
        // Marked when pushed and not when popped, so a pixel reached from several neighbours goes
        // on the stack once.
        seen[static_cast<std::size_t>(y * width_ + x)] = true;
        while (!stack.empty()) {
          const Pixel p = stack.back();
          stack.pop_back();
          component.push_back(p);
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = p.x + dx;
              const int ny = p.y + dy;
              // Opaque is false outside the picture, so it has to come before the index into seen.
              // The centre, with dx and dy both 0, drops out as already seen.
              if (!Opaque(nx, ny) || seen[static_cast<std::size_t>(ny * width_ + nx)]) continue;
              seen[static_cast<std::size_t>(ny * width_ + nx)] = true;
              stack.push_back({nx, ny});
            }
          }
        }
        components.push_back(component);
      }
    }
    return components;
  }

 private:
  int width_;
  int height_;
  Bytes rgba_;
};

// A square anchor mark: a dark outline around a light inside, side `side`.
struct Square {
  int x;
  int y;
  int side;
  // The far edges are exclusive: with x 3 and side 5 the columns 3 to 7 are inside and 8 is not.
  bool Contains(Pixel p) const { return p.x >= x && p.y >= y && p.x < x + side && p.y < y + side; }
};

bool IsSquareMark(const Picture& picture, int x0, int y0, int side) {
  for (int y = y0; y < y0 + side; ++y) {
    for (int x = x0; x < x0 + side; ++x) {
      if (!picture.Inside(x, y)) return false;
      const bool border = x == x0 || y == y0 || x == x0 + side - 1 || y == y0 + side - 1;
      if (border ? !picture.Dark(x, y) : !picture.Light(x, y)) return false;
    }
  }
  return true;
}

// Each place is tried with each side from 3 to 8. A mark matches at its own side only: a smaller
// frame has light pixels on its border, and a larger one does not have the dark outline there. The
// result is ordered by side, then row, then column.
std::vector<Square> SquareMarks(const Picture& picture) {
  std::vector<Square> squares;
  for (int side = 3; side <= 8; ++side) {
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (IsSquareMark(picture, x, y, side)) squares.push_back({x, y, side});
      }
    }
  }
  return squares;
}

// ---------------------------------------------------------------------------------------------
// The module's icon

TEST(ToolIcon, TheModuleCarriesThePngAs16051InUsEnglishAndNo16050) {
  std::vector<hostsim::Resource> resources;
  std::string error;
  ASSERT_TRUE(hostsim::ReadModuleResources(testsupport::ModulePath(), &resources, &error)) << error;
  std::vector<const hostsim::Resource*> icons;
  for (const hostsim::Resource& resource : resources) {
    if (hostsim::SameResourceId(resource.type, hostsim::ResourceId("PNGI"))) icons.push_back(&resource);
  }
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_FALSE(icons[0]->name.named);
  EXPECT_EQ(icons[0]->name.number, 16051);
  EXPECT_EQ(icons[0]->language, hostsim::kLanguageEnglishUs);
  EXPECT_TRUE(icons[0]->data == CommittedPng()) << "the module carries the committed PNG, byte for byte";
}

// The chunks of a PNG file in order, read from the bytes as they stand.
struct Chunk {
  std::string type;
  Bytes body;
};

std::vector<Chunk> ChunksOf(const Bytes& png) {
  std::vector<Chunk> chunks;
  // The first 8 bytes are the PNG signature. Each chunk then takes 12 bytes besides its body:
  // length, type and checksum of 4 each. With an IHDR body of 13 the next chunk starts at 8 + 12 +
  // 13 = 33.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) |
                            uint32_t{png[at + 3]};
    // The loop condition guarantees at + 12 <= size, so this subtraction cannot wrap, whereas
    // adding a huge length to at could where size_t has 32 bits. A chunk cut short ends the list.
    if (length > png.size() - at - 12) break;
    const auto body = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
    chunks.push_back({std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4), body),
                      Bytes(body, body + static_cast<std::ptrdiff_t>(length))});
    at += 12 + length;
  }
  return chunks;
}

TEST(ToolIcon, IsASmall24By24RgbaPngWithEightBitsPerChannelNotInterlaced) {
  const Bytes& png = CommittedPng();
  // Signature 8, IHDR 25, empty IDAT 12 and IEND 12 come to 57, so 67 leaves at least 10 bytes of
  // compressed pixels.
  EXPECT_GE(png.size(), 67u);
  EXPECT_LE(png.size(), 1024u) << "a few hundred bytes at most";
  const std::vector<Chunk> chunks = ChunksOf(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  // Width and height, then bit depth 8, colour type 6 (RGBA), compression, filter, no interlace.
  EXPECT_EQ(chunks[0].body, (Bytes{0, 0, 0, 24, 0, 0, 0, 24, 8, 6, 0, 0, 0}));
  const hostsim::RgbaImage image = Decoded(png);
  EXPECT_EQ(image.width, 24u);
  EXPECT_EQ(image.height, 24u);
}

TEST(ToolIcon, ItsPixelsAreThoseOfItsSourceMap) {
  const PixelMap map = ReadPixelMap(kIconMap);
  const hostsim::RgbaImage image = Decoded(CommittedPng());
  ASSERT_EQ(map.width, image.width);
  ASSERT_EQ(map.height, image.height);
  for (uint32_t y = 0; y < map.height; ++y) {
    for (uint32_t x = 0; x < map.width; ++x) {
      const std::size_t at = (y * map.width + x) * 4;
      // ASSERT stops at the first pixel that differs instead of reporting up to 576.
      ASSERT_TRUE(std::equal(map.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                             map.rgba.begin() + static_cast<std::ptrdiff_t>(at + 4),
                             image.rgba.begin() + static_cast<std::ptrdiff_t>(at)))
          << "pixel " << x << "," << y << ": run build_tools/make-tool-icon after changing the map";
    }
  }
}

TEST(ToolIcon, ShowsAThinDiagonalLineBetweenTwoSquareAnchorsAndAHookAtTheLowerLeft) {
  const Picture picture(Decoded(CommittedPng()));
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const uint8_t alpha = picture.At(x, y)[3];
      EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y << " is half transparent";
    }
  }

  // Two square anchor marks, their centres on one diagonal.
  const std::vector<Square> squares = SquareMarks(picture);
  ASSERT_EQ(squares.size(), 2u);
  const Square& a = squares[0];
  const Square& b = squares[1];
  // Twice the centres, so that an odd side needs no halves: x 2 and side 5 give 9, for a centre at
  // 4.5.
  const int dx = (b.x * 2 + b.side) - (a.x * 2 + a.side);
  const int dy = (b.y * 2 + b.side) - (a.y * 2 + a.side);
  ASSERT_NE(dx, 0);
  ASSERT_EQ(std::abs(dx), std::abs(dy)) << "the anchors lie on a diagonal";

  // Between them a line one pixel thin, on the diagonal from corner to corner; nothing else
  // touches the anchors.
  std::vector<Pixel> line;
  const int stepX = dx > 0 ? 1 : -1;
  const int stepY = dy > 0 ? 1 : -1;
  // Starts on the corner of a that faces b; the loop steps off it before the first test. With a at
  // (3, 4), side 5 and both steps 1, the corner is (7, 8) and the first line pixel (8, 9).
  Pixel p = {stepX > 0 ? a.x + a.side - 1 : a.x, stepY > 0 ? a.y + a.side - 1 : a.y};
  for (p = {p.x + stepX, p.y + stepY}; !b.Contains(p); p = {p.x + stepX, p.y + stepY}) {
    // Also ends the loop when the diagonal misses b, which Contains alone would not.
    ASSERT_TRUE(picture.Inside(p.x, p.y));
    EXPECT_TRUE(picture.Dark(p.x, p.y)) << "line pixel " << p.x << "," << p.y;
    line.push_back(p);
  }
  EXPECT_GE(line.size(), 4u);

  const std::vector<std::vector<Pixel>> components = picture.Components();
  // Exactly two groups are needed, since the hook is taken as group 1 - lineIndex.
  ASSERT_EQ(components.size(), 2u) << "the line with its anchors, and the hook";
  const auto inAnchors = [&](Pixel q) { return a.Contains(q) || b.Contains(q); };
  const std::size_t lineIndex = std::any_of(components[0].begin(), components[0].end(), inAnchors) ? 0 : 1;
  const std::vector<Pixel>& lineAndAnchors = components[lineIndex];
  // Any further pixel touching the line or an anchor joins this group and raises the count. With
  // two sides of 5 and 6 line pixels the group has 25 + 25 + 6 = 56.
  EXPECT_EQ(lineAndAnchors.size(), static_cast<std::size_t>(a.side * a.side + b.side * b.side) + line.size())
      << "the line is one pixel thin";

  // The hook: in the lower left quarter, a stem with its foot curving away and back up.
  const std::vector<Pixel>& hook = components[1 - lineIndex];
  std::map<int, int> perColumn;
  int bottom = 0;
  for (const Pixel& q : hook) {
    EXPECT_LT(q.x, picture.width() / 2) << "hook pixel " << q.x << "," << q.y;
    EXPECT_GE(q.y, picture.height() / 2) << "hook pixel " << q.x << "," << q.y;
    ++perColumn[q.x];
    bottom = std::max(bottom, q.y);
  }
  // The stem is the column with the most pixels; on a tie the leftmost, because the map is ordered
  // and max_element gives the first maximum.
  const auto stem = std::max_element(perColumn.begin(), perColumn.end(),
                                     [](const auto& l, const auto& r) { return l.second < r.second; });
  EXPECT_GE(stem->second, 3) << "a stem of three pixels or more";
  int footRight = -1;
  for (const Pixel& q : hook) {
    if (q.y != bottom) continue;
    // Rows count downwards, so bottom is the lowest row. A stem that reached it would fail here,
    // as its own column is not to the right of itself.
    EXPECT_GT(q.x, stem->first) << "the foot turns away from the stem";
    footRight = std::max(footRight, q.x);
  }
  const bool risesAgain =
      std::any_of(hook.begin(), hook.end(), [&](Pixel q) { return q.x > footRight && q.y <= bottom - 2; });
  EXPECT_TRUE(risesAgain) << "the tip of the hook rises past the foot";
}

// ---------------------------------------------------------------------------------------------
// Finding an icon's image by number

hostsim::Resource IconResource(uint16_t number, uint16_t language, const Bytes& data) {
  hostsim::Resource resource;
  resource.type = hostsim::ResourceId("PNGI");
  resource.name = hostsim::ResourceId(number);
  resource.language = language;
  resource.data = data;
  return resource;
}

struct Lookup {
  const char* what;
  std::vector<hostsim::Resource> resources;
  int32_t request;
  bool found;
  // This and language are looked at only when found is true; the rows that find nothing carry 0
  // for both.
  uint16_t number;
  uint16_t language;
  const char* why;  // part of the reason when nothing was found
};

void PrintTo(const Lookup& lookup, std::ostream* out) { *out << lookup.what; }

class IconLookupTest : public testing::TestWithParam<Lookup> {};

TEST_P(IconLookupTest, AnswersWithThatNumberOrTheNext) {
  const Lookup& lookup = GetParam();
  hostsim::IconImage image;
  std::string why;
  EXPECT_EQ(hostsim::FindIconImage(lookup.resources, lookup.request, &image, &why), lookup.found) << why;
  if (lookup.found) {
    EXPECT_EQ(image.resourceNumber, lookup.number);
    EXPECT_EQ(image.language, lookup.language);
    EXPECT_EQ(image.width, 24u);
  } else {
    EXPECT_NE(why.find(lookup.why), std::string::npos) << why;
  }
}

// Lacks the PNG signature, so decoding it fails.
const Bytes kNotAPng = {'G', 'I', 'F', '8', '9', 'a'};

// A request n tries n and then n + 1, so 16052 is not reached from 16050. For the same number
// language 1033 goes before 1031, whatever the order of the resources, and an image that does not
// decode is passed over. 65535 does not wrap round to 0, although a resource 0 is there, while -1
// has no resource itself and finds 0 as the next.
INSTANTIATE_TEST_SUITE_P(
    Requests, IconLookupTest,
    testing::Values(
        Lookup{"OnlyTheNextNumber", {IconResource(16051, 1033, CommittedPng())}, 16050, true, 16051, 1033, ""},
        Lookup{"BothNumbers",
               {IconResource(16051, 1033, CommittedPng()), IconResource(16050, 1033, CommittedPng())},
               16050, true, 16050, 1033, ""},
        Lookup{"UsEnglishFirst",
               {IconResource(16051, 1031, CommittedPng()), IconResource(16051, 1033, CommittedPng())},
               16050, true, 16051, 1033, ""},
        Lookup{"AnotherLanguageWhenAlone", {IconResource(16051, 1031, CommittedPng())}, 16050, true, 16051, 1031, ""},
        Lookup{"ABrokenImageIsPassedOver",
               {IconResource(16050, 1033, kNotAPng), IconResource(16051, 1033, CommittedPng())}, 16050, true, 16051,
               1033, ""},
        Lookup{"NotTwoNumbersOn", {IconResource(16052, 1033, CommittedPng())}, 16050, false, 0, 0,
               "no \"PNGI\" 16051"},
        Lookup{"OnlyABrokenImage", {IconResource(16051, 1033, kNotAPng)}, 16050, false, 0, 0,
               "\"PNGI\" 16051: not a PNG image"},
        Lookup{"NoNumberAfterTheLast", {IconResource(0, 1033, CommittedPng())}, 65535, false, 0, 0,
               "no \"PNGI\" 65535"},
        Lookup{"NegativeRequest", {IconResource(0, 1033, CommittedPng())}, -1, true, 0, 1033, ""}),
    [](const testing::TestParamInfo<Lookup>& param) { return std::string(param.param.what); });

}  // namespace
