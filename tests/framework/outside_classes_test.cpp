// Classes from other layers in layouts, the way the chart panel and the game's forms use the
// framework: a panel descendant that holds nested non-visual components referring to each
// other, registered with the application, and a form whose fields the layout sets.
#include "tests/framework/form_fixture.h"

#include "framework/button.h"
#include "framework/layout_writer.h"
#include "framework/panel.h"

namespace dz::fw::testing {
namespace {

// TPlot is declared ahead because TPlotSeries refers to it before its definition.
class TPlot;

// A component that lives inside a TPlot, fed from another series.
class TPlotSeries : public TComponent {
  DZ_CLASS(TPlotSeries)

 public:
  explicit TPlotSeries(TComponent* owner) : TComponent(owner) {}

  TPlot* ParentPlot() const { return fPlot; }
  void SetParentPlot(TPlot* plot);
  TPlotSeries* DataSource() const { return fSource; }
  // Moves the free notification from the old source to the new one. When the source is freed,
  // Notification below clears the reference.
  void SetDataSource(TPlotSeries* source) {
    if (fSource != nullptr) RemoveFreeNotification(fSource);
    fSource = source;
    if (source != nullptr) FreeNotification(source);
  }
  int Period() const { return fPeriod; }
  void SetPeriod(int v) { fPeriod = v; }

  // Marks the series as having a parent component, which SetParentComponent and GetParentComponent
  // below supply.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  // Only the removal of the current source is handled here; the base class still receives every
  // notification.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove && component == fSource) fSource = nullptr;
    TComponent::Notification(component, operation);
  }

 protected:
  void BeforeDestruction() override {
    // Leaving the plot first means the plot's series list never holds a series that is being
    // destroyed.
    SetParentPlot(nullptr);
    TComponent::BeforeDestruction();
  }

 private:
  TPlot* fPlot = nullptr;
  TPlotSeries* fSource = nullptr;
  int fPeriod = 0;
};

// A panel that lists its series and stores them nested in itself.
class TPlot : public TCustomPanel {
  DZ_CLASS(TPlot)

 public:
  explicit TPlot(TComponent* owner) : TCustomPanel(owner) {}
  // Kept in step by TPlotSeries::SetParentPlot; this list only points at the series.
  std::vector<TPlotSeries*> series;

  // The panel's own children come first, then each series owned by root. A writer walking the
  // children therefore writes the series nested inside the plot.
  void GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const override {
    TCustomPanel::GetChildren(proc, root);
    for (TPlotSeries* s : series) {
      if (s->Owner() == root) proc(*s);
    }
  }

 protected:
  void BeforeDestruction() override {
    while (!series.empty()) series.back()->SetParentPlot(nullptr);
    TCustomPanel::BeforeDestruction();
  }
};

void TPlotSeries::SetParentPlot(TPlot* plot) {
  // Erases the series from the old plot and appends it to the new one. Setting the same plot again
  // moves the series to the end of the list.
  if (fPlot != nullptr) std::erase(fPlot->series, this);
  fPlot = plot;
  if (plot != nullptr) plot->series.push_back(this);
}

TComponent* TPlotSeries::GetParentComponent() const { return fPlot; }

void TPlotSeries::SetParentComponent(TComponent* parent) {
  auto* plot = As<TPlot>(parent);
  // Any parent that is not a TPlot is refused with an error naming the series.
  if (plot == nullptr) throw EComponentError(Name() + " (TPlotSeries) must be placed inside a TPlot");
  SetParentPlot(plot);
}

const TClassInfo& TPlotSeries::StaticClass() {
  // Series can be created by class name. DataSource is read and written as a reference to another
  // component by name, and Period as an integer with 0 as its default.
  static const TClassInfo info =
      ClassBuilder<TPlotSeries>("TPlotSeries", TComponent::StaticClass())
          .Creatable()
          .Component<TPlotSeries>("DataSource", &TPlotSeries::DataSource, &TPlotSeries::SetDataSource)
          .Integer("Period", &TPlotSeries::Period, &TPlotSeries::SetPeriod, 0)
          .Build();
  return info;
}

const TClassInfo& TPlot::StaticClass() {
  static const TClassInfo info = ClassBuilder<TPlot>("TPlot", TCustomPanel::StaticClass()).Creatable().Build();
  return info;
}

constexpr const char* kPlotLayout = R"(object Form1: TTestForm
  object Chart1: TPlot
    Align = alClient
    object Series1: TPlotSeries
    end
    object Series4: TPlotSeries
      DataSource = Series1
      Period = 5
    end
  end
end
)";

class OutsideClasses : public FormTest {
 protected:
  // Registering both classes in the constructor lets any layout in these tests create them by
  // class name.
  OutsideClasses() {
    app.Classes().Register<TPlot>();
    app.Classes().Register<TPlotSeries>();
  }
};

TEST_F(OutsideClasses, APanelDescendantHoldsNestedComponentsThatReferToEachOther) {
  TTestForm& form = Make(kPlotLayout);
  auto& chart = Get<TPlot>(form, "Chart1");
  auto& s1 = Get<TPlotSeries>(form, "Series1");
  auto& s4 = Get<TPlotSeries>(form, "Series4");
  EXPECT_TRUE(chart.Is<TCustomPanel>());
  // The series join the plot in layout order, through SetParentComponent.
  EXPECT_EQ(chart.series, (std::vector<TPlotSeries*>{&s1, &s4}));
  EXPECT_EQ(s4.DataSource(), &s1);
  EXPECT_EQ(s4.Period(), 5);
  // alClient makes the plot fill the form's client area.
  EXPECT_EQ(chart.BoundsRect(), form.ClientRect());

  const std::string written = WriteLayoutText(form);
  EXPECT_NE(written.find("  object Chart1: TPlot\n"), std::string::npos);
  EXPECT_NE(written.find("    object Series4: TPlotSeries\n      DataSource = Series1\n      Period = 5\n"),
            std::string::npos)
      << written;

  // The series that fed another goes: the reference goes with it.
  TComponent::Free(&s1);
  EXPECT_EQ(s4.DataSource(), nullptr);
  EXPECT_EQ(chart.series, (std::vector<TPlotSeries*>{&s4}));
}

TEST_F(OutsideClasses, ANestedComponentRefusesTheWrongContainer) {
  try {
    app.CreateForm<TTestForm>("object Form1: TTestForm\n  object Series1: TPlotSeries\n  end\nend\n");
    FAIL();
  } catch (const ELayoutError& e) {
    // The reader puts the file, line, column, name and class of the object in front of the
    // component's own error.
    EXPECT_EQ(e.Message(), "form.layout:2:3: object Series1 (TPlotSeries): Series1 (TPlotSeries) must be placed inside a TPlot");
  }
}

// A game-style form: fields the layout sets, handlers it binds.
class TFieldForm : public TForm {
  DZ_CLASS(TFieldForm)

 public:
  // The fields and the handler are registered before ReadLayout. That lets the reader fill
  // btn_sure and Chart1 by name and bind OnClick = btn_sureClick.
  explicit TFieldForm(TApplication& app) : TForm(app) {
    Field("btn_sure", btn_sure);
    Field("Chart1", Chart1);
    Handler("btn_sureClick", &TFieldForm::btn_sureClick);
    ReadLayout(R"(object frm_trade: TFieldForm
  object btn_sure: TButton
    Caption = '确定'
    OnClick = btn_sureClick
  end
  object Chart1: TPlot
    Left = 100
  end
end
)",
               "Unit2.layout");
  }
  TButton* btn_sure = nullptr;
  TPlot* Chart1 = nullptr;
  int sureClicks = 0;
  void btn_sureClick(TObject*) { ++sureClicks; }
};

const TClassInfo& TFieldForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TFieldForm>("TFieldForm", TForm::StaticClass()).Build();
  return info;
}

TEST_F(OutsideClasses, FieldsAreSetByTheLayoutAndClearedWhenTheirComponentGoes) {
  TFieldForm& form = app.CreateForm<TFieldForm>();
  ASSERT_NE(form.btn_sure, nullptr);
  ASSERT_NE(form.Chart1, nullptr);
  EXPECT_EQ(form.btn_sure->Caption(), "确定");
  form.Show();
  host.processPending();
  // The form is shown and its pending messages are processed before the click, so the click
  // reaches the button.
  Click(*form.btn_sure);
  EXPECT_EQ(form.sureClicks, 1);
  TComponent::Free(form.Chart1);
  // Freeing the component clears the field that pointed to it.
  EXPECT_EQ(form.Chart1, nullptr);
}

}  // namespace
}  // namespace dz::fw::testing
