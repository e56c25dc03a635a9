// The depth-first walk over the art that the host gives for the null layer: paths are
// written, groups and compound paths walked into, every other kind of art skipped.
#include "export/plot_file.h"
#include "platform/exclusive_file.h"
#include "shell/plugin.h"

namespace {

// Keeps the first error met; later ones do not replace it.
void Remember(Err* first, Err code) {
  if (*first == kNoErr) *first = code;
}

// Writes one art object by its type; a path or container that fails is left as far as it got.
Err WriteArt(ArtRef art, int16_t type, FILE* file) {
  if (type == kPathArt) return WritePathCommands(art, file);
  if (type == kGroupArt || type == kCompoundPathArt) return WalkContainer(art, file);
  return kNoErr;
}

// A write that failed or came up short anywhere, or a close that failed.
Err CloseChecked(FILE* file) {
  bool failed = std::fflush(file) != 0 || std::ferror(file) != 0;
  failed = std::fclose(file) != 0 || failed;
  return failed ? kPlotFileErr : kNoErr;
}

}  // namespace

Err WritePlotFile() {
  FILE* file = nullptr;
  if (OpenFileExclusive(&file, kPlotFilePath, "w") != 0 || file == nullptr) return kPlotFileErr;

  Err first = kNoErr;
  ArtRef art = nullptr;
  Err result = artSuite->getFirstArtOfLayer(nullptr, &art);
  while (result == kNoErr && art != nullptr) {
    int16_t type = 0;
    result = artSuite->getArtType(art, &type);
    if (result != kNoErr) break;
    Remember(&first, WriteArt(art, type, file));
    result = artSuite->getArtSibling(art, &art);
  }
  Remember(&first, result);
  Remember(&first, CloseChecked(file));
  return first;
}

Err WalkContainer(ArtRef container, FILE* file) {
  Err first = kNoErr;
  ArtRef child = nullptr;
  Err result = artSuite->getArtFirstChild(container, &child);
  while (result == kNoErr && child != nullptr) {
    int16_t type = 0;
    result = artSuite->getArtType(child, &type);
    if (result != kNoErr) break;
    Remember(&first, WriteArt(child, type, file));
    result = artSuite->getArtSibling(child, &child);
  }
  Remember(&first, result);
  return first;
}
