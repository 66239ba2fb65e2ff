// Layout text of any kind: parsing must fail cleanly or give a tree that prints and parses back
// to itself; a tree the standard classes can read must write a layout that reads again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/layout_text.h"
#include "framework/layout_writer.h"
#include "platform/host/headless/headless_host.h"

namespace {

using namespace dz::fw;

// A form that takes any layout as its own.
class TFuzzForm : public TForm {
  DZ_CLASS(TFuzzForm)

 public:
  TFuzzForm(TApplication& app, LayoutObject layout) : TForm(app) {
    layout.className = ClassName();
    layout.name = "FuzzForm";
    // Never shown: a window as large as a layout may ask for is not what is tested here.
    std::erase_if(layout.properties, [](const LayoutProperty& p) { return SameName(p.name, "Visible"); });
    ReadLayout(layout, "fuzz.layout");
  }
};

const TClassInfo& TFuzzForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TFuzzForm>("TFuzzForm", TForm::StaticClass()).Build();
  return info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dz::host::HeadlessHost host;
  static TApplication app(host.windows());

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LayoutObject layout;
  try {
    layout = ParseLayout(text, "fuzz.layout");
  } catch (const ELayoutError&) {
    return 0;
  }
  if (ParseLayout(PrintLayout(layout), "printed.layout") != layout) std::abort();

  std::string written;
  try {
    TFuzzForm& form = app.CreateForm<TFuzzForm>(layout);
    written = WriteLayoutText(form);
    TComponent::Free(&form);
  } catch (const Exception&) {
    return 0;
  }
  try {
    TComponent::Free(&app.CreateForm<TFuzzForm>(ParseLayout(written, "written.layout")));
  } catch (const Exception&) {
    std::abort();  // what was read and written must read again
  }
  return 0;
}
