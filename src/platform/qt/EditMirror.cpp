/*
 * Shows a model edit control in a QLineEdit that is set up once from the control's style bits.
 * User edits flow to the model through Act and ui::input::TypeText. Model changes come back
 * through Sync, which handles the selection itself and passes every other change to Mirror::Sync.
 * After input, only text, enabled state and visibility are synced again. SetText replaces the
 * widget's text only when it differs, and then puts the cursor at the start.
 */
#include "platform/qt/EditMirror.h"

#include <QPalette>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "platform/qt/MirrorFactory.h"
#include "platform/qt/Text.h"
#include "ui/Edit.h"
#include "ui/Input.h"
#include "ui/Messages.h"

namespace qtview {

EditMirror::EditMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new QLineEdit(parent)), m_edit(static_cast<QLineEdit*>(Widget())) {
    ui::UINT style = window.Style();
    if (style & ui::ES_READONLY) {
        m_edit->setReadOnly(true);
        // Read-only fields look like the dialog, not like something to type into.
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        m_edit->setPalette(palette);
    }
    if (style & ui::ES_RIGHT) m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (style & ui::ES_NUMBER) {
        // The pattern accepts any run of ASCII digits, including none, so the field can still be
        // emptied; the validator is parented to m_edit and goes with it.
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    }
    m_edit->setText(ToQString(window.GetWindowText()));
    m_edit->setCursorPosition(0);

    // textEdited fires for the user's edits but not for setText, so text pushed from the model is
    // not sent back to it.
    QObject::connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        Act<ui::EditControl>([&](ui::EditControl& edit) { ui::input::TypeText(edit, ToUtf8(text)); });
    });
    // Qt's own context menu runs a loop of its own; ours is shown without blocking.
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_edit, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& position) { ShowContextMenu(position); });
}

void EditMirror::Sync(ui::Window& window, ui::Change change) {
    if (change != ui::Change::Selection) {
        Mirror::Sync(window, change);
        return;
    }
    // The model counts bytes of UTF-8, the widget UTF-16 units.
    auto* edit = dynamic_cast<ui::EditControl*>(&window);
    if (edit == nullptr) return;
    const std::string& text = edit->GetWindowText();
    // Clamps a byte offset to 0..text.size() and counts the UTF-16 units of that prefix; for "aé"
    // (3 bytes), offset 3 gives 2.
    auto position = [&](int bytes) {
        size_t end = std::min(static_cast<size_t>(std::max(bytes, 0)), text.size());
        return static_cast<int>(ToQString(text.substr(0, end)).size());
    };
    int start = position(edit->SelectionStart());
    int end = position(edit->SelectionEnd());
    // An empty or reversed range only places the caret at start; start 2 and end 5 select 3 units
    // from 2.
    if (end > start) {
        m_edit->setSelection(start, end - start);
    } else {
        m_edit->setCursorPosition(start);
    }
}

void EditMirror::AfterInput(ui::Window& window) {
    // Typing leaves the caret where the user put it, not where the model's selection was.
    for (ui::Change change : {ui::Change::Text, ui::Change::Enabled, ui::Change::Visible}) Sync(window, change);
}

void EditMirror::SetText(const QString& text) {
    if (m_edit->text() == text) return;
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
}

void EditMirror::ShowContextMenu(const QPoint& position) {
    // QPointer turns null once a closed menu has deleted itself, so only a menu still around is
    // dropped before the new one.
    if (m_menu) m_menu->deleteLater();
    m_menu = m_edit->createStandardContextMenu();
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->popup(m_edit->mapToGlobal(position));
}

void RegisterEditMirror(MirrorFactory& factory) {
    factory.AddControl<EditMirror>(ui::WindowKind::Edit);
}

}  // namespace qtview
