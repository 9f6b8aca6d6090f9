#pragma once

#include <QComboBox>

#include "platform/qt/Mirror.h"

namespace qtview {

// A drop-down list: the model's items and selection. Choosing an item selects it in the model
// and tells the parent (CBN_SELCHANGE); the widget shows the model's selection afterwards.
class ComboBoxMirror final : public Mirror {
public:
    ComboBoxMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Sync(ui::Window& window, ui::Change change) override;

private:
    QComboBox* m_combo;
    bool m_syncing = false;
};

class MirrorFactory;
// ComboBoxMirror shows combo boxes.
void RegisterComboBoxMirror(MirrorFactory& factory);

}  // namespace qtview
