// The host's PNG decoder and its inflate, on files made here: every row filter, image data split
// over chunks, dynamic Huffman blocks, and damaged files refused with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/tools_icons/inflate.h"
#include "hostsim/icons/png_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A failed decode is only an EXPECT here, so the caller still gets whatever the decoder left in
// the image and its own comparisons run as well.
hostsim::PngImage Decoded(const Bytes& bytes) {
  hostsim::PngImage image;
  std::string error;
  EXPECT_TRUE(hostsim::DecodePng(bytes.data(), bytes.size(), &image, &error)) << error;
  return image;
}

// PNGs made here, their image data in stored (uncompressed) deflate blocks.

uint32_t Crc(const Bytes& bytes) {
  // CRC-32 starts from all ones and is inverted at the end, so leading zero bytes change the
  // result too.
  uint32_t c = 0xffffffffu;
  for (uint8_t byte : bytes) {
    c ^= byte;
    // Each step shifts out one bit, lowest first. 0u - (c & 1u) is all ones when that bit was set
    // and 0 otherwise, so the polynomial is mixed in only for a set bit.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Highest byte first, the order PNG uses for lengths, sizes and CRCs and zlib for its closing
// checksum: 0x00000103 becomes 00 00 01 03.
void Put32(Bytes* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the body alone while the CRC covers type and body, which is why the two are
// joined before the CRC is taken. A body of n bytes takes n + 12 in the file.
void PutChunk(Bytes* out, const std::string& type, const Bytes& body) {
  Put32(out, static_cast<uint32_t>(body.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), body.begin(), body.end());
  out->insert(out->end(), typed.begin(), typed.end());
  Put32(out, Crc(typed));
}

// Two header bytes, stored blocks of a five-byte head and raw data, then a four-byte Adler-32. The
// default image has 5 rows of 13 bytes, so its 65 bytes become 2 + 5 + 65 + 4 = 76.
Bytes StoredZlib(const Bytes& data) {
  Bytes out = {0x78, 0x01};
  std::size_t at = 0;
  // The test stands at the end so that empty data still gets one block, of length 0 and marked
  // last.
  do {
    // A stored block keeps its length in 16 bits, so longer data goes on in a further block.
    const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
    const bool last = at + length == data.size();
    // The lowest bit marks the last block and the two type bits stay 0 for stored. The rest of the
    // byte is padding, as the length must start on a byte boundary.
    out.push_back(last ? 1 : 0);
    // Length and then its complement, both low byte first, unlike Put32: 65 gives 41 00 BE FF.
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(~length));
    out.push_back(static_cast<uint8_t>(~length >> 8));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  // Adler-32: a is 1 plus the sum of the bytes, b the sum of all the values a takes, both modulo
  // 65521.
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  Put32(&out, (b << 16) | a);
  return out;
}

// The fields go into the header as they stand. Of them only width and height shape the pixels,
// which are always made as four bytes each, whatever depth and colourType say. Five rows let
// filters 0 to 4 each occur once.
struct Made {
  uint32_t width = 3;
  uint32_t height = 5;
  uint8_t depth = 8;
  uint8_t colourType = 6;
  uint8_t interlace = 0;
};

// Pixels that differ from row to row and column to column, so that every filter has work.
Bytes SamplePixels(const Made& made) {
  Bytes pixels;
  // The cast keeps the low byte: i = 7 gives 259 + 1 = 260, stored as 4.
  for (uint32_t i = 0; i < made.width * made.height * 4; ++i) pixels.push_back(static_cast<uint8_t>(i * 37 + i / 5));
  return pixels;
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. With 10, 20 and
// 12, p is 18 and the distances are 8, 2 and 6, so up is taken. The arithmetic is in int because p
// can be negative or above 255.
int PaethOf(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upLeft);
  return pa <= pb && pa <= pc ? left : (pb <= pc ? up : upLeft);
}

// Row y filtered with filter type y % 5.
Bytes FilteredRows(const Made& made, const Bytes& pixels) {
  const std::size_t stride = made.width * 4;
  Bytes rows;
  for (uint32_t y = 0; y < made.height; ++y) {
    const uint8_t filter = static_cast<uint8_t>(y % 5);
    rows.push_back(filter);
    for (std::size_t i = 0; i < stride; ++i) {
      const int value = pixels[y * stride + i];
      // The left neighbour is the same channel one pixel back, hence 4 bytes. Neighbours come from
      // the unfiltered pixels, which the decoder has already restored when it needs them, and
      // count as 0 outside the image.
      const int left = i >= 4 ? pixels[y * stride + i - 4] : 0;
      const int up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const int upLeft = y > 0 && i >= 4 ? pixels[(y - 1) * stride + i - 4] : 0;
      const int predicted[5] = {0, left, up, (left + up) / 2, PaethOf(left, up, upLeft)};
      // The difference wraps modulo 256: 5 predicted as 9 is stored as 252, and adding 9 again
      // gives 261, which is 5 in a byte.
      rows.push_back(static_cast<uint8_t>(value - predicted[filter]));
    }
  }
  return rows;
}

// Header and rows are taken independently, so a caller can promise a size or format that the rows
// do not have.
Bytes MakePng(const Made& made, const Bytes& rows) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  Put32(&header, made.width);
  Put32(&header, made.height);
  header.insert(header.end(), {made.depth, made.colourType, 0, 0, made.interlace});
  PutChunk(&png, "IHDR", header);
  PutChunk(&png, "tEXt", Bytes{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'});
  const Bytes data = StoredZlib(rows);
  // The image data split over two chunks, as encoders may.
  PutChunk(&png, "IDAT", Bytes(data.begin(), data.begin() + 7));
  // The first seven bytes are the zlib header and the head of the stored block, so this chunk
  // begins with the filter byte of the first row.
  PutChunk(&png, "IDAT", Bytes(data.begin() + 7, data.end()));
  PutChunk(&png, "IEND", {});
  return png;
}

TEST(PngDecoder, UndoesEveryRowFilterAcrossSplitImageData) {
  const Made made;
  const Bytes pixels = SamplePixels(made);
  const hostsim::PngImage image = Decoded(MakePng(made, FilteredRows(made, pixels)));
  EXPECT_EQ(image.header.width, made.width);
  EXPECT_EQ(image.header.height, made.height);
  EXPECT_TRUE(image.rgba == pixels);
  EXPECT_EQ(image.chunkTypes, (std::vector<std::string>{"IHDR", "tEXt", "IDAT", "IDAT", "IEND"}));
}

TEST(PngDecoder, InflatesDynamicHuffmanBlocks) {
  // zlib's level 9 output for a sentence, which it codes with a dynamic block.
  const Bytes compressed = {
      0x78, 0xda, 0x4d, 0x8d, 0xd1, 0x0d, 0x84, 0x40, 0x08, 0x44, 0x5b, 0x99, 0x02, 0x2e, 0x76, 0x61, 0x0d, 0xf7,
      0x4d, 0x76, 0x39, 0x97, 0xa8, 0x60, 0x80, 0xc4, 0xf6, 0x6f, 0xb3, 0x1a, 0xe3, 0x1f, 0x30, 0xf3, 0x1e, 0x33,
      0x95, 0x86, 0xb2, 0x49, 0x59, 0x71, 0x4a, 0x36, 0x64, 0x63, 0xa4, 0xd9, 0x06, 0xaa, 0x35, 0x60, 0xca, 0x28,
      0xe6, 0xca, 0x8e, 0xc3, 0x44, 0x13, 0x94, 0xa3, 0x71, 0x01, 0x87, 0x85, 0xa4, 0x98, 0x76, 0x60, 0x5c, 0x59,
      0x2b, 0xec, 0x37, 0xc6, 0xe0, 0x8d, 0x4b, 0x72, 0xc5, 0x41, 0xd9, 0x26, 0x7c, 0x1b, 0x2b, 0xd4, 0xc6, 0x06,
      0x89, 0x27, 0xfe, 0xbc, 0x6c, 0x91, 0xe4, 0x19, 0x20, 0x28, 0x9f, 0x57, 0x91, 0xba, 0x6f, 0x27, 0x5f, 0x03,
      0x92, 0x0f, 0x72, 0xcb, 0xf2, 0x34, 0x98, 0x63, 0x37, 0xe7, 0x51, 0xee, 0xa0, 0xf3, 0xcb, 0x4b, 0xb7, 0xb5,
      0x34, 0xd2, 0x85, 0xa3, 0x3f, 0xcf, 0x26, 0xba, 0x4c, 0x7f, 0x4c, 0xec, 0x55, 0x8e};
  const std::string text =
      "Each click with the tool adds one corner point at the click position to the end of the selected path. "
      "When no path is selected, the click starts a new path and marks it selected. "
      "When two or more paths are selected, a click changes nothing.";
  Bytes out;
  std::string error;
  ASSERT_TRUE(hostsim::InflateZlib(compressed.data(), compressed.size(), 1000, &out, &error)) << error;
  EXPECT_EQ(std::string(out.begin(), out.end()), text);
  // The limit is now one byte less than the text, so the same stream that just passed must be
  // refused.
  EXPECT_FALSE(hostsim::InflateZlib(compressed.data(), compressed.size(), text.size() - 1, &out, &error));
  EXPECT_NE(error.find("more than expected"), std::string::npos) << error;
}

// Damage done to a good file, and the decoder's words for it.
struct Damage {
  const char* what;
  Bytes (*damage)(Bytes png);
  const char* error;
};

Bytes Good() {
  const Made made;
  return MakePng(made, FilteredRows(made, SamplePixels(made)));
}

// The rows stay those of the default image, 65 bytes. A height of 6 therefore asks for 78 and a
// height of 4 for 52.
Bytes WithHeader(const Made& made) { return MakePng(made, FilteredRows(Made(), SamplePixels(Made()))); }

// Offsets follow from the layout. Byte 20 is the first of the height, after 8 of signature, 8 of
// chunk head and 4 of width. The last 12 bytes are IEND; the 8 before them are the zlib checksum
// and the CRC of the last IDAT.
const Damage kDamages[] = {
    {"signature", [](Bytes png) { png[1] = 'X'; return png; }, "no PNG signature"},
    {"header CRC", [](Bytes png) { png[20] ^= 1; return png; }, "the IHDR chunk at byte 8 has a wrong CRC"},
    {"cut short", [](Bytes png) { png.resize(png.size() - 20); return png; }, "runs past the end"},
    {"no end", [](Bytes png) { png.resize(png.size() - 12); return png; }, "no IEND chunk"},
    {"image data CRC", [](Bytes png) { png[png.size() - 20] ^= 0x40; return png; }, "IDAT chunk at byte"},
    {"16 bits", [](Bytes) { Made made; made.depth = 16; return WithHeader(made); }, "depth 16"},
    {"RGB", [](Bytes) { Made made; made.colourType = 2; return WithHeader(made); }, "colour type 2"},
    {"interlaced", [](Bytes) { Made made; made.interlace = 1; return WithHeader(made); }, "interlace 1"},
    {"too few rows", [](Bytes) { Made made; made.height = 6; return WithHeader(made); }, "the size asks for"},
    {"too many rows", [](Bytes) { Made made; made.height = 4; return WithHeader(made); }, "more than expected"},
    {"unknown filter", [](Bytes) {
       Bytes rows = FilteredRows(Made(), SamplePixels(Made()));
       // This is the filter byte of the first row; 4 is the highest type PNG defines.
       rows[0] = 5;
       return MakePng(Made(), rows);
     }, "unknown filter type 5"},
    {"checksum", [](Bytes) {
       const Made made;
       Bytes rows = FilteredRows(made, SamplePixels(made));
       Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
       Bytes header;
       Put32(&header, made.width);
       Put32(&header, made.height);
       header.insert(header.end(), {8, 6, 0, 0, 0});
       PutChunk(&png, "IHDR", header);
       Bytes data = StoredZlib(rows);
       // The damage comes before PutChunk computes the CRC, so the chunk itself is sound and only
       // the zlib checksum can give the file away.
       data.back() ^= 1;
       PutChunk(&png, "IDAT", data);
       PutChunk(&png, "IEND", {});
       return png;
     }, "checksum is missing or wrong"},
};

TEST(PngDecoder, RefusesDamagedFilesSayingWhy) {
  std::string error;
  hostsim::PngImage image;
  // The undamaged file must decode first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(hostsim::DecodePng(Good().data(), Good().size(), &image, &error)) << error;
  for (const Damage& damage : kDamages) {
    const Bytes png = damage.damage(Good());
    // Cleared so that the message of the previous case cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(hostsim::DecodePng(png.data(), png.size(), &image, &error)) << damage.what;
    EXPECT_NE(error.find(damage.error), std::string::npos) << damage.what << ": " << error;
  }
}

}  // namespace
