#pragma once

#include <QListView>

#include "platform/qt/ListBoxModel.h"
#include "platform/qt/Mirror.h"

namespace qtview {

// A list box: a QListView over the model's items, one selected row. Selecting a row (click or
// keys) is ui::input::SelectListItem, a double click DoubleClickListItem; the selection shown
// is always the model's.
class ListBoxMirror final : public Mirror {
public:
    ListBoxMirror(QtView& view, ui::Window& window, QWidget* parent);
    void Sync(ui::Window& window, ui::Change change) override;
    void OnListChanged(const ui::ListChange& change) override;
    void Detach() override;

private:
    void OnSelectionChanged();
    void ShowSelection(int row);

    QListView* m_view;
    ListBoxModel* m_model;
    bool m_syncing = false;
};

class MirrorFactory;
// ListBoxMirror shows list boxes.
void RegisterListBoxMirror(MirrorFactory& factory);

}  // namespace qtview
