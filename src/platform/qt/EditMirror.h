#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include "platform/qt/Mirror.h"

namespace qtview {

// An edit field: read-only per ES_READONLY, right-aligned per ES_RIGHT, digits only per
// ES_NUMBER. Every edit of the user replaces the model's text (ui::input::TypeText), as each
// keystroke notifies the program; the widget is set from the model only when they differ, so
// the cursor stays where the user put it. The selection is shown only when the program sets it.
class EditMirror final : public Mirror {
public:
    EditMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Sync(ui::Window& window, ui::Change change) override;

protected:
    void AfterInput(ui::Window& window) override;
    void SetText(const QString& text) override;

private:
    void ShowContextMenu(const QPoint& position);

    QLineEdit* m_edit;
    QPointer<QMenu> m_menu;
};

class MirrorFactory;
// EditMirror shows edit controls.
void RegisterEditMirror(MirrorFactory& factory);

}  // namespace qtview
