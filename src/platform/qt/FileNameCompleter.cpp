#include "platform/qt/FileNameCompleter.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QWidget>

namespace qtview {

FileNameCompleter::FileNameCompleter(std::function<QString()> folder, QObject* parent)
    : QCompleter(parent), m_folder(std::move(folder)), m_files(new QFileSystemModel(this)) {
    // Hidden names stay out, as the dialog's list leaves them out.
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_files->setReadOnly(true);
    m_files->setRootPath(QString());
    setModel(m_files);
    setCaseSensitivity(Qt::CaseSensitive);
    // Qt opens the list by itself once a folder is read only for full paths typed; a name
    // within the folder shown gets its list here.
    QObject::connect(m_files, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        QWidget* box = widget();
        if (box == nullptr || !box->hasFocus() || popup()->isVisible() || completionPrefix().isEmpty()) return;
        if (QFileInfo(FullPath(completionPrefix())).path() == QDir::cleanPath(loaded)) complete();
    });
}

QString FileNameCompleter::FullPath(const QString& typed) const {
    return typed.startsWith(QLatin1Char('/')) ? typed : QDir(m_folder()).filePath(typed);
}

QStringList FileNameCompleter::splitPath(const QString& path) const {
    const QString full = FullPath(path);
    // Asking for the folder the name is in has Qt read it; the list opens once it has.
    m_files->index(QFileInfo(full).path());
    return QCompleter::splitPath(full);
}

QString FileNameCompleter::pathFromIndex(const QModelIndex& index) const {
    // Full paths for a full path typed; a name within the folder shown stays relative.
    QString path = QCompleter::pathFromIndex(index);
    if (completionPrefix().startsWith(QLatin1Char('/'))) return path;
    QString folder = QDir::cleanPath(m_folder());
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return path.startsWith(folder) ? path.mid(folder.size()) : path;
}

bool FileNameCompleter::eventFilter(QObject* watched, QEvent* event) {
    // Enter while the list is open but nothing in it chosen is meant for the dialog (its Open
    // button), as when no list is open. Qt would hand it to the box alone, where it goes no
    // further, so a path typed and confirmed with Enter would be ignored.
    // Only the list, which exists once it filters, is asked for: popup() would make one.
    auto* list = event->type() == QEvent::KeyPress ? qobject_cast<QAbstractItemView*>(watched) : nullptr;
    if (list != nullptr && list == popup() && list->isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !list->currentIndex().isValid() && widget() != nullptr) {
            list->hide();
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(widget(), &again);
            return true;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

}  // namespace qtview
