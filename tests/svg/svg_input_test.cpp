// What reaches the SVG import before its grammar does: the file (only a regular one within
// the size limit is read), gzip (inflated within a limit), and the look over the raw markup
// for tags with too many attributes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "hostsim/document/document.h"
#include "hostsim/svg/markup_scan.h"
#include "hostsim/svg/svg_import.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "hostsim/svg/gzip.h"
#endif

namespace {

using hostsim::svg::CrowdedTag;
using hostsim::svg::FindCrowdedTag;

struct MarkupCase {
  const char* what;
  std::string text;
  bool found;
  long line;
};

void PrintTo(const MarkupCase& markup, std::ostream* out) { *out << markup.what; }

class MarkupScanTest : public testing::TestWithParam<MarkupCase> {};

// A limit of two attributes: only a start tag with three or more is found.
TEST_P(MarkupScanTest, FindsOnlyTagsPastTheLimit) {
  const CrowdedTag tag = FindCrowdedTag(GetParam().text, 2);
  EXPECT_EQ(tag.found, GetParam().found);
  if (GetParam().found) {
    EXPECT_EQ(tag.line, GetParam().line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkupScanTest,
    testing::Values(MarkupCase{"two_attributes", "<a x='1' y=\"2\"/>", false, 0},
                    MarkupCase{"three_attributes", "<r>\n\n<a x='1' y='2' z='3'/></r>", true, 3},
                    MarkupCase{"signs_inside_values", "<a x='a=b=c' y=\"=\"/>", false, 0},
                    MarkupCase{"a_closing_bracket_inside_a_value", "<a x='>' y='=' />\n<b p='' q='' r=''/>", true, 2},
                    MarkupCase{"comments", "<!-- <a x='' y='' z=''/> -->", false, 0},
                    MarkupCase{"cdata", "<t><![CDATA[ <a x='' y='' z=''/> ]]></t>", false, 0},
                    MarkupCase{"processing_instructions", "<?a x='' y='' z=''?>", false, 0},
                    MarkupCase{"declarations",
                               "<!DOCTYPE svg [ <!ATTLIST a x CDATA 'a=b=c=d'> <!-- ] > --> ]>\n<a/>", false, 0},
                    MarkupCase{"cut_off", "<a x='1' y='2 z='3' w='4' v='5'", false, 0}),
    [](const testing::TestParamInfo<MarkupCase>& param) { return std::string(param.param.what); });

TEST(MarkupScanTest, AHundredThousandAttributesAreFoundAtOnce) {
  std::string text = "<svg>\n<path";
  for (int i = 0; i < 100000; ++i) text += " a" + std::to_string(i) + "=''";
  text += "/></svg>";
  const auto start = std::chrono::steady_clock::now();
  const CrowdedTag tag = FindCrowdedTag(text, 10000);
  EXPECT_TRUE(tag.found);
  EXPECT_EQ(tag.line, 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

#ifndef _WIN32

class SvgFileTest : public testing::Test {
 protected:
  std::string Scratch(const std::string& name) { return testing::TempDir() + "svg_file_test_" + name; }

  // The import of the path, which must fail; its message.
  std::string Refusal(const std::string& path) {
    hostsim::Document document;
    std::string error;
    EXPECT_FALSE(hostsim::ImportSvgFile(path, &document, &error));
    return error;
  }
};

// Anything but a regular file is refused before a byte is read, by its kind: devices that
// never end, FIFOs without a writer, folders.
TEST_F(SvgFileTest, OnlyRegularFilesAreRead) {
  const std::string fifo = Scratch("fifo.svg");
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = Scratch("folder.svg");
  mkdir(folder.c_str(), 0700);
  for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), fifo, folder}) {
    const std::string error = Refusal(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("not a file to read"), std::string::npos) << error;
  }
  std::remove(fifo.c_str());
  rmdir(folder.c_str());
}

// The size is checked before reading: a sparse file far past the limit is refused at once.
TEST_F(SvgFileTest, AFilePastTheLimitIsRefusedUnread) {
  const std::string path = Scratch("huge.svg");
  {
    std::ofstream out(path, std::ios::binary);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  }
  ASSERT_EQ(truncate(path.c_str(), off_t{600} << 20), 0);
  const auto start = std::chrono::steady_clock::now();
  const std::string error = Refusal(path);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_NE(error.find("600 MB, more than the 256 MB"), std::string::npos) << error;
  std::remove(path.c_str());
}

std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// 100,000 zero bytes, gzip -9: 132 bytes.
std::string GzippedZeros() {
  return Bytes({0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0xed, 0xc1, 0x31,
                0x01, 0x00, 0x00, 0x00, 0xc2, 0xa0, 0xf5, 0x4f, 0x6d, 0x0d, 0x0f, 0xa0}) +
         std::string(96, '\0') + Bytes({0x80, 0x57, 0x03, 0x7d, 0x95, 0x11, 0xd4, 0xa0, 0x86, 0x01, 0x00});
}

TEST(GunzipTest, InflatesWithinTheLimitOnly) {
  std::string text, error;
  ASSERT_TRUE(hostsim::svg::Gunzip(GzippedZeros(), 100000, &text, &error)) << error;
  EXPECT_EQ(text, std::string(100000, '\0'));
  text.clear();
  EXPECT_FALSE(hostsim::svg::Gunzip(GzippedZeros(), 65536, &text, &error));
  EXPECT_NE(error.find("inflates to more than the 65536 bytes"), std::string::npos) << error;
  EXPECT_TRUE(text.empty());
}

TEST(GunzipTest, ReadsMembersOneAfterTheOtherAndRefusesDamage) {
  const std::string ab = Bytes({0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0x4b,
                                0x4c, 0x02, 0x00, 0x6d, 0x48, 0x83, 0x9e, 0x02, 0x00, 0x00, 0x00});
  const std::string cd = Bytes({0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0x4b,
                                0x4e, 0x01, 0x00, 0xda, 0x8f, 0xd6, 0x45, 0x02, 0x00, 0x00, 0x00});
  std::string text, error;
  ASSERT_TRUE(hostsim::svg::Gunzip(ab + cd, 100, &text, &error)) << error;
  EXPECT_EQ(text, "abcd");
  std::string damaged = ab;
  damaged[14] ^= 0x01;  // the checksum
  EXPECT_FALSE(hostsim::svg::Gunzip(damaged, 100, &text, &error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_FALSE(hostsim::svg::Gunzip(ab.substr(0, 12), 100, &text, &error));
  EXPECT_NE(error.find("cut off"), std::string::npos) << error;
}

#endif

}  // namespace
