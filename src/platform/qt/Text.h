#pragma once

#include <QString>
#include <string>

namespace qtview {

// The framework keeps every text as UTF-8 bytes; Qt wants QString.
inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace qtview
