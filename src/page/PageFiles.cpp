#include "page/PageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <string>

#include "platform/page/PageFile.h"

namespace page {

namespace {

// The background is named in the <body> tag, near the top of any page; a page is not read
// further than this to find it.
constexpr qint64 kPageHeadBytes = 1 << 20;

// The file a path leads to, links resolved; empty when there is none.
QString FileBehind(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

QString NamedPicture(const QString& pageFile, const QString& folder) {
    QFile page(pageFile);
    if (!page.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = page.read(kPageHeadBytes);
    const std::optional<std::string> picture = PageBackgroundImage(
        std::string(head.constData(), size_t(head.size())), QFile::encodeName(folder).toStdString());
    return picture ? FileBehind(QFile::decodeName(QByteArray::fromStdString(*picture))) : QString();
}

}  // namespace

PageFiles PageFiles::ForPage(const QString& pageFile) {
    const QFileInfo page(pageFile);
    QString folder = page.absoluteDir().canonicalPath();
    QString picture = NamedPicture(page.absoluteFilePath(), page.absolutePath());
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return PageFiles(std::move(folder), std::move(picture));
}

PageFiles::PageFiles(QString folder, QString picture)
    : m_folder(std::move(folder)), m_picture(std::move(picture)) {}

bool PageFiles::MayRead(const QString& path) const {
    const QString file = FileBehind(path);
    if (file.isEmpty()) return false;
    return (!m_folder.isEmpty() && (file.startsWith(m_folder) || file + u'/' == m_folder)) ||
           (!m_picture.isEmpty() && file == m_picture);
}

}  // namespace page
