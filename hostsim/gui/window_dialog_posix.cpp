/*
 * Hands out a null answerer, so a caller must test the pointer.
 */
#include "hostsim/gui/window_dialog.h"

namespace hostsim {

std::shared_ptr<DialogAnswerer> MakeWindowAnswerer() { return nullptr; }

}  // namespace hostsim
