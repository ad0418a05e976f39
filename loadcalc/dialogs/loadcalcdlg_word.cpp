// "输出计算文件": the set's calculation report in a new word-processor document. The word
// processor keeps the document; the program keeps nothing of it.
#include "loadcalc/dialogs/loadcalcdlg.h"

#include "loadcalc/wordreport.h"
#include "platform/dialogs/appmessage.h"
#include "platform/word/word.h"

#include <QApplication>

#include <memory>

namespace loadcalc {
namespace {

using namespace platform::word;

// Shows and ends the wait cursor; ends it at the latest when it goes out of scope.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    void end() {
        if (shown_) QApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_ = true;
};

// The message for a failed member call: with Word's description when it gave one.
QString automationFailure(const AutomationError &e) {
    const QString scode = QStringLiteral("%1").arg(e.scode(), 8, 16, QLatin1Char('0'));
    if (e.description())
        return QStringLiteral("COleDispatchException. SCODE: %1,Description: \"%2\".").arg(scode, *e.description());
    return QStringLiteral("COleException. SCODE: %1.").arg(scode);
}

}  // namespace

void CLoadcalcDlg::OnOutputWordFile() {
    if (!UpdateData(true)) return;
    Calculate();

    QString failure;
    WaitCursor wait;
    std::unique_ptr<Application> app;
    try {
        app = Application::create();
        if (app) writeReport(*app, set());
        else failure = QStringLiteral("Create Word Instance Failed!");
    } catch (const AutomationError &e) {
        failure = automationFailure(e);
    } catch (...) {
        failure = QStringLiteral("Catch All Other ERROR");
    }
    // No box under the wait cursor. Releasing the application hands the document, as far
    // as it was written, to the word processor before a failure is told.
    wait.end();
    app.reset();
    if (!failure.isEmpty()) platform::dialogs::appMessageBox(this, failure);
}

}  // namespace loadcalc
