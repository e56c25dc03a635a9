/*
 * Looks up tools and icons by comparing addresses or owners; a reference is never read through, so
 * one that matches no stored entry gives null.
 */
#include "hostsim/core/tool_host_state.h"

namespace hostsim {

HostTool* ToolHostState::ResolveTool(const void* reference) {
  for (HostTool& tool : tools) {
    if (&tool == reference) return &tool;
  }
  return nullptr;
}

HostIcon* ToolHostState::ResolveIcon(const void* reference) {
  for (HostIcon& icon : icons) {
    if (&icon == reference) return &icon;
  }
  return nullptr;
}

HostTool* ToolHostState::ToolOf(const void* owner) {
  for (HostTool& tool : tools) {
    if (tool.owner == owner) return &tool;
  }
  return nullptr;
}

}  // namespace hostsim
