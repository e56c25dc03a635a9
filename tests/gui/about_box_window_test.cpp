// The About box as the Windows host shows it when it shows windows: a real message box with
// the module's title, its text's backslash-n pairs turned into line breaks, closed by its OK
// button; the host still keeps the box as the module gave it.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/gui/about_box_window.h"
#include "hostsim/gui/wide_text.h"
#include "hostsim/gui/windows_shown.h"
#include "hostsim/core/menus.h"
#include "tests/gui/window_driver.h"
#include "tests/support/module_fixture.h"

namespace {

class AboutBoxWindowTest : public testsupport::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    StartUp();
    std::string error;
    ASSERT_TRUE(hostsim::ShowWindows(&error)) << error;
  }
  void TearDown() override { hostsim::StopShowingWindows(); }

  // The item the module put into the submenu under the host's About group.
  MenuItemRef AboutItem() {
    for (const hostsim::MenuItem& item : host.menus().items()) {
      const hostsim::MenuGroup* group = host.menus().FindGroup(item.group);
      if (group != nullptr && group->parentItem != nullptr && group->parentItem->group == "About") {
        return reinterpret_cast<MenuItemRef>(const_cast<hostsim::MenuItem*>(&item));
      }
    }
    return nullptr;
  }
};

struct BoxSeen {
  bool found = false;
  std::wstring text;
  std::wstring button;
  bool pictureTaken = false;
  std::string pictureError;
  std::size_t textInk = 0;
};

TEST_F(AboutBoxWindowTest, ShowsTheTextWithLineBreaksUntilOkIsClicked) {
  const MenuItemRef about = AboutItem();
  ASSERT_NE(about, nullptr);
  BoxSeen seen;
  guitest::WindowDriver driver([&] {
    HWND box = guitest::WaitForWindow(L"About Tutorial");
    if (box == nullptr) return;
    seen.found = true;
    HWND text = GetDlgItem(box, 0xFFFF);  // a message box's text
    seen.text = guitest::TextOf(text);
    seen.button = guitest::TextOf(GetDlgItem(box, IDOK));
    hostsim::RgbaImage picture;
    seen.pictureTaken = guitest::TakePicture(box, "about-box", &picture, &seen.pictureError);
    RECT textPlace = guitest::PlaceOf(text);
    POINT origin = {0, 0};
    ClientToScreen(box, &origin);
    RECT window;
    GetWindowRect(box, &window);
    OffsetRect(&textPlace, origin.x - window.left, origin.y - window.top);
    seen.textInk = guitest::InkIn(picture, textPlace, GetSysColor(COLOR_BTNFACE));
    guitest::Click(GetDlgItem(box, IDOK));
  });
  EXPECT_EQ(host.MenuGo(about), 0);
  driver.Join();

  ASSERT_TRUE(seen.found) << "no window \"About Tutorial\" came";
  ASSERT_EQ(host.menus().about_boxes().size(), 1u);
  const std::string given = host.menus().about_boxes()[0].text;
  EXPECT_NE(given.find("\\n"), std::string::npos) << "the host keeps the text as the module gave it";
  EXPECT_EQ(hostsim::Utf8Text(seen.text), hostsim::AboutTextAsShown(given));
  EXPECT_EQ(seen.text.find(L"\\n"), std::wstring::npos);
  EXPECT_EQ(seen.text.rfind(L"A plug-in SDK sample.\n", 0), 0u) << hostsim::Utf8Text(seen.text);
  EXPECT_EQ(seen.button, L"OK");
  ASSERT_TRUE(seen.pictureTaken) << seen.pictureError;
  EXPECT_GT(seen.textInk, 0u) << "the picture shows the text";
}

}  // namespace
