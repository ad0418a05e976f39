/*
 * Applies fonts and Qt translations to the whole process.
 */
#include "platform/application.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void initApplication() {
    installFontSubstitutions();
    QApplication::setFont(windowsFont(QStringLiteral("宋体"), 9));
    // Parented to qApp, the translator outlives this function; if loading fails, it is never
    // installed.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace platform
