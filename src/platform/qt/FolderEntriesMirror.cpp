#include "platform/qt/FolderEntriesMirror.h"

#include <QDir>
#include <QDateTime>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

#include "platform/qt/Text.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/Input.h"
#include "ui/ListBox.h"

namespace qtview {

namespace {

constexpr int kPathRole = Qt::UserRole;
// The places bar's width, and the gap to the table, in dialog units.
constexpr int kPlacesWidth = 64;
constexpr int kPlacesGap = 3;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The style's icons for folders and files. Qt's listing thread may still ask for an icon while
// a table goes, so the provider lives as long as the program.
QAbstractFileIconProvider* Icons() {
    static auto* icons = new QFileIconProvider;
    return icons;
}

// A menu shown without a loop of its own, deleted when it closes.
void PopUp(QMenu* menu, const QPoint& globalPosition) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

}  // namespace

FolderEntriesMirror::FolderEntriesMirror(QtView& view, ui::Window& list, QWidget* parent)
    : Mirror(view, list, new QTreeView(parent)), m_table(static_cast<QTreeView*>(Widget())),
      m_files(new QFileSystemModel(m_table)) {
    // Hidden names stay out, as the model leaves them out.
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_files->setReadOnly(true);
    m_files->setIconProvider(Icons());
    m_table->setModel(m_files);
    m_table->setRootIsDecorated(false);
    m_table->setItemsExpandable(false);
    m_table->setExpandsOnDoubleClick(false);
    m_table->setUniformRowHeights(true);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(0, Qt::AscendingOrder);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    QHeaderView* header = m_table->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& position) { ShowColumnMenu(position); });

    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& current) { OnCurrentChanged(current); });
    QObject::connect(m_table, &QAbstractItemView::activated, this,
                     [this](const QModelIndex& index) { OnActivated(index); });
    // Qt lists the folder in the background: the model's selection is shown once it is listed.
    QObject::connect(m_files, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (QDir::cleanPath(path) == m_folder) ShowSelection();
    });

    auto* dialog = dynamic_cast<ui::FileDialog*>(list.GetParent());
    if (dialog != nullptr && (dialog->m_flagsEx & ui::OFN_EX_NOPLACESBAR) != 0) return;
    m_places = new QListWidget(parent);
    auto addPlace = [this](QStyle::StandardPixmap icon, const QString& text, const QString& path) {
        auto* item = new QListWidgetItem(m_places->style()->standardIcon(icon), text, m_places);
        item->setData(kPathRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
    };
    addPlace(QStyle::SP_DirHomeIcon, QStringLiteral("ホーム"), QDir::homePath());
    addPlace(QStyle::SP_DriveHDIcon, QStringLiteral("ルート"), QDir::rootPath());
    m_places->installEventFilter(this);
    // Tab reaches the places before the table, as they stand left of it.
    QWidget::setTabOrder(m_places, m_table);
    QObject::connect(m_places, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { OnPlaceChosen(item); });
}

ui::FileDialog* FolderEntriesMirror::Dialog() const {
    ui::Window* list = Model();
    return list != nullptr ? dynamic_cast<ui::FileDialog*>(list->GetParent()) : nullptr;
}

void FolderEntriesMirror::Place(const DialogUnits& units, const ui::Layout& layout) {
    QRect place = units.ToPixels(layout);
    if (m_places != nullptr) {
        const int width = units.X(kPlacesWidth);
        m_places->setGeometry(place.left(), place.top(), width, place.height());
        place.setLeft(place.left() + width + units.X(kPlacesGap));
    }
    m_table->setGeometry(place);
    // Size, type and date as wide as their usual texts; the name takes the rest.
    const QFontMetrics metrics = m_table->fontMetrics();
    const int pad = metrics.horizontalAdvance(QLatin1Char('M')) * 2;
    const QString date = QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    const int widths[] = {metrics.horizontalAdvance(QStringLiteral("1023 bytes")) + pad,
                          metrics.horizontalAdvance(QStringLiteral("JPEG image")) + pad,
                          metrics.horizontalAdvance(date) + pad};
    // Room is kept for the scroll bar, which a long folder needs.
    int rest = place.width() - 2 * m_table->frameWidth() - m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 1; column <= 3; ++column) {
        m_table->setColumnWidth(column, widths[column - 1]);
        rest -= widths[column - 1];
    }
    m_table->setColumnWidth(0, std::max(rest, place.width() / 3));
}

void FolderEntriesMirror::Sync(ui::Window& window, ui::Change change) {
    switch (change) {
        case ui::Change::Selection: ShowSelection(); break;
        case ui::Change::Items: ShowFolder(); break;
        case ui::Change::Enabled:
        case ui::Change::Visible:
            Mirror::Sync(window, change);
            if (m_places != nullptr) {
                m_places->setEnabled(window.IsWindowEnabled());
                m_places->setVisible(window.IsWindowVisible());
            }
            break;
        default: Mirror::Sync(window, change); break;
    }
}

void FolderEntriesMirror::OnListChanged(const ui::ListChange&) {
    // The model lists the folder anew each time it opens one, also the same one again.
    ShowFolder();
}

void FolderEntriesMirror::ShowFolder() {
    ui::FileDialog* dialog = Dialog();
    if (dialog == nullptr || dialog->GetFolderPath().empty()) return;
    QString folder = ToQString(dialog->GetFolderPath());
    if (folder != m_folder) {
        QScopedValueRollback<bool> syncing(m_syncing, true);
        m_folder = folder;
        m_table->setRootIndex(m_files->setRootPath(folder));
        m_table->selectionModel()->clear();
        m_table->scrollToTop();
    }
    ShowSelection();
}

void FolderEntriesMirror::ShowSelection() {
    ui::FileDialog* dialog = Dialog();
    auto* list = ModelAs<ui::ListBoxControl>();
    if (dialog == nullptr || list == nullptr || m_folder.isEmpty()) return;
    const int selected = list->CurSel();
    const auto& entries = dialog->Entries();
    QModelIndex index;
    if (selected >= 0 && selected < static_cast<int>(entries.size())) {
        index = m_files->index(QDir(m_folder).filePath(ToQString(entries[selected].name)));
    }
    QScopedValueRollback<bool> syncing(m_syncing, true);
    QItemSelectionModel* selection = m_table->selectionModel();
    if (!index.isValid()) {
        // Nothing selected, or an entry Qt has not listed yet.
        if (selection->hasSelection() || selection->currentIndex().isValid()) selection->clear();
        return;
    }
    if (m_files->filePath(selection->currentIndex()) != m_files->filePath(index) || !selection->isRowSelected(index.row(), index.parent())) {
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_table->scrollTo(index);
    }
}

void FolderEntriesMirror::ShowColumnMenu(const QPoint& position) {
    // Which of size, type and date are shown; the name always is.
    auto* menu = new QMenu(m_table);
    for (int column = 1; column < m_files->columnCount(); ++column) {
        QAction* action = menu->addAction(m_files->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!m_table->isColumnHidden(column));
        QObject::connect(action, &QAction::toggled, m_table,
                         [this, column](bool shown) { m_table->setColumnHidden(column, !shown); });
    }
    PopUp(menu, m_table->header()->mapToGlobal(position));
}

void FolderEntriesMirror::OnCurrentChanged(const QModelIndex& current) {
    if (m_syncing || !current.isValid()) return;
    const int entry = EntryIndex(m_files->filePath(current));
    auto* list = ModelAs<ui::ListBoxControl>();
    if (entry < 0 || list == nullptr || list->CurSel() == entry) return;
    Act<ui::ListBoxControl>([&](ui::ListBoxControl& model) { ui::input::SelectListItem(model, entry); });
}

void FolderEntriesMirror::OnActivated(const QModelIndex& index) {
    const QString path = m_files->filePath(index);
    if (m_syncing || path.isEmpty() || Dialog() == nullptr) return;
    const int entry = EntryIndex(path);
    Act<ui::ListBoxControl>([&](ui::ListBoxControl& list) {
        auto* dialog = dynamic_cast<ui::FileDialog*>(list.GetParent());
        if (dialog == nullptr) return;
        if (entry >= 0) {
            ui::input::ConfirmEntry(*dialog, entry);
        } else if (QFileInfo(path).isDir()) {
            // An entry the model does not list (made after it read the folder): a folder is
            // opened, a file named in the file-name box and opened.
            ui::input::OpenFolder(*dialog, ToUtf8(path));
        } else if (auto* box = dynamic_cast<ui::EditControl*>(dialog->GetStandardControl(ui::kFileNameBoxId))) {
            if (ui::input::TypeText(*box, ToUtf8(path))) ui::input::PressEnter(*dialog);
        }
    });
}

void FolderEntriesMirror::OnPlaceChosen(QListWidgetItem* item) {
    if (item != nullptr) OpenFolder(item->data(kPathRole).toString());
}

void FolderEntriesMirror::OpenFolder(const QString& folder) {
    Act<ui::ListBoxControl>([&](ui::ListBoxControl& list) {
        if (auto* dialog = dynamic_cast<ui::FileDialog*>(list.GetParent())) ui::input::OpenFolder(*dialog, ToUtf8(folder));
    });
}

int FolderEntriesMirror::EntryIndex(const QString& path) const {
    ui::FileDialog* dialog = Dialog();
    if (dialog == nullptr) return -1;
    QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != m_folder) return -1;
    const std::string name = ToUtf8(info.fileName());
    const auto& entries = dialog->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool FolderEntriesMirror::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_table || watched == m_places)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter opens the entry or place and goes no further: it is not the dialog's Enter,
        // which would press Open as well.
        if (IsEnter(key) && watched == m_table && m_table->currentIndex().isValid()) {
            OnActivated(m_table->currentIndex());
            return true;
        }
        if (IsEnter(key) && watched == m_places && m_places->currentItem() != nullptr) {
            OnPlaceChosen(m_places->currentItem());
            return true;
        }
        if (key == Qt::Key_Backspace && watched == m_table && m_folder != QDir::rootPath()) {
            OpenFolder(QFileInfo(m_folder).absolutePath());
            return true;
        }
    }
    return Mirror::eventFilter(watched, event);
}

}  // namespace qtview
