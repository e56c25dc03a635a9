// The project's one version, the first line of the file VERSION, wherever a user reads a version
// of ours: grifonet-host --version, and the Windows installer's own version resource (its fixed
// part and the texts that the file's properties and the list of installed programs show). The
// module's version resource keeps the 14.0 of its interface (binfmt_test).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/resource.h"
#include "hostsim/binfmt/pe_image.h"
#include "tests/support/host_program.h"
#include "tests/support/version_info.h"

namespace {

std::string ProjectVersion() {
  std::ifstream file(GRIFONET_SOURCE_DIR "/VERSION");
  std::string line;
  std::getline(file, line);
  EXPECT_FALSE(line.empty()) << "no version in " << GRIFONET_SOURCE_DIR "/VERSION";
  return line;
}

// The project's version as the four numbers of a version resource: 1.0.0 is 1,0,0,0.
std::array<uint16_t, 4> ProjectVersionNumbers() {
  unsigned major = 0, minor = 0, patch = 0;
  const std::string version = ProjectVersion();
  EXPECT_EQ(std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &patch), 3) << version;
  return {static_cast<uint16_t>(major), static_cast<uint16_t>(minor), static_cast<uint16_t>(patch),
          0};
}

TEST(ProjectVersion, TheHostPrintsIt) {
  testsupport::Outcome outcome = testsupport::RunHost("--version");
  EXPECT_EQ(outcome.status, 0);
  std::string output = outcome.output;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  EXPECT_EQ(output, "grifonet-host " + ProjectVersion());
}

TEST(ProjectVersion, TheInstallersVersionResourceCarriesIt) {
  hostsim::PeImage image;
  std::string error;
  ASSERT_TRUE(hostsim::ReadPeImage(GRIFONET_WIN32_SETUP_PATH, &image, &error)) << error;
  EXPECT_FALSE(image.isDll);
  const hostsim::Resource* resource =
      hostsim::FindResource(image.resources, hostsim::kResourceTypeVersion, 1, hostsim::kLanguageEnglishUs);
  ASSERT_TRUE(resource) << "no version resource 1 for U.S. English";
  hostsim::VersionInfo info;
  ASSERT_TRUE(hostsim::ParseVersionInfo(resource->data.data(), resource->data.size(), &info, &error))
      << error;
  EXPECT_EQ(info.productVersion, ProjectVersionNumbers());
  EXPECT_EQ(info.fileVersion, ProjectVersionNumbers());
  for (const char* key : {"ProductVersion", "FileVersion"}) {
    const std::string* value = hostsim::FindVersionString(info, key);
    ASSERT_TRUE(value) << key;
    EXPECT_EQ(*value, ProjectVersion()) << key;
  }
  for (const char* key : {"ProductName", "CompanyName", "FileDescription", "LegalCopyright"}) {
    const std::string* value = hostsim::FindVersionString(info, key);
    ASSERT_TRUE(value) << key;
    EXPECT_FALSE(value->empty()) << key;
  }
}

#ifdef _WIN32
// The same as the system's version calls read it.
TEST(ProjectVersion, TheSystemsVersionCallsReadItFromTheInstaller) {
  std::vector<char> block;
  hostsim::SystemFixedVersion fixed;
  std::string error;
  ASSERT_TRUE(hostsim::ReadSystemVersion(GRIFONET_WIN32_SETUP_PATH, &block, &fixed, &error)) << error;
  const std::array<uint16_t, 4> numbers = ProjectVersionNumbers();
  EXPECT_EQ(fixed.productVersionMs, (static_cast<uint32_t>(numbers[0]) << 16) | numbers[1]);
  EXPECT_EQ(fixed.productVersionLs, (static_cast<uint32_t>(numbers[2]) << 16) | numbers[3]);
  ASSERT_FALSE(hostsim::SystemVersionTranslations(block).empty());
  EXPECT_EQ(hostsim::SystemVersionString(block, "ProductVersion"), ProjectVersion());
}
#endif

}  // namespace
