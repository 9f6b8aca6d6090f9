#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/qt/DialogFont.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace qtview {

class QtView;

// The widget of one window and the link back to its model. The mirror lives as long as its
// widget (it is the widget's child), but answers to its model only until Detach: after the
// model is gone, late Qt events reach nothing. It finds its model by handle each time, never
// through a kept pointer.
//
// Derived mirrors make the widget, show each change of the model on it and turn the widget's
// signals into ui::input calls through Act.
class Mirror : public QObject {
public:
    Mirror(QtView& view, ui::Window& window, QWidget* widget);
    ~Mirror() override;

    ui::WindowHandle Handle() const { return m_handle; }
    QWidget* Widget() const { return m_widget; }

    // Puts the widget where the window's layout says, in its dialog's units.
    virtual void Place(const DialogUnits& units, const ui::Layout& layout);
    // Shows one change of the model.
    virtual void Sync(ui::Window& window, ui::Change change);
    // Shows the model's whole state (after building, and after input the model may refuse).
    void SyncAll(ui::Window& window);
    virtual void OnListChanged(const ui::ListChange&) {}
    // The model is gone.
    virtual void Detach();
    // For windows that hold controls: the dialog units the controls are placed in.
    virtual const DialogUnits* ContainerUnits() const { return nullptr; }
    // For windows that show some of their controls in a way of their own (the open-file
    // dialog's folder box and entries): the mirror of such a control, placed, else null and the
    // control is built as any other.
    virtual Mirror* AdoptChild(ui::Window&) { return nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    QtView& View() const { return m_view; }
    // The model while it exists.
    ui::Window* Model() const;
    template <typename T>
    T* ModelAs() const {
        return dynamic_cast<T*>(Model());
    }

    // Runs the user's action on the model, then shows what the model holds: refused input
    // leaves no trace on the widget.
    template <typename T, typename Action>
    void Act(Action&& action) {
        T* model = ModelAs<T>();
        if (model == nullptr) return;
        ActOn(*model, [&] { action(*model); });
    }
    // After input: by default the widget is set from the model at once.
    virtual void AfterInput(ui::Window& window) { SyncAll(window); }

    virtual void SetText(const QString&) {}

private:
    void ActOn(ui::Window& window, const std::function<void()>& action);

    QtView& m_view;
    ui::WindowHandle m_handle;
    QPointer<QWidget> m_widget;
};

}  // namespace qtview
