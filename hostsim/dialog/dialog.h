// The host's dialogs while a module's modal call runs: the items built from the module's
// template, the number fields with their bounds, and what pressing a button or typing into a
// field does. The same layer serves every way of answering a dialog (a script, a form on a
// terminal).
#ifndef HOSTSIM_DIALOG_DIALOG_H
#define HOSTSIM_DIALOG_DIALOG_H

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "host/records.h"
#include "hostsim/dialog/dialog_template.h"

namespace hostsim {

struct Dialog;

enum class ItemKind { kButton, kEdit, kStatic, kOther };

struct DialogItem {
  uint16_t id = 0;
  ItemKind kind = ItemKind::kOther;
  std::string className;  // "button", "edit", "static", or the template's class name
  std::string text;       // a button's or a label's text; an edit field shows its value
  uint32_t style = 0;

  // A number field's value and bounds; typed values outside the bounds are refused.
  int32_t value = 0;
  int32_t minimum = std::numeric_limits<int32_t>::min();
  int32_t maximum = std::numeric_limits<int32_t>::max();

  ItemNotifyProc notifyProc = nullptr;
  // Settings the module made that this host only keeps: (entry, value) in call order.
  std::vector<std::pair<int, int32_t>> otherSettings;

  Dialog* dialog = nullptr;
};

// What a notification procedure is handed: the item it is about.
struct DialogNotifier {
  DialogItem* item = nullptr;
};

struct Dialog {
  std::string name;       // the name the module gave the modal call
  int32_t resourceId = 0;
  std::string caption;
  void* userData = nullptr;
  std::deque<DialogItem> items;

  bool ended = false;
  int32_t endedWith = 0;  // the number of the item that ended it
  // What the dialog told the person, in order: refused values and the like.
  std::vector<std::string> messages;
  // Notifiers handed to procedures that are still running.
  std::vector<const DialogNotifier*> liveNotifiers;
};

// The standard buttons: their default handling ends the dialog with their number.
constexpr int32_t kOkButtonId = 1;
constexpr int32_t kCancelButtonId = 2;

// The dialog's items as the template lays them out.
void BuildDialog(const DialogTemplate& dialogTemplate, Dialog* dialog);

DialogItem* FindItem(Dialog& dialog, int32_t id);

// The number fields, in the template's order.
std::vector<DialogItem*> NumberFields(Dialog& dialog);
std::vector<DialogItem*> Buttons(Dialog& dialog);

// A field's name for people and scripts: the text of the label just before it, in lower case
// without the colon ("corners"), else "item N".
std::string FieldName(const Dialog& dialog, const DialogItem& field);
// The label as shown, "Corners", else "Item N".
std::string FieldLabel(const Dialog& dialog, const DialogItem& field);
// A button's name: its text in lower case ("ok", "cancel").
std::string ButtonName(const DialogItem& button);

// Types text into a number field as a person would. A value that is not a whole number, or
// lies outside the field's bounds, is refused with a message (kept in the dialog's messages
// and given back) and the field keeps its value.
bool TypeIntoField(Dialog& dialog, DialogItem& field, const std::string& text, std::string* message);

// Presses a button: its notification procedure runs when the module installed one, the
// default handling otherwise.
void PressButton(Dialog& dialog, DialogItem& button);

// The host's own handling of a button's notification: OK and Cancel end the dialog with their
// number; other items are left alone.
void DefaultItemHandling(Dialog& dialog, DialogItem& item);

}  // namespace hostsim

#endif
