/*
 * Sets up Qt and the forms style, then shows one heap-allocated Form1, which deletes itself on
 * closing.
 */
#include "lensmetra/form1.h"
#include "platform/application.h"
#include "platform/forms/style.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new platform::forms::FormsStyle);
    platform::initApplication();
    auto *form = new lensmetra::Form1;
    form->show();
    return app.exec();
}
