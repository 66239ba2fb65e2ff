// layout-demo FILE OUT.png: reads a stored layout into a form in the headless host, shows it and
// writes a picture of the form's window. The root object may name any form class; the demo has
// no handlers, so event bindings ("OnClick = …") are left out and counted.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/layout_text.h"
#include "platform/gfx/png.h"
#include "platform/host/headless/headless_host.h"

namespace dz::fw {
namespace {

// Takes the event bindings out of a layout tree; returns how many there were.
int DropEvents(LayoutObject& object) {
  const auto isEvent = [](const LayoutProperty& p) {
    return p.name.size() > 2 && p.name.starts_with("On") && p.name[2] >= 'A' && p.name[2] <= 'Z' &&
           p.value.kind == LayoutValue::Kind::Identifier;
  };
  int dropped = int(std::erase_if(object.properties, isEvent));
  for (LayoutObject& child : object.children) dropped += DropEvents(child);
  return dropped;
}

// A form that reads whatever layout it is given as its own.
class TDemoForm : public TForm {
  DZ_CLASS(TDemoForm)

 public:
  TDemoForm(TApplication& app, LayoutObject layout, const std::string& fileName) : TForm(app) {
    layout.className = ClassName();
    ReadLayout(layout, fileName);
  }
};

const TClassInfo& TDemoForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TDemoForm>("TDemoForm", TForm::StaticClass()).Build();
  return info;
}

int CountComponents(const TComponent& c) {
  int n = 1;
  for (const TComponent* owned : c.ComponentList()) n += CountComponents(*owned);
  return n;
}

int Run(const std::string& fileName, const std::string& outName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + fileName);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LayoutObject layout = ParseLayout(text, fileName);
  const int events = DropEvents(layout);

  host::HeadlessHost host;
  TApplication app(host.windows());
  TDemoForm& form = app.CreateForm<TDemoForm>(std::move(layout), fileName);
  form.Show();
  host.processPending();

  const gfx::Bitmap screen = host.screenshot();
  gfx::writePngFile(screen.cropped(host.windows().windowRect(form.Handle())), outName);
  std::printf("%s: %d components, %d event bindings left unbound; picture in %s\n", fileName.c_str(),
              CountComponents(form) - 1, events, outName.c_str());
  return 0;
}

}  // namespace
}  // namespace dz::fw

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: layout-demo FILE OUT.png\n");
    return 2;
  }
  try {
    return dz::fw::Run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "layout-demo: %s\n", e.what());
    return 1;
  }
}
