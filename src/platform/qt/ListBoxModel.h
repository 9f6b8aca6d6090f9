#pragma once

#include <QAbstractListModel>

#include "ui/View.h"

namespace ui {
class ListBoxControl;
}

namespace qtview {

// The rows of a list box as Qt sees them: read straight from the model's items, never copied
// and never sorted here. The framework reports each change after making it, so the row count
// Qt knows is kept separately and moved in step with the begin/end notifications.
class ListBoxModel final : public QAbstractListModel {
public:
    ListBoxModel(ui::ListBoxControl& list, QObject* parent);

    void Apply(const ui::ListChange& change);
    // The list box is gone: no rows from now on.
    void Detach();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ui::ListBoxControl* m_list;
    int m_rows;
};

}  // namespace qtview
