/*
 * Opens, centres and raises the program's two windows and links them: the capacity window's
 * request opens the About window, and closing that one calls showMain(). The QPointers turn null
 * when a window is deleted, and this is how the next call knows to build a new one.
 */
#include "estatecap/session.h"

#include "estatecap/estcalc.h"
#include "estatecap/icon.h"
#include "platform/about/frmabout.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QScreen>

namespace estatecap {
namespace {

void toFront(QWidget *w) {
    w->show();
    w->raise();
    w->activateWindow();
}

void centre(QWidget *w) {
    // A widget may have no screen, and then it stays where it is. Subtracting the centre of its
    // own rectangle turns the screen's centre into a top left corner.
    if (const QScreen *s = w->screen()) w->move(s->availableGeometry().center() - w->rect().center());
}

QFont lishu(double points, bool bold) {
    QFont f(QStringLiteral("隶书"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

platform::about::AboutInfo aboutInfo() {
    platform::about::AboutInfo info;
    info.title = QStringLiteral("Estatecap");
    info.clientTwips = QSize(6570, 3135);
    info.pictureTwips = QRect(240, 240, 1560, 2055);
    info.picture = programPicture(platform::twips(1560), platform::twips(2055));
    info.titleTwips = QRect(2040, 360, 4290, 540);
    info.titleFont = lishu(14.25, true);
    info.versionTwips = QRect(2040, 1080, 4290, 375);
    info.versionFont = lishu(12, false);
    info.lineTwips = QRect(1920, 2400, 4530, 30);
    info.okTwips = QRect(5040, 2580, 1260, 375);
    return info;
}

}  // namespace

// A window that has already deleted itself left a null pointer here, and deleting null does
// nothing.
Session::~Session() {
    delete about_.data();
    delete main_.data();
}

Estcalc *Session::main() const { return main_; }

platform::about::frmAbout *Session::about() const { return about_; }

Estcalc *Session::showMain() {
    if (!main_) {
        main_ = new Estcalc;
        // The window is also the context object, so the connection ends with it and each new
        // window needs its own.
        QObject::connect(main_, &Estcalc::aboutRequested, main_, [this] { openAbout(); });
        centre(main_);
    }
    toFront(main_);
    return main_;
}

platform::about::frmAbout *Session::openAbout() {
    if (!about_) {
        about_ = new platform::about::frmAbout(aboutInfo());
        // Before the window hides, so that the program never runs out of windows on the way.
        QObject::connect(about_, &platform::about::frmAbout::closing, about_, [this] { showMain(); });
        centre(about_);
    }
    toFront(about_);
    return about_;
}

}  // namespace estatecap
