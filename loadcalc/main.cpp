/*
 * Starts the Qt application and the program object, then runs the event loop.
 */
#include "loadcalc/loadcalcapp.h"
#include "platform/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication qapp(argc, argv);
    platform::initApplication();
    loadcalc::CLoadcalcApp app;
    // Queued, so quitting waits until the code that emitted the signal has returned to the event
    // loop.
    QObject::connect(&app, &loadcalc::CLoadcalcApp::ended, &qapp, &QApplication::quit, Qt::QueuedConnection);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments)) return 0;
    return qapp.exec();
}
