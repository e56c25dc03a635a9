// Whoever answers the host's dialogs: a script, a person at a terminal, or a test.
#ifndef HOSTSIM_DIALOG_DIALOG_ANSWERER_H
#define HOSTSIM_DIALOG_DIALOG_ANSWERER_H

#include <functional>
#include <string>
#include <utility>

#include "hostsim/dialog/dialog.h"

namespace hostsim {

class DialogAnswerer {
 public:
  virtual ~DialogAnswerer() = default;
  // Works the dialog, after the module's init procedure has filled it, as a person would:
  // types into its fields and presses its buttons (PressButton, TypeIntoField) until it
  // ends. False with a reason when the dialog cannot be answered; a dialog left open is
  // closed as with Cancel.
  virtual bool Answer(Dialog& dialog, std::string* error) = 0;
};

// An answerer made of a function, for tests.
class FunctionAnswerer : public DialogAnswerer {
 public:
  explicit FunctionAnswerer(std::function<bool(Dialog&, std::string*)> answer) : answer_(std::move(answer)) {}
  bool Answer(Dialog& dialog, std::string* error) override { return answer_(dialog, error); }

 private:
  std::function<bool(Dialog&, std::string*)> answer_;
};

}  // namespace hostsim

#endif
