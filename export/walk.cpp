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
  // All or nothing: a file that misses any part of the drawing is left empty, so that the
  // companion never cuts a part of the job as if it were the whole. A write or close that
  // fails empties it as well.
  if (CloseFileExclusive(file, first == kNoErr) != 0) Remember(&first, kPlotFileErr);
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
