#include "loadcalc/loadcalcapp.h"

#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/print/loadcalcdoc.h"
#include "loadcalc/print/loadcalcview.h"
#include "loadcalc/print/mainframe.h"
#include "platform/dialogs/appmessage.h"
#include "platform/dialogs/fileerror.h"
#include "platform/ole.h"
#include "platform/print/printdialogs.h"
#include "platform/singleinstance.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>

namespace loadcalc {
namespace {

// "C:\x\y" or "C:/x": a path on a drive, in the Windows form.
bool isWindowsPath(const QString &path) {
    return path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == u':' &&
           (path[2] == u'\\' || path[2] == u'/');
}

}  // namespace

CLoadcalcApp::CLoadcalcApp() {
    platform::dialogs::setAppTitle(QString::fromUtf16(kAppTitle));
}

CLoadcalcApp::~CLoadcalcApp() {
    delete m_pDlg;
    delete m_pMainWnd;
}

CMainFrame *CLoadcalcApp::mainFrame() const { return m_pMainWnd; }

CLoadcalcView *CLoadcalcApp::view() const { return m_pView; }

CLoadcalcDlg *CLoadcalcApp::dialog() const { return m_pDlg; }

bool CLoadcalcApp::InitInstance(const QStringList &arguments) {
    m_pInstance = new platform::SingleInstance(mainDialogTemplate().caption, this);
    if (m_pInstance->askRunningCopy()) return false;
    connect(m_pInstance, &platform::SingleInstance::activationRequested, this, [this] { BringDialogToFront(); });

    if (!platform::oleInitialize()) {
        platform::dialogs::appMessageBox(nullptr, QString::fromUtf16(kOleInitFailed));
        return false;
    }
    platform::enable3dControls();
    // The windows come and go by the program's own rule, not with the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);

    if (!ProcessShellCommand(arguments)) return false;

    m_pDlg = new CLoadcalcDlg;
    m_pDlg->Create();

    LinkWindows();
    m_pMainWnd->setWindowTitle(QString::fromUtf16(kFrameTitle));
    return true;
}

void CLoadcalcApp::LinkWindows() {
    connect(m_pDlg, &CLoadcalcDlg::printDetailRequested, this, &CLoadcalcApp::ShowMainFrame);
    connect(m_pDlg, &CLoadcalcDlg::cancelled, this, &CLoadcalcApp::DestroyMainWindow);
    connect(m_pMainWnd, &CMainFrame::closed, this, &CLoadcalcApp::ShowDialog);
    connect(m_pMainWnd, &CMainFrame::printSetupRequested, this, &CLoadcalcApp::OnFilePrintSetup);
    // The view reads the dialog's set at every drawing; once the dialog is gone, none.
    m_pView->SetSource(&m_pDlg->set(), m_pDlg->font());
    connect(m_pDlg, &QObject::destroyed, m_pView, [view = m_pView] { view->SetSource(nullptr, {}); });
}

void CLoadcalcApp::ShowMainFrame() {
    if (!m_pMainWnd) return;
    m_pMainWnd->showMaximized();
    m_pMainWnd->activateWindow();
}

void CLoadcalcApp::ShowDialog() {
    if (!m_pDlg) return;
    m_pDlg->showNormal();
    m_pDlg->activateWindow();
}

bool CLoadcalcApp::ProcessShellCommand(const QStringList &arguments) {
    // The framework's standard processing: without a document the new empty one comes with
    // its frame, created hidden, and its view. A document named on the command line is
    // opened and read, which reads nothing; one that cannot be opened is reported with the
    // framework's file message and ends the start. Switches are no options of this program.
    for (const QString &argument : arguments) {
        if (argument.startsWith(u'-')) continue;
        const QString path = isWindowsPath(argument) ? platform::nativePath(argument) : argument;
        QFile document(path);
        if (!document.open(QIODevice::ReadOnly)) {
            using namespace platform::dialogs;
            reportFileError(nullptr, fileFailureCause(path, FileAccess::Read), path);
            return false;
        }
        break;
    }
    m_pDoc = std::make_unique<CLoadcalcDoc>();
    m_pView = new CLoadcalcView([this]() -> QPrinter & { return printer(); });
    m_pMainWnd = new CMainFrame(m_pView);
    m_pView->OnInitialUpdate();
    return true;
}

QPrinter &CLoadcalcApp::printer() {
    if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

void CLoadcalcApp::OnFilePrintSetup() { platform::print::pageSetupDialog(printer(), m_pMainWnd); }

void CLoadcalcApp::BringDialogToFront() {
    // Hidden behind the shown print frame the dialog stays hidden; nothing new is shown.
    if (!m_pDlg || !m_pDlg->isVisible()) return;
    m_pDlg->raise();
    m_pDlg->activateWindow();
}

void CLoadcalcApp::DestroyMainWindow() {
    delete m_pMainWnd;
    m_bEnded = true;
    emit ended();
}

}  // namespace loadcalc
