// The filter's dialog as the Windows host shows it: a real modal window made from the
// module's own template 16000, worked by typing and clicking. What the window looks like
// (its size at the template's font, its six controls), what the module receives through OK,
// Cancel, Enter and the close box, and how a value the fields do not take is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/gui/wide_text.h"
#include "hostsim/gui/window_dialog.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "tests/gui/window_driver.h"
#include "tests/support/filter_fixture.h"

namespace {

using namespace testsupport;

using guitest::ChildrenOf;
using guitest::ClassOf;
using guitest::TextOf;

const wchar_t kCaption[] = L"Tutorial Filter";
constexpr int kCornersField = 4;
constexpr int kSizeField = 6;

class FilterDialogWindowTest : public FilterTest {
 protected:
  void SetUp() override {
    FilterTest::SetUp();
    state().dialogs.answerer = hostsim::MakeWindowAnswerer();
    ASSERT_NE(state().dialogs.answerer, nullptr);
  }
};

// One control of the template: what a person should find in the window.
struct ControlRow {
  int id;
  const wchar_t* className;
  const wchar_t* text;  // an edit field shows the value of the record
  LONG style;
  RECT dialogUnits;  // x, y, width, height
};

const ControlRow kControls[] = {
    {1, L"Button", L"OK", 0x50010001, {92, 7, 50, 14}},
    {2, L"Button", L"Cancel", 0x50010000, {92, 24, 50, 14}},
    {3, L"Static", L"Corners: ", 0x50020000, {7, 18, 29, 8}},
    {4, L"Edit", L"7", 0x50810080, {41, 15, 40, 14}},
    {5, L"Static", L"Size: ", 0x50020000, {7, 38, 18, 8}},
    {6, L"Edit", L"72", 0x50810080, {41, 35, 40, 14}},
};

// The dialog base units of a font, as Windows derives them from it: the average width of the
// 52 letters, rounded, and the height of the font.
SIZE BaseUnitsOf(const wchar_t* face, int points) {
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontW(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, face);
  HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics;
  GetTextMetricsW(screen, &metrics);
  const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent;
  GetTextExtentPoint32W(screen, letters, 52, &extent);
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

// Dialog units to pixels, each of the four numbers on its own, as the dialog manager places
// and sizes a control.
RECT InPixels(HWND dialog, RECT dialogUnits) {
  MapDialogRect(dialog, &dialogUnits);
  return RECT{dialogUnits.left, dialogUnits.top, dialogUnits.left + dialogUnits.right,
              dialogUnits.top + dialogUnits.bottom};
}

// What the window showed, gathered while it was open.
struct ControlSeen {
  int id = 0;
  std::wstring className;
  std::wstring text;
  LONG style = 0;
  LONG extendedStyle = 0;
  RECT place = {};
  RECT expectedPlace = {};
  std::size_t ink = 0;  // pixels of the picture in the control's place that are not the dialog's face colour
};

struct DialogSeen {
  bool found = false;
  std::wstring caption;
  LONG style = 0;
  std::wstring fontFace;
  LONG fontHeight = 0;
  RECT window = {};
  RECT client = {};
  SIZE templateSize = {};  // 149 x 77 dialog units at the dialog's own font
  bool pictureTaken = false;
  std::string pictureError;
  uint32_t pictureWidth = 0;
  uint32_t pictureHeight = 0;
  std::size_t captionInk = 0;
  std::vector<ControlSeen> controls;
};

DialogSeen LookAt(HWND dialog) {
  DialogSeen seen;
  seen.found = true;
  seen.caption = TextOf(dialog);
  seen.style = GetWindowLongW(dialog, GWL_STYLE);
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
  seen.fontFace = font.lfFaceName;
  seen.fontHeight = font.lfHeight;
  GetWindowRect(dialog, &seen.window);
  GetClientRect(dialog, &seen.client);
  RECT size = {0, 0, 149, 77};
  MapDialogRect(dialog, &size);
  seen.templateSize = SIZE{size.right, size.bottom};

  hostsim::RgbaImage picture;
  seen.pictureTaken = guitest::TakePicture(dialog, "filter-dialog", &picture, &seen.pictureError);
  seen.pictureWidth = picture.width;
  seen.pictureHeight = picture.height;
  // Where the client area lies in the picture.
  POINT origin = {0, 0};
  ClientToScreen(dialog, &origin);
  const LONG dx = origin.x - seen.window.left;
  const LONG dy = origin.y - seen.window.top;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  seen.captionInk = guitest::InkIn(picture, RECT{0, 0, seen.window.right - seen.window.left, dy}, face);
  for (HWND control : ChildrenOf(dialog)) {
    ControlSeen one;
    one.id = GetDlgCtrlID(control);
    one.className = ClassOf(control);
    one.text = TextOf(control);
    one.style = GetWindowLongW(control, GWL_STYLE);
    one.extendedStyle = GetWindowLongW(control, GWL_EXSTYLE);
    one.place = guitest::PlaceOf(control);
    for (const ControlRow& row : kControls) {
      if (row.id == one.id) one.expectedPlace = InPixels(dialog, row.dialogUnits);
    }
    one.ink = guitest::InkIn(
        picture, RECT{one.place.left + dx, one.place.top + dy, one.place.right + dx, one.place.bottom + dy}, face);
    seen.controls.push_back(one);
  }
  return seen;
}

TEST_F(FilterDialogWindowTest, IsTheTemplateLaidOutAtItsFontWithItsSixControls) {
  DialogSeen seen;
  guitest::WindowDriver driver([&] {
    HWND dialog = guitest::WaitForWindow(kCaption);
    if (dialog == nullptr) return;
    seen = LookAt(dialog);
    guitest::Click(GetDlgItem(dialog, IDCANCEL));
  });
  EXPECT_EQ(GetParameters(), kDialogCancelledErr);
  driver.Join();
  ASSERT_TRUE(seen.found) << "no window \"Tutorial Filter\" came: " << OnlyDialog().error;

  EXPECT_EQ(seen.caption, kCaption);
  const LONG frame = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  EXPECT_EQ(seen.style & frame, frame);
  EXPECT_EQ(seen.fontFace, L"MS Sans Serif");
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(seen.fontHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72)) << "8 points";
  ReleaseDC(nullptr, screen);

  // The client area is the template's 149 x 77 dialog units, in the units of the template's
  // own font: a wrong font or size in the template shows here.
  const SIZE units = BaseUnitsOf(L"MS Sans Serif", 8);
  EXPECT_EQ(seen.client.right, MulDiv(149, units.cx, 4)) << "base units " << units.cx << " x " << units.cy;
  EXPECT_EQ(seen.client.bottom, MulDiv(77, units.cy, 8)) << "base units " << units.cx << " x " << units.cy;
  EXPECT_EQ(seen.client.right, seen.templateSize.cx);
  EXPECT_EQ(seen.client.bottom, seen.templateSize.cy);

  ASSERT_EQ(seen.controls.size(), std::size(kControls));
  for (std::size_t i = 0; i < seen.controls.size(); ++i) {
    const ControlSeen& control = seen.controls[i];
    const ControlRow& row = kControls[i];
    SCOPED_TRACE("control " + std::to_string(row.id));
    EXPECT_EQ(control.id, row.id) << "in the template's order";
    EXPECT_EQ(control.className, row.className);
    EXPECT_EQ(control.text, row.text);
    if (control.className == L"Edit") {
      // A dialog draws an edit field's border as a sunken edge: the border bit becomes an
      // extended style.
      EXPECT_EQ(control.style, row.style & ~WS_BORDER);
      EXPECT_EQ(control.extendedStyle & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
    } else {
      EXPECT_EQ(control.style, row.style);
    }
    EXPECT_EQ(control.place.left, control.expectedPlace.left);
    EXPECT_EQ(control.place.top, control.expectedPlace.top);
    EXPECT_EQ(control.place.right, control.expectedPlace.right);
    EXPECT_EQ(control.place.bottom, control.expectedPlace.bottom);
    EXPECT_GT(control.ink, 0u) << "the picture shows something where the control is";
  }

  ASSERT_TRUE(seen.pictureTaken) << seen.pictureError;
  EXPECT_EQ(seen.pictureWidth, static_cast<uint32_t>(seen.window.right - seen.window.left));
  EXPECT_EQ(seen.pictureHeight, static_cast<uint32_t>(seen.window.bottom - seen.window.top));
  EXPECT_GT(seen.captionInk, 0u) << "the picture shows the caption bar";
}

TEST_F(FilterDialogWindowTest, FieldsShowTheRecordTheHostKept) {
  KeepRecord(12, 300);
  std::wstring corners;
  std::wstring size;
  guitest::WindowDriver driver([&] {
    HWND dialog = guitest::WaitForWindow(kCaption);
    if (dialog == nullptr) return;
    corners = TextOf(GetDlgItem(dialog, kCornersField));
    size = TextOf(GetDlgItem(dialog, kSizeField));
    guitest::Click(GetDlgItem(dialog, IDCANCEL));
  });
  EXPECT_EQ(GetParameters(), kDialogCancelledErr);
  driver.Join();
  EXPECT_EQ(corners, L"12");
  EXPECT_EQ(size, L"300");
}

// What a person types and how they close the dialog, and what the module ends up with.
struct WindowCase {
  const char* what;
  const wchar_t* corners;  // typed over the field; null: left alone
  const wchar_t* size;
  enum Close { kClickOk, kPressEnter, kClickCancel, kCloseBox } close;
  Err result;
  int32_t modalResult;
  FilterRecord record;
  std::size_t okProcedureCalls;  // the module's OK procedure hands the press to the host's handling
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.what; }

class TypedValuesTest : public FilterDialogWindowTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(TypedValuesTest, ReachTheModuleOnlyThroughOk) {
  const WindowCase& c = GetParam();
  guitest::WindowDriver driver([&] {
    HWND dialog = guitest::WaitForWindow(kCaption);
    if (dialog == nullptr) return;
    if (c.corners != nullptr) guitest::TypeInto(GetDlgItem(dialog, kCornersField), c.corners);
    if (c.size != nullptr) guitest::TypeInto(GetDlgItem(dialog, kSizeField), c.size);
    switch (c.close) {
      case WindowCase::kClickOk: guitest::Click(GetDlgItem(dialog, IDOK)); break;
      case WindowCase::kPressEnter: guitest::PressEnter(GetDlgItem(dialog, kSizeField)); break;
      case WindowCase::kClickCancel: guitest::Click(GetDlgItem(dialog, IDCANCEL)); break;
      case WindowCase::kCloseBox: PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
    guitest::WaitUntilGone(dialog);
  });
  EXPECT_EQ(GetParameters(), c.result);
  driver.Join();
  const hostsim::ShownDialog& dialog = OnlyDialog();
  EXPECT_TRUE(dialog.shown) << dialog.error;
  EXPECT_EQ(dialog.result, c.modalResult);
  EXPECT_TRUE(dialog.messages.empty());
  EXPECT_EQ(Record().corners, c.record.corners);
  EXPECT_EQ(Record().size, c.record.size);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(AdmItemSuite, defaultNotify)), c.okProcedureCalls);
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
}

INSTANTIATE_TEST_SUITE_P(
    OkEnterCancelAndTheCloseBox, TypedValuesTest,
    testing::Values(
        WindowCase{"OkTakesTypedValues", L"20", L"144", WindowCase::kClickOk, 0, 1, {20, 144}, 1},
        WindowCase{"OkTakesTheBoundsThemselves", L"1", L"7200", WindowCase::kClickOk, 0, 1, {1, 7200}, 1},
        WindowCase{"OkWithNothingTypedKeepsTheDefaults", nullptr, nullptr, WindowCase::kClickOk, 0, 1, {7, 72}, 1},
        WindowCase{"EnterIsOk", L"33", L" 500 ", WindowCase::kPressEnter, 0, 1, {33, 500}, 1},
        WindowCase{"CancelDropsTypedValues", L"20", L"144", WindowCase::kClickCancel, kDialogCancelledErr, 2,
                   {7, 72}, 0},
        WindowCase{"TheCloseBoxIsCancel", L"20", L"144", WindowCase::kCloseBox, kDialogCancelledErr, 2, {7, 72}, 0}),
    [](const testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.what); });

// A value the field does not take, typed before OK: the message box that says so.
struct Refusal {
  int field;
  const wchar_t* typed;
  const wchar_t* bounds;  // what the box must say
  const wchar_t* kept;    // what the field shows again
};

const Refusal kRefusals[] = {
    {kCornersField, L"500", L"1 to 100", L"7"},
    {kCornersField, L"0", L"1 to 100", L"7"},
    {kSizeField, L"abc", L"72 to 7200", L"72"},
    {kSizeField, L"7201", L"72 to 7200", L"72"},
    {kCornersField, L"99999999999", L"1 to 100", L"7"},
};

struct RefusalSeen {
  bool boxCame = false;
  std::wstring boxText;
  std::wstring fieldAfter;
  bool dialogStillOpen = false;
};

TEST_F(FilterDialogWindowTest, RefusesValuesOutsideTheBoundsInAMessageBoxAndPutsTheOldValueBack) {
  std::vector<RefusalSeen> seen(std::size(kRefusals));
  guitest::WindowDriver driver([&] {
    HWND dialog = guitest::WaitForWindow(kCaption);
    if (dialog == nullptr) return;
    for (std::size_t i = 0; i < std::size(kRefusals); ++i) {
      guitest::TypeInto(GetDlgItem(dialog, kRefusals[i].field), kRefusals[i].typed);
      guitest::Click(GetDlgItem(dialog, IDOK));
      HWND box = guitest::WaitForOwnedWindow(dialog, L"#32770");
      if (box == nullptr) return;
      seen[i].boxCame = true;
      seen[i].boxText = TextOf(GetDlgItem(box, 0xFFFF));  // a message box's text
      if (i == 0) {
        hostsim::RgbaImage picture;
        std::string error;
        RECT both;
        RECT boxPlace;
        GetWindowRect(dialog, &both);
        GetWindowRect(box, &boxPlace);
        UnionRect(&both, &both, &boxPlace);
        guitest::TakePictureOfArea(both, "filter-dialog-refusal", &picture, &error);
      }
      guitest::Click(GetDlgItem(box, IDOK));
      guitest::WaitUntilGone(box);
      seen[i].fieldAfter = TextOf(GetDlgItem(dialog, kRefusals[i].field));
      seen[i].dialogStillOpen = IsWindowVisible(dialog) != 0;
    }
    guitest::TypeInto(GetDlgItem(dialog, kCornersField), L"20");
    guitest::TypeInto(GetDlgItem(dialog, kSizeField), L"144");
    guitest::Click(GetDlgItem(dialog, IDOK));
  });
  EXPECT_EQ(GetParameters(), 0);
  driver.Join();
  for (std::size_t i = 0; i < std::size(kRefusals); ++i) {
    SCOPED_TRACE(hostsim::Utf8Text(kRefusals[i].typed));
    ASSERT_TRUE(seen[i].boxCame);
    EXPECT_NE(seen[i].boxText.find(kRefusals[i].bounds), std::wstring::npos) << hostsim::Utf8Text(seen[i].boxText);
    EXPECT_EQ(seen[i].fieldAfter, kRefusals[i].kept);
    EXPECT_TRUE(seen[i].dialogStillOpen);
  }
  EXPECT_EQ(OnlyDialog().messages.size(), std::size(kRefusals));
  EXPECT_EQ(Record().corners, 20);
  EXPECT_EQ(Record().size, 144);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(AdmItemSuite, defaultNotify)), 1u)
      << "the refused presses never reached the module";
}

}  // namespace
