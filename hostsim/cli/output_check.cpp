#include "hostsim/cli/output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "hostsim/system/file_extension.h"
#include "hostsim/preview/preview_file.h"

namespace hostsim {

namespace {

namespace fs = std::filesystem;

const char* KindWords(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

// Opening for appending writes nothing into a file that is there; a file made only to learn
// that it can be made is taken away again.
std::string OpenProblem(const std::string& path, bool existed) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    return path + ": cannot be written (" + std::string(errno != 0 ? std::strerror(errno) : "refused") + ")";
  }
  std::fclose(file);
  if (!existed) {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  return "";
}

std::string WritablePathProblem(const std::string& path) {
  if (path.empty()) return "an empty file name";
  std::error_code failure;
  const fs::path target(path);
  const fs::file_status status = fs::status(target, failure);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return path + " is " + KindWords(status.type()) + ", not a file to write";
    return OpenProblem(path, true);
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const fs::file_status folderStatus = fs::status(folder, failure);
  if (!fs::exists(folderStatus)) return path + ": the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folderStatus)) return path + ": " + folder.string() + " is not a folder";
  return OpenProblem(path, false);
}

}  // namespace

std::string OutputProblem(OutputKind kind, const std::string& path) {
  switch (kind) {
    case OutputKind::kNone:
      return "";
    case OutputKind::kDocument:
      if (path == "-") return "";
      if (LowerExtension(path) != ".json") {
        return path + ": a document is saved as a .json file (or - for standard output)";
      }
      break;
    case OutputKind::kPreview: {
      const std::string problem = PreviewKindProblem(path);
      if (!problem.empty()) return problem;
      break;
    }
    case OutputKind::kFile:
      break;
  }
  return WritablePathProblem(path);
}

}  // namespace hostsim
