/*
 * Mirrors a model combo box in a non-editable QComboBox. A user's choice goes to
 * ui::input::SelectComboItem, and Sync rebuilds the list and selection from the model.
 */
#include "platform/qt/ComboBoxMirror.h"

#include "platform/qt/MirrorFactory.h"
#include "platform/qt/Text.h"
#include "ui/ComboBox.h"
#include "ui/Input.h"
#include "ui/Messages.h"

namespace qtview {

ComboBoxMirror::ComboBoxMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new QComboBox(parent)), m_combo(static_cast<QComboBox*>(Widget())) {
    m_combo->setEditable(false);
    QObject::connect(m_combo, &QComboBox::activated, this, [this](int index) {
        // Activations that arrive while Sync is changing the widget are ignored, so they are not
        // sent back to the model.
        if (m_syncing) return;
        Act<ui::ComboBoxControl>([&](ui::ComboBoxControl& combo) { ui::input::SelectComboItem(combo, index); });
    });
}

void ComboBoxMirror::Sync(ui::Window& window, ui::Change change) {
    auto* combo = dynamic_cast<ui::ComboBoxControl*>(&window);
    // A window that is not a ComboBoxControl leaves the widget as it is.
    if (combo == nullptr) return;
    m_syncing = true;
    switch (change) {
        case ui::Change::Items: {
            QStringList items;
            for (const std::string& item : combo->Items()) items.append(ToQString(item));
            // The list is rebuilt only when the count or some item's text differs. For example,
            // the same three items in the same order leave the widget's list untouched.
            if (m_combo->count() != items.size() || [&] {
                    for (int i = 0; i < m_combo->count(); ++i) {
                        if (m_combo->itemText(i) != items[i]) return true;
                    }
                    return false;
                }()) {
                m_combo->clear();
                m_combo->addItems(items);
            }
            // The selection is set again either way, since a rebuilt list loses it. A CurSel of -1
            // clears it in QComboBox.
            m_combo->setCurrentIndex(combo->CurSel());
            break;
        }
        case ui::Change::Selection: m_combo->setCurrentIndex(combo->CurSel()); break;
        case ui::Change::Text: break;
        default: Mirror::Sync(window, change); break;
    }
    m_syncing = false;
}

void RegisterComboBoxMirror(MirrorFactory& factory) {
    factory.AddControl<ComboBoxMirror>(ui::WindowKind::ComboBox);
}

}  // namespace qtview
