/*
 * Shows one Form1, which deletes itself on closing, and runs the event loop.
 */
#include "gensetsize/form1.h"
#include "platform/application.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    platform::initApplication();
    auto *form = new gensetsize::Form1;
    form->show();
    return app.exec();
}
