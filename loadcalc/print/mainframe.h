#pragma once
// The print frame: hidden until the result table is to be seen or printed, with the menu
// "文件(&F)" and a status bar. Closing it, or its "退出(&X)", only hides it and tells so, for
// the main dialog to come back; it keeps its view and an open print preview for the next time.
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QStackedWidget;
class QStatusBar;

namespace platform::print {
class PreviewPane;
}

namespace loadcalc {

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

signals:
    // The frame was closed, or "退出(&X)" chosen: it is hidden now.
    void closed();
    // "打印设置(&R)..." was chosen.
    void printSetupRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void OnCreate();
    void HideAndTell();

    CLoadcalcView *m_pView;
    QStackedWidget *m_pPanes;
    QLabel *m_pMessagePane;
    QPointer<platform::print::PreviewPane> m_pPreview;
};

}  // namespace loadcalc
