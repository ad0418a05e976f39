#pragma once
// loadcalc, the demand-factor load calculation. Its parts, from the top down:
//
//   loadcalcapp      the application: one copy per session, started in the framework's
//                    order; it makes the windows below and wires them, as none of them
//                    knows another.
//   dialogs/         the windows the user works in. loadcalcdlg.h is the main dialog, which
//                    holds the calculation set and edits it a group at a time; its handlers
//                    lie in loadcalcdlg_*.cpp, one file per road (capacity, coefficient,
//                    explain, help, params, word). The capacity conversion (capacitydlg),
//                    the coefficient library (coefficientdlg), the parameter-set dialogs
//                    (readparamdlg, saveparamdlg) and the explanation viewer (shuomingdlg,
//                    shuomingview) beside it; every dialog's template and control ids in
//                    <dialog>_template.h.
//   print/           the hidden print frame (mainframe), its empty document and the view
//                    that draws, prints and previews the result table of the set it is given.
//
// No windows, tested directly; the windows read their controls, call these and show:
//   calculationset   the set (groups, Kt, the voltage text and phase indicator shown), its
//                    calculation and totals; equipgroup.h is one group's record, and
//                    calculation the demand-factor method for one group.
//   resulttable      the printed table's cells and its page count.
//   wordreport       the report's cells and its document, written by automation.
//   capacity         the conversion of repetitive short-time duty ratings.
//   coefficientlibrary  the library file of demand and power factors.
//   paramsets        the parameter sets in the parameter file (a tree of paramstore/).
//   folders          the product's folders, read from the registry.
//
// The application below: the main dialog is the working window, the hidden print frame with
// its document and view serves printing. Destroying the frame, the application's main
// window, ends the program.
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
    // Connects the dialog, the frame and the view, which know nothing of each other.
    void LinkWindows();
    void ShowMainFrame();
    void ShowDialog();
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
