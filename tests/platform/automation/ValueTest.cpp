/*
 * Checks the text that a Value gives for the kinds it can hold, and which accessors refuse it with
 * an Error.
 */
#include <gtest/gtest.h>

#include "platform/automation/Error.h"
#include "platform/automation/Value.h"

using automation::Value;

TEST(Value, TextOfCellValues) {
  struct Case {
    Value value;
    const char* text;
  } cases[] = {
      {Value(), ""},
      {Value(5.0), "5"},
      {Value(-3.0), "-3"},
      {Value(2.5), "2.5"},
      {Value(12345678.0), "12345678"},
      {Value(int32_t(-7)), "-7"},
      {Value("Москва"), "Москва"},
      {Value(true), "TRUE"},
      {Value(false), "FALSE"},
  };
  // Whole doubles print as plain digits, with no fraction or exponent: 12345678.0 gives
  // "12345678".
  for (const Case& c : cases) EXPECT_EQ(c.value.ToText(), c.text);
}

TEST(Value, AccessorsRefuseOtherKinds) {
  EXPECT_THROW(Value("x").AsInt(), automation::Error);
  // A double passes as an integer only when whole: 4.0 gives 4, 2.5 throws.
  EXPECT_THROW(Value(2.5).AsInt(), automation::Error);
  EXPECT_EQ(Value(4.0).AsInt(), 4);
  EXPECT_THROW(Value(int32_t(1)).AsText(), automation::Error);
  EXPECT_THROW(Value().AsObject(), automation::Error);
  EXPECT_TRUE(Value(automation::ObjectPtr()).IsEmpty());
}
