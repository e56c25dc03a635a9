// What the host holds for dialogs: who answers them, the dialogs inside a modal call now, and
// a record of every modal call for the command line and the tests to read.
#ifndef HOSTSIM_DIALOG_DIALOG_HOST_H
#define HOSTSIM_DIALOG_DIALOG_HOST_H

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/dialog/dialog.h"
#include "hostsim/dialog/dialog_answerer.h"

namespace hostsim {

// A number field as the person saw it or left it.
struct FieldState {
  uint16_t id = 0;
  std::string name;
  int32_t value = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;

  bool operator==(const FieldState& other) const {
    return id == other.id && name == other.name && value == other.value && minimum == other.minimum &&
           maximum == other.maximum;
  }
};

// One modal call.
struct ShownDialog {
  std::string name;        // the module's name for it
  int32_t resourceId = 0;
  std::string caption;
  bool shown = false;      // false when the host could not show it (see error)
  std::string error;
  int initCalls = 0;
  std::vector<FieldState> fieldsShown;  // after the init procedure
  std::vector<FieldState> fieldsLeft;   // when the dialog ended
  std::vector<std::string> messages;    // what the dialog told the person
  int32_t result = 0;                   // what the modal call gave
};

struct DialogHost {
  std::shared_ptr<DialogAnswerer> answerer;  // none: dialogs cannot be shown
  std::vector<Dialog*> open;                 // innermost last
  std::vector<ShownDialog> shown;

  Dialog* Resolve(const void* reference) const {
    for (Dialog* dialog : open) {
      if (dialog == reference) return dialog;
    }
    return nullptr;
  }
  DialogItem* ResolveItem(const void* reference) const {
    for (Dialog* dialog : open) {
      for (DialogItem& item : dialog->items) {
        if (&item == reference) return &item;
      }
    }
    return nullptr;
  }
  static bool HoldsNotifier(const Dialog& dialog, const void* notifier) {
    return std::find(dialog.liveNotifiers.begin(), dialog.liveNotifiers.end(), notifier) != dialog.liveNotifiers.end();
  }
};

// The fields of a dialog as they are now.
std::vector<FieldState> FieldStates(Dialog& dialog);

}  // namespace hostsim

#endif
