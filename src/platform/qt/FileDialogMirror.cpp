#include "platform/qt/QtTranslations.h"
#include "platform/qt/FileDialogMirror.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeView>

#include "platform/qt/FileDialogPartMirror.h"
#include "platform/qt/MirrorFactory.h"
#include "platform/qt/QtView.h"
#include "platform/qt/Text.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/Input.h"
#include "ui/ListBox.h"
#include "ui/Messages.h"

namespace qtview {

namespace {

bool IsStandardControl(int id) {
    switch (id) {
        case ui::kFolderLabelId:
        case ui::kFolderBoxId:
        case ui::kFileListId:
        case ui::kFileNameLabelId:
        case ui::kFileNameBoxId:
        case ui::kFileTypeLabelId:
        case ui::kFileTypeComboId:
        case ui::IDOK:
        case ui::IDCANCEL: return true;
        default: return false;
    }
}

bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A menu shown without a loop of its own, deleted when it closes.
void PopUp(QMenu* menu, const QPoint& globalPosition) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

}  // namespace

// Qt's words must be in place before Qt's dialog is made, which sets its texts as it is built.
static QWidget* WithQtWords(QWidget* parent) {
    LoadQtTranslationsOnce();
    return parent;
}

FileDialogMirror::FileDialogMirror(QtView& view, ui::FileDialog& dialog)
    : TopLevelMirror(view, dialog),
      m_files(new EmbeddedFileDialog(WithQtWords(Widget()))),
      m_unshown(new QWidget(Widget())) {
    m_unshown->hide();
    m_nameEdit = m_files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    m_typeCombo = m_files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* buttons = m_files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    m_open = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
    m_cancel = buttons != nullptr ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
    m_entries = m_files->findChild<QTreeView*>(QStringLiteral("treeView"));
    m_fileSystem = m_files->findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    SetUpFileDialog(dialog);
}

void FileDialogMirror::SetUpFileDialog(ui::FileDialog& dialog) {
    // Read-only: the entries cannot be renamed, deleted or moved, nor folders made, behind
    // the model's back.
    m_files->setOption(QFileDialog::ReadOnly);
    m_files->setOption(QFileDialog::HideNameFilterDetails);
    m_files->setFileMode(QFileDialog::AnyFile);
    m_files->setViewMode(QFileDialog::Detail);
    // The standard part of the layout; the appended dialog goes below it. Placed explicitly,
    // which also keeps Qt from centring the dialog when it is first shown.
    m_files->setGeometry(ContainerUnits()->ToPixels({0, 0, dialog.GetLayout().cx, ui::kFileDialogStandardHeight}));
    m_files->setSizeGripEnabled(false);
    if (dialog.m_flagsEx & ui::OFN_EX_NOPLACESBAR) {
        if (auto* places = m_files->findChild<QWidget*>(QStringLiteral("sidebar"))) places->hide();
    }

    m_files->onOpen = [this](EmbeddedFileDialog::By by) { OnOpen(by); };
    m_files->onCancel = [this](EmbeddedFileDialog::By by) { OnCancel(by); };
    m_files->installEventFilter(this);
    QObject::connect(m_files, &QFileDialog::directoryEntered, this,
                     [this](const QString& path) { OnFolderEntered(path); });
    QObject::connect(m_files, &QFileDialog::currentChanged, this,
                     [this](const QString& path) { OnCurrentChanged(path); });
    if (m_fileSystem != nullptr) {
        // Going back or forward, or home, changes the folder without announcing it. Taken up
        // once Qt has finished, so that a refusal can set the folder back.
        QObject::connect(m_fileSystem, &QFileSystemModel::rootPathChanged, this, [this](const QString& path) {
            if (m_syncing) return;
            QMetaObject::invokeMethod(
                this,
                [this, path] {
                    if (QDir::cleanPath(m_files->directory().absolutePath()) == QDir::cleanPath(path)) {
                        OnFolderEntered(path);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    if (m_nameEdit != nullptr) {
        QObject::connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) { OnNameEdited(text); });
        m_nameEdit->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(m_nameEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
            PopUp(m_nameEdit->createStandardContextMenu(), m_nameEdit->mapToGlobal(position));
        });
    }
    if (m_typeCombo != nullptr) {
        QObject::connect(m_typeCombo, &QComboBox::activated, this, [this](int index) { OnFileTypeChosen(index); });
    }
    for (const char* name : {"treeView", "listView", "sidebar"}) {
        auto* entries = m_files->findChild<QAbstractItemView*>(QString::fromLatin1(name));
        if (entries == nullptr) continue;
        // Their menus and dragging would run loops of their own.
        entries->setContextMenuPolicy(Qt::NoContextMenu);
        entries->setDragDropMode(QAbstractItemView::NoDragDrop);
        if (entries->objectName() == QLatin1String("sidebar")) continue;
        // Opening an entry is the model's to do (Qt would go into a folder, or accept a file).
        QObject::disconnect(entries, SIGNAL(activated(QModelIndex)), m_files, SLOT(_q_enterDirectory(QModelIndex)));
        QObject::connect(entries, &QAbstractItemView::activated, this,
                         [this](const QModelIndex& index) { OnActivated(index); });
    }
    if (auto* tree = qobject_cast<QTreeView*>(m_entries)) {
        // The columns shown, chosen from the header's menu as before, in a menu without a loop.
        QHeaderView* header = tree->header();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(header, &QWidget::customContextMenuRequested, this, [header](const QPoint& position) {
            auto* menu = new QMenu(header);
            menu->addActions(header->actions());
            PopUp(menu, header->mapToGlobal(position));
        });
    }
}

QWidget* FileDialogMirror::PartFor(int id) const {
    const char* name = nullptr;
    switch (id) {
        case ui::kFolderLabelId: name = "lookInLabel"; break;
        case ui::kFolderBoxId: name = "lookInCombo"; break;
        case ui::kFileNameLabelId: name = "fileNameLabel"; break;
        case ui::kFileTypeLabelId: name = "fileTypeLabel"; break;
        case ui::kFileNameBoxId: return m_nameEdit;
        case ui::kFileTypeComboId: return m_typeCombo;
        case ui::kFileListId: return m_entries;
        case ui::IDOK: return m_open;
        case ui::IDCANCEL: return m_cancel;
        default: return nullptr;
    }
    return m_files->findChild<QWidget*>(QString::fromLatin1(name));
}

Mirror* FileDialogMirror::AdoptChild(ui::Window& child) {
    // The appended dialog is drawn from its template, below Qt's widget.
    if (child.Kind() == ui::WindowKind::Dialog || !IsStandardControl(child.GetDlgCtrlID())) return nullptr;
    QWidget* part = PartFor(child.GetDlgCtrlID());
    if (part == nullptr) part = new QWidget(m_unshown);
    return new FileDialogPartMirror(View(), child, part, *this);
}

void FileDialogMirror::SyncPart(ui::Window& control, ui::Change change) {
    int id = control.GetDlgCtrlID();
    QWidget* part = View().WidgetOf(control);
    if (part == nullptr) return;
    switch (change) {
        case ui::Change::Text: ShowPartText(id, ToQString(control.GetWindowText())); break;
        case ui::Change::Enabled: part->setEnabled(control.IsWindowEnabled()); break;
        case ui::Change::Visible:
            // Which of its two views of the entries is shown is Qt's to say (list or details).
            if (part != m_entries) part->setVisible(control.IsWindowVisible());
            break;
        case ui::Change::Selection:
            if (id == ui::kFileListId) ShowSelection();
            if (id == ui::kFileTypeComboId) ShowFileType();
            break;
        case ui::Change::Items:
            if (id == ui::kFileTypeComboId) ShowFileTypes();
            break;
        case ui::Change::Focus:
            if (part->isEnabled() && part->focusPolicy() != Qt::NoFocus) part->setFocus(Qt::OtherFocusReason);
            break;
        default: break;
    }
}

void FileDialogMirror::ShowPartText(int id, const QString& text) {
    switch (id) {
        case ui::kFolderLabelId: m_files->setLabelText(QFileDialog::LookIn, text); break;
        case ui::kFileNameLabelId: m_files->setLabelText(QFileDialog::FileName, text); break;
        case ui::kFileTypeLabelId: m_files->setLabelText(QFileDialog::FileType, text); break;
        case ui::IDOK: m_files->setLabelText(QFileDialog::Accept, text); break;
        case ui::IDCANCEL: m_files->setLabelText(QFileDialog::Reject, text); break;
        case ui::kFolderBoxId: ShowFolder(); break;
        case ui::kFileNameBoxId: ShowFileName(); break;
        default: break;
    }
}

void FileDialogMirror::ShowFolder() {
    auto* dialog = ModelAs<ui::FileDialog>();
    if (dialog == nullptr || dialog->GetFolderPath().empty()) return;
    QString folder = ToQString(dialog->GetFolderPath());
    if (QDir::cleanPath(m_files->directory().absolutePath()) == folder) return;
    {
        QScopedValueRollback<bool> syncing(m_syncing, true);
        m_files->setDirectory(folder);
    }
    ShowFileName();
}

void FileDialogMirror::ShowFileName() {
    auto* dialog = ModelAs<ui::FileDialog>();
    ui::Window* box = dialog != nullptr ? dialog->GetStandardControl(ui::kFileNameBoxId) : nullptr;
    if (box == nullptr || m_nameEdit == nullptr) return;
    QString text = ToQString(box->GetWindowText());
    if (m_nameEdit->text() == text) return;
    // Quietly: on hearing of a new text Qt selects the entries it names, and puts the names of
    // the selected entries back in the box.
    QSignalBlocker quiet(m_nameEdit);
    m_nameEdit->setText(text);
}

void FileDialogMirror::ShowSelection() {
    auto* dialog = ModelAs<ui::FileDialog>();
    auto* list = dialog != nullptr ? dynamic_cast<ui::ListBoxControl*>(dialog->GetStandardControl(ui::kFileListId))
                                   : nullptr;
    QItemSelectionModel* selection = m_entries != nullptr ? m_entries->selectionModel() : nullptr;
    if (list == nullptr || selection == nullptr || m_fileSystem == nullptr) return;
    int selected = list->CurSel();
    const auto& entries = dialog->Entries();
    {
        QScopedValueRollback<bool> syncing(m_syncing, true);
        if (selected < 0 || selected >= static_cast<int>(entries.size())) {
            if (selection->hasSelection()) selection->clear();
        } else {
            QString path = QDir(ToQString(dialog->GetFolderPath())).filePath(ToQString(entries[selected].name));
            QModelIndex index = m_fileSystem->index(path);
            // Qt lists the folder in the background: an entry it has not listed yet stays unselected.
            if (index.isValid() && m_fileSystem->filePath(selection->currentIndex()) != path) {
                selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
        }
    }
    ShowFileName();
}

void FileDialogMirror::ShowFileTypes() {
    auto* dialog = ModelAs<ui::FileDialog>();
    auto* combo = dialog != nullptr
                      ? dynamic_cast<ui::ComboBoxControl*>(dialog->GetStandardControl(ui::kFileTypeComboId))
                      : nullptr;
    if (combo == nullptr || m_typeCombo == nullptr) return;
    // Every type shows every entry, as the model lists every entry whatever its type; the
    // pattern stays out of sight.
    QStringList filters;
    for (const std::string& description : combo->Items()) filters << ToQString(description) + QStringLiteral(" (*)");
    if (filters != m_nameFilters) {
        m_nameFilters = filters;
        QScopedValueRollback<bool> syncing(m_syncing, true);
        m_files->setNameFilters(filters);
        m_typeCombo->setVisible(combo->IsWindowVisible());
    }
    ShowFileType();
}

void FileDialogMirror::ShowFileType() {
    auto* dialog = ModelAs<ui::FileDialog>();
    auto* combo = dialog != nullptr
                      ? dynamic_cast<ui::ComboBoxControl*>(dialog->GetStandardControl(ui::kFileTypeComboId))
                      : nullptr;
    if (combo == nullptr || combo->CurSel() < 0 || combo->CurSel() >= m_nameFilters.size()) return;
    QScopedValueRollback<bool> syncing(m_syncing, true);
    m_files->selectNameFilter(m_nameFilters[combo->CurSel()]);
}

void FileDialogMirror::OnOpen(EmbeddedFileDialog::By by) {
    auto* dialog = ModelAs<ui::FileDialog>();
    if (dialog == nullptr) return;
    auto* box = dynamic_cast<ui::EditControl*>(dialog->GetStandardControl(ui::kFileNameBoxId));
    ui::Window* open = dialog->GetStandardControl(ui::IDOK);
    std::string typed = m_nameEdit != nullptr ? ToUtf8(m_nameEdit->text()) : std::string();
    Act<ui::FileDialog>([&](ui::FileDialog& model) {
        // Each edit reached the model as it was made, but a name Qt completed came as none.
        if (box != nullptr && m_nameEdit != nullptr && box->GetWindowText() != typed) ui::input::TypeText(*box, typed);
        // A click on the button is a click on the model's Open; Enter is the model's Enter,
        // which leaves the focus where it is.
        if (by == EmbeddedFileDialog::By::Button && open != nullptr) {
            ui::input::Click(*open);
        } else {
            ui::input::PressEnter(model);
        }
    });
}

void FileDialogMirror::OnCancel(EmbeddedFileDialog::By by) {
    auto* dialog = ModelAs<ui::FileDialog>();
    if (dialog == nullptr) return;
    ui::Window* cancel = dialog->GetStandardControl(ui::IDCANCEL);
    Act<ui::FileDialog>([&](ui::FileDialog& model) {
        if (by == EmbeddedFileDialog::By::Button && cancel != nullptr) {
            ui::input::Click(*cancel);
        } else {
            ui::input::PressEscape(model);
        }
    });
}

void FileDialogMirror::OnFolderEntered(const QString& path) {
    auto* dialog = ModelAs<ui::FileDialog>();
    QString folder = QDir::cleanPath(path);
    if (m_syncing || dialog == nullptr || folder.isEmpty() || folder == ToQString(dialog->GetFolderPath())) return;
    Act<ui::FileDialog>([&](ui::FileDialog& model) { ui::input::OpenFolder(model, ToUtf8(folder)); });
    // Refused, or not a folder the model can open: Qt goes back to the model's folder.
    ShowFolder();
}

void FileDialogMirror::OnCurrentChanged(const QString& path) {
    if (m_syncing || path.isEmpty()) return;
    auto* dialog = ModelAs<ui::FileDialog>();
    int entry = EntryIndex(path);
    auto* list = dialog != nullptr ? dynamic_cast<ui::ListBoxControl*>(dialog->GetStandardControl(ui::kFileListId))
                                   : nullptr;
    if (entry < 0 || list == nullptr || list->CurSel() == entry) return;
    Act<ui::FileDialog>([&](ui::FileDialog&) { ui::input::SelectListItem(*list, entry); });
    ShowSelection();
}

void FileDialogMirror::OnActivated(const QModelIndex& index) {
    QString path = index.data(QFileSystemModel::FilePathRole).toString();
    auto* dialog = ModelAs<ui::FileDialog>();
    if (m_syncing || path.isEmpty() || dialog == nullptr) return;
    int entry = EntryIndex(path);
    if (entry >= 0) {
        Act<ui::FileDialog>([&](ui::FileDialog& model) { ui::input::ConfirmEntry(model, entry); });
        return;
    }
    // An entry the model does not list (made after it read the folder, or hidden): a folder
    // is opened, a file named in the file-name box and opened.
    if (QFileInfo(path).isDir()) {
        OnFolderEntered(path);
        return;
    }
    auto* box = dynamic_cast<ui::EditControl*>(dialog->GetStandardControl(ui::kFileNameBoxId));
    if (box == nullptr) return;
    Act<ui::FileDialog>([&](ui::FileDialog& model) {
        if (ui::input::TypeText(*box, ToUtf8(path))) ui::input::PressEnter(model);
    });
}

void FileDialogMirror::OnNameEdited(const QString& text) {
    if (m_syncing) return;
    Act<ui::FileDialog>([&](ui::FileDialog& model) {
        if (auto* box = dynamic_cast<ui::EditControl*>(model.GetStandardControl(ui::kFileNameBoxId))) {
            ui::input::TypeText(*box, ToUtf8(text));
        }
    });
    // Refused: the box shows the model's text again.
    ShowFileName();
}

void FileDialogMirror::OnFileTypeChosen(int index) {
    if (m_syncing) return;
    Act<ui::FileDialog>([&](ui::FileDialog& model) {
        if (auto* combo = dynamic_cast<ui::ComboBoxControl*>(model.GetStandardControl(ui::kFileTypeComboId))) {
            ui::input::SelectComboItem(*combo, index);
        }
    });
    ShowFileType();
}

int FileDialogMirror::EntryIndex(const QString& path) const {
    auto* dialog = ModelAs<ui::FileDialog>();
    if (dialog == nullptr) return -1;
    QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != ToQString(dialog->GetFolderPath())) return -1;
    std::string name = ToUtf8(info.fileName());
    const auto& entries = dialog->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool FileDialogMirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_files && IsEnter(event)) {
        // Enter that no part took (the file-name box, the buttons and the lists take their own)
        // would make Qt's dialog press Open: it is the model's Enter instead. After a list has
        // opened its entry it goes no further.
        if (qobject_cast<QAbstractItemView*>(QApplication::focusWidget()) == nullptr) {
            OnOpen(EmbeddedFileDialog::By::Key);
        }
        return true;
    }
    return TopLevelMirror::eventFilter(watched, event);
}

void RegisterFileDialogMirror(MirrorFactory& factory) {
    factory.AddTopLevel(ui::WindowKind::FileDialog, [](QtView& view, ui::Window& window) -> TopLevelMirror* {
        // Only ui::FileDialog is of this kind.
        return new FileDialogMirror(view, static_cast<ui::FileDialog&>(window));
    });
}

}  // namespace qtview
