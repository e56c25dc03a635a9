// The files a command line names for the job to write, checked before the job runs: a
// mistake in one of them is told at once, with status 2, instead of after a cut whose result
// then has nowhere to go.
#ifndef HOSTSIM_CLI_OUTPUT_CHECK_H
#define HOSTSIM_CLI_OUTPUT_CHECK_H

#include <string>

namespace hostsim {

enum class OutputKind {
  kNone,      // not a file the job writes
  kDocument,  // a document file (.json), or "-" for standard output
  kFile,      // any file, such as an action file
  kPreview,   // a picture of the cut, of a kind this build draws
};

// "" when the job may write `path` as a file of that kind; otherwise the mistake, naming the
// path. The path's folder must exist and let the file be made there, and only a regular file
// that may be written can stand in its place (it is left as it is).
std::string OutputProblem(OutputKind kind, const std::string& path);

}  // namespace hostsim

#endif
