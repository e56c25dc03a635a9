/*
 * Copies a dialog's number fields into plain values, so a record of them stays unchanged when the
 * fields are edited later.
 */
#include "hostsim/dialog/dialog_host.h"

namespace hostsim {

std::vector<FieldState> FieldStates(Dialog& dialog) {
  std::vector<FieldState> states;
  for (DialogItem* field : NumberFields(dialog)) {
    states.push_back(FieldState{field->id, FieldName(dialog, *field), field->value, field->minimum, field->maximum});
  }
  return states;
}

}  // namespace hostsim
