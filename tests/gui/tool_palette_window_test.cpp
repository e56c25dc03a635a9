// The line tool in the Windows host's tool palette: a small window with one button that
// carries the tool's icon, made from the module's "PNGI" 16051 pixel for pixel, and the tool's
// title as the button's tooltip.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "hostsim/gui/tool_palette.h"
#include "hostsim/gui/wide_text.h"
#include "hostsim/core/host_state.h"
#include "hostsim/icons/png_image.h"
#include "tests/gui/window_driver.h"
#include "tests/support/module_fixture.h"

namespace {

class ToolPaletteWindowTest : public testsupport::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    StartUp();
  }
};

// The pixels of an icon as red, green, blue and alpha, rows from the top.
std::vector<uint8_t> PixelsOf(HICON icon, SIZE* size) {
  ICONINFO parts = {};
  // On failure `size` is left as the caller set it. On success GetIconInfo has made two bitmaps
  // that belong to the caller, hence the two DeleteObject calls below.
  if (!GetIconInfo(icon, &parts)) return {};
  BITMAP colour = {};
  GetObjectW(parts.hbmColor, sizeof colour, &colour);
  *size = SIZE{colour.bmWidth, colour.bmHeight};
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = colour.bmWidth;
  // A negative height asks for rows from the top; a positive one would give the bottom row first.
  info.bmiHeader.biHeight = -colour.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // At four bytes a pixel the rows need no padding, so the size is exact: 24 x 24 takes 2304
  // bytes.
  std::vector<uint8_t> pixels(static_cast<std::size_t>(colour.bmWidth) * colour.bmHeight * 4);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, parts.hbmColor, 0, static_cast<UINT>(colour.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  // GDI delivers blue, green, red, alpha; swapping the first and third bytes gives the order of
  // RgbaImage.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  return pixels;
}

struct TipSeen {
  HWND window = nullptr;
  int count = 0;
  std::wstring text;
  HWND tool = nullptr;
  bool shownOnHover = false;
};

// The tooltips window that the palette owns (hidden until it shows a tip), and what it says
// for its tools.
TipSeen TipsOf(HWND palette) {
  TipSeen seen;
  HWND tips = nullptr;
  // A tooltips window is a top-level window with an owner, not a child, so the search runs over
  // the top-level windows of that class, each call going on after the last one found. Should
  // several belong to the palette, the last one counts.
  for (HWND window = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, L"tooltips_class32", nullptr)) {
    if (GetWindow(window, GW_OWNER) == palette) tips = window;
  }
  if (tips == nullptr) return seen;
  seen.window = tips;
  seen.count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
  wchar_t text[256] = {};
  TOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  // The control copies the tip's text into this buffer. The plain pointer works because the
  // palette runs in this same process, only on another thread.
  tool.lpszText = text;
  if (SendMessageW(tips, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) {
    seen.text = text;
    seen.tool = reinterpret_cast<HWND>(tool.uId);
  }
  return seen;
}

// Filled in by the driver's thread and read by the test after Join, so it needs no lock. The
// defaults stand for whatever the driver did not get to see.
struct PaletteSeen {
  bool found = false;
  std::vector<HWND> buttons;
  LONG buttonStyle = 0;
  SIZE iconSize = {};
  std::vector<uint8_t> iconPixels;
  TipSeen tips;
  bool pictureTaken = false;
  std::string pictureError;
};

TEST_F(ToolPaletteWindowTest, ShowsTheToolsIconWithItsTitleAsTooltip) {
  const hostsim::HostTool* tool = host.state().tools.ToolOf(host.plugin_ref());
  ASSERT_NE(tool, nullptr);
  const hostsim::HostIcon* icon = host.state().tools.ResolveIcon(tool->icon);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->resourceNumber, 16051);
  hostsim::RgbaImage image;
  std::string error;
  ASSERT_TRUE(hostsim::DecodePng(icon->png.data(), icon->png.size(), &image, &error)) << error;

  PaletteSeen seen;
  // The driver has to start before ShowToolPalette, which keeps the test's thread until the
  // palette closes.
  guitest::WindowDriver driver([&] {
    HWND palette = guitest::WaitForWindow(hostsim::WideText(hostsim::kToolPaletteCaption));
    if (palette == nullptr) return;
    seen.found = true;
    for (HWND child : guitest::ChildrenOf(palette)) {
      if (guitest::ClassOf(child) == L"Button") seen.buttons.push_back(child);
    }
    // With any other number of buttons the icon is skipped, and the count asserted after Join
    // reports it.
    if (seen.buttons.size() == 1) {
      seen.buttonStyle = GetWindowLongW(seen.buttons[0], GWL_STYLE);
      // This is the handle the button itself uses, so it is read but not destroyed here.
      HICON shown = reinterpret_cast<HICON>(SendMessageW(seen.buttons[0], BM_GETIMAGE, IMAGE_ICON, 0));
      if (shown != nullptr) seen.iconPixels = PixelsOf(shown, &seen.iconSize);
    }
    seen.tips = TipsOf(palette);
    // The pointer rests on the button, as a person's would, until the tip shows.
    RECT button;
    // Without a button the pointer goes to the middle of the palette instead, as there is no first
    // element to ask.
    GetWindowRect(seen.buttons.empty() ? palette : seen.buttons[0], &button);
    guitest::MovePointerTo(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    // Waits at most 100 * 50 ms, five seconds, and not at all when the palette has no tooltips
    // window.
    for (int i = 0; i < 100 && seen.tips.window != nullptr && !IsWindowVisible(seen.tips.window); ++i) Sleep(50);
    seen.tips.shownOnHover = seen.tips.window != nullptr && IsWindowVisible(seen.tips.window);
    RECT area;
    GetWindowRect(palette, &area);
    // The tip is a window of its own and can reach beyond the palette, so the picture's area grows
    // to hold both.
    if (seen.tips.shownOnHover) {
      RECT tip;
      GetWindowRect(seen.tips.window, &tip);
      UnionRect(&area, &area, &tip);
    }
    hostsim::RgbaImage picture;
    seen.pictureTaken = guitest::TakePictureOfArea(area, "tool-palette", &picture, &seen.pictureError);
    // Posted last, after everything has been looked at: closing the palette is what lets
    // ShowToolPalette return.
    PostMessageW(palette, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(hostsim::ShowToolPalette(host, &error)) << error;
  // `seen` may be read only from here on, once the driver's thread has ended.
  driver.Join();

  ASSERT_TRUE(seen.found) << "no tool palette came";
  // Fatal, because the tooltip check below reads the first button.
  ASSERT_EQ(seen.buttons.size(), 1u) << "one button for the one tool";
  EXPECT_EQ(seen.buttonStyle & BS_ICON, BS_ICON);
  EXPECT_EQ(seen.iconSize.cx, 24);
  EXPECT_EQ(seen.iconSize.cy, 24);
  // Equal only if the icon was neither scaled nor had its colours multiplied by alpha on the way.
  EXPECT_TRUE(seen.iconPixels == image.rgba) << "the button's icon is the module's image, alpha and all";
  EXPECT_EQ(seen.tips.count, 1);
  EXPECT_EQ(seen.tips.text, L"Tutorial Line Tool");
  // The window is gone by now; only the handle values are compared.
  EXPECT_EQ(seen.tips.tool, seen.buttons[0]);
  EXPECT_TRUE(seen.tips.shownOnHover) << "the tip shows while the pointer rests on the button";
  EXPECT_TRUE(seen.pictureTaken) << seen.pictureError;
}

}  // namespace
