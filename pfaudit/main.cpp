/*
 * Sets the style and the suite-wide defaults before building the review window, then runs the
 * event loop.
 */
#include "pfaudit/frmpfaudit.h"
#include "platform/application.h"
#include "platform/forms/style.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new platform::forms::FormsStyle);
    platform::initApplication();
    auto *form = new pfaudit::frmPfaudit;
    form->show();
    return app.exec();
}
