// The standard classes as other code sees them: ancestry and window class names, declared
// defaults that match what a new object holds, properties by name, and a whole layout that reads,
// writes and reads back the same.
#include <fstream>
#include <iterator>

#include "tests/framework/form_fixture.h"

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/edit.h"
#include "framework/graphic_controls.h"
#include "framework/group_box.h"
#include "framework/layout_text.h"
#include "framework/layout_writer.h"
#include "framework/list_view.h"
#include "framework/rtti.h"
#include "framework/status_bar.h"
#include "framework/timer.h"
#include "framework/track_bar.h"
#include "framework/up_down.h"

namespace dz::fw::testing {
namespace {

// Each pair is checked by ancestor name through InheritsFrom, which accepts indirect ancestors
// such as TWinControl for TPanel. The two negatives at the end show that a sibling branch does not
// match.
TEST(StandardClasses, AncestryAsTheSkinEngineAsksIt) {
  struct Case {
    const TClassInfo& type;
    const char* ancestor;
  };
  for (const Case& c : {Case{TPanel::StaticClass(), "TCustomPanel"}, Case{TPanel::StaticClass(), "TWinControl"},
                        Case{TGroupBox::StaticClass(), "TCustomGroupBox"}, Case{TButton::StaticClass(), "TWinControl"},
                        Case{TEdit::StaticClass(), "TCustomEdit"}, Case{TComboBox::StaticClass(), "TCustomComboBox"},
                        Case{TListView::StaticClass(), "TCustomListView"}, Case{TStatusBar::StaticClass(), "TCustomStatusBar"},
                        Case{TLabel::StaticClass(), "TGraphicControl"}, Case{TSplitter::StaticClass(), "TControl"},
                        Case{TImage::StaticClass(), "TGraphicControl"}, Case{TForm::StaticClass(), "TCustomForm"},
                        Case{TTimer::StaticClass(), "TComponent"}, Case{TTrackBar::StaticClass(), "TWinControl"},
                        Case{TUpDown::StaticClass(), "TWinControl"}}) {
    EXPECT_TRUE(c.type.InheritsFrom(c.ancestor)) << c.type.Name() << " is a " << c.ancestor;
  }
  EXPECT_FALSE(TButton::StaticClass().InheritsFrom("TCustomPanel"));
  EXPECT_FALSE(TLabel::StaticClass().InheritsFrom("TWinControl"));
}

class EveryClass : public FormTest {
 protected:
  // Every registered class, made on a form.
  std::vector<TComponent*> MakeAll(TCustomForm& form) {
    std::vector<TComponent*> made;
    for (const TClassInfo* type : app.Classes().Classes()) {
      TComponent* c = type->Create(&form);
      if (auto* control = As<TControl>(c)) control->SetParent(&form);
      made.push_back(c);
    }
    return made;
  }
};

TEST_F(EveryClass, ANewObjectHoldsItsDeclaredDefaults) {
  TTestForm& form = Make("object Form1: TTestForm\nend");
  const std::vector<TComponent*> all = MakeAll(form);
  // 16 is the size of the registry, so registering another class changes this expectation.
  EXPECT_EQ(all.size(), 16u);
  for (TComponent* c : all) {
    // Every property StoredProperties reports is one whose value differs from its declared
    // default; only the five names below may do so on a fresh object.
    for (const LayoutProperty& p : StoredProperties(*c)) {
      // Only the geometry and the tab order have no default; everything else must match.
      EXPECT_TRUE(p.name == "Left" || p.name == "Top" || p.name == "Width" || p.name == "Height" || p.name == "TabOrder")
          << c->ClassName() << "." << p.name << " differs from its declared default";
    }
  }
}

// For each property that can be set from text, the current text is written back and must read back
// unchanged. Sub-objects, collections, events and component references are skipped because they
// cannot be set this way, and Name and Text are skipped as well.
TEST_F(EveryClass, PropertiesReadAndWriteByNameAsText) {
  TTestForm& form = Make("object Form1: TTestForm\nend");
  for (TComponent* c : MakeAll(form)) {
    for (const PropertyInfo* p : c->ClassType().Properties()) {
      if (p->Kind() == TPropKind::Class || p->Kind() == TPropKind::Collection || p->Kind() == TPropKind::Method ||
          p->Kind() == TPropKind::Component || p->Name() == "Name" || p->Name() == "Text") {
        continue;
      }
      const std::string before = GetPropValue(*c, p->Name());
      SetPropValue(*c, p->Name(), before);
      EXPECT_EQ(GetPropValue(*c, p->Name()), before) << c->ClassName() << "." << p->Name();
    }
  }
}

// Each windowed control's native window class name equals its framework class name, and
// FindControl maps the handle back to the same object.
TEST_F(EveryClass, WindowsAreNamedAfterTheirClasses) {
  TTestForm& form = Make("object Form1: TTestForm\nend");
  for (TComponent* c : MakeAll(form)) {
    if (auto* win = As<TWinControl>(c)) {
      EXPECT_EQ(ws.className(win->Handle()), c->ClassName());
      EXPECT_EQ(FindControl(ws, win->Handle()), win);
    }
  }
  EXPECT_EQ(ws.className(form.Handle()), "TTestForm");
}

// The demo layout, read by a form that has its handlers.
class TEveryClassForm : public TForm {
  DZ_CLASS(TEveryClassForm)

 public:
  TEveryClassForm(TApplication& app, const std::string& text) : TForm(app) {
    // Handlers are registered before ReadLayout, so the event names in the layout have members to
    // bind to while it is read.
    Handler("FormCreate", &TEveryClassForm::Notify);
    Handler("lvMarketDblClick", &TEveryClassForm::Notify);
    Handler("btnBuyClick", &TEveryClassForm::Notify);
    Handler("trkSpeedChange", &TEveryClassForm::Notify);
    Handler("edtVolKeyPress", &TEveryClassForm::KeyPress);
    LayoutObject layout = ParseLayout(text, "every_class.layout");
    // Overwriting className makes the layout's root object read as this class, whatever class the
    // file names.
    layout.className = ClassName();
    ReadLayout(layout, "every_class.layout");
  }
  void Notify(TObject*) {}
  void KeyPress(TObject*, char32_t&) {}
};

// Registers no properties of its own, only the class name with TForm as the ancestor.
const TClassInfo& TEveryClassForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TEveryClassForm>("TEveryClassForm", TForm::StaticClass()).Build();
  return info;
}

TEST_F(EveryClass, TheDemoLayoutIsARoundTrip) {
  // Binary mode keeps the file's bytes, including line endings, exactly as stored.
  std::ifstream in(std::string(DEDOZO_SOURCE_DIR) + "/tools/layout-demo/every_class.layout", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TEveryClassForm& first = app.CreateForm<TEveryClassForm>(text);
  // Showing the form and processing pending messages lets it finish creating its windows before it
  // is written out.
  first.Show();
  host.processPending();
  const std::string written = WriteLayoutText(first);
  // Values that differ from the defaults come out (a sample), and every component is there.
  EXPECT_NE(written.find("Items = ('豆粕m1809' 'm1809-C-2600' 'm1809-P-2700')"), std::string::npos) << written;
  EXPECT_NE(written.find("OnKeyPress = edtVolKeyPress"), std::string::npos);
  EXPECT_NE(written.find("Picture.Data = {"), std::string::npos);
  // bvRaised is absent because a value equal to its default is not written.
  EXPECT_EQ(written.find("BevelOuter = bvRaised"), std::string::npos) << "a default is not stored";

  // The first form is freed before the written text is read into a second one. Writing that second
  // form must reproduce the text exactly, so written text is a fixed point of reading and writing.
  TComponent::Free(&first);
  TEveryClassForm& second = app.CreateForm<TEveryClassForm>(written);
  EXPECT_EQ(WriteLayoutText(second), written);
}

}  // namespace
}  // namespace dz::fw::testing
