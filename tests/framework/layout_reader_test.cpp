// Reading layouts into components and writing them back.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/layout_reader.h"
#include "framework/layout_text.h"
#include "framework/layout_writer.h"
#include "framework/rtti.h"
#include "tests/framework/test_components.h"

namespace dz::fw {
namespace {

using testing::TMark;
using testing::TShape;
using testing::TTestBox;
using testing::TTestRoot;
using testing::TTestWidget;

// Covers each kind of value the reader handles: integer, float, UTF-8 string, boolean, enum, set,
// colour, string list, dotted sub-properties, a collection, a hex block, references forward and
// back, and two handlers with different signatures. The error cases below count lines and columns
// from the start of this text.
constexpr const char* kLayout = R"(object Root1: TTestRoot
  Caption = 'root'
  object w1: TTestWidget
    Count = 5
    Ratio = 0.25
    Title = '合约名称'
    Active = False
    Shape = shTriangle
    Marks = [mkDot, mkRing]
    Tint = clRed
    Lines = ('one' 'two')
    Sub.Size = 3
    Sub.Label = 'sub'
    Entries = <
      item
        Caption = 'first'
        Width = 150
      end
      item
        Caption = 'second'
      end>
    Data = {DEADBEEF}
    Partner = box1
    OnPing = PingHandler
    OnKey = KeyHandler
  end
  object box1: TTestBox
    Tag = 2
    Partner = inner
    object inner: TTestWidget
      Partner = w1
    end
  end
end
)";

// Each test gets fresh registries. The widget and box classes are registered, and the root is made
// directly by Read.
class LayoutReading : public ::testing::Test {
 protected:
  LayoutReading() {
    classes.Register<TTestWidget>();
    classes.Register<TTestBox>();
    // PingHandler records its sender, and KeyHandler clears an 'x' key to 0, so a test can tell
    // which handler a property was bound to.
    bindings.handlers.Add("PingHandler", std::function<void(TObject*)>([this](TObject* sender) { pinged = sender; }));
    bindings.handlers.Add("KeyHandler", std::function<void(TObject*, char32_t&)>([](TObject*, char32_t& key) {
                            if (key == U'x') key = 0;
                          }));
    // Reading is expected to set w1Field to the component named w1, as the first test checks.
    bindings.fields.Add("w1", w1Field);
  }

  // Reads into a new root with no owner. An ELayoutError from the reader passes through to the
  // caller.
  TOwned<TTestRoot> Read(std::string_view text) {
    auto root = MakeOwned<TTestRoot>(nullptr);
    ReadLayoutText(text, "test.layout", *root, classes, &bindings);
    return root;
  }

  // The message of the ELayoutError reading `text` raises.
  std::string ErrorOf(std::string_view text) {
    // Returning "no error" on success makes a case that unexpectedly reads show as a wrong message
    // instead of aborting the test.
    try {
      Read(text);
    } catch (const ELayoutError& e) {
      return e.Message();
    }
    return "no error";
  }

  TClassRegistry classes;
  TBindings bindings;
  TTestWidget* w1Field = nullptr;
  TObject* pinged = nullptr;
};

TEST_F(LayoutReading, CreatesComponentsWithTheirPropertiesHandlersAndReferences) {
  // The root owns all three components, including inner, which is nested inside box1.
  auto root = Read(kLayout);
  EXPECT_EQ(root->Name(), "Root1");
  EXPECT_EQ(root->Caption(), "root");
  ASSERT_EQ(root->ComponentCount(), 3);
  auto* w1 = As<TTestWidget>(root->FindComponent("w1"));
  auto* box = As<TTestBox>(root->FindComponent("box1"));
  auto* inner = As<TTestWidget>(root->FindComponent("inner"));
  ASSERT_TRUE(w1 && box && inner);
  EXPECT_EQ(w1Field, w1);

  EXPECT_EQ(w1->Count(), 5);
  EXPECT_EQ(w1->Ratio(), 0.25);
  EXPECT_EQ(w1->Title(), "合约名称");
  EXPECT_FALSE(w1->Active());
  EXPECT_EQ(w1->Shape(), TShape::shTriangle);
  EXPECT_EQ(w1->Marks(), (testing::TMarks{TMark::mkDot, TMark::mkRing}));
  EXPECT_EQ(w1->Tint(), clRed);
  EXPECT_EQ(w1->Lines().Lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(w1->Sub().Size(), 3);
  ASSERT_EQ(w1->Entries().Count(), 2);
  EXPECT_EQ(w1->Entries().Items(0).Width(), 150);
  EXPECT_EQ(w1->Entries().Items(1).Caption(), "second");
  // Item 1 sets no Width, so 50 is the value it keeps when unset.
  EXPECT_EQ(w1->Entries().Items(1).Width(), 50);
  // Each pair of hex digits in the block becomes one byte, in order.
  EXPECT_EQ(w1->Data(), (std::vector<std::uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_EQ(box->Tag(), 2);

  // A reference may point forward or back.
  EXPECT_EQ(w1->Partner(), box);
  EXPECT_EQ(box->Partner(), inner);
  EXPECT_EQ(inner->Partner(), w1);

  w1->OnPing(w1);
  EXPECT_EQ(pinged, w1);
  char32_t key = U'x';
  w1->OnKey(w1, key);
  EXPECT_EQ(key, 0u);
}

// Every component, nested or not, gets Loaded exactly once and is no longer loading afterwards.
TEST_F(LayoutReading, LoadedComesOnceForEachAfterEverythingIsRead) {
  auto root = Read(kLayout);
  for (const char* name : {"w1", "box1", "inner"}) {
    auto* w = As<TTestWidget>(root->FindComponent(name));
    EXPECT_EQ(w->loadedCount, 1) << name;
    EXPECT_FALSE(w->IsLoading());
  }
  // w1 is read before box1 exists, yet at Loaded its reference is there.
  EXPECT_EQ(As<TTestWidget>(root->FindComponent("w1"))->partnerAtLoaded, root->FindComponent("box1"));
}

// The second writing is compared with the first, not with kLayout, so formatting differences from
// the source do not matter. What must hold is that the written text reads back to identical
// output.
TEST_F(LayoutReading, WriteThenReadIsARoundTrip) {
  auto root = Read(kLayout);
  const std::string written = WriteLayoutText(*root);
  auto again = Read(written);
  EXPECT_EQ(WriteLayoutText(*again), written);
}

// A case edits kLayout by replacing the first occurrence of replaceFrom with replaceTo.
struct BadLayout {
  const char* name;
  const char* replaceFrom;  // a line of kLayout
  const char* replaceTo;
  const char* message;
  friend void PrintTo(const BadLayout& b, std::ostream* os) { *os << b.name; }
};

class LayoutReadingErrors : public LayoutReading, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(LayoutReadingErrors, NameTheFileLineObjectAndProperty) {
  std::string text = kLayout;
  // Only the first match is replaced, so each replaceFrom must be unique enough to hit the
  // intended line.
  const std::size_t at = text.find(GetParam().replaceFrom);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string_view(GetParam().replaceFrom).size(), GetParam().replaceTo);
  EXPECT_EQ(ErrorOf(text), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReadingErrors,
    ::testing::Values(
        BadLayout{"UnknownClass", "box1: TTestBox", "box1: TTestBoxx",
                  "test.layout:27:3: object box1 (TTestBoxx): unknown class 'TTestBoxx'"},
        BadLayout{"UnknownProperty", "Count = 5", "Cuont = 5",
                  "test.layout:4:5: object w1 (TTestWidget): property 'Cuont': TTestWidget has no property 'Cuont'"},
        BadLayout{"UnknownSubProperty", "Sub.Size = 3", "Sub.Sise = 3",
                  "test.layout:12:5: object w1 (TTestWidget): property 'Sub.Sise': TTestSub has no property 'Sise'"},
        BadLayout{"WrongKind", "Count = 5", "Count = '5'",
                  "test.layout:4:5: object w1 (TTestWidget): property 'Count': expected an integer, found a string"},
        BadLayout{"OutOfRange", "Count = 5", "Count = 3000000000",
                  "test.layout:4:5: object w1 (TTestWidget): property 'Count': 3000000000 is out of the integer range"},
        BadLayout{"SetterRefuses", "Count = 5", "Count = -5",
                  "test.layout:4:5: object w1 (TTestWidget): property 'Count': Count must not be negative"},
        BadLayout{"UnknownEnum", "shTriangle", "shOval",
                  "test.layout:8:5: object w1 (TTestWidget): property 'Shape': 'shOval' is not a value of TShape"},
        BadLayout{"CollectionItem", "Width = 150", "Width = 'wide'",
                  "test.layout:17:9: object w1 (TTestWidget): property 'Entries': item 0: property 'Width': expected an "
                  "integer, found a string"},
        BadLayout{"MissingHandler", "PingHandler", "PongHandler",
                  "test.layout:24:5: object w1 (TTestWidget): property 'OnPing': no handler named 'PongHandler'"},
        BadLayout{"HandlerOfAnotherKind", "OnKey = KeyHandler", "OnKey = PingHandler",
                  "test.layout:25:5: object w1 (TTestWidget): property 'OnKey': handler 'PingHandler' does not take the "
                  "arguments of OnKey"},
        BadLayout{"MissingReference", "Partner = box1", "Partner = box9",
                  "test.layout:23:15: object w1 (TTestWidget): property 'Partner': no component named 'box9'"},
        BadLayout{"ReferenceOfAnotherClass", "Partner = inner", "Partner = Root1",
                  "test.layout:29:15: object box1 (TTestBox): property 'Partner': 'Root1' is a TTestRoot, not a "
                  "TTestWidget"},
        BadLayout{"DuplicateName", "object inner: TTestWidget", "object w1: TTestWidget",
                  "test.layout:30:5: object w1 (TTestWidget): a component named w1 already exists"},
        BadLayout{"BadName", "object inner: TTestWidget", "object inner: TTestWidget\n      Name = 'x y'",
                  "test.layout:31:7: object inner (TTestWidget): property 'Name': Component name \"x y\" is not a valid "
                  "identifier"},
        BadLayout{"RootOfAnotherClass", "Root1: TTestRoot", "Root1: TTestBox",
                  "test.layout:1:1: the layout is for a TTestBox, not a TTestRoot"},
        BadLayout{"NotAList", "Lines = ('one' 'two')", "Lines = 'one'",
                  "test.layout:11:5: object w1 (TTestWidget): property 'Lines': expected a list of strings, found a "
                  "string"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return info.param.name; });

// A bound field with no component of its name is reported against the root at 1:1.
TEST_F(LayoutReading, FieldsNeedAComponentOfTheirNameAndClass) {
  TTestWidget* ghost = nullptr;
  bindings.fields.Add("ghost", ghost);
  EXPECT_EQ(ErrorOf(kLayout),
            "test.layout:1:1: object Root1 (TTestRoot): field ghost: the layout has no component of that name");

  TBindings other;
  // The handlers are copied so that only the mistyped field can fail: w1 is read as a TTestWidget
  // but is bound to a TTestBox pointer.
  other.handlers = bindings.handlers;
  TTestBox* notABox = nullptr;
  other.fields.Add("w1", notABox);
  auto root = MakeOwned<TTestRoot>(nullptr);
  try {
    ReadLayoutText(kLayout, "test.layout", *root, classes, &other);
    FAIL();
  } catch (const ELayoutError& e) {
    EXPECT_NE(e.Message().find("field w1: the component is a TTestWidget, not a TTestBox"), std::string::npos);
  }
}

}  // namespace
}  // namespace dz::fw
