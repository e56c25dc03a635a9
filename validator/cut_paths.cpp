/*
 * Collects the paths of the current layer in document order, each with a copy of its segments and
 * a label saying where it sits. One Walk record goes through the whole recursion and holds the
 * paths found, the containers open at the moment and the running container count.
 */
#include "validator/cut_paths.h"

namespace validator {

using hostsim::Art;
using hostsim::Document;

namespace {

// Containers deeper than this are named by their outermost and innermost levels only.
constexpr std::size_t kNamedLevels = 4;

struct Walk {
  std::vector<PathToCut> paths;
  std::vector<std::string> containers;  // from the outermost one in
  int containersMet = 0;
};

std::string Place(const std::vector<std::string>& containers) {
  std::string place;
  for (std::size_t i = 0; i < containers.size(); ++i) {
    // Six containers show indexes 0, 1, 4 and 5; index 2 writes the dots and index 3 adds nothing.
    const bool shown = containers.size() <= kNamedLevels || i < kNamedLevels / 2 ||
                       i >= containers.size() - kNamedLevels / 2;
    if (!shown) {
      if (i == kNamedLevels / 2) place += " > ...";
      continue;
    }
    place += (place.empty() ? "" : " > ") + containers[i];
  }
  return place;
}

std::string Describe(const Art& path, std::size_t number, const std::string& place) {
  std::string label = "path " + std::to_string(number);
  if (!path.name.empty()) label += " \"" + path.name + "\"";
  label += " (";
  if (!place.empty()) label += "in " + place + "; ";
  label += path.closed ? "closed, " : "open, ";
  return label + std::to_string(path.segments.size()) + " segment" + (path.segments.size() == 1 ? "" : "s") + ")";
}

void WalkSiblings(const Art* art, Walk* walk) {
  for (; art != nullptr; art = art->next) {
    if (art->type == kPathArt) {
      PathToCut path;
      // The number is taken before the path is added, hence the + 1: labels count from 1.
      path.label = Describe(*art, walk->paths.size() + 1, Place(walk->containers));
      path.segments = art->segments;
      path.closed = art->closed;
      walk->paths.push_back(std::move(path));
    } else if (art->type == kGroupArt || art->type == kCompoundPathArt) {
      // Groups and compound paths share one count that never goes back, so a container's number
      // stays unique after it is left.
      walk->containers.push_back(std::string(art->type == kGroupArt ? "group " : "compound path ") +
                                 std::to_string(++walk->containersMet));
      WalkSiblings(art->firstChild, walk);
      walk->containers.pop_back();
    }
  }
}

}  // namespace

std::vector<PathToCut> PathsInWalkOrder(const Document& document) {
  Walk walk;
  // Without layers there is no current layer to look up.
  if (document.layer_count() == 0) return walk.paths;
  WalkSiblings(document.layer(document.current_layer()).first, &walk);
  return walk.paths;
}

}  // namespace validator
