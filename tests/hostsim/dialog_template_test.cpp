// Dialog 16000 as this build's module carries it, byte for byte against the dialog's table,
// and the template reader's answers to damaged and foreign templates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/binfmt/module_resources.h"
#include "hostsim/system/random_engine.h"
#include "common/resource.h"
#include "hostsim/dialog/dialog_resource.h"
#include "hostsim/dialog/dialog_template.h"
#include "tests/support/module_fixture.h"

#pragma push_macro("FindResource")
#undef FindResource

namespace {

using Bytes = std::vector<uint8_t>;

struct ItemRow {
  uint16_t classNumber;
  const char* text;
  uint32_t style;
  int16_t x, y, width, height;
  uint16_t id;
};

// The dialog's six items, in their order.
const ItemRow kItems[] = {
    {hostsim::kButtonClass, "OK", 0x50010001, 92, 7, 50, 14, 1},
    {hostsim::kButtonClass, "Cancel", 0x50010000, 92, 24, 50, 14, 2},
    {hostsim::kStaticClass, "Corners: ", 0x50020000, 7, 18, 29, 8, 3},
    {hostsim::kEditClass, "", 0x50810080, 41, 15, 40, 14, 4},
    {hostsim::kStaticClass, "Size: ", 0x50020000, 7, 38, 18, 8, 5},
    {hostsim::kEditClass, "", 0x50810080, 41, 35, 40, 14, 6},
};
constexpr uint32_t kDialogStyle = 0x90C800C0;

void Put16(Bytes* bytes, uint32_t value) {
  bytes->push_back(static_cast<uint8_t>(value & 0xFF));
  bytes->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
void Put32(Bytes* bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}
void PutText(Bytes* bytes, const std::string& text) {
  for (char c : text) Put16(bytes, static_cast<uint8_t>(c));
  Put16(bytes, 0);
}
void Align4(Bytes* bytes) {
  while (bytes->size() % 4 != 0) bytes->push_back(0);
}

// The classic template that the table describes, as a resource compiler lays it out.
Bytes TemplateOfTheTable() {
  Bytes bytes;
  Put32(&bytes, kDialogStyle);
  Put32(&bytes, 0);                 // extended style
  Put16(&bytes, 6);                 // items
  for (uint32_t value : {0u, 0u, 149u, 77u}) Put16(&bytes, value);
  Put16(&bytes, 0);                 // no menu
  Put16(&bytes, 0);                 // the standard dialog class
  PutText(&bytes, "Tutorial Filter");
  Put16(&bytes, 8);
  PutText(&bytes, "MS Sans Serif");
  for (const ItemRow& item : kItems) {
    Align4(&bytes);
    Put32(&bytes, item.style);
    Put32(&bytes, 0);
    for (int16_t value : {item.x, item.y, item.width, item.height}) Put16(&bytes, static_cast<uint16_t>(value));
    Put16(&bytes, item.id);
    Put16(&bytes, 0xFFFF);
    Put16(&bytes, item.classNumber);
    PutText(&bytes, item.text);
    Put16(&bytes, 0);               // no creation data
  }
  return bytes;
}

Bytes ModuleTemplateBytes() {
  std::vector<hostsim::Resource> resources;
  std::string error;
  EXPECT_TRUE(hostsim::ReadModuleResources(testsupport::ModulePath(), &resources, &error)) << error;
  const hostsim::Resource* dialog =
      hostsim::FindResource(resources, hostsim::kResourceTypeDialog, 16000, hostsim::kLanguageEnglishUs);
  EXPECT_NE(dialog, nullptr) << "dialog 16000 in U.S. English";
  return dialog != nullptr ? dialog->data : Bytes();
}

TEST(ModuleDialog, IsTheClassicTemplateOfTheTableByteForByte) {
  EXPECT_EQ(ModuleTemplateBytes(), TemplateOfTheTable());
}

TEST(ModuleDialog, ReadsBackAsTheTableSays) {
  hostsim::DialogTemplate dialog;
  std::string error;
  ASSERT_TRUE(hostsim::LoadDialogTemplate(testsupport::ModulePath(), 16000, &dialog, &error)) << error;
  EXPECT_EQ(dialog.style, kDialogStyle);
  EXPECT_EQ(dialog.extendedStyle, 0u);
  EXPECT_EQ(dialog.x, 0);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.width, 149);
  EXPECT_EQ(dialog.height, 77);
  EXPECT_EQ(dialog.menu.kind, hostsim::TemplateName::kNone);
  EXPECT_EQ(dialog.windowClass.kind, hostsim::TemplateName::kNone);
  EXPECT_EQ(dialog.caption, "Tutorial Filter");
  EXPECT_TRUE(dialog.hasFont);
  EXPECT_EQ(dialog.fontPointSize, 8);
  EXPECT_EQ(dialog.fontName, "MS Sans Serif");
  ASSERT_EQ(dialog.items.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const hostsim::DialogItemTemplate& item = dialog.items[i];
    const ItemRow& row = kItems[i];
    EXPECT_EQ(item.id, row.id) << i;
    EXPECT_EQ(item.style, row.style) << i;
    EXPECT_EQ(item.extendedStyle, 0u) << i;
    EXPECT_EQ(item.x, row.x) << i;
    EXPECT_EQ(item.y, row.y) << i;
    EXPECT_EQ(item.width, row.width) << i;
    EXPECT_EQ(item.height, row.height) << i;
    EXPECT_EQ(item.windowClass.kind, hostsim::TemplateName::kNumber) << i;
    EXPECT_EQ(item.windowClass.number, row.classNumber) << i;
    EXPECT_EQ(item.title.text, row.text) << i;
    EXPECT_TRUE(item.creationData.empty()) << i;
  }
  EXPECT_EQ(hostsim::ClassNameOf(dialog.items[0].windowClass), "button");
  EXPECT_EQ(hostsim::ClassNameOf(dialog.items[2].windowClass), "static");
  EXPECT_EQ(hostsim::ClassNameOf(dialog.items[3].windowClass), "edit");
}

TEST(ModuleDialog, AMissingResourceIsNamed) {
  hostsim::DialogTemplate dialog;
  std::string error;
  EXPECT_FALSE(hostsim::LoadDialogTemplate(testsupport::ModulePath(), 16001, &dialog, &error));
  EXPECT_NE(error.find("has no dialog 16001"), std::string::npos) << error;
  EXPECT_FALSE(hostsim::LoadDialogTemplate(testsupport::ModulePath(), 70000, &dialog, &error));
  EXPECT_NE(error.find("not a resource number"), std::string::npos) << error;
}

bool Parses(const Bytes& bytes, std::string* error) {
  hostsim::DialogTemplate dialog;
  return hostsim::ParseDialogTemplate(bytes.data(), bytes.size(), &dialog, error);
}

TEST(TemplateReader, RefusesEveryCutOfTheTemplate) {
  const Bytes whole = TemplateOfTheTable();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    std::string error;
    EXPECT_FALSE(Parses(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), &error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
}

TEST(TemplateReader, ReadsNamesGivenAsTextAndCreationData) {
  Bytes bytes;
  Put32(&bytes, 0x80C00000);  // no font
  Put32(&bytes, 0);
  Put16(&bytes, 1);
  for (uint32_t value : {1u, 2u, 100u, 50u}) Put16(&bytes, value);
  Put16(&bytes, 0xFFFF);
  Put16(&bytes, 7);           // menu 7
  PutText(&bytes, "MyClass");
  PutText(&bytes, "");
  Align4(&bytes);
  Put32(&bytes, 0x50000000);
  Put32(&bytes, 0x200);
  for (uint32_t value : {0xFFFFu, 2u, 10u, 10u}) Put16(&bytes, value);  // x = -1
  Put16(&bytes, 9);
  PutText(&bytes, "Button");
  Put16(&bytes, 0xFFFF);
  Put16(&bytes, 42);          // a text given as a number: an image's id
  Put16(&bytes, 3);
  for (int b : {1, 2, 3}) bytes.push_back(static_cast<uint8_t>(b));

  hostsim::DialogTemplate dialog;
  std::string error;
  ASSERT_TRUE(hostsim::ParseDialogTemplate(bytes.data(), bytes.size(), &dialog, &error)) << error;
  EXPECT_FALSE(dialog.hasFont);
  EXPECT_EQ(dialog.menu.kind, hostsim::TemplateName::kNumber);
  EXPECT_EQ(dialog.menu.number, 7);
  EXPECT_EQ(dialog.windowClass.text, "MyClass");
  EXPECT_EQ(dialog.caption, "");
  ASSERT_EQ(dialog.items.size(), 1u);
  EXPECT_EQ(dialog.items[0].x, -1);
  EXPECT_EQ(dialog.items[0].extendedStyle, 0x200u);
  EXPECT_EQ(hostsim::ClassNameOf(dialog.items[0].windowClass), "Button");
  EXPECT_EQ(dialog.items[0].title.kind, hostsim::TemplateName::kNumber);
  EXPECT_EQ(dialog.items[0].title.number, 42);
  EXPECT_EQ(dialog.items[0].creationData, (Bytes{1, 2, 3}));
}

struct Damage {
  const char* what;
  void (*apply)(Bytes* bytes);
  const char* message;
};

class DamageTest : public testing::TestWithParam<Damage> {};

TEST_P(DamageTest, IsRefusedSayingWhat) {
  Bytes bytes = TemplateOfTheTable();
  GetParam().apply(&bytes);
  std::string error;
  EXPECT_FALSE(Parses(bytes, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, DamageTest,
    testing::Values(
        Damage{"Extended", [](Bytes* b) { *b = Bytes{1, 0, 0xFF, 0xFF, 0, 0, 0, 0}; b->resize(64, 0); }, "extended"},
        Damage{"MoreItemsThanThere", [](Bytes* b) { (*b)[8] = 7; }, "the header announces 7 items"},
        Damage{"CaptionWithoutEnd",
               [](Bytes* b) {
                 b->resize(22);
                 for (int i = 0; i < 8; ++i) Put16(b, 'A');
               },
               "caption"},
        Damage{"CreationDataBeyondTheEnd", [](Bytes* b) { (*b)[b->size() - 2] = 0x40; }, "creation data"},
        Damage{"NumberCutOff", [](Bytes* b) { b->resize(18); Put16(b, 0xFFFF); }, "the number is cut off"}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.what); });

// Random damage: the reader answers every copy, and what it accepts lies inside the copy.
TEST(TemplateReader, SurvivesRandomDamage) {
  const Bytes whole = TemplateOfTheTable();
  hostsim::RandomEngine next(12345);
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes = whole;
    const int changes = 1 + static_cast<int>(next() % 6);
    for (int i = 0; i < changes; ++i) bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
    if (round % 3 == 0) bytes.resize(next() % (bytes.size() + 1));
    hostsim::DialogTemplate dialog;
    std::string error;
    if (hostsim::ParseDialogTemplate(bytes.data(), bytes.size(), &dialog, &error)) {
      std::size_t creationBytes = 0;
      for (const hostsim::DialogItemTemplate& item : dialog.items) creationBytes += item.creationData.size();
      EXPECT_LE(creationBytes + 24 * dialog.items.size(), bytes.size()) << round;
    } else {
      EXPECT_FALSE(error.empty()) << round;
    }
  }
}

}  // namespace

#pragma pop_macro("FindResource")
