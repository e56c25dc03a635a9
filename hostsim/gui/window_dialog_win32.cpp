#include <windows.h>

#include <string>

#include "hostsim/gui/wide_text.h"
#include "hostsim/gui/window_dialog.h"
#include "hostsim/core/host.h"

namespace hostsim {

namespace {

constexpr WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 1033
// What the window gives when it could not be built; EndDialog's value otherwise.
constexpr INT_PTR kNotBuilt = -1;

// One modal window and the dialog of the host's layer that it shows.
struct WindowSession {
  Dialog* dialog = nullptr;
  std::string error;  // why the window could not show the dialog
};

std::string WindowsError(const std::string& what) {
  return what + " (Windows error " + std::to_string(GetLastError()) + ")";
}

// The module as this process loaded it, found by its path, else by its file name.
HMODULE LoadedModule(std::string* error) {
  std::wstring path = WideText(Host::Current().module_path());
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  HMODULE module = GetModuleHandleW(path.c_str());
  if (module == nullptr) module = GetModuleHandleW(path.substr(path.find_last_of(L'\\') + 1).c_str());
  if (module == nullptr) *error = WindowsError(Host::Current().module_path() + ": the module is not loaded");
  return module;
}

// The template in U.S. English, else in the language Windows picks; its bytes stay in the module.
const DLGTEMPLATE* TemplateOf(HMODULE module, int32_t id, std::string* error) {
  HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(5) /* RT_DIALOG */, MAKEINTRESOURCEW(id), kUsEnglish);
  if (found == nullptr) found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) *error = WindowsError("the module has no dialog " + std::to_string(id) + " to show");
  return static_cast<const DLGTEMPLATE*>(bytes);
}

WindowSession* SessionOf(HWND window) { return reinterpret_cast<WindowSession*>(GetWindowLongPtrW(window, DWLP_USER)); }

std::string TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, &text[0], length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Utf8Text(text);
}

void SetText(HWND control, const std::string& text) { SetWindowTextW(control, WideText(text).c_str()); }

// Every item of the layer has its control: a template that lost one is reported, not shown.
bool ControlsPresent(HWND window, Dialog& dialog, std::string* error) {
  for (const DialogItem& item : dialog.items) {
    if (GetDlgItem(window, item.id) == nullptr) {
      *error = "dialog \"" + dialog.caption + "\": the window has no control for item " + std::to_string(item.id);
      return false;
    }
  }
  return true;
}

// The fields show the values the layer holds.
void ShowValues(HWND window, Dialog& dialog) {
  for (DialogItem* field : NumberFields(dialog)) {
    HWND control = GetDlgItem(window, field->id);
    const std::string value = std::to_string(field->value);
    if (TextOf(control) != value) SetText(control, value);
  }
}

void FocusField(HWND window, HWND control) {
  SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  SendMessageW(control, EM_SETSEL, 0, -1);
}

// Takes what was typed into each field whose text changed. The first refused value stops it:
// the person is told why and what the field takes, and the field shows its old value again.
bool TakeTypedValues(HWND window, Dialog& dialog) {
  for (DialogItem* field : NumberFields(dialog)) {
    HWND control = GetDlgItem(window, field->id);
    const std::string typed = TextOf(control);
    if (typed == std::to_string(field->value)) continue;
    std::string message;
    if (TypeIntoField(dialog, *field, typed, &message)) continue;
    const std::string box = message + ".\n\nPlease type a whole number from " + std::to_string(field->minimum) +
                            " to " + std::to_string(field->maximum) + ".";
    MessageBoxW(window, WideText(box).c_str(), WideText(dialog.caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
    SetText(control, std::to_string(field->value));
    FocusField(window, control);
    return false;
  }
  return true;
}

// A click on a button, Enter (OK) or Escape and the close box (Cancel).
void OnButton(HWND window, WindowSession& session, int id) {
  Dialog& dialog = *session.dialog;
  DialogItem* button = FindItem(dialog, id);
  if (button == nullptr || button->kind != ItemKind::kButton) {
    // Escape or the close box on a dialog without a Cancel button still closes it.
    if (id == IDCANCEL) EndDialog(window, IDCANCEL);
    return;
  }
  // Cancel takes nothing: what was typed is dropped with the dialog.
  if (id != kCancelButtonId && !TakeTypedValues(window, dialog)) return;
  PressButton(dialog, *button);
  // The module's procedure may have set values of its own.
  ShowValues(window, dialog);
  if (dialog.ended) EndDialog(window, dialog.endedWith);
}

void CentreOnScreen(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + ((work.right - work.left) - (bounds.right - bounds.left)) / 2;
  const int y = work.top + ((work.bottom - work.top) - (bounds.bottom - bounds.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(window, DWLP_USER, lParam);
      WindowSession& session = *reinterpret_cast<WindowSession*>(lParam);
      if (!ControlsPresent(window, *session.dialog, &session.error)) {
        EndDialog(window, kNotBuilt);
        return TRUE;
      }
      ShowValues(window, *session.dialog);
      CentreOnScreen(window);
      SetForegroundWindow(window);  // the person's next keys go to the dialog
      const std::vector<DialogItem*> fields = NumberFields(*session.dialog);
      if (fields.empty()) return TRUE;  // the focus goes where Windows puts it
      FocusField(window, GetDlgItem(window, fields.front()->id));
      return FALSE;
    }
    case WM_COMMAND: {
      WindowSession* session = SessionOf(window);
      if (session == nullptr || HIWORD(wParam) != BN_CLICKED) return FALSE;
      OnButton(window, *session, LOWORD(wParam));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

class WindowAnswerer : public DialogAnswerer {
 public:
  bool Answer(Dialog& dialog, std::string* error) override {
    HMODULE module = LoadedModule(error);
    if (module == nullptr) return false;
    const DLGTEMPLATE* dialogTemplate = TemplateOf(module, dialog.resourceId, error);
    if (dialogTemplate == nullptr) return false;
    WindowSession session;
    session.dialog = &dialog;
    const INT_PTR result = DialogBoxIndirectParamW(module, dialogTemplate, nullptr, DialogProcedure,
                                                   reinterpret_cast<LPARAM>(&session));
    if (!session.error.empty()) {
      *error = session.error;
      return false;
    }
    if (result == kNotBuilt) {
      *error = WindowsError("dialog \"" + dialog.caption + "\" could not be shown");
      return false;
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<DialogAnswerer> MakeWindowAnswerer() { return std::make_shared<WindowAnswerer>(); }

}  // namespace hostsim
