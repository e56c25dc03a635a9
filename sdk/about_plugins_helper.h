// Adds a plug-in's About item to the submenu that plug-ins share under the host's "About"
// group, and shows an About box. Each call acquires the suites it needs and releases them
// before it returns.
#ifndef SDK_ABOUT_PLUGINS_HELPER_H
#define SDK_ABOUT_PLUGINS_HELPER_H

#include "host/messages.h"
#include "sdk/unicode_string.h"

class SDKAboutPluginsHelper {
 public:
  // Adds itemText to the group named groupName, first making that group as the submenu of a
  // new item groupText in "About" when the host has none of that name. *item receives the new
  // item on success. Returns the first error; a text the host cannot make raises ai::Error.
  Err AddAboutItem(HostMessage* message, const char* groupName, ai::UnicodeString groupText,
                   const char* itemText, MenuItemRef* item);

  void ShowAboutBox(HostMessage* message, const char* title, const char* text);
};

#endif
