// Published properties by name: text in and out for every kind, dotted names, defaults, errors.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/layout_writer.h"
#include "framework/rtti.h"
#include "tests/framework/test_components.h"

namespace dz::fw {
namespace {

using testing::TMark;
using testing::TShape;
using testing::TTestWidget;

// One row of the round-trip table: readBack is the form GetPropValue gives, which can differ from
// text in case, spacing, separators or colour naming. For example, "Active" = "false" reads back
// "False", and "Tint" = "$FF" reads back "clRed", so a number that matches a named colour comes
// back as the name.
struct TextCase {
  const char* path;
  const char* text;       // what is set
  const char* readBack;   // what GetPropValue gives afterwards
  // Lets gtest name a failing parameter by its path and text instead of dumping its bytes.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.path << " = " << c.text; }
};

class PropertyText : public ::testing::TestWithParam<TextCase> {};

// Each case gets a fresh widget, so a value set by an earlier case cannot leak into a later
// read-back.
TEST_P(PropertyText, SetsAndReadsBack) {
  auto widget = MakeOwned<TTestWidget>(nullptr);
  SetPropValue(*widget, GetParam().path, GetParam().text);
  EXPECT_EQ(GetPropValue(*widget, GetParam().path), GetParam().readBack);
}

// The cases cover case-insensitive property names and enum names, trimmed integers, sets given
// bare or in brackets, dotted sub-object paths and hex binary data read back in upper case without
// spaces. For "Lines", the mixed "\r\n" and "\n" input reads back with every line ended by "\r\n",
// including the last.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PropertyText,
    ::testing::Values(TextCase{"Count", "42", "42"}, TextCase{"count", " 17 ", "17"},
                      TextCase{"Ratio", "2.25", "2.25"}, TextCase{"Title", "买 it's", "买 it's"},
                      TextCase{"Active", "false", "False"}, TextCase{"ACTIVE", "TRUE", "True"},
                      TextCase{"Shape", "shsquare", "shSquare"}, TextCase{"Marks", "[mkDot, mkRing]", "[mkDot,mkRing]"},
                      TextCase{"Marks", "mkRing", "[mkRing]"}, TextCase{"Marks", "[]", "[]"},
                      TextCase{"Tint", "clRed", "clRed"}, TextCase{"Tint", "16", "16"}, TextCase{"Tint", "$FF", "clRed"},
                      TextCase{"Tint", "clbtnface", "clBtnFace"}, TextCase{"Lines", "a\r\nb\nc", "a\r\nb\r\nc\r\n"},
                      TextCase{"Sub.Size", "7", "7"}, TextCase{"sub.label", "x", "x"}, TextCase{"Data", "0a ff", "0AFF"}));

// "-3" parses as an integer, so the error comes from SetCount itself; the Count check then shows
// that a refused set leaves the default 0.
TEST(PropertyText, NegativeCountIsRefusedByTheSetter) {
  auto widget = MakeOwned<TTestWidget>(nullptr);
  EXPECT_THROW(SetPropValue(*widget, "Count", "-3"), EPropertyError);
  EXPECT_EQ(widget->Count(), 0);
}

struct BadCase {
  const char* path;
  const char* text;
  const char* messagePart;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.path << " = " << c.text; }
};

class PropertyTextErrors : public ::testing::TestWithParam<BadCase> {};

// The FAIL inside the try makes a case that raises nothing fail. The catch takes the base
// Exception, so only the message fragment is checked, not the exact exception type.
TEST_P(PropertyTextErrors, RaiseWithAClearMessage) {
  auto widget = MakeOwned<TTestWidget>(nullptr);
  try {
    SetPropValue(*widget, GetParam().path, GetParam().text);
    FAIL() << "no error for " << GetParam().path << " = " << GetParam().text;
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(GetParam().messagePart), std::string::npos) << e.Message();
  }
}

// "[mkDot,]" reports an empty name, so a trailing comma yields an empty element rather than being
// skipped. "Sub" and "Entries" are objects that cannot take text, and the "OnPing" event cannot be
// set from text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyTextErrors,
    ::testing::Values(BadCase{"Cuont", "1", "TTestWidget has no property 'Cuont'"},
                      BadCase{"Sub.Sise", "1", "TTestSub has no property 'Sise'"},
                      BadCase{"Count.Size", "1", "'Count' has no sub-properties"},
                      BadCase{"Count", "abc", "'abc' is not a valid integer value"},
                      BadCase{"Ratio", "1,5", "'1,5' is not a valid floating point value"},
                      BadCase{"Active", "yes", "'yes' is not a valid boolean value"},
                      BadCase{"Shape", "shHexagon", "'shHexagon' is not a value of TShape"},
                      BadCase{"Marks", "[mkDot,]", "'' is not a value of TMark"},
                      BadCase{"Tint", "reddish", "'reddish' is not a valid colour"},
                      BadCase{"Sub", "x", "'Sub' is an object"}, BadCase{"Entries", "x", "'Entries' is an object"},
                      BadCase{"Data", "0g", "'g' is not a hex digit"}, BadCase{"Data", "abc", "odd number of hex digits"},
                      BadCase{"OnPing", "Foo", "cannot be set this way"}));

// GetObjectProp returns the very instance Sub() returns and refuses a scalar property.
// IsPublishedProp accepts dotted paths in any case, and it finds Tag, which TTestWidget's own
// builder never registers, so inherited properties count too.
TEST(PropertyObjects, SubObjectsAreReachedByName) {
  auto widget = MakeOwned<TTestWidget>(nullptr);
  EXPECT_EQ(&GetObjectProp(*widget, "Sub"), &widget->Sub());
  EXPECT_THROW(GetObjectProp(*widget, "Count"), EPropertyError);
  EXPECT_TRUE(IsPublishedProp(*widget, "sub.SIZE"));
  EXPECT_FALSE(IsPublishedProp(*widget, "Sub.Weight"));
  EXPECT_TRUE(IsPublishedProp(*widget, "Tag"));
}

// StoredProperties reports only values that differ from their declared defaults, in the builder's
// registration order, with sub-object fields under dotted names. SetMarks({}) counts as a change
// because the default set is {mkStar}.
TEST(PropertyDefaults, AFreshObjectStoresNothingAndChangesAreStored) {
  auto widget = MakeOwned<TTestWidget>(nullptr);
  EXPECT_TRUE(StoredProperties(*widget).empty());
  widget->SetName("w");
  widget->SetCount(3);
  widget->SetMarks({});
  widget->Sub().SetSize(11);
  widget->Lines().Add("x");
  const std::vector<LayoutProperty> stored = StoredProperties(*widget);
  std::vector<std::string> names;
  for (const LayoutProperty& p : stored) names.push_back(p.name);
  // Name goes in the object's header, not among the properties; the empty set differs from the default.
  EXPECT_EQ(names, (std::vector<std::string>{"Count", "Marks", "Lines", "Sub.Size"}));
}

// An event property reads back as the name given to TNotifyEvent, or "" when none is assigned;
// calling OnPing still runs the lambda.
TEST(PropertyEvents, TheHandlerNameReadsBack) {
  auto widget = MakeOwned<TTestWidget>(nullptr);
  EXPECT_EQ(GetPropValue(*widget, "OnPing"), "");
  int pings = 0;
  widget->OnPing = TNotifyEvent("FormPing", [&](TObject*) { ++pings; });
  EXPECT_EQ(GetPropValue(*widget, "OnPing"), "FormPing");
  widget->OnPing(widget.get());
  EXPECT_EQ(pings, 1);
}

}  // namespace
}  // namespace dz::fw
