#include "loadcalc/print/mainframe.h"

#include "loadcalc/print/commands.h"
#include "loadcalc/print/loadcalcview.h"
#include "platform/print/previewpane.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>

namespace loadcalc {

CMainFrame::CMainFrame(CLoadcalcView *view)
    : m_wndStatusBar(new QStatusBar(this)), m_pView(view), m_pPanes(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("CMainFrame"));
    m_pPanes->addWidget(m_pView);
    setCentralWidget(m_pPanes);
    // Has to run before ShowPreview or ClosePreview is used, because m_pMessagePane gets its value
    // only in there.
    OnCreate();
}

void CMainFrame::OnCreate() {
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    const auto command = [this, file](int id, const QString &text, const QString &prompt, auto handler) {
        QAction *a = file->addAction(text);
        a->setObjectName(QString::number(id));
        a->setStatusTip(prompt);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QAction *print = command(ID_FILE_PRINT, QStringLiteral("打印(&P)..."), QStringLiteral("打印活动文档"),
                             [this] { m_pView->OnFilePrint(); });
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    command(ID_FILE_PRINT_PREVIEW, QStringLiteral("打印预览(&V)"), QStringLiteral("显示整页"),
            [this] { m_pView->OnFilePrintPreview(); });
    command(ID_FILE_PRINT_SETUP, QStringLiteral("打印设置(&R)..."), QStringLiteral("改变打印机及打印选项"),
            [this] { emit printSetupRequested(); });
    file->addSeparator();
    command(ID_APP_EXIT, QStringLiteral("退出(&X)"), QStringLiteral("退出应用程序；提示保存文档"),
            [this] { OnAppExit(); });

    // The message pane shows its idle text while no prompt covers it; the key-state panes
    // show their names greyed, as Qt tells nothing of the lock keys.
    setStatusBar(m_wndStatusBar);
    m_pMessagePane = new QLabel(QStringLiteral("就绪"), m_wndStatusBar);
    m_pMessagePane->setObjectName(QStringLiteral("messagePane"));
    m_wndStatusBar->addWidget(m_pMessagePane, 1);
    for (const char16_t *name : {u"大写", u"数字", u"滚动"}) {
        auto *pane = new QLabel(QString::fromUtf16(name), m_wndStatusBar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setEnabled(false);
        m_wndStatusBar->addPermanentWidget(pane);
    }
}

void CMainFrame::closeEvent(QCloseEvent *event) {
    // An ignored close event leaves the window open for Qt; OnClose then hides it instead.
    event->ignore();
    OnClose();
}

void CMainFrame::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The set may have changed while the frame was hidden.
    if (m_pPreview) m_pPreview->updatePreview();
}

void CMainFrame::ShowPreview(platform::print::PreviewPane *preview) {
    m_pPreview = preview;
    m_pPanes->addWidget(preview);
    m_pPanes->setCurrentWidget(preview);
    connect(preview, &platform::print::PreviewPane::pageDescriptionChanged, m_pMessagePane, &QLabel::setText);
    m_pMessagePane->setText(preview->pageDescription());
}

void CMainFrame::ClosePreview() {
    // removeWidget takes the pane out of the stack but does not delete it.
    if (m_pPreview) m_pPanes->removeWidget(m_pPreview);
    m_pPreview = nullptr;
    m_pPanes->setCurrentWidget(m_pView);
    m_pMessagePane->setText(QStringLiteral("就绪"));
}

void CMainFrame::OnClose() { HideAndTell(); }

void CMainFrame::OnAppExit() { HideAndTell(); }

void CMainFrame::HideAndTell() {
    hide();
    emit closed();
}

}  // namespace loadcalc
