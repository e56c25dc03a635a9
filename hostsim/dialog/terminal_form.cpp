#include "hostsim/dialog/terminal_form.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <string>

namespace hostsim {

namespace {

// Text already at or beyond the width is returned whole, never cut; this also keeps the
// subtraction from wrapping around.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The button of that name, else the standard one with that number.
DialogItem* FindButton(Dialog& dialog, const std::string& name, int32_t id) {
  // The name is tried first, so a button with the right text is found whatever its number.
  for (DialogItem* button : Buttons(dialog)) {
    if (ButtonName(*button) == name) return button;
  }
  DialogItem* item = FindItem(dialog, id);
  // The number may belong to a label or a field, which cannot serve as a button.
  return item != nullptr && item->kind == ItemKind::kButton ? item : nullptr;
}

void ShowForm(Dialog& dialog, std::ostream& out) {
  out << "\n== " << dialog.caption << " ==\n";
  // The widest label sets the column: with "Corners" and "Size" it is 7, and both are padded to 8
  // to make room for the colon.
  std::size_t labelWidth = 0;
  for (DialogItem* field : NumberFields(dialog)) labelWidth = std::max(labelWidth, FieldLabel(dialog, *field).size());
  for (DialogItem* field : NumberFields(dialog)) {
    out << "  " << Padded(FieldLabel(dialog, *field) + ":", labelWidth + 1) << " [" << field->value << "]   ("
        << field->minimum << " to " << field->maximum << ")\n";
  }
  out << "  ";
  for (DialogItem* button : Buttons(dialog)) out << "[ " << button->text << " ]  ";
  out << "\n";
}

// One line of the person's input; false at the end of the input.
bool ReadLine(std::istream& in, std::ostream& out, const std::string& prompt, std::string* line) {
  out << prompt << std::flush;
  if (!std::getline(in, *line)) {
    out << "\n";
    return false;
  }
  boost::trim(*line);
  return true;
}

// Asks for each field in turn until its value is taken; an empty line keeps the value.
bool FillFields(Dialog& dialog, std::istream& in, std::ostream& out) {
  for (DialogItem* field : NumberFields(dialog)) {
    // A refused value prints its message and asks for the same field again; only an accepted value
    // or an empty line moves on.
    for (;;) {
      std::string line;
      const std::string prompt = FieldLabel(dialog, *field) + " (" + std::to_string(field->minimum) + " to " +
                                 std::to_string(field->maximum) + ") [" + std::to_string(field->value) + "]: ";
      // False here means the input ended, not that a value was refused.
      if (!ReadLine(in, out, prompt, &line)) return false;
      if (line.empty()) break;
      std::string message;
      if (TypeIntoField(dialog, *field, line, &message)) break;
      out << "  " << message << "\n";
    }
  }
  return true;
}

}  // namespace

bool TerminalForm::Answer(Dialog& dialog, std::string* error) {
  DialogItem* ok = FindButton(dialog, "ok", kOkButtonId);
  DialogItem* cancel = FindButton(dialog, "cancel", kCancelButtonId);
  if (ok == nullptr || cancel == nullptr) {
    *error = "dialog \"" + dialog.caption + "\" has no OK and Cancel buttons to show on a terminal";
    return false;
  }
  bool editing = true;
  while (!dialog.ended) {
    if (editing) {
      ShowForm(dialog, out_);
      if (!FillFields(dialog, in_, out_)) break;
    }
    std::string line;
    if (!ReadLine(in_, out_, "OK, Cancel or Edit again? [OK]: ", &line)) break;
    const std::string choice = boost::to_lower_copy(line);
    editing = choice == "edit" || choice == "e";
    if (choice.empty() || choice == "ok" || choice == "o") {
      PressButton(dialog, *ok);
    } else if (choice == "cancel" || choice == "c") {
      PressButton(dialog, *cancel);
    } else if (!editing) {
      out_ << "  please answer ok, cancel or edit\n";
    }
  }
  return true;
}

}  // namespace hostsim
