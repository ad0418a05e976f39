#pragma once
// Driving the main dialog's modal dialogs as a user does: a click opens the dialog, the
// scenario runs while it is up, and a dialog the scenario leaves open is cancelled, so a
// failing check never leaves a modal loop waiting.
#include "loadcalc/loadcalcapp.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/testing/typing.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace dialogdriver {

// Points drive C: and the registry file of the program at a test's own folder.
inline void useFolders(const QTemporaryDir &folders) {
    qputenv("ELECSUITE_DRIVE_C", folders.filePath(QStringLiteral("c")).toLocal8Bit());
    qputenv("ELECSUITE_REGISTRY", folders.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
}

// What a suite of the main dialog sets up once: the application, its folders, its title.
inline void startSuite(const QTemporaryDir &folders) {
    platform::initApplication();
    useFolders(folders);
    platform::dialogs::setAppTitle(QString::fromUtf16(loadcalc::kAppTitle));  // as the application sets it
}

// Runs `scenario` on the modal dialog of type D that clicking `opener` shows; false when
// no such dialog came up and became the active window.
template <class D>
bool whileOpen(QWidget *opener, const std::function<void(D &)> &scenario) {
    bool shown = false;
    QObject guard;  // the timer dies with this call
    QTimer::singleShot(0, &guard, [&] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Shown is not yet active: the scenario needs the dialog's focus events.
        shown = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; });
        if (shown) scenario(*dialog);
        if (dialog->isVisible()) static_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    return shown;
}

// Typing goes through the window tests' driver, under the names these suites use.
inline void type(QLineEdit *edit, const QString &text) { platform::testing::typeOver(edit, text); }
using platform::testing::tab;
using platform::testing::typeAndLeave;

// Saves the window as <folder>/<name>.png when LOADCALC_GRABS names a folder.
inline void grabIfAsked(QWidget *window, const QString &name) {
    const QString folder = qEnvironmentVariable("LOADCALC_GRABS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace dialogdriver
