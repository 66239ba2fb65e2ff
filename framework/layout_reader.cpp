/*
 * Turns a parsed layout tree into live components under a root, and binds the root's fields to
 * them. Read runs a fixed order: it checks the root's class, applies the root's name and
 * properties, then creates every nested object depth first. Each of these is owned by the root,
 * parented to the component it is nested in, and given its properties. References queued through
 * ResolveLater are resolved only after all components exist; after that the fields are bound, and
 * Loaded runs on each component in creation order. fCurrent, fReferences and fLoaded carry state
 * between these steps.
 */
#include "framework/layout_reader.h"

#include <utility>
#include <vector>

#include "framework/errors.h"
#include "framework/layout_text.h"
#include "framework/property_types.h"

namespace dz::fw {

void TFieldTable::Bind(const TComponent& root) const {
  // Stops at the first failing entry; the entries before it stay set.
  for (const Entry& e : fEntries) {
    TComponent* c = root.FindComponent(e.name);
    if (c == nullptr) throw EComponentError("field " + e.name + ": the layout has no component of that name");
    // A component of the named class or any subclass is accepted.
    if (!c->InheritsFrom(*e.type)) {
      throw EComponentError("field " + e.name + ": the component is a " + c->ClassName() + ", not a " + e.type->Name());
    }
    e.set(c);
  }
}

void TFieldTable::Forget(const TComponent* component) const {
  for (const Entry& e : fEntries) {
    // Compares pointers only and never dereferences the component.
    if (e.get() == component) e.set(nullptr);
  }
}

namespace {

std::string Label(const LayoutObject& object) { return "object " + object.name + " (" + object.className + ")"; }

// Passed as the LayoutContext to AssignLayoutProperty, which calls back into FindHandler and
// ResolveLater.
class Reader final : public LayoutContext {
 public:
  Reader(std::string_view fileName, TComponent& root, const TClassRegistry& classes, const TBindings* bindings)
      : fFileName(fileName), fRoot(root), fClasses(classes), fBindings(bindings) {}

  void Read(const LayoutObject& layout) {
    if (!SameName(layout.className, fRoot.ClassName())) {
      Fail(layout.pos, "the layout is for a " + layout.className + ", not a " + fRoot.ClassName());
    }
    // Each component read gets BeginLoading before any property, and Loaded at the end. The root
    // comes first in fLoaded.
    fRoot.BeginLoading();
    fLoaded.emplace_back(&fRoot, &layout);
    Guard(layout, [&] { fRoot.SetName(layout.name); });
    ApplyProperties(fRoot, layout);
    for (const LayoutObject& child : layout.children) ReadChild(child, fRoot);
    // References can name components declared later in the text, so they wait until every object
    // is created.
    ResolveReferences();
    if (fBindings != nullptr) Guard(layout, [&] { fBindings->fields.Bind(fRoot); });
    // An exception from one Loaded call stops the calls still pending.
    for (const auto& loaded : fLoaded) Guard(*loaded.second, [&] { loaded.first->Loaded(); });
  }

  const std::any* FindHandler(std::string_view name) const override {
    return fBindings != nullptr ? fBindings->handlers.Find(name) : nullptr;
  }

  void ResolveLater(std::string name, SourcePos pos, std::function<void(TComponent*)> assign) override {
    // fCurrent records which object's property asked, for the error message given later.
    fReferences.push_back({std::move(name), pos, std::move(assign), fCurrent});
  }

 private:
  struct Reference {
    std::string name;
    SourcePos pos;
    std::function<void(TComponent*)> assign;
    const LayoutObject* object;
  };

  [[noreturn]] void Fail(SourcePos pos, std::string detail) const {
    throw ELayoutError(std::string(fFileName), pos, std::move(detail));
  }

  // Runs a step for an object, reporting its failure at the object.
  template <class F>
  void Guard(const LayoutObject& object, F&& step) const {
    // A layout error keeps its own position but gets the object's label in front. Any other
    // std::exception is placed at the object's start, and anything else passes through unchanged.
    try {
      step();
    } catch (const ELayoutError& e) {
      Fail(e.Pos(), Label(object) + ": " + e.Detail());
    } catch (const std::exception& e) {
      Fail(object.pos, Label(object) + ": " + e.what());
    }
  }

  void ApplyProperties(TComponent& component, const LayoutObject& object) {
    // Set before the properties run, so ResolveLater attributes its references to this object.
    fCurrent = &object;
    for (const LayoutProperty& p : object.properties) {
      Guard(object, [&] { AssignLayoutProperty(component, p, *this); });
    }
  }

  void ReadChild(const LayoutObject& object, TComponent& parent) {
    const TClassInfo* type = fClasses.Find(object.className);
    if (type == nullptr) Fail(object.pos, Label(object) + ": unknown class '" + object.className + "'");
    // The name is looked up through the root, so it must be new among the components found there,
    // not only among its siblings.
    if (fRoot.FindComponent(object.name) != nullptr) {
      Fail(object.pos, Label(object) + ": a component named " + object.name + " already exists");
    }
    TComponent* component = nullptr;
    // The owner is always the root, whatever the nesting; the parent is set separately below.
    Guard(object, [&] { component = type->Create(&fRoot); });
    component->BeginLoading();
    fLoaded.emplace_back(component, &object);
    Guard(object, [&] {
      component->SetName(object.name);
      component->SetParentComponent(&parent);
    });
    ApplyProperties(*component, object);
    for (const LayoutObject& child : object.children) ReadChild(child, *component);
  }

  void ResolveReferences() {
    for (const Reference& r : fReferences) {
      // The root's own name resolves to the root. Otherwise the lookup may yield null, and the
      // assign function decides whether that fails.
      TComponent* found = SameName(r.name, fRoot.Name()) ? &fRoot : fRoot.FindComponent(r.name);
      try {
        r.assign(found);
      } catch (const std::exception& e) {
        // Reported at the property that made the reference, labelled with the object that holds
        // it.
        Fail(r.pos, Label(*r.object) + ": " + e.what());
      }
    }
  }

  std::string_view fFileName;
  TComponent& fRoot;
  const TClassRegistry& fClasses;
  const TBindings* fBindings;
  // Pairs in creation order, used for the final Loaded calls.
  std::vector<std::pair<TComponent*, const LayoutObject*>> fLoaded;
  std::vector<Reference> fReferences;
  const LayoutObject* fCurrent = nullptr;
};

}  // namespace

void ReadLayout(const LayoutObject& layout, std::string_view fileName, TComponent& root, const TClassRegistry& classes,
                const TBindings* bindings) {
  Reader(fileName, root, classes, bindings).Read(layout);
}

void ReadLayoutText(std::string_view text, std::string_view fileName, TComponent& root, const TClassRegistry& classes,
                    const TBindings* bindings) {
  // The parsed tree lives only for this call; parse errors and read errors are both raised as
  // ELayoutError.
  ReadLayout(ParseLayout(text, fileName), fileName, root, classes, bindings);
}

}  // namespace dz::fw
