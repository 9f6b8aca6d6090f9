#include "ui/ControlRegistry.h"

#include <string>

#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/HotKey.h"
#include "ui/ListBox.h"
#include "ui/UpDown.h"

namespace ui {

base::Result<std::unique_ptr<Window>> ControlRegistry::Make(WindowKind kind) const {
    base::Result<Factory> factory = m_factories.Find(kind, "control class");
    if (!factory) return factory.GetError();
    return factory.Value()(kind);
}

const ControlRegistry& ControlClasses() {
    // Each registration is called by name from here: a static library leaves out an object file
    // nothing refers to, so a control file that registered itself from a static initialiser
    // could be missing from one program and present in another. Built on first use, so no
    // static initialisation order is involved.
    static const ControlRegistry registry = [] {
        ControlRegistry controls;
        RegisterButtonKinds(controls);
        RegisterComboBoxKind(controls);
        RegisterEditKind(controls);
        RegisterHotKeyKind(controls);
        RegisterListBoxKind(controls);
        RegisterUpDownKind(controls);
        return controls;
    }();
    return registry;
}

base::Result<std::vector<std::unique_ptr<Window>>> MakeControls(std::span<const ControlTemplate> controls) {
    std::vector<std::unique_ptr<Window>> made;
    made.reserve(controls.size());
    for (const ControlTemplate& control : controls) {
        base::Result<std::unique_ptr<Window>> model = ControlClasses().Make(control.kind);
        if (!model) return base::Error{"control " + std::to_string(control.id) + ": " + model.GetError().message};
        made.push_back(std::move(model.Value()));
    }
    return made;
}

}  // namespace ui
