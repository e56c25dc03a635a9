/*
 * Lays out one row of buttons for the tools that the loaded module owns and blocks its caller in a
 * message loop until the window is gone. The window comes before its buttons, and the buttons
 * before the tooltips, because each step needs the handles made by the one before. The list of
 * PaletteButton keeps the icons until the window no longer draws them, and ShowToolPalette then
 * destroys them.
 */
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "hostsim/gui/icon_handle.h"
#include "hostsim/gui/tool_palette.h"
#include "hostsim/gui/wide_text.h"
#include "hostsim/core/host_state.h"

namespace hostsim {

const char kToolPaletteCaption[] = "Tools";

namespace {

const wchar_t kPaletteClass[] = L"GrifonetToolPalette";
constexpr int kButtonSide = 36;  // a 24-pixel icon inside the button's frame
constexpr int kGap = 4;
// Wide enough for the caption to be read.
constexpr int kNarrowestClient = 96;
constexpr int kFirstButtonId = 100;

struct PaletteButton {
  HWND button = nullptr;
  HICON icon = nullptr;
  std::wstring tip;
};

// Posts no quit message on closing: the loop in ShowToolPalette sees through IsWindow that the
// palette is gone, so no WM_QUIT is left behind for a later loop of the thread.
LRESULT CALLBACK PaletteProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterPaletteClass(HINSTANCE instance) {
  WNDCLASSEXW palette = {};
  palette.cbSize = sizeof palette;
  palette.lpfnWndProc = PaletteProcedure;
  palette.hInstance = instance;
  palette.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  palette.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  palette.lpszClassName = kPaletteClass;
  // The class is never unregistered, so a second palette in the same process finds it there, which
  // counts as success.
  return RegisterClassExW(&palette) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND MakePaletteWindow(HINSTANCE instance, std::size_t buttons) {
  const int count = static_cast<int>(buttons);
  // Client size: three buttons take 3 * 36 + 4 * 4 = 124 by 44 pixels, while one would take only
  // 44 across and is widened to 96.
  RECT frame = {0, 0, std::max(kNarrowestClient, count * kButtonSide + (count + 1) * kGap), kButtonSide + 2 * kGap};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD extendedStyle = WS_EX_TOOLWINDOW;
  // Grows the client rectangle by caption and borders; left and top can turn negative, hence the
  // differences passed as width and height below.
  AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return CreateWindowExW(extendedStyle, kPaletteClass, WideText(kToolPaletteCaption).c_str(), style,
                         work.left + 40, work.top + 40, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                         nullptr, instance, nullptr);
}

// The tool's button: its icon, or its title when the icon has no image that Windows can show.
PaletteButton MakeToolButton(HWND palette, HINSTANCE instance, HostTool& tool, int index) {
  PaletteButton made;
  std::string why;
  const HostIcon* icon = Host::Current().state().tools.ResolveIcon(tool.icon);
  made.icon = icon != nullptr ? MakeIconHandle(*icon, &why) : nullptr;
  // A row of buttons of which one is chosen, as in a toolbox.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHLIKE | BS_AUTORADIOBUTTON |
                      (made.icon != nullptr ? BS_ICON : 0) | (index == 0 ? WS_GROUP : 0);
  // For a child window the menu argument carries the control's id.
  const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + index));
  made.button = CreateWindowExW(0, L"Button", WideText(tool.title).c_str(), style, kGap + index * (kButtonSide + kGap),
                                kGap, kButtonSide, kButtonSide, palette, id, instance, nullptr);
  if (made.icon != nullptr) SendMessageW(made.button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(made.icon));
  // Only the first button has WS_GROUP, so the row is one radio group: it starts with this one
  // chosen, and choosing another releases it.
  if (index == 0) SendMessageW(made.button, BM_SETCHECK, BST_CHECKED, 0);
  made.tip = WideText(tool.tooltip.empty() ? tool.title : tool.tooltip);
  return made;
}

void AddTooltips(HWND palette, HINSTANCE instance, std::vector<PaletteButton>& buttons) {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, palette, nullptr, instance,
                              nullptr);
  if (tips == nullptr) return;
  for (PaletteButton& button : buttons) {
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    // The id is the button's window handle, and the tooltip subclasses that button to see the
    // mouse itself, so the message loop relays nothing.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = palette;
    tool.uId = reinterpret_cast<UINT_PTR>(button.button);
    tool.lpszText = &button.tip[0];
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

}  // namespace

bool ShowToolPalette(Host& host, std::string* error) {
  std::vector<HostTool*> tools;
  for (HostTool& tool : host.state().tools.tools) {
    // Pointers into the host's own list, used until the buttons are made.
    if (tool.owner == host.plugin_ref()) tools.push_back(&tool);
  }
  if (tools.empty()) {
    *error = "the module registered no tool to show";
    return false;
  }
  // Registers the tooltip class that AddTooltips needs.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND palette = RegisterPaletteClass(instance) ? MakePaletteWindow(instance, tools.size()) : nullptr;
  if (palette == nullptr) {
    *error = "the tool palette window could not be made (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  std::vector<PaletteButton> buttons;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    buttons.push_back(MakeToolButton(palette, instance, *tools[i], static_cast<int>(i)));
  }
  AddTooltips(palette, instance, buttons);
  ShowWindow(palette, SW_SHOW);
  UpdateWindow(palette);

  MSG message;
  // IsWindow is asked first, since GetMessageW could wait forever once the palette is gone. Both a
  // quit message (0) and an error (-1) end the loop.
  while (IsWindow(palette) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Moves the focus on Tab and arrow keys; a message handled here must not be dispatched again.
    if (IsDialogMessageW(palette, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (IsWindow(palette)) DestroyWindow(palette);  // the loop ended on a quit message
  for (PaletteButton& button : buttons) {
    if (button.icon != nullptr) DestroyIcon(button.icon);
  }
  return true;
}

}  // namespace hostsim
