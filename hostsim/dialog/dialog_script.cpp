/*
 * Answers dialogs from a text script. ParseDialogScript splits the script at semicolons into
 * answers, and ParseAnswer splits each answer at commas into steps that type into a field or press
 * a button. ScriptAnswerer::Answer later plays one answer per dialog, finding each target by name
 * or number only then and acting through TypeIntoField and PressButton. The count in next_ carries
 * over from dialog to dialog and selects the answer.
 */
#include "hostsim/dialog/dialog_script.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <sstream>

#include "hostsim/text/whole_number.h"

namespace hostsim {

namespace {

// Item numbers are 16 bits wide in a dialog template.
constexpr int32_t kLargestItemId = 65535;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline gives no part after a final separator, so it is added here. That way "ok," is refused
  // for its empty step instead of passing as "ok".
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

bool ParseAnswer(const std::string& text, std::size_t number, DialogAnswer* answer, std::string* error) {
  const std::string where = "answer " + std::to_string(number) + " (\"" + boost::trim_copy(text) + "\")";
  for (const std::string& rawStep : Split(text, ',')) {
    const std::string step = boost::trim_copy(rawStep);
    if (step.empty()) {
      *error = where + ": an empty step";
      return false;
    }
    // Only the first '=' separates, so "size=1=2" types "1=2" into size. The value keeps its case,
    // while names are lowered to match FieldName and ButtonName.
    const std::size_t equals = step.find('=');
    if (equals == std::string::npos) {
      answer->push_back(DialogStep{DialogStep::kPress, boost::to_lower_copy(step), ""});
      continue;
    }
    const std::string target = boost::to_lower_copy(boost::trim_copy(step.substr(0, equals)));
    if (target.empty()) {
      *error = where + ": \"" + step + "\" names no field";
      return false;
    }
    answer->push_back(DialogStep{DialogStep::kType, target, boost::trim_copy(step.substr(equals + 1))});
  }
  // The empty check must come first, since back() needs an element. An answer is empty when its
  // text is, as after the semicolon in "ok;".
  if (answer->empty() || answer->back().kind != DialogStep::kPress) {
    *error = where + ": an answer ends by pressing a button, such as ok or cancel";
    return false;
  }
  return true;
}

// "#4" as item 4 of the dialog, anything else by name among the items of that kind.
DialogItem* FindTarget(Dialog& dialog, const std::string& target, DialogStep::Kind kind) {
  // A number finds an item of any kind, so the caller has to check the kind. "#70000" is above the
  // largest item number and gives null.
  if (target.size() > 1 && target[0] == '#') {
    int32_t id = 0;
    return ReadWholeNumber<int32_t>(std::string_view(target).substr(1), 0, kLargestItemId, &id, nullptr)
               ? FindItem(dialog, id)
               : nullptr;
  }
  const std::vector<DialogItem*> candidates = kind == DialogStep::kType ? NumberFields(dialog) : Buttons(dialog);
  for (DialogItem* item : candidates) {
    const std::string name = kind == DialogStep::kType ? FieldName(dialog, *item) : ButtonName(*item);
    // The first match wins, so a second field with the same label can be reached only by its
    // number.
    if (name == target) return item;
  }
  return nullptr;
}

std::string NamesOf(Dialog& dialog, DialogStep::Kind kind) {
  std::string names;
  const std::vector<DialogItem*> items = kind == DialogStep::kType ? NumberFields(dialog) : Buttons(dialog);
  for (DialogItem* item : items) {
    if (!names.empty()) names += ", ";
    names += kind == DialogStep::kType ? FieldName(dialog, *item) : ButtonName(*item);
  }
  return names.empty() ? "none" : names;
}

}  // namespace

// All or nothing: one bad answer clears those already parsed. "corners=20,ok;cancel" gives two
// answers, the first with two steps.
bool ParseDialogScript(const std::string& script, std::vector<DialogAnswer>* answers, std::string* error) {
  answers->clear();
  if (boost::trim_copy(script).empty()) {
    *error = "the dialog script is empty (for example \"corners=20,size=144,ok\" or \"cancel\")";
    return false;
  }
  const std::vector<std::string> parts = Split(script, ';');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    DialogAnswer answer;
    if (!ParseAnswer(parts[i], i + 1, &answer, error)) {
      answers->clear();
      return false;
    }
    answers->push_back(std::move(answer));
  }
  return true;
}

// Keeps the reason in mistake_ as well as in the caller's error, and returns false so that callers
// can return the call itself.
bool ScriptAnswerer::Fail(const std::string& why, std::string* error) {
  mistake_ = why;
  *error = why;
  return false;
}

bool ScriptAnswerer::Answer(Dialog& dialog, std::string* error) {
  if (answers_.empty()) return Fail("the dialog script has no answers", error);
  // A single answer serves every dialog, while several are used once each. With two answers, the
  // third dialog finds next_ at 2 and fails.
  if (next_ >= answers_.size() && answers_.size() > 1) {
    return Fail("the dialog script has no answer for dialog " + std::to_string(next_ + 1) + " (it has " +
                    std::to_string(answers_.size()) + ")",
                error);
  }
  const std::size_t number = answers_.size() == 1 ? 0 : next_;
  const DialogAnswer& answer = answers_[number];
  // Counted before the steps run, so an answer that fails is used up too.
  ++next_;
  const std::string where = "dialog \"" + dialog.caption + "\"";
  for (const DialogStep& step : answer) {
    // Steps left after the dialog has ended are skipped without looking for their targets.
    if (dialog.ended) break;
    DialogItem* item = FindTarget(dialog, step.target, step.kind);
    const bool fits = item != nullptr && (step.kind == DialogStep::kType ? item->kind == ItemKind::kEdit
                                                                          : item->kind == ItemKind::kButton);
    if (!fits) {
      return Fail(where + " has no " + (step.kind == DialogStep::kType ? "field" : "button") + " \"" + step.target +
                      "\" (" + (step.kind == DialogStep::kType ? "fields: " : "buttons: ") +
                      NamesOf(dialog, step.kind) + ")",
                  error);
    }
    if (step.kind == DialogStep::kType) {
      std::string refusal;
      // TypeIntoField must stay on the left of the && so that the typing happens under either
      // setting of refused_. Under the other setting the field keeps its old value and the next
      // step follows.
      if (!TypeIntoField(dialog, *item, step.text, &refusal) && refused_ == RefusedValue::kFailTheAnswer) {
        // The field's message without what the field keeps: the job stops here.
        return Fail(where + " refuses " + step.target + "=" + step.text + " (" +
                        refusal.substr(0, refusal.find("; it stays")) + ")",
                    error);
      }
    } else {
      PressButton(dialog, *item);
    }
  }
  // The dialog may still be open here, for instance when a module's procedure handled the button
  // without ending it.
  return true;
}

}  // namespace hostsim
