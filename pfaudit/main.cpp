/*
 * Applies the suite's defaults before building the window, then runs the event loop.
 */
#include "pfaudit/frmpfaudit.h"
#include "platform/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    platform::initApplication();
    auto *form = new pfaudit::frmPfaudit;
    form->show();
    return app.exec();
}
