// What the host holds for tools and their icons, and the lists of matching art it hands out.
#ifndef HOSTSIM_CORE_TOOL_HOST_STATE_H
#define HOSTSIM_CORE_TOOL_HOST_STATE_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/records.h"
#include "hostsim/core/ledger.h"

namespace hostsim {

// This host's type number for an icon whose image is a PNG. Any number but 7 would do: 7 says
// that no image was found.
constexpr int32_t kPngIconType = 1;
constexpr int32_t kNoImageIconType = 7;

// An icon made from a module's resources. The host keeps it with the tool that shows it; the
// module never gives it back.
struct HostIcon {
  PluginRef owner = nullptr;
  int32_t options = 0;
  int32_t requestedId = 0;
  int32_t type = kNoImageIconType;
  uint16_t resourceNumber = 0;   // the "PNGI" resource of the image, when there is one
  std::vector<uint8_t> png;      // the image's bytes
  uint32_t width = 0;
  uint32_t height = 0;
  std::string lookup;            // what was looked at when no image was found
};

// A tool in the toolbox, with copies of the texts of the module's record (the module's code
// may be unloaded while the tool stays).
struct HostTool {
  PluginRef owner = nullptr;
  std::string name;
  std::string title;
  std::string tooltip;
  uint32_t thirdField = 0;
  IconRef icon = nullptr;
  int16_t firstToolRef = 0;
  int16_t secondToolRef = 0;
  int32_t options = 0;
};

// A list of matching art handed out as a memory handle: `block` points at the references.
struct MatchList {
  std::vector<ArtRef> matches;
  ArtRef* block = nullptr;
};

struct ToolHostState {
  std::deque<HostTool> tools;
  std::deque<HostIcon> icons;

  // The file that icons are read from; empty: the loaded module's own file.
  std::string icon_file;

  // The lists of matches made during the message that is running. Their caller need not give
  // them back: the host frees them once the message is answered (ReleaseMatchLists), and at
  // the latest when it goes away.
  std::deque<MatchList> match_lists;
  std::size_t match_lists_made = 0;
  // The queries of the last matching-art call, as the module passed them.
  std::vector<ArtQuery> last_queries;

  HostTool* ResolveTool(const void* reference);
  HostIcon* ResolveIcon(const void* reference);
  // The module's first tool; null when it registered none.
  HostTool* ToolOf(const void* owner);
  void ReleaseMatchLists() { match_lists.clear(); }

  // The ledgers of objects the module must give back: none here, icons and match lists stay
  // the host's.
  std::vector<const Ledger*> ledgers() const { return {}; }
};

}  // namespace hostsim

#endif
