// A dialog as a small form on a terminal, for a person: the caption, each number field with
// its bounds and value, then OK or Cancel. A refused value gets the dialog's message and the
// field keeps its value; the end of the input closes the dialog as Cancel does.
#ifndef HOSTSIM_DIALOG_TERMINAL_FORM_H
#define HOSTSIM_DIALOG_TERMINAL_FORM_H

#include <istream>
#include <ostream>

#include "hostsim/dialog/dialog_answerer.h"

namespace hostsim {

class TerminalForm : public DialogAnswerer {
 public:
  TerminalForm(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  bool Answer(Dialog& dialog, std::string* error) override;

 private:
  std::istream& in_;
  std::ostream& out_;
};

// True when standard input is a terminal that a person can type into.
bool StandardInputIsTerminal();

}  // namespace hostsim

#endif
