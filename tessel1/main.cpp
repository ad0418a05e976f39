/*
 * Sets up Qt, the forms style and the platform, then shows one Form1, which deletes itself on
 * closing.
 */
#include "platform/application.h"
#include "platform/forms/style.h"
#include "tessel1/form1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new platform::forms::FormsStyle);
    platform::initApplication();
    auto *form = new tessel1::Form1;
    form->show();
    return app.exec();
}
