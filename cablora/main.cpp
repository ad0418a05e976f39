/*
 * Creates the QApplication before any pixmap or window, and the session after it, so windows are
 * destroyed first.
 */
#include "cablora/icon.h"
#include "cablora/session.h"
#include "platform/application.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    platform::initApplication();
    QApplication::setWindowIcon(QIcon(cablora::programPicture(64)));
    cablora::Session session;
    session.showStart();
    return app.exec();
}
