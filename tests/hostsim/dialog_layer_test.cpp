// The host's dialog layer on dialog 16000 of this build's module, without the module's code:
// the items it builds, typing into the number fields, the buttons' default handling, the
// scripts that answer dialogs, and the form a person fills in on a terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hostsim/dialog/dialog.h"
#include "hostsim/dialog/dialog_resource.h"
#include "hostsim/dialog/dialog_script.h"
#include "hostsim/dialog/terminal_form.h"
#include "tests/support/module_fixture.h"

namespace {

using hostsim::Dialog;
using hostsim::DialogItem;

// Dialog 16000 with its fields set up as the module's init procedure sets them.
class DialogLayerTest : public testing::Test {
 protected:
  // Reads the template out of the built module file, so the module must exist before these tests
  // run. A failed ASSERT here is fatal, and GoogleTest then skips the test body, so no test works
  // on a half-built dialog.
  void SetUp() override {
    hostsim::DialogTemplate dialogTemplate;
    std::string error;
    ASSERT_TRUE(hostsim::LoadDialogTemplate(testsupport::ModulePath(), 16000, &dialogTemplate, &error)) << error;
    hostsim::BuildDialog(dialogTemplate, &dialog);
    SetUpField(4, 1, 100, 7);
    SetUpField(6, 72, 7200, 72);
  }
  // Writes the bounds and the value straight into the item instead of going through TypeIntoField,
  // so setting up leaves dialog.messages empty and the tests can count refusals from zero. The
  // ASSERT returns from this helper only, but the fatal failure still keeps the test body from
  // running.
  void SetUpField(int32_t id, int32_t minimum, int32_t maximum, int32_t value) {
    DialogItem* field = hostsim::FindItem(dialog, id);
    ASSERT_NE(field, nullptr);
    field->minimum = minimum;
    field->maximum = maximum;
    field->value = value;
  }
  // Dereferences the result of FindItem without a check, so the id must be one the dialog has.
  DialogItem& Item(int32_t id) { return *hostsim::FindItem(dialog, id); }
  int32_t Corners() { return Item(4).value; }
  int32_t Size() { return Item(6).value; }

  // Returns false both when the script does not parse and when a parsed answer does not fit the
  // dialog; error carries the reason in either case. Each call makes a new ScriptAnswerer, so it
  // begins with the script's first answer.
  bool AnswerWith(const std::string& script, std::string* error) {
    std::vector<hostsim::DialogAnswer> answers;
    if (!hostsim::ParseDialogScript(script, &answers, error)) return false;
    hostsim::ScriptAnswerer answerer(answers);
    return answerer.Answer(dialog, error);
  }

  // Each item holds a pointer to its dialog. A test that copies the dialog or its items has to
  // point them at the copy before using it.
  Dialog dialog;
};

TEST_F(DialogLayerTest, BuildsTheItemsWithTheirKindsAndNames) {
  EXPECT_EQ(dialog.caption, "Tutorial Filter");
  ASSERT_EQ(dialog.items.size(), 6u);
  const std::vector<hostsim::ItemKind> kinds = {hostsim::ItemKind::kButton, hostsim::ItemKind::kButton,
                                                hostsim::ItemKind::kStatic, hostsim::ItemKind::kEdit,
                                                hostsim::ItemKind::kStatic, hostsim::ItemKind::kEdit};
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(dialog.items[i].kind, kinds[i]) << i;
  // The name is the label in lower case, as scripts write it, while FieldLabel keeps the label's
  // own spelling.
  EXPECT_EQ(hostsim::FieldName(dialog, Item(4)), "corners");
  EXPECT_EQ(hostsim::FieldLabel(dialog, Item(6)), "Size");
  EXPECT_EQ(hostsim::ButtonName(Item(1)), "ok");
  EXPECT_EQ(hostsim::ButtonName(Item(2)), "cancel");
  EXPECT_EQ(hostsim::NumberFields(dialog).size(), 2u);
  // Item 1 comes first in the list, so there is no static text ahead of it to take a name from and
  // the id is used.
  EXPECT_EQ(hostsim::FieldName(dialog, Item(1)), "item 1") << "no label before it";
}

// One text typed into the corners field, which starts at 7 with bounds 1 to 100. A refused row
// therefore expects 7 again.
struct Typing {
  const char* text;
  bool taken;
  int32_t value;  // the field's value afterwards
  const char* message;
};

class TypingTest : public DialogLayerTest, public testing::WithParamInterface<Typing> {};

// Each row runs on a fresh fixture, so an earlier row's value or message cannot leak in. A refusal
// shows up twice: in the message handed back and as one entry in dialog.messages.
TEST_P(TypingTest, TakesWholeNumbersWithinTheBoundsAndRefusesTheRestKeepingTheValue) {
  std::string message;
  EXPECT_EQ(hostsim::TypeIntoField(dialog, Item(4), GetParam().text, &message), GetParam().taken);
  EXPECT_EQ(Corners(), GetParam().value);
  EXPECT_EQ(message, GetParam().message);
  EXPECT_EQ(dialog.messages.size(), GetParam().taken ? 0u : 1u);
}

// Both bounds are inclusive, blanks around the number and a leading plus are accepted. The long
// row of nines is too large even for 64 bits, yet it must be reported as out of range with its
// digits intact, not as something other than a number.
INSTANTIATE_TEST_SUITE_P(
    CornersField, TypingTest,
    testing::Values(Typing{"20", true, 20, ""}, Typing{" 1 ", true, 1, ""}, Typing{"+100", true, 100, ""},
                    Typing{"0", false, 7, "Corners: 0 is outside 1 to 100; it stays 7"},
                    Typing{"101", false, 7, "Corners: 101 is outside 1 to 100; it stays 7"},
                    Typing{"-3", false, 7, "Corners: -3 is outside 1 to 100; it stays 7"},
                    Typing{"99999999999999999999999", false, 7,
                           "Corners: 99999999999999999999999 is outside 1 to 100; it stays 7"},
                    Typing{"", false, 7, "Corners: \"\" is not a whole number; it stays 7"},
                    Typing{"12.5", false, 7, "Corners: \"12.5\" is not a whole number; it stays 7"},
                    Typing{"-", false, 7, "Corners: \"-\" is not a whole number; it stays 7"},
                    Typing{"1 2", false, 7, "Corners: \"1 2\" is not a whole number; it stays 7"}));

// Item 3 is a static text and item 4 an edit field, so default handling must leave the dialog open
// for both.
TEST_F(DialogLayerTest, OkAndCancelEndTheDialogWithTheirNumbersAndOtherItemsDoNot) {
  hostsim::DefaultItemHandling(dialog, Item(3));
  hostsim::DefaultItemHandling(dialog, Item(4));
  EXPECT_FALSE(dialog.ended);
  hostsim::PressButton(dialog, Item(2));
  EXPECT_TRUE(dialog.ended);
  EXPECT_EQ(dialog.endedWith, 2);
  hostsim::PressButton(dialog, Item(1));
  EXPECT_EQ(dialog.endedWith, 2) << "an ended dialog stays ended as it was";

  // The fixture's dialog has already ended, so only its items are copied into a new one that is
  // still open. Their dialog pointers are then moved over; otherwise the press would act on the
  // old dialog.
  Dialog other;
  other.items = dialog.items;
  for (DialogItem& item : other.items) item.dialog = &other;
  hostsim::PressButton(other, *hostsim::FindItem(other, 1));
  EXPECT_EQ(other.endedWith, 1);
}

// Fields can be named by label in any case or by # and the item id, and blanks around names and
// values are dropped: "Corners = 20 " sets item 4 and "#6=144" sets item 6.
TEST_F(DialogLayerTest, AScriptTypesIntoTheNamedFieldsAndPressesTheButton) {
  std::string error;
  ASSERT_TRUE(AnswerWith("Corners = 20 , #6=144, OK", &error)) << error;
  EXPECT_EQ(Corners(), 20);
  EXPECT_EQ(Size(), 144);
  EXPECT_EQ(dialog.endedWith, 1);
}

// A value out of bounds does not fail the script. The field keeps 7, the message is recorded, and
// the remaining steps still run: size becomes 100 and cancel ends the dialog with 2.
TEST_F(DialogLayerTest, AScriptKeepsRefusedValuesOutAndGoesOn) {
  std::string error;
  ASSERT_TRUE(AnswerWith("corners=0,size=100,cancel", &error)) << error;
  EXPECT_EQ(Corners(), 7);
  EXPECT_EQ(Size(), 100);
  EXPECT_EQ(dialog.endedWith, 2);
  EXPECT_EQ(dialog.messages, (std::vector<std::string>{"Corners: 0 is outside 1 to 100; it stays 7"}));
}

// The field what becomes the test's name, so it must be unique and hold only letters, digits or
// underscores. The field message is just a fragment to look for in the error.
struct BadScript {
  const char* what;
  const char* script;
  const char* message;
};

class BadScriptTest : public DialogLayerTest, public testing::WithParamInterface<BadScript> {};

TEST_P(BadScriptTest, IsRefusedSayingWhy) {
  std::string error;
  EXPECT_FALSE(AnswerWith(GetParam().script, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Some rows fail on the script's form alone, others only against the dialog's items. "ok;" counts
// as two answers, the second one empty. Items 3 and 4 do exist, but a label cannot take a value
// and a field cannot be pressed.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptTest,
    testing::Values(BadScript{"Empty", "  ", "the dialog script is empty"},
                    BadScript{"NoButtonAtTheEnd", "corners=20", "ends by pressing a button"},
                    BadScript{"EmptyStep", "corners=20,,ok", "an empty step"},
                    BadScript{"NoFieldNamed", "=20,ok", "names no field"},
                    BadScript{"EmptySecondAnswer", "ok;", "answer 2"},
                    BadScript{"UnknownField", "width=20,ok", "has no field \"width\" (fields: corners, size)"},
                    BadScript{"UnknownButton", "apply", "has no button \"apply\" (buttons: ok, cancel)"},
                    BadScript{"ALabelIsNoField", "#3=20,ok", "has no field \"#3\""},
                    BadScript{"AFieldIsNoButton", "#4", "has no button \"#4\""}),
    [](const testing::TestParamInfo<BadScript>& param) { return std::string(param.param.what); });

TEST_F(DialogLayerTest, OneAnswerPerDialogInTurnOrOneForAll) {
  std::vector<hostsim::DialogAnswer> answers;
  std::string error;
  ASSERT_TRUE(hostsim::ParseDialogScript("corners=12,ok;cancel", &answers, &error)) << error;
  hostsim::ScriptAnswerer inTurn(answers);
  Dialog first = dialog;
  Dialog second = dialog;
  Dialog third = dialog;
  // The copied items still point at the fixture's dialog, so each copy's items are redirected to
  // it before any button is pressed.
  for (Dialog* each : {&first, &second, &third}) {
    for (DialogItem& item : each->items) item.dialog = each;
  }
  EXPECT_TRUE(inTurn.Answer(first, &error));
  EXPECT_EQ(first.endedWith, 1);
  EXPECT_TRUE(inTurn.Answer(second, &error));
  EXPECT_EQ(second.endedWith, 2);
  // With two answers in the list, a third dialog is an error; the list does not start over or
  // repeat its last answer.
  EXPECT_FALSE(inTurn.Answer(third, &error));
  EXPECT_NE(error.find("no answer for dialog 3"), std::string::npos) << error;

  ASSERT_TRUE(hostsim::ParseDialogScript("ok", &answers, &error));
  hostsim::ScriptAnswerer forAll(answers);
  EXPECT_TRUE(forAll.Answer(first, &error));
  // The single answer was already used for first, so third ending with 1 shows that it is reused.
  EXPECT_TRUE(forAll.Answer(third, &error));
  EXPECT_EQ(third.endedWith, 1);
}

// The form a person fills in: one line per answer, the output as the person sees it.
struct FormRun {
  std::string output;
  // What Answer returned, which does not tell whether the dialog ended: it is also true when the
  // input runs out first.
  bool answered;
};

class TerminalFormTest : public DialogLayerTest {
 protected:
  // The end of typed acts as the end of the terminal's input. The form works on the fixture's
  // dialog, so tests read the results through Corners(), Size() and dialog.endedWith.
  FormRun Fill(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    hostsim::TerminalForm form(in, out);
    std::string error;
    const bool answered = form.Answer(dialog, &error);
    return FormRun{out.str(), answered};
  }
};

TEST_F(TerminalFormTest, ShowsTheCaptionTheFieldsWithTheirBoundsAndTheButtons) {
  const FormRun run = Fill("\n\n\n");
  EXPECT_TRUE(run.answered);
  EXPECT_NE(run.output.find("Tutorial Filter"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Corners: [7]   (1 to 100)"), std::string::npos) << run.output;
  // "Size:" is padded to the width of "Corners:", so the bracketed values line up.
  EXPECT_NE(run.output.find("Size:    [72]   (72 to 7200)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[ OK ]  [ Cancel ]"), std::string::npos) << run.output;
  EXPECT_EQ(dialog.endedWith, 1) << "empty lines keep the values and choose OK";
  EXPECT_EQ(Corners(), 7);
  EXPECT_EQ(Size(), 72);
}

// Corners takes three lines, 500 and ten being refused and 20 accepted; 144 then goes to size and
// ok to the buttons.
TEST_F(TerminalFormTest, ARefusedValueGetsTheMessageAndIsAskedAgain) {
  const FormRun run = Fill("500\nten\n20\n144\nok\n");
  EXPECT_NE(run.output.find("Corners: 500 is outside 1 to 100; it stays 7"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Corners: \"ten\" is not a whole number; it stays 7"), std::string::npos);
  EXPECT_EQ(Corners(), 20);
  EXPECT_EQ(Size(), 144);
  EXPECT_EQ(dialog.endedWith, 1);
}

// The first pass sets corners to 20 and keeps size; edit starts a second pass that sets 30.
// "maybe" only makes the form ask for a button again. Cancel does not undo what was typed, so
// corners stays 30.
TEST_F(TerminalFormTest, EditGoesBackToTheFieldsAndCancelEnds) {
  const FormRun run = Fill("20\n\nedit\n30\n\nmaybe\ncancel\n");
  EXPECT_NE(run.output.find("please answer ok, cancel or edit"), std::string::npos) << run.output;
  EXPECT_EQ(Corners(), 30);
  EXPECT_EQ(dialog.endedWith, 2);
}

// The input stops after the first field. The 20 is already in the dialog by then, and no button is
// pressed on the person's behalf.
TEST_F(TerminalFormTest, TheEndOfTheInputLeavesTheDialogOpenForTheHostToClose) {
  const FormRun run = Fill("20\n");
  EXPECT_TRUE(run.answered);
  EXPECT_FALSE(dialog.ended);
  EXPECT_EQ(Corners(), 20);
}

}  // namespace
