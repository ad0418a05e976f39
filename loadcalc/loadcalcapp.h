#pragma once
// The application: one copy per session, started in the framework's order; the main dialog
// is the working window, the hidden print frame with its document and view serves printing.
// Destroying the frame, the application's main window, ends the program.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class QPrinter;

namespace platform {
class SingleInstance;
}

namespace loadcalc {

class CLoadcalcDlg;
class CLoadcalcDoc;
class CLoadcalcView;
class CMainFrame;

class CLoadcalcApp : public QObject {
    Q_OBJECT
public:
    CLoadcalcApp();
    ~CLoadcalcApp() override;

    // The one application object while it exists.
    static CLoadcalcApp *current();

    // False ends the program at once: another copy runs, or OLE could not be initialised.
    bool InitInstance(const QStringList &arguments = {});

    CMainFrame *mainFrame() const;
    CLoadcalcView *view() const;
    CLoadcalcDlg *dialog() const;
    // The printer that printing, preview and print setup share, made at the first of them.
    QPrinter &printer();

    void OnFilePrintSetup();
    // Destroys the frame; the program ends.
    void DestroyMainWindow();
    bool hasEnded() const { return m_bEnded; }

signals:
    void ended();

private:
    bool ProcessShellCommand(const QStringList &arguments);
    void BringDialogToFront();

    platform::SingleInstance *m_pInstance = nullptr;
    std::unique_ptr<CLoadcalcDoc> m_pDoc;
    QPointer<CMainFrame> m_pMainWnd;
    QPointer<CLoadcalcView> m_pView;
    QPointer<CLoadcalcDlg> m_pDlg;
    std::unique_ptr<QPrinter> m_pPrinter;
    bool m_bEnded = false;
};

// The program's texts that are not in a dialog.
inline const char16_t kAppTitle[] = u"负荷计算";
inline const char16_t kOleInitFailed[] = u"OLE 程序初始化失败。请确认 OLE 程序库是正确的版本。";
inline const char16_t kFrameTitle[] = u"负荷计算打印";

}  // namespace loadcalc
