#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "base/Result.h"
#include "ui/DialogTemplate.h"
#include "ui/KindTable.h"
#include "ui/Window.h"

namespace ui {

// Which class models each kind of control. Each control's own source file registers the kinds
// it models (RegisterButtonKinds in Button.cpp, RegisterListBoxKind in ListBox.cpp ...); a kind
// that nobody registered, or that two files claim, cannot be made: asking for it is an error,
// never a stand-in control.
class ControlRegistry {
public:
    using Factory = std::unique_ptr<Window> (*)(WindowKind kind);

    void Add(WindowKind kind, Factory factory) { m_factories.Add(kind, factory); }
    // Registers T for the kind: made from the kind when T takes one (one class for several
    // kinds), else by its default constructor.
    template <typename T>
    void Add(WindowKind kind) {
        Add(kind, [](WindowKind made) -> std::unique_ptr<Window> {
            if constexpr (std::is_constructible_v<T, WindowKind>) {
                return std::make_unique<T>(made);
            } else {
                return std::make_unique<T>();
            }
        });
    }

    [[nodiscard]] base::Result<std::unique_ptr<Window>> Make(WindowKind kind) const;
    // The kinds that can be made, in the enumeration's order.
    std::vector<WindowKind> Kinds() const { return m_factories.Kinds(); }

private:
    KindTable<Factory> m_factories;
};

// The registry of every control the framework has, built on first use from the registration
// functions of the control files.
const ControlRegistry& ControlClasses();

// The models of a template's controls, in order, made before any window is created so that a
// template naming a kind without a class leaves nothing half-built. The error names the
// control and its kind.
[[nodiscard]] base::Result<std::vector<std::unique_ptr<Window>>> MakeControls(
    std::span<const ControlTemplate> controls);

}  // namespace ui
