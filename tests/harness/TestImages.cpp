/*
 * Fills a new RGB32 image of the given size with one colour and saves it, letting Qt pick the file
 * format from the path's extension.
 */
#include "TestImages.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace testing_support {

bool MakeImage(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image.save(QString::fromStdString(path));
}

}  // namespace testing_support
