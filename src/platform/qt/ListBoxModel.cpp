/*
 * Gives Qt the rows of a list box by reading the control's items on demand. m_rows is the count Qt
 * was last told. Apply moves it through begin/end insert or remove calls. Whenever the count it
 * reaches differs from the items' size, it falls back to a full reset.
 */
#include "platform/qt/ListBoxModel.h"

#include "platform/qt/Text.h"
#include "ui/ListBox.h"

namespace qtview {

ListBoxModel::ListBoxModel(ui::ListBoxControl& list, QObject* parent)
    : QAbstractListModel(parent), m_list(&list), m_rows(static_cast<int>(list.Items().size())) {}

void ListBoxModel::Apply(const ui::ListChange& change) {
    if (m_list == nullptr) return;
    int size = static_cast<int>(m_list->Items().size());
    switch (change.kind) {
        case ui::ListChange::Kind::Inserted:
            // The inserted rows must start within the rows Qt knows. For example, m_rows 3, index
            // 1, count 2 announces rows 1 to 2 and gives 5, which must equal the items' size.
            if (change.count > 0 && change.index >= 0 && change.index <= m_rows) {
                beginInsertRows(QModelIndex(), change.index, change.index + change.count - 1);
                m_rows += change.count;
                endInsertRows();
                if (m_rows == size) return;
            }
            break;
        case ui::ListChange::Kind::Removed:
            // A removal report stands for a single row.
            if (change.index >= 0 && change.index < m_rows) {
                beginRemoveRows(QModelIndex(), change.index, change.index);
                --m_rows;
                endRemoveRows();
                if (m_rows == size) return;
            }
            break;
        case ui::ListChange::Kind::Reset: break;
    }
    // A reset, or a report that does not add up: start again from the items.
    beginResetModel();
    m_rows = size;
    endResetModel();
}

void ListBoxModel::Detach() {
    beginResetModel();
    m_list = nullptr;
    m_rows = 0;
    endResetModel();
}

int ListBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    // After Detach, and for any role but the display text, there is no data.
    if (m_list == nullptr || role != Qt::DisplayRole || !index.isValid()) return {};
    const auto& items = m_list->Items();
    // The row is checked against the items themselves, which can differ from m_rows before the
    // report arrives.
    if (index.row() < 0 || index.row() >= static_cast<int>(items.size())) return {};
    return ToQString(items[static_cast<size_t>(index.row())]);
}

}  // namespace qtview
