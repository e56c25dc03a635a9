// Scripted answers to the host's dialogs, as tests and the command line give them:
//
//   corners=20,size=144,ok     types 20 and 144 into the fields named so, then presses OK
//   cancel                     presses Cancel
//   #4=20,ok                   a field by its item number
//   corners=12,ok;cancel       one answer per dialog, in the order the dialogs come
//
// Fields are named by their labels (see FieldName), buttons by their texts; a script with a
// single answer answers every dialog the same way.
#ifndef HOSTSIM_DIALOG_DIALOG_SCRIPT_H
#define HOSTSIM_DIALOG_DIALOG_SCRIPT_H

#include <string>
#include <vector>

#include "hostsim/dialog/dialog_answerer.h"

namespace hostsim {

struct DialogStep {
  enum Kind { kType, kPress };
  Kind kind = kPress;
  std::string target;  // a field's or button's name, or "#N" for item N
  std::string text;    // what is typed
};

// One answer: its steps, the last of which presses a button.
using DialogAnswer = std::vector<DialogStep>;

// False with a message when the script is empty, a step is malformed, or an answer does not
// end by pressing a button.
bool ParseDialogScript(const std::string& script, std::vector<DialogAnswer>* answers, std::string* error);

class ScriptAnswerer : public DialogAnswerer {
 public:
  // What a value the field refuses does: a person's typing mistake, which the dialog shows
  // and the answer goes on from, or a mistake in the script, which fails the answer there.
  enum class RefusedValue { kGoOn, kFailTheAnswer };

  explicit ScriptAnswerer(std::vector<DialogAnswer> answers, RefusedValue refused = RefusedValue::kGoOn)
      : answers_(std::move(answers)), refused_(refused) {}
  // A step naming no item of the dialog fails the answer, as does a refused value with
  // kFailTheAnswer; the dialog is then not shown.
  bool Answer(Dialog& dialog, std::string* error) override;
  // Why the last answer failed; "" while every answer fitted its dialog.
  const std::string& mistake() const { return mistake_; }

 private:
  bool Fail(const std::string& why, std::string* error);

  std::vector<DialogAnswer> answers_;
  RefusedValue refused_;
  std::size_t next_ = 0;
  std::string mistake_;
};

}  // namespace hostsim

#endif
