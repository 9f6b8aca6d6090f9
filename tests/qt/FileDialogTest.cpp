// The open-file dialog drawn with Qt's file dialog widget: what the user does in it reaches the
// model through ui::input, the widget follows the model, and the appended dialog sits below it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/qt/QtCursor.h"
#include "ui/FileDialog.h"
#include "ui/ListBox.h"

#include "QtViewTestSupport.h"

namespace qtviewtest {
namespace {

// A folder of its own per test: two levels of subfolders with Japanese names, a file in each.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_root / "写真" / "深い");
        std::ofstream(m_root / "a.jpg") << "x";
        std::ofstream(m_root / "写真" / "b.png") << "x";
        std::ofstream(m_root / "写真" / "深い" / "c.gif") << "x";
    }
    ~TempFolder() { std::filesystem::remove_all(m_root); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Root() const { return m_root.string(); }
    std::string Sub() const { return (m_root / "写真").string(); }
    std::string Deep() const { return (m_root / "写真" / "深い").string(); }

private:
    std::filesystem::path m_root;
};

// Records the folders it opens; as the program's folder picker does, it shows the folder in the
// file-name box (also when an entry is selected), hides the file types and relabels the box.
class RecordingFileDialog final : public ui::FileDialog {
public:
    RecordingFileDialog() : ui::FileDialog("画像|*.jpg|", nullptr) {}
    std::vector<std::string> folders;

protected:
    bool OnInitDialog() override {
        HideControl(ui::kFileTypeComboId);
        HideControl(ui::kFileTypeLabelId);
        SetControlText(ui::kFileNameLabelId, "選択中のフォルダ名");
        return true;
    }
    void OnFolderChange() override {
        folders.push_back(GetFolderPath());
        SetControlText(ui::kFileNameBoxId, GetFolderPath());
    }
    void OnFileNameChange() override { SetControlText(ui::kFileNameBoxId, GetFolderPath()); }
};

// Qt's parts of the dialog, found by the names Qt gives them.
struct Parts {
    QFileDialog* files = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* open = nullptr;
    QPushButton* cancel = nullptr;
    QTreeView* entries = nullptr;
};

Parts FindParts(QWidget* window) {
    Parts parts;
    parts.files = window->findChild<QFileDialog*>();
    if (parts.files == nullptr) return parts;
    parts.name = parts.files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = parts.files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    parts.open = buttons->button(QDialogButtonBox::Open);
    parts.cancel = buttons->button(QDialogButtonBox::Cancel);
    parts.entries = parts.files->findChild<QTreeView*>(QStringLiteral("treeView"));
    return parts;
}

// Keys with their text, as a keyboard sends them (QTest types Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
    // The completion list would take the next click.
    if (auto* line = qobject_cast<QLineEdit*>(widget); line != nullptr && line->completer() != nullptr) {
        line->completer()->popup()->hide();
    }
}

// Where Qt shows an entry of the folder; empty until Qt has listed it.
QRect EntryRect(const Parts& parts, const std::string& path) {
    auto* model = qobject_cast<QFileSystemModel*>(parts.entries->model());
    QModelIndex index = model != nullptr ? model->index(QString::fromStdString(path)) : QModelIndex();
    return index.isValid() ? parts.entries->visualRect(index) : QRect();
}

// The subfolder's path typed into Qt's file-name box and Open pressed: the model opens the
// folder (once) and the dialog stays; Qt shows that folder and the model's file-name box, with
// Open enabled as the model has it; Cancel ends the dialog. Qt's
// widget stands where the standard part of the layout is, the appended dialog below it, and
// the program finds its Open button where Qt's Open button is.
TEST_F(QtViewTest, FileDialogOpensTheTypedFolderAndCancels) {
    TempFolder folder("tavolin-qt-typed");
    ui::DialogTemplate appended;
    appended.font = {"MS Shell Dlg", 8};
    appended.cx = 332;
    appended.cy = 30;
    appended.controls = {{1050, ui::WindowKind::CheckBox, "サブフォルダも", 10, 4, 100, 10, ui::WS_TABSTOP, 0}};
    RecordingFileDialog dialog;
    dialog.m_initialDir = folder.Root();
    dialog.m_flagsEx = ui::OFN_EX_NOPLACESBAR;
    dialog.SetTemplate(appended);
    qtview::QtCursor cursor(view);
    Watchdog watchdog([&] { dialog.EndDialog(-1); });

    QRect filesPlace, panel, qtOpen;
    bool embedded = false;
    bool checkBoxShown = false;
    int checkBoxTop = -1;
    bool typeListShown = true;
    bool placesShown = true;
    QString nameLabel, folderShown, folderAfterOpen;
    std::optional<ui::Rect> openRect;
    std::string typedInModel;
    bool openAfterOpen = false;
    QString nameAfterOpen;
    bool openEnabled = false;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible() || dialog.folders.empty()) return false;
        Parts parts = FindParts(window);
        switch (step) {
            case 0: {
                filesPlace = parts.files->geometry();
                embedded = !parts.files->isWindow() && parts.files->isVisible();
                panel = view.WidgetOf(*dialog.AppendedDialog())->geometry();
                QWidget* box = view.WidgetOf(*dialog.AppendedDialog()->GetDlgItem(1050));
                checkBoxShown = qobject_cast<QCheckBox*>(box) != nullptr && box->isVisible();
                checkBoxTop = box->mapTo(window, QPoint(0, 0)).y();
                typeListShown = parts.files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->isVisible();
                placesShown = parts.files->findChild<QWidget*>(QStringLiteral("sidebar"))->isVisible();
                nameLabel = parts.files->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
                folderShown = parts.files->directory().absolutePath();
                openRect = cursor.ScreenRect(*dialog.GetStandardControl(ui::IDOK));
                qtOpen = QRect(parts.open->mapToGlobal(QPoint(0, 0)), parts.open->size());
                parts.name->selectAll();
                Type(parts.name, QString::fromStdString(folder.Sub()));
                typedInModel = dialog.GetStandardControl(ui::kFileNameBoxId)->GetWindowText();
                QTest::mouseClick(parts.open, Qt::LeftButton);
                ++step;
                return false;
            }
            case 1:
                // One more round after the folder opened, in which a second Open would show.
                if (dialog.folders.size() >= 2) ++step;
                return false;
            default:
                openAfterOpen = window->isVisible();
                folderAfterOpen = parts.files->directory().absolutePath();
                nameAfterOpen = parts.name->text();
                openEnabled = parts.open->isEnabled();
                QTest::mouseClick(parts.cancel, Qt::LeftButton);
                return true;
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(watchdog.Fired());

    Units units(JapaneseFont(8));
    EXPECT_TRUE(embedded);
    EXPECT_EQ(filesPlace, units.Rect(0, 0, ui::kFileDialogWidth, ui::kFileDialogStandardHeight));
    EXPECT_EQ(panel, units.Rect(0, ui::kFileDialogStandardHeight, 332, 30));
    EXPECT_TRUE(checkBoxShown);
    EXPECT_GE(checkBoxTop, filesPlace.bottom());
    EXPECT_FALSE(typeListShown);
    EXPECT_FALSE(placesShown);
    EXPECT_EQ(nameLabel, QStringLiteral("選択中のフォルダ名"));
    EXPECT_EQ(folderShown, QString::fromStdString(folder.Root()));
    ASSERT_TRUE(openRect.has_value());
    EXPECT_EQ(QRect(QPoint(openRect->left, openRect->top), QPoint(openRect->right, openRect->bottom)), qtOpen);

    EXPECT_EQ(typedInModel, folder.Sub());
    EXPECT_EQ(dialog.folders, (std::vector<std::string>{folder.Root(), folder.Sub()}));
    EXPECT_TRUE(openAfterOpen);
    EXPECT_EQ(folderAfterOpen, QString::fromStdString(folder.Sub()));
    // The box names the folder shown, where Qt would gray Open; the model says it is enabled.
    EXPECT_EQ(nameAfterOpen, QString::fromStdString(folder.Sub()));
    EXPECT_TRUE(openEnabled);
}

// A click on an entry selects it in the model, and Qt's box shows the model's text. Enter on
// a folder in the list opens it, Enter in the file-name box opens the folder named there, each
// once (Qt's dialog would press Open as well); a double click on a file ends the dialog with it.
TEST_F(QtViewTest, FileDialogSelectsOpensAndConfirmsEntries) {
    TempFolder folder("tavolin-qt-entries");
    RecordingFileDialog dialog;
    dialog.m_initialDir = folder.Root();
    Watchdog watchdog([&] { dialog.EndDialog(-1); });

    int selectedInModel = -1;
    std::string nameInModel;
    QString nameShown;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible() || dialog.folders.empty()) return false;
        Parts parts = FindParts(window);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        switch (step) {
            case 0: {
                QRect file = EntryRect(parts, folder.Root() + "/a.jpg");
                if (file.isEmpty()) return false;
                QTest::mouseClick(parts.entries->viewport(), Qt::LeftButton, Qt::NoModifier, file.center());
                ++step;
                return false;
            }
            case 1: {
                auto* list = dynamic_cast<ui::ListBoxControl*>(dialog.GetStandardControl(ui::kFileListId));
                selectedInModel = list->CurSel();
                nameInModel = dialog.GetStandardControl(ui::kFileNameBoxId)->GetWindowText();
                nameShown = parts.name->text();
                QRect sub = EntryRect(parts, folder.Sub());
                QTest::mouseClick(parts.entries->viewport(), Qt::LeftButton, Qt::NoModifier, sub.center());
                QCoreApplication::sendEvent(parts.entries, &enter);
                ++step;
                return false;
            }
            case 2:
                if (dialog.folders.size() < 2) return false;
                parts.name->selectAll();
                Type(parts.name, QStringLiteral("深い"));
                QCoreApplication::sendEvent(parts.name, &enter);
                ++step;
                return false;
            default: {
                QRect file = EntryRect(parts, folder.Deep() + "/c.gif");
                if (dialog.folders.size() < 3 || file.isEmpty()) return false;
                // The first click of the two, then the second, which Qt reports as the double click.
                QTest::mouseClick(parts.entries->viewport(), Qt::LeftButton, Qt::NoModifier, file.center());
                QTest::mouseDClick(parts.entries->viewport(), Qt::LeftButton, Qt::NoModifier, file.center());
                return true;
            }
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());
    // The model lists folders first: 写真, then a.jpg.
    EXPECT_EQ(selectedInModel, 1);
    // Qt would put the selected file's name in its box; the model's text stays.
    EXPECT_EQ(nameInModel, folder.Root());
    EXPECT_EQ(nameShown, QString::fromStdString(folder.Root()));
    EXPECT_EQ(dialog.folders, (std::vector<std::string>{folder.Root(), folder.Sub(), folder.Deep()}));
    EXPECT_EQ(dialog.GetPathName(), folder.Deep() + "/c.gif");
}

}  // namespace
}  // namespace qtviewtest
