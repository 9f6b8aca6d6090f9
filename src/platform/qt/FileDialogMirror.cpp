#include "platform/qt/FileDialogMirror.h"

#include <QEvent>
#include <QLineEdit>

#include "platform/qt/FileNameCompleter.h"
#include "platform/qt/FolderBoxMirror.h"
#include "platform/qt/FolderEntriesMirror.h"
#include "platform/qt/MirrorFactory.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtView.h"
#include "platform/qt/Text.h"
#include "ui/Edit.h"
#include "ui/FileDialog.h"
#include "ui/Input.h"

namespace qtview {

FileDialogMirror::FileDialogMirror(QtView& view, ui::FileDialog& dialog) : TopLevelMirror(view, dialog) {
    // Qt's words (the entries' column titles, their types and sizes) must be in place before
    // the entries are listed.
    LoadQtTranslationsOnce();
}

Mirror* FileDialogMirror::AdoptChild(ui::Window& child) {
    Mirror* mirror = nullptr;
    switch (child.GetDlgCtrlID()) {
        case ui::kFolderBoxId: mirror = new FolderBoxMirror(View(), child, Widget()); break;
        case ui::kFileListId: mirror = new FolderEntriesMirror(View(), child, Widget()); break;
        default: return nullptr;
    }
    mirror->Place(*ContainerUnits(), child.GetLayout());
    return mirror;
}

void FileDialogMirror::AddCompletion() {
    auto* dialog = ModelAs<ui::FileDialog>();
    ui::Window* box = dialog != nullptr ? dialog->GetStandardControl(ui::kFileNameBoxId) : nullptr;
    auto* edit = box != nullptr ? qobject_cast<QLineEdit*>(View().WidgetOf(*box)) : nullptr;
    if (edit == nullptr) return;
    auto* completer = new FileNameCompleter(
        [this] {
            auto* model = ModelAs<ui::FileDialog>();
            return model != nullptr ? ToQString(model->GetFolderPath()) : QString();
        },
        edit);
    edit->setCompleter(completer);
    // The box takes a completion as a text set, not typed: the model is told as of typing.
    auto tell = [this](const QString& completion) {
        std::string text = ToUtf8(completion);
        Act<ui::FileDialog>([&](ui::FileDialog& model) {
            auto* name = dynamic_cast<ui::EditControl*>(model.GetStandardControl(ui::kFileNameBoxId));
            if (name != nullptr && name->GetWindowText() != text) ui::input::TypeText(*name, text);
        });
    };
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), this, tell);
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::highlighted), this, tell);
}

bool FileDialogMirror::eventFilter(QObject* watched, QEvent* event) {
    // Once the window is shown, its file-name box exists, made as any dialog's edit is.
    if (watched == Widget() && event->type() == QEvent::Show && !m_completionAdded) {
        m_completionAdded = true;
        AddCompletion();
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
