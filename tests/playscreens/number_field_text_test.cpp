// A typed number field's text: what the player typed shows as typed; a value
// they didn't type is replaced by the first typed character.
#include <gtest/gtest.h>

#include "playscreens/number_field_text.h"

namespace {

TEST(NumberFieldText, AShownValueIsReplacedByTheFirstTypedDigit) {
  NumberFieldText field(5);
  field.show("12");  // the slider, a step button or opening
  field.type("5");
  EXPECT_EQ(field.text, "5");
  EXPECT_TRUE(field.typed);
  field.type("3");
  EXPECT_EQ(field.text, "53");
  EXPECT_EQ(field.number(), 53);
  field.show("7");  // a step button while typing
  field.type("1");
  EXPECT_EQ(field.text, "1");
}

TEST(NumberFieldText, BlanksAreDroppedAndTheTextIsCut) {
  NumberFieldText field(3);
  field.show("40");
  field.type(" ");
  EXPECT_EQ(field.text, "40");  // nothing typed: the shown value stays
  EXPECT_FALSE(field.typed);
  field.type(" 1 2 3 4");
  EXPECT_EQ(field.text, "123");
}

TEST(NumberFieldText, ErasingAShownValueEditsItAndMayEmptyIt) {
  NumberFieldText field(5);
  field.show("37");
  field.erase();
  EXPECT_EQ(field.text, "3");
  EXPECT_TRUE(field.typed);
  field.erase();
  EXPECT_EQ(field.text, "");
  field.erase();
  EXPECT_EQ(field.text, "");
  // An empty field reads 0; the owner holds 1, and the field stays empty.
  EXPECT_EQ(field.number(), 0);
  field.settle(1);
  EXPECT_EQ(field.text, "");
  field.type("5");
  EXPECT_EQ(field.text, "5");
}

// A number held to the owner's range shows as the value held, and the next
// digit starts anew.
TEST(NumberFieldText, ANumberHeldToTheRangeShowsTheValueHeld) {
  struct Row {
    const char* typed;
    long long held;
    const char* shown;
    bool typedAfter;
  };
  const Row rows[] = {
      {"20", 16, "16", false},  {"5", 5, "5", true},     {"-", 0, "-", true},     {"-3", -3, "-3", true},
      {"0", 1, "1", false},     {"60", 48, "48", false}, {"-99", -15, "-15", false}, {"", 1, "", true},
      {"007", 7, "007", true},
  };
  for (const Row& row : rows) {
    NumberFieldText field(5);
    field.show("9");
    field.erase();
    field.type(row.typed);
    field.settle(row.held);
    EXPECT_EQ(field.text, row.shown) << row.typed;
    EXPECT_EQ(field.typed, row.typedAfter) << row.typed;
  }
  NumberFieldText field(5);
  field.type("20");
  field.settle(16);
  field.type("3");
  EXPECT_EQ(field.text, "3");
}

TEST(NumberFieldText, ASettledValueTheOwnerDidNotTypeIsLeftAlone) {
  NumberFieldText field(5);
  field.show("12");
  field.settle(4);
  EXPECT_EQ(field.text, "12");
}

}  // namespace
