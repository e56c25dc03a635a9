/*
 * Builds a dialog's items from a template and carries out what a person does to them. BuildDialog
 * must run first, because fields get their names from the labels that precede them in the item
 * order. Typing changes a field's value or adds a refusal to the dialog's messages, while pressing
 * a button runs either the module's procedure or the default handling, which marks the dialog as
 * ended.
 */
#include "hostsim/dialog/dialog.h"

#include <algorithm>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>

#include "hostsim/text/whole_number.h"

namespace hostsim {

namespace {

ItemKind KindOf(const std::string& className) {
  if (className == "button") return ItemKind::kButton;
  if (className == "edit") return ItemKind::kEdit;
  if (className == "static") return ItemKind::kStatic;
  return ItemKind::kOther;
}

// "Corners: " as "Corners".
std::string Trimmed(const std::string& text) {
  // Colons are dropped only at the end, blanks at both ends. A text of nothing but blanks and
  // colons becomes empty and does not count as a label.
  return boost::trim_left_copy_if(boost::trim_right_copy_if(text, boost::is_any_of(" :")), boost::is_any_of(" "));
}

// The label just before the field in the template's order, or null.
const DialogItem* LabelOf(const Dialog& dialog, const DialogItem& field) {
  const DialogItem* label = nullptr;
  for (const DialogItem& item : dialog.items) {
    if (&item == &field) return label;
    // Any other item clears the label, so it serves only the item right after it. With "Size:"
    // followed by two edit fields, the first is "Size" and the second falls back to its number.
    label = item.kind == ItemKind::kStatic && !Trimmed(item.text).empty() ? &item : nullptr;
  }
  return nullptr;
}

// What a person typed as a number: blanks around it dropped, and a '+' before its digits.
std::string TypedNumber(const std::string& text) {
  std::string number = boost::trim_copy(text);
  // "+20" becomes "20", but "+-5" keeps its plus so that it is not taken for -5.
  if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.erase(0, 1);
  return number;
}

}  // namespace

void BuildDialog(const DialogTemplate& dialogTemplate, Dialog* dialog) {
  dialog->caption = dialogTemplate.caption;
  // Clearing invalidates pointers to earlier items. Fields such as ended and messages are not
  // reset here.
  dialog->items.clear();
  for (const DialogItemTemplate& source : dialogTemplate.items) {
    DialogItem item;
    item.id = source.id;
    // KindOf compares with lower-case names, so the class name is lowered first.
    item.className = boost::to_lower_copy(ClassNameOf(source.windowClass));
    item.kind = KindOf(item.className);
    item.text = source.title.kind == TemplateName::kText ? source.title.text : "";
    item.style = source.style;
    // Each item points back at its dialog, so the dialog must stay at this address once built.
    item.dialog = dialog;
    dialog->items.push_back(item);
  }
}

DialogItem* FindItem(Dialog& dialog, int32_t id) {
  for (DialogItem& item : dialog.items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

std::vector<DialogItem*> NumberFields(Dialog& dialog) {
  std::vector<DialogItem*> fields;
  for (DialogItem& item : dialog.items) {
    if (item.kind == ItemKind::kEdit) fields.push_back(&item);
  }
  return fields;
}

std::vector<DialogItem*> Buttons(Dialog& dialog) {
  std::vector<DialogItem*> buttons;
  for (DialogItem& item : dialog.items) {
    if (item.kind == ItemKind::kButton) buttons.push_back(&item);
  }
  return buttons;
}

std::string FieldLabel(const Dialog& dialog, const DialogItem& field) {
  const DialogItem* label = LabelOf(dialog, field);
  return label != nullptr ? Trimmed(label->text) : "Item " + std::to_string(field.id);
}

std::string FieldName(const Dialog& dialog, const DialogItem& field) {
  const DialogItem* label = LabelOf(dialog, field);
  return label != nullptr ? boost::to_lower_copy(Trimmed(label->text)) : "item " + std::to_string(field.id);
}

std::string ButtonName(const DialogItem& button) { return boost::to_lower_copy(Trimmed(button.text)); }

bool TypeIntoField(Dialog& dialog, DialogItem& field, const std::string& text, std::string* message) {
  const std::string label = FieldLabel(dialog, field);
  int32_t typed = 0;
  std::string refusal;
  // ScriptAnswerer::Answer cuts this message at "; it stays", so the wording must change in both
  // places together. The field's value is assigned only after the text was accepted.
  if (!ReadWholeNumber(TypedNumber(text), field.minimum, field.maximum, &typed, &refusal)) {
    *message = label + ": " + refusal + "; it stays " + std::to_string(field.value);
    dialog.messages.push_back(*message);
    return false;
  }
  field.value = typed;
  message->clear();
  return true;
}

void PressButton(Dialog& dialog, DialogItem& button) {
  if (button.notifyProc == nullptr) {
    DefaultItemHandling(dialog, button);
    return;
  }
  // The notifier lives on the stack and is valid only while the procedure runs. Listing it in
  // liveNotifiers lets DialogHost::HoldsNotifier recognise it during that time.
  DialogNotifier notifier{&button};
  dialog.liveNotifiers.push_back(&notifier);
  button.notifyProc(reinterpret_cast<ItemRef>(&button), reinterpret_cast<NotifierRef>(&notifier));
  dialog.liveNotifiers.erase(std::find(dialog.liveNotifiers.begin(), dialog.liveNotifiers.end(), &notifier));
}

void DefaultItemHandling(Dialog& dialog, DialogItem& item) {
  // The first ending counts: a later OK or Cancel does not change endedWith.
  if (item.kind != ItemKind::kButton || dialog.ended) return;
  if (item.id == kOkButtonId || item.id == kCancelButtonId) {
    dialog.ended = true;
    dialog.endedWith = item.id;
  }
}

}  // namespace hostsim
