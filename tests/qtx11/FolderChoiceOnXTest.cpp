// Choosing a folder in the open-file dialog on a real X server, with clicks sent through the
// server: a double click opens a subfolder, a click selects a file there (its row is drawn in
// the highlight colour, read back from the server, while the file-name box keeps naming the
// folder), and a click on Open, the pointer on it, takes the folder shown, as the program's
// folder picker does.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "QtViewTestSupport.h"
#include "XPointer.h"
#include "platform/qt/QtCursor.h"
#include "ui/FileDialog.h"
#include "ui/ListBox.h"

namespace qtviewtest {
namespace {

// Shows the folder in the file-name box, and takes it when Open opens it again while the
// pointer is on Open.
class FolderPicker final : public ui::FileDialog {
public:
    explicit FolderPicker(platform::Cursor& cursor) : ui::FileDialog("すべてのファイル(*.*)|*.*||", nullptr), m_cursor(cursor) {
        m_flags = ui::OFN_FILEMUSTEXIST;
        m_flagsEx = ui::OFN_EX_NOPLACESBAR;
    }
    std::vector<std::string> folders;

protected:
    void OnFolderChange() override {
        const std::string folder = GetFolderPath();
        const bool again = !folders.empty() && folders.back() == folder;
        folders.push_back(folder);
        SetControlText(ui::kFileNameBoxId, folder);
        if (!again || !PointerOnOpen()) return;
        SetPathName(folder);
        EndDialog(ui::IDOK);
    }
    void OnFileNameChange() override { SetControlText(ui::kFileNameBoxId, GetFolderPath()); }

private:
    bool PointerOnOpen() const {
        std::optional<ui::Rect> open = m_cursor.ScreenRect(*GetStandardControl(ui::IDOK));
        ui::Point pointer = m_cursor.Position();
        return open && open->left <= pointer.x && pointer.x <= open->right && open->top <= pointer.y &&
               pointer.y <= open->bottom;
    }

    platform::Cursor& m_cursor;
};

// Where the table shows an entry, on the screen; empty until Qt has listed it.
QRect EntryOnScreen(QTreeView* table, const std::string& path) {
    auto* model = qobject_cast<QFileSystemModel*>(table->model());
    QModelIndex index = model != nullptr ? model->index(QString::fromStdString(path)) : QModelIndex();
    QRect rect = index.isValid() ? table->visualRect(index) : QRect();
    return rect.isEmpty() ? QRect() : QRect(table->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

// The share of a screen area, as the X server holds it, in either highlight colour.
double HighlightShare(QWidget* window, QTreeView* table, const QRect& area) {
    QPoint inWindow = window->mapFromGlobal(area.topLeft());
    QImage image = window->screen()
                       ->grabWindow(window->winId(), inWindow.x(), inWindow.y(), area.width(), area.height())
                       .toImage();
    if (image.isNull() || image.width() == 0 || image.height() == 0) return 0;
    auto near = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12 && std::abs(qBlue(a) - b.blue()) < 12;
    };
    const QColor active = table->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = table->palette().color(QPalette::Inactive, QPalette::Highlight);
    long hits = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), active) || near(image.pixel(x, y), inactive)) ++hits;
        }
    }
    return static_cast<double>(hits) / (static_cast<double>(image.width()) * image.height());
}

class FolderChoiceOnXTest : public QtViewTest {};

TEST_F(FolderChoiceOnXTest, ASubfolderOpenedByDoubleClickIsTakenByAClickOnOpen) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "this test needs a real X server";
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tavolin-x-folder-" + std::to_string(::getpid()));
    const std::filesystem::path sub = root / "写真";
    std::filesystem::create_directories(sub);
    std::ofstream(root / "a.jpg") << "x";
    std::ofstream(sub / "b.png") << "x";

    qtview::QtCursor cursor(view);
    FolderPicker picker(cursor);
    picker.m_initialDir = root.string();
    Watchdog watchdog([&] { picker.EndDialog(-1); }, 60000);

    double selectedShare = 0;
    int selectedInModel = -1;
    QString nameShown;
    int step = 0;
    int ticks = 0;
    // Each step clicks again now and then: an X server may drop a click that comes before the
    // window is ready for input.
    User user(
        [&] {
            QWidget* window = view.WidgetOf(picker);
            if (window == nullptr || !window->isVisible() || !window->windowHandle()->isExposed()) return false;
            auto* table = qobject_cast<QTreeView*>(view.WidgetOf(*picker.GetStandardControl(ui::kFileListId)));
            auto* open = qobject_cast<QPushButton*>(view.WidgetOf(*picker.GetStandardControl(ui::IDOK)));
            auto* list = dynamic_cast<ui::ListBoxControl*>(picker.GetStandardControl(ui::kFileListId));
            const bool again = ticks++ % 40 == 0;
            switch (step) {
                case 0: {
                    QRect entry = EntryOnScreen(table, sub.string());
                    if (picker.GetFolderPath() == sub.string()) {
                        step = 1;
                        ticks = 0;
                    } else if (!entry.isEmpty() && again) {
                        ClickAt(entry.center(), 2);
                    }
                    return false;
                }
                case 1: {
                    QRect entry = EntryOnScreen(table, (sub / "b.png").string());
                    if (list->CurSel() == 0 && !entry.isEmpty()) {
                        step = 2;
                    } else if (!entry.isEmpty() && again) {
                        ClickAt(entry.center());
                    }
                    return false;
                }
                case 2: {
                    // A round of the loop later, so the selection has been drawn.
                    selectedInModel = list->CurSel();
                    selectedShare = HighlightShare(window, table, EntryOnScreen(table, (sub / "b.png").string()));
                    auto* name = qobject_cast<QLineEdit*>(view.WidgetOf(*picker.GetStandardControl(ui::kFileNameBoxId)));
                    nameShown = name->text();
                    step = 3;
                    ticks = 0;
                    return false;
                }
                default:
                    if (again) ClickAt(open->mapToGlobal(open->rect().center()));
                    return false;
            }
        },
        50);
    EXPECT_EQ(picker.DoModal(), ui::IDOK);
    EXPECT_FALSE(watchdog.Fired());
    std::filesystem::remove_all(root);

    EXPECT_EQ(picker.GetPathName(), sub.string());
    ASSERT_GE(picker.folders.size(), 3u);
    EXPECT_EQ(picker.folders[0], root.string());
    EXPECT_EQ(picker.folders.back(), sub.string());
    EXPECT_EQ(selectedInModel, 0);
    EXPECT_GT(selectedShare, 0.3) << "the selected row is not drawn highlighted";
    EXPECT_EQ(nameShown, QString::fromStdString(sub.string()));
}

}  // namespace
}  // namespace qtviewtest
