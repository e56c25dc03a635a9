/*
 * Keeps a dialog as plain data and acts on it as a person would, by typing numbers into fields and
 * pressing buttons. BuildDialog comes first: it refills the item list that the finders then return
 * pointers into, so pointers taken before a rebuild must not be used after it. Typing changes a
 * field's value only if the text passes the checks, and refusals are collected in the dialog. A
 * button press goes to the item's own procedure if it has one, and otherwise to the default
 * handling, which can end the dialog.
 */
#include "hostsim/dialog/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace hostsim {

namespace {

// Expects the name in lower case already; BuildDialog lowers it first. A class that is not listed
// becomes kOther, which neither NumberFields nor Buttons returns.
ItemKind KindOf(const std::string& className) {
  if (className == "button") return ItemKind::kButton;
  if (className == "edit") return ItemKind::kEdit;
  if (className == "static") return ItemKind::kStatic;
  return ItemKind::kOther;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "Corners: " as "Corners".
std::string Trimmed(const std::string& text) {
  // Colons are cut only at the end, blanks at both ends. A text of nothing but blanks and colons
  // becomes empty, which LabelOf counts as no label.
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == ':')) --end;
  std::size_t start = 0;
  while (start < end && text[start] == ' ') ++start;
  return text.substr(start, end - start);
}

// The label just before the field in the template's order, or null.
const DialogItem* LabelOf(const Dialog& dialog, const DialogItem& field) {
  // Each item passed replaces the candidate, so only the item directly before the field can be its
  // label. With "Width:", a button and then an edit field, the button clears the candidate and the
  // field has none.
  const DialogItem* label = nullptr;
  for (const DialogItem& item : dialog.items) {
    // Compares addresses, so `field` must be the element inside dialog.items; a copy of it would
    // not be found and would get no label.
    if (&item == &field) return label;
    label = item.kind == ItemKind::kStatic && !Trimmed(item.text).empty() ? &item : nullptr;
  }
  return nullptr;
}

// A whole number in 32 bits, with an optional sign and blanks around it.
bool ParseWholeNumber(const std::string& text, long long* value) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  std::size_t end = text.size();
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (start == end) return false;
  const std::string digits = text.substr(start, end - start);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A sign counts only in first place and with something after it: "-5" passes, while "-" alone
    // and "5-" are refused.
    const bool sign = i == 0 && (digits[i] == '-' || digits[i] == '+') && digits.size() > 1;
    if (!sign && !std::isdigit(static_cast<unsigned char>(digits[i]))) return false;
  }
  // Too many digits saturate, which puts the value outside every field's bounds.
  *value = std::strtoll(digits.c_str(), nullptr, 10);
  return true;
}

}  // namespace

// Fills the caption and the items from the template; the dialog's other members are left as they
// were.
void BuildDialog(const DialogTemplate& dialogTemplate, Dialog* dialog) {
  dialog->caption = dialogTemplate.caption;
  dialog->items.clear();
  for (const DialogItemTemplate& source : dialogTemplate.items) {
    DialogItem item;
    item.id = source.id;
    item.className = Lower(ClassNameOf(source.windowClass));
    item.kind = KindOf(item.className);
    // A title that is not text leaves the item with an empty text.
    item.text = source.title.kind == TemplateName::kText ? source.title.text : "";
    item.style = source.style;
    // The item points back to its dialog, so the dialog must stay at the same address for as long
    // as its items are used.
    item.dialog = dialog;
    dialog->items.push_back(item);
  }
}

// The first item with the id wins if several share it; null when there is none.
DialogItem* FindItem(Dialog& dialog, int32_t id) {
  for (DialogItem& item : dialog.items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The fields come in the template's order, as pointers into dialog.items.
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

// The label as written, for messages; a field without one is called by its id, as "Item 12".
std::string FieldLabel(const Dialog& dialog, const DialogItem& field) {
  const DialogItem* label = LabelOf(dialog, field);
  return label != nullptr ? Trimmed(label->text) : "Item " + std::to_string(field.id);
}

// The same label in lower case, so that names can be compared without regard to case.
std::string FieldName(const Dialog& dialog, const DialogItem& field) {
  const DialogItem* label = LabelOf(dialog, field);
  return label != nullptr ? Lower(Trimmed(label->text)) : "item " + std::to_string(field.id);
}

std::string ButtonName(const DialogItem& button) { return Lower(Trimmed(button.text)); }

// On refusal the field keeps its value, and the message is both returned and added to
// dialog.messages. On success the message is emptied. Both bounds are allowed values: with 1 to
// 10, typing "10" is stored and "11" is refused.
bool TypeIntoField(Dialog& dialog, DialogItem& field, const std::string& text, std::string* message) {
  const std::string label = FieldLabel(dialog, field);
  long long typed = 0;
  std::string refusal;
  if (!ParseWholeNumber(text, &typed)) {
    refusal = label + ": \"" + text + "\" is not a whole number";
  } else if (typed < field.minimum || typed > field.maximum) {
    refusal = label + ": " + text + " is outside " + std::to_string(field.minimum) + " to " +
              std::to_string(field.maximum);
  }
  if (!refusal.empty()) {
    *message = refusal + "; it stays " + std::to_string(field.value);
    dialog.messages.push_back(*message);
    return false;
  }
  // The cast loses nothing, because the value has just been checked against the field's own
  // bounds.
  field.value = static_cast<int32_t>(typed);
  message->clear();
  return true;
}

void PressButton(Dialog& dialog, DialogItem& button) {
  if (button.notifyProc == nullptr) {
    DefaultItemHandling(dialog, button);
    return;
  }
  // The notifier lives on this stack frame, so the reference given to the procedure is good only
  // until the procedure returns. liveNotifiers holds it for just that time.
  DialogNotifier notifier{&button};
  dialog.liveNotifiers.push_back(&notifier);
  button.notifyProc(reinterpret_cast<ItemRef>(&button), reinterpret_cast<NotifierRef>(&notifier));
  // Found by its address rather than taken from the end, so the right entry goes whatever the
  // list's order is by then.
  dialog.liveNotifiers.erase(std::find(dialog.liveNotifiers.begin(), dialog.liveNotifiers.end(), &notifier));
}

// Only the OK and Cancel buttons end the dialog, and the first one to do so decides endedWith;
// once it has ended, later calls change nothing.
void DefaultItemHandling(Dialog& dialog, DialogItem& item) {
  if (item.kind != ItemKind::kButton || dialog.ended) return;
  if (item.id == kOkButtonId || item.id == kCancelButtonId) {
    dialog.ended = true;
    dialog.endedWith = item.id;
  }
}

}  // namespace hostsim
