#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qtview {

void LoadQtTranslationsOnce() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // Owned by the application, so it lives as long as the words are shown.
    auto* words = new QTranslator(QCoreApplication::instance());
    if (words->load(QLocale(QLocale::Japanese), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(words);
    }
}

}  // namespace qtview
