// The open-file dialog on Qt: what the user does in it reaches the model through ui::input, the
// widgets follow the model, and the appended dialog sits below the standard controls.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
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

// The widgets that show the dialog's standard controls, found through the view.
struct Parts {
    QComboBox* folder = nullptr;
    QTreeView* entries = nullptr;
    QLineEdit* name = nullptr;
    QLabel* nameLabel = nullptr;
    QComboBox* types = nullptr;
    QPushButton* open = nullptr;
    QPushButton* cancel = nullptr;
};

Parts FindParts(qtview::QtView& view, ui::FileDialog& dialog) {
    auto part = [&](int id) { return view.WidgetOf(*dialog.GetStandardControl(id)); };
    Parts parts;
    parts.folder = qobject_cast<QComboBox*>(part(ui::kFolderBoxId));
    parts.entries = qobject_cast<QTreeView*>(part(ui::kFileListId));
    parts.name = qobject_cast<QLineEdit*>(part(ui::kFileNameBoxId));
    parts.nameLabel = qobject_cast<QLabel*>(part(ui::kFileNameLabelId));
    parts.types = qobject_cast<QComboBox*>(part(ui::kFileTypeComboId));
    parts.open = qobject_cast<QPushButton*>(part(ui::IDOK));
    parts.cancel = qobject_cast<QPushButton*>(part(ui::IDCANCEL));
    return parts;
}

// The folder the table of entries shows.
QString FolderShown(const Parts& parts) {
    auto* model = qobject_cast<QFileSystemModel*>(parts.entries->model());
    return model != nullptr ? model->filePath(parts.entries->rootIndex()) : QString();
}

// Keys with their text, as a keyboard sends them (QTest types Latin-1 only); a completion list
// the box opens stays open.
void PressKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

void Type(QWidget* widget, const QString& text) {
    PressKeys(widget, text);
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

// The subfolder's path typed into the file-name box and Open pressed: the model opens the
// folder (once) and the dialog stays; the table and the folder box show that folder, the
// file-name box the model's text, with Open enabled; Cancel ends the dialog. The standard
// controls stand where the layout puts them, the appended dialog below them, no places bar
// when the dialog asks for none, and the program finds its Open button where the user sees it.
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

    QRect entriesPlace, namePlace, panel, qtOpen;
    bool checkBoxShown = false;
    int checkBoxTop = -1;
    bool typeListShown = true;
    bool placesShown = true;
    QString nameLabel, folderShown, folderBoxShown, folderAfterOpen, folderBoxAfterOpen;
    std::optional<ui::Rect> openRect;
    std::string typedInModel;
    bool openAfterOpen = false;
    QString nameAfterOpen;
    bool openEnabled = false;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible() || dialog.folders.empty()) return false;
        Parts parts = FindParts(view, dialog);
        switch (step) {
            case 0: {
                entriesPlace = parts.entries->geometry();
                namePlace = parts.name->geometry();
                panel = view.WidgetOf(*dialog.AppendedDialog())->geometry();
                QWidget* box = view.WidgetOf(*dialog.AppendedDialog()->GetDlgItem(1050));
                checkBoxShown = qobject_cast<QCheckBox*>(box) != nullptr && box->isVisible();
                checkBoxTop = box->mapTo(window, QPoint(0, 0)).y();
                typeListShown = parts.types->isVisible();
                placesShown = window->findChild<QListWidget*>() != nullptr;
                nameLabel = parts.nameLabel->text();
                folderShown = FolderShown(parts);
                folderBoxShown = parts.folder->currentText();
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
                folderAfterOpen = FolderShown(parts);
                folderBoxAfterOpen = parts.folder->currentText();
                nameAfterOpen = parts.name->text();
                openEnabled = parts.open->isEnabled();
                QTest::mouseClick(parts.cancel, Qt::LeftButton);
                return true;
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(watchdog.Fired());

    Units units(JapaneseFont(8));
    EXPECT_EQ(entriesPlace, units.Rect(6, 24, 320, 96));
    EXPECT_EQ(namePlace, units.Rect(60, 126, 200, 12));
    EXPECT_EQ(panel, units.Rect(0, ui::kFileDialogStandardHeight, 332, 30));
    EXPECT_TRUE(checkBoxShown);
    EXPECT_GE(checkBoxTop, units.Py(ui::kFileDialogStandardHeight));
    EXPECT_FALSE(typeListShown);
    EXPECT_FALSE(placesShown);
    EXPECT_EQ(nameLabel, QStringLiteral("選択中のフォルダ名"));
    EXPECT_EQ(folderShown, QString::fromStdString(folder.Root()));
    EXPECT_EQ(folderBoxShown, QString::fromStdString(folder.Root()));
    ASSERT_TRUE(openRect.has_value());
    EXPECT_EQ(QRect(QPoint(openRect->left, openRect->top), QPoint(openRect->right, openRect->bottom)), qtOpen);

    EXPECT_EQ(typedInModel, folder.Sub());
    EXPECT_EQ(dialog.folders, (std::vector<std::string>{folder.Root(), folder.Sub()}));
    EXPECT_TRUE(openAfterOpen);
    EXPECT_EQ(folderAfterOpen, QString::fromStdString(folder.Sub()));
    EXPECT_EQ(folderBoxAfterOpen, QString::fromStdString(folder.Sub()));
    // The box names the folder shown, and Open stays enabled, as the model has it.
    EXPECT_EQ(nameAfterOpen, QString::fromStdString(folder.Sub()));
    EXPECT_TRUE(openEnabled);
}

// A click on an entry selects it in the model, and Qt's box shows the model's text. Enter on
// a folder in the list opens it, Enter in the file-name box opens the folder named there, each
// once (not also pressing Open); a double click on a file ends the dialog with it.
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
        Parts parts = FindParts(view, dialog);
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
    // The model put the folder back in the box after the selection; the box shows it.
    EXPECT_EQ(nameInModel, folder.Root());
    EXPECT_EQ(nameShown, QString::fromStdString(folder.Root()));
    EXPECT_EQ(dialog.folders, (std::vector<std::string>{folder.Root(), folder.Sub(), folder.Deep()}));
    EXPECT_EQ(dialog.GetPathName(), folder.Deep() + "/c.gif");
}

QToolButton* FolderButton(QWidget* window, const QString& tip) {
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (button->toolTip() == tip) return button;
    }
    return nullptr;
}

// The folder box's buttons, its list of the folders above, Backspace in the table and the
// places bar each move the dialog to a folder the model opens; back and forward retrace the
// folders shown. Each row is one thing the user does and the folder the model then shows,
// which the table and the folder box show too.
TEST_F(QtViewTest, FileDialogGoesBackForwardUpAndToPlaces) {
    TempFolder folder("tavolin-qt-navigate");
    RecordingFileDialog dialog;
    dialog.m_initialDir = folder.Deep();
    Watchdog watchdog([&] { dialog.EndDialog(-1); });

    struct Row {
        const char* what;
        std::function<void(QWidget* window, const Parts& parts)> act;
        std::string folder;
    };
    auto click = [](const QString& tip) {
        return [tip](QWidget* window, const Parts&) {
            QToolButton* button = FolderButton(window, tip);
            ASSERT_NE(button, nullptr) << tip.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        };
    };
    const std::vector<Row> rows = {
        {"up", click(QStringLiteral("一つ上のフォルダ")), folder.Sub()},
        {"back", click(QStringLiteral("戻る")), folder.Deep()},
        {"forward", click(QStringLiteral("進む")), folder.Sub()},
        {"the folder box's list", [](QWidget*, const Parts& parts) {
             // The folder itself, then each folder above it: the second is the one above.
             ASSERT_GE(parts.folder->count(), 2);
             parts.folder->setCurrentIndex(1);
             emit parts.folder->activated(1);
         }, folder.Root()},
        {"Backspace in the table", [](QWidget*, const Parts& parts) {
             QTest::keyClick(parts.entries, Qt::Key_Backspace);
         }, std::filesystem::path(folder.Root()).parent_path().string()},
        {"the root in the places bar", [](QWidget* window, const Parts&) {
             auto* places = window->findChild<QListWidget*>();
             ASSERT_NE(places, nullptr);
             QListWidgetItem* root = places->findItems(QStringLiteral("ルート"), Qt::MatchExactly).value(0);
             ASSERT_NE(root, nullptr);
             QTest::mouseClick(places->viewport(), Qt::LeftButton, Qt::NoModifier,
                               places->visualItemRect(root).center());
         }, "/"},
        {"back after a place", click(QStringLiteral("戻る")), std::filesystem::path(folder.Root()).parent_path().string()},
    };
    std::vector<std::string> modelSaw, tableShowed, boxShowed;
    size_t row = 0;
    bool acted = false;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible() || dialog.folders.empty()) return false;
        Parts parts = FindParts(view, dialog);
        if (acted) {
            modelSaw.push_back(dialog.GetFolderPath());
            tableShowed.push_back(FolderShown(parts).toStdString());
            boxShowed.push_back(parts.folder->currentText().toStdString());
            acted = false;
            ++row;
        }
        if (row == rows.size()) {
            QTest::mouseClick(parts.cancel, Qt::LeftButton);
            return true;
        }
        rows[row].act(window, parts);
        acted = true;
        return false;
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(watchdog.Fired());
    ASSERT_EQ(modelSaw.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(modelSaw[i], rows[i].folder);
        EXPECT_EQ(tableShowed[i], rows[i].folder);
        EXPECT_EQ(boxShowed[i], rows[i].folder);
    }
}

// The start of a name typed into the file-name box lists the names of the folder shown that
// begin with it; the one the user moves to with Down is the box's text in the model too, Enter
// in the list takes it, and Enter in the box then opens that folder.
TEST_F(QtViewTest, FileDialogCompletesANameOfTheFolderShown) {
    TempFolder folder("tavolin-qt-complete");
    RecordingFileDialog dialog;
    dialog.m_initialDir = folder.Root();
    Watchdog watchdog([&] { dialog.EndDialog(-1); });

    QStringList offered;
    std::string nameInModel;
    QString nameShown;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible() || dialog.folders.empty()) return false;
        Parts parts = FindParts(view, dialog);
        QCompleter* completer = parts.name->completer();
        if (completer == nullptr) return false;
        switch (step) {
            case 0:
                parts.name->setFocus();
                parts.name->selectAll();
                PressKeys(parts.name, QStringLiteral("写"));
                ++step;
                return false;
            case 1:
                // Qt reads the folder in the background; the list opens once it has.
                if (!completer->popup()->isVisible()) return false;
                for (int row = 0; row < completer->completionModel()->rowCount(); ++row) {
                    offered << completer->completionModel()->index(row, 0).data().toString();
                }
                QTest::keyClick(completer->popup(), Qt::Key_Down);
                nameInModel = dialog.GetStandardControl(ui::kFileNameBoxId)->GetWindowText();
                QTest::keyClick(completer->popup(), Qt::Key_Return);
                nameShown = parts.name->text();
                QTest::keyClick(parts.name, Qt::Key_Return);
                ++step;
                return false;
            default:
                if (dialog.folders.size() < 2) return false;
                QTest::mouseClick(parts.cancel, Qt::LeftButton);
                return true;
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(offered, QStringList{QStringLiteral("写真")});
    EXPECT_EQ(nameInModel, "写真");
    EXPECT_EQ(nameShown, QStringLiteral("写真"));
    EXPECT_EQ(dialog.folders, (std::vector<std::string>{folder.Root(), folder.Sub()}));
}

// A path typed in full opens the list of what it may complete to; Enter with nothing chosen in
// that list still presses Open, as it does with no list open.
TEST_F(QtViewTest, FileDialogEnterWithTheCompletionListOpenPressesOpen) {
    TempFolder folder("tavolin-qt-complete-enter");
    RecordingFileDialog dialog;
    dialog.m_initialDir = folder.Root();
    Watchdog watchdog([&] { dialog.EndDialog(-1); });

    bool listWasOpen = false;
    int step = 0;
    User user([&] {
        QWidget* window = view.WidgetOf(dialog);
        if (window == nullptr || !window->isVisible() || dialog.folders.empty()) return false;
        Parts parts = FindParts(view, dialog);
        QCompleter* completer = parts.name->completer();
        if (completer == nullptr) return false;
        switch (step) {
            case 0:
                parts.name->setFocus();
                parts.name->selectAll();
                PressKeys(parts.name, QString::fromStdString(folder.Sub()));
                ++step;
                return false;
            case 1:
                if (!completer->popup()->isVisible()) return false;
                listWasOpen = true;
                QTest::keyClick(completer->popup(), Qt::Key_Return);
                ++step;
                return false;
            default:
                if (dialog.folders.size() < 2) return false;
                QTest::mouseClick(parts.cancel, Qt::LeftButton);
                return true;
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_TRUE(listWasOpen);
    EXPECT_EQ(dialog.folders, (std::vector<std::string>{folder.Root(), folder.Sub()}));
}

}  // namespace
}  // namespace qtviewtest
