#pragma once

#include <QCompleter>
#include <functional>

class QFileSystemModel;

namespace qtview {

// Completes what the user types in the open-file dialog's file-name box with the names the
// file system holds: a name within the folder shown, or a full path. Qt's file system model
// reads folders in the background, so typing never waits for a large folder. UI thread.
class FileNameCompleter final : public QCompleter {
public:
    // `folder` says which folder the dialog shows when the user types.
    FileNameCompleter(std::function<QString()> folder, QObject* parent);

    QStringList splitPath(const QString& path) const override;
    QString pathFromIndex(const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the user typed as a full path: a name is within the folder shown.
    QString FullPath(const QString& typed) const;

    std::function<QString()> m_folder;
    QFileSystemModel* m_files;
};

}  // namespace qtview
