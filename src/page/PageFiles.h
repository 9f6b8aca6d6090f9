#pragma once

#include <QString>

namespace page {

// The local files a wallpaper page may read: those in its own folder and below it, and the one
// picture it names as its background (the program's own page lives beside the program and
// names a picture in the wallpaper folder). Links are followed before the test, so a link in
// the folder that leads out of it leads nowhere. Everything else on the machine is closed to
// the page. Made once at start; read on the UI thread.
class PageFiles {
public:
    static PageFiles ForPage(const QString& pageFile);

    // True when the page may read the file at this absolute path.
    bool MayRead(const QString& path) const;

private:
    PageFiles(QString folder, QString picture);

    QString m_folder;   // the page's folder, links resolved, ending in '/'
    QString m_picture;  // the named picture, links resolved; empty when none
};

}  // namespace page
