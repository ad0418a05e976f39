/*
 * Tracks the program's windows through QPointers, which turn null by themselves when a window is
 * deleted; an opening function therefore builds a window only when its pointer is null, and then
 * brings it to the front. A Design value indexes both designs_ and kept_, so the enumerators must
 * keep matching the array slots. The kept sections live here, not in the windows, and so survive
 * their closing.
 */
#include "cablora/session.h"

#include "cablora/descriptions.h"
#include "cablora/formdfh.h"
#include "cablora/formduofh.h"
#include "cablora/formld.h"
#include "cablora/formmain.h"
#include "cablora/icon.h"
#include "platform/about/frmabout.h"
#include "platform/fonts.h"

#include <QCoreApplication>

namespace cablora {
namespace {

void toFront(QWidget *w) {
    w->show();
    w->raise();
    w->activateWindow();
}

platform::about::AboutInfo aboutInfo() {
    platform::about::AboutInfo info;
    info.title = kAppTitle;
    info.clientTwips = QSize(5730, 3555);
    info.picture = programPicture(36);
    info.pictureTwips = QRect(240, 240, 540, 540);
    info.titleTwips = QRect(1050, 240, 4440, 480);
    info.titleFont = platform::windowsFont(QStringLiteral("宋体"), 12, true);
    info.versionTwips = QRect(1050, 780, 4440, 255);
    info.versionFont = platform::windowsFont(QStringLiteral("宋体"), 9);
    info.description = kGeneralText.mid(1);  // four leading blanks instead of five
    info.descriptionTwips = QRect(1050, 1080, 4440, 1620);
    info.lineTwips = QRect(120, 2730, 5490, 30);
    info.okTwips = QRect(4170, 2835, 1425, 300);
    info.sysInfoTwips = QRect(4170, 3195, 1425, 300);
    return info;
}

}  // namespace

// The windows are created without a parent, so no parent deletes them; deleting a null pointer
// does nothing. This happens in the body, while the kept_ entries that the design windows refer to
// still exist.
Session::~Session() {
    delete start_.data();
    for (const QPointer<DesignWindow> &w : designs_) delete w.data();
    delete about_.data();
}

FormMain *Session::start() const { return start_; }

DesignWindow *Session::design(Design d) const { return designs_[static_cast<int>(d)]; }

platform::about::frmAbout *Session::about() const { return about_; }

FormMain *Session::showStart() {
    if (!start_) start_ = new FormMain(*this);
    toFront(start_);
    return start_;
}

DesignWindow *Session::openDesign(Design design) {
    // A reference to the slot, so the assignments below store the new window in designs_.
    QPointer<DesignWindow> &w = designs_[static_cast<int>(design)];
    if (!w) {
        switch (design) {
        case Design::SingleLoad: w = new Formdfh(*this); break;
        case Design::StreetLighting: w = new Formld(*this); break;
        case Design::MultiLoad: w = new FormDUOFH(*this); break;
        }
    }
    toFront(w);
    return w;
}

platform::about::frmAbout *Session::openAbout() {
    if (!about_) about_ = new platform::about::frmAbout(aboutInfo());
    toFront(about_);
    return about_;
}

void Session::endProgram() {
    closeAll();
    QCoreApplication::quit();
}

// Design windows are closed directly and not through ReturnToStart, which would open the start
// window again.
void Session::closeAll() {
    if (start_) start_->close();
    for (const QPointer<DesignWindow> &w : designs_)
        if (w) w->close();
    if (about_) about_->close();
}

}  // namespace cablora
