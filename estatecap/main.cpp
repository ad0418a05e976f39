/*
 * Prepares the Qt application, its style and its icon, then shows the capacity window and runs the
 * event loop; the session is declared after the application so that its windows are destroyed
 * first.
 */
#include "estatecap/icon.h"
#include "estatecap/session.h"
#include "platform/application.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new platform::forms::FormsStyle);
    platform::initApplication();
    QApplication::setWindowIcon(QIcon(estatecap::programPicture(64, 64)));
    estatecap::Session session;
    session.showMain();
    return app.exec();
}
