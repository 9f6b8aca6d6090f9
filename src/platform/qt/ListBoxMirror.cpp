/*
 * Shows a list box in a QListView over a ListBoxModel that reads the control's items. User
 * selection goes to the model through Act; the model's selection, list changes and detaching come
 * back through Sync, OnListChanged and Detach. Each of those sets m_syncing while it changes the
 * view, so OnSelectionChanged does not report Qt's own selection signals as the user's.
 */
#include "platform/qt/ListBoxMirror.h"

#include <QItemSelectionModel>

#include "platform/qt/MirrorFactory.h"
#include "ui/Input.h"
#include "ui/ListBox.h"

namespace qtview {

ListBoxMirror::ListBoxMirror(QtView& view, ui::Window& window, QWidget* parent)
    : Mirror(view, window, new QListView(parent)), m_view(static_cast<QListView*>(Widget())),
      m_model(new ListBoxModel(dynamic_cast<ui::ListBoxControl&>(window), m_view)) {
    // Every row is one line of the same font: the view need not measure 100 000 rows.
    m_view->setUniformItemSizes(true);
    // Rows cannot be edited, at most one row is selected, and text is never shortened with an
    // ellipsis.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setModel(m_model);

    // Fires for clicks and arrow keys alike, as well as for changes made in code, which m_syncing
    // filters out.
    QObject::connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { OnSelectionChanged(); });
    QObject::connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click off any row gives an invalid index and is ignored.
        if (!index.isValid()) return;
        Act<ui::ListBoxControl>([&](ui::ListBoxControl& list) { ui::input::DoubleClickListItem(list, index.row()); });
    });
}

void ListBoxMirror::OnSelectionChanged() {
    if (m_syncing) return;
    QModelIndexList selected = m_view->selectionModel()->selectedRows();
    // An empty selection means the view no longer shows the model's choice, so SyncAll puts back
    // the whole model state, the selection included.
    if (selected.isEmpty()) {
        // Qt cleared it (a Ctrl click); the model keeps its selection.
        if (ui::Window* model = Model()) SyncAll(*model);
        return;
    }
    // With SingleSelection there is at most one selected row.
    int row = selected.first().row();
    Act<ui::ListBoxControl>([&](ui::ListBoxControl& list) { ui::input::SelectListItem(list, row); });
}

void ListBoxMirror::ShowSelection(int row) {
    m_syncing = true;
    QItemSelectionModel* selection = m_view->selectionModel();
    // A negative CurSel, or a row the view does not have yet, shows no selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selection->clear();
    } else {
        QModelIndex index = m_model->index(row);
        // A row that is already current and selected is left alone; scrollTo still brings it into
        // view.
        if (selection->currentIndex() != index || !selection->isSelected(index)) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
        m_view->scrollTo(index);
    }
    m_syncing = false;
}

void ListBoxMirror::Sync(ui::Window& window, ui::Change change) {
    if (change == ui::Change::Selection) {
        if (auto* list = dynamic_cast<ui::ListBoxControl*>(&window)) ShowSelection(list->CurSel());
        return;
    }
    Mirror::Sync(window, change);
}

void ListBoxMirror::OnListChanged(const ui::ListChange& change) {
    // Inserting or removing rows can move or clear Qt's selection; those signals are not the
    // user's.
    m_syncing = true;
    m_model->Apply(change);
    m_syncing = false;
}

void ListBoxMirror::Detach() {
    // The model reset clears the selection while the handle is still set; m_syncing keeps that
    // from reaching SyncAll. Mirror::Detach then drops the handle.
    m_syncing = true;
    m_model->Detach();
    m_syncing = false;
    Mirror::Detach();
}

void RegisterListBoxMirror(MirrorFactory& factory) {
    factory.AddControl<ListBoxMirror>(ui::WindowKind::ListBox);
}

}  // namespace qtview
