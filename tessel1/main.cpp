/*
 * Shows one Form1, allocated with new because it deletes itself on close.
 */
#include "platform/application.h"
#include "tessel1/form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    platform::initApplication();
    auto *form = new tessel1::Form1;
    form->show();
    return app.exec();
}
