// Why an export went wrong, in the host's words: what stands in the plot file's place, which
// path the host itself could not flatten or could not give plot commands, or, when the host
// can tell nothing more, the module's result in words.
#ifndef HOSTSIM_CLI_EXPORT_FAILURE_H
#define HOSTSIM_CLI_EXPORT_FAILURE_H

#include <string>

#include "host/types.h"
#include "hostsim/document/document.h"

namespace hostsim {

// A fixed file of C:\GrifonetAi, by its Windows path and its local one.
struct FixedFile {
  const char* windowsPath;
  std::string localPath;
};

// "" when nothing but a regular file (or nothing) stands at the file's place; otherwise the
// message that says what does, e.g. "C:\GrifonetAi\VarselAi.plt (here /x/VarselAi.plt) is a
// symbolic link: ...".
std::string FixedFileProblem(const FixedFile& file);

// The first path that the export walks (the art of the current layer, depth first) that the
// host's flattener refuses with the export's values, or whose flattened points leave the plot
// range; "" when there is none. Paths are counted as the select command counts them.
std::string FirstPathTheExportCannotWrite(const Document& document);

// "" when the export has something to cut: a path of two points or more in the current layer,
// the art that the module walks. Otherwise why it has nothing, for a message before the
// module runs; a path of one point only moves the pen.
std::string NothingToCut(const Document& document);

// What went wrong with an export that the module ended with `result` (not 0).
std::string ExplainExportFailure(Err result, const Document& document, const FixedFile& plotFile);

}  // namespace hostsim

#endif
