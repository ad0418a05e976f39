#pragma once
// The print frame: hidden until the result table is to be seen or printed, with the menu
// "文件(&F)" and a status bar. Closing it, or its "退出(&X)", only hides it and brings the
// main dialog back; it keeps its view and an open print preview for the next time.
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QStackedWidget;
class QStatusBar;

namespace platform::print {
class PreviewPane;
}

namespace loadcalc {

class CLoadcalcDlg;
class CLoadcalcView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CLoadcalcView *view);

    void OnClose();
    void OnAppExit();
    CLoadcalcView *view() const { return m_pView; }
    // The print preview takes the view's place until it is closed.
    void ShowPreview(platform::print::PreviewPane *preview);
    void ClosePreview();

    QStatusBar *m_wndStatusBar;
    QPointer<CLoadcalcDlg> m_pDlg;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void OnCreate();
    void HideAndShowDialog();

    CLoadcalcView *m_pView;
    QStackedWidget *m_pPanes;
    QLabel *m_pMessagePane;
    QPointer<platform::print::PreviewPane> m_pPreview;
};

}  // namespace loadcalc
