/*
 * Builds the start window and hands the user's choice to the session, which opens the design and
 * About windows and ends the program. The design buttons are watched by an event filter, so
 * pressing one with the mouse first puts its description in Label1, and the click then opens the
 * window. Construction has an order: the central widget must exist before button() is called, and
 * the menu before the window is sized.
 */
#include "cablora/formmain.h"

#include "cablora/descriptions.h"
#include "cablora/session.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace cablora {
namespace {

// A QLabel does not paint its background by itself; without setAutoFillBackground the back colour
// in the palette would not show.
QLabel *colouredLabel(QWidget *parent, const char *name, const QString &text, const QColor &fore,
                      const QColor &back) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Window, back);
    label->setPalette(p);
    return label;
}

}  // namespace

FormMain::FormMain(Session &session, QWidget *parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("照明系统电缆设计程序"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *client = new QWidget(this);
    // button() uses centralWidget() as the parent, so this has to come before the first button is
    // made.
    setCentralWidget(client);
    buildMenu();

    const QColor lightYellow(255, 255, 192);
    Label3 = colouredLabel(client, "Label3", QStringLiteral("   动力照明系统电缆设计"), QColor(0, 0, 192), lightYellow);
    Label3->setFont(platform::windowsFont(QStringLiteral("隶书"), 24, true));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::placeTwips(Label3, 0, 0, 7860, 1095);
    // Lies on top of Label3, within its area. Siblings stack in order of creation, so creating it
    // earlier would let the filled ground of Label3 cover it.
    Label4 = colouredLabel(client, "Label4", QStringLiteral("v1.0.0"), Qt::blue, lightYellow);
    QFont version = platform::windowsFont(QStringLiteral("宋体"), 12, true);
    version.setItalic(true);
    Label4->setFont(version);
    platform::placeTwips(Label4, 6540, 600, 1080, 375);

    Command1 = button("Command1", QStringLiteral("单负荷系统电缆设计(&D)"), 1980);
    Command2 = button("Command2", QStringLiteral("路灯系统电缆设计"), 2505);
    Command3 = button("Command3", QStringLiteral("多负荷系统电缆设计"), 3030);
    Command4 = button("Command4", QStringLiteral("使用帮助(&H)"), 3555);
    CmdExit = button("CmdExit", QStringLiteral("退出(&E)"), 4080);

    // Starts empty and is filled by ShowSystemDescription, from a design button or from Command4.
    // Word wrap is needed because the descriptions are single long paragraphs.
    Label1 = colouredLabel(client, "Label1", {}, Qt::black, QColor(0, 192, 192));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeTwips(Label1, 3600, 1980, 3735, 2535);

    // The 5475 twips are meant for the area under the menu bar, so its height is added on top. The
    // size hint depends on the menus, which buildMenu has already added.
    resize(platform::twips(7860), platform::twips(5475) + menuBar()->sizeHint().height());

    const std::pair<QPushButton *, Design> designs[] = {
        {Command1, Design::SingleLoad}, {Command2, Design::StreetLighting}, {Command3, Design::MultiLoad}};
    for (const auto &[b, design] : designs) {
        b->installEventFilter(this);
        // The design is copied into the lambda because the array ends with the constructor, while
        // the connection lives on. The init-capture also avoids capturing a structured binding
        // directly, which C++17 does not allow.
        connect(b, &QPushButton::clicked, this, [this, d = design] { session_.openDesign(d); });
    }
    connect(Command4, &QPushButton::clicked, this, [this] { ShowSystemDescription(kGeneralText); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { ConfirmExit(); });
}

void FormMain::buildMenu() {
    const auto item = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // addSeparator returns the new action, which is how a separator can have an object name like
    // the other items.
    const auto separator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("文件"));
    file->setObjectName(QStringLiteral("file"));
    item(file, "new", QStringLiteral("新建"));
    item(file, "open", QStringLiteral("打开"));
    item(file, "save", QStringLiteral("保存"));
    item(file, "saveas", QStringLiteral("保存为"));
    separator(file, "CC");
    item(file, "PAGE", QStringLiteral("页面设置"));
    item(file, "PRINT", QStringLiteral("打印"));
    separator(file, "WE");
    QAction *exit = item(file, "EXIT", QStringLiteral("退出"));
    // A checkable action switches its state before triggered is sent, so a click would clear the
    // mark; the handler sets it again before asking. setChecked does not send triggered, so the
    // handler does not call itself.
    exit->setCheckable(true);
    exit->setChecked(true);
    connect(exit, &QAction::triggered, this, [this, exit] {
        exit->setChecked(true);  // the check mark is the item's look, not a state it toggles
        ConfirmExit();
    });
    QMenu *modify = menuBar()->addMenu(QStringLiteral("编辑"));
    modify->setObjectName(QStringLiteral("modify"));
    separator(modify, "AAA");
    QMenu *help = menuBar()->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("HELPME"));
    item(help, "HELP", QStringLiteral("帮助系统"));
    separator(help, "AA");
    connect(item(help, "ABOUT", QStringLiteral("关于")), &QAction::triggered, this, [this] { session_.openAbout(); });
}

// Left edge and size are fixed, so the caller gives just the top; the five buttons follow at steps
// of 525 twips, from 1980 to 4080. The central widget must be set beforehand.
QPushButton *FormMain::button(const char *name, const QString &caption, int top) {
    auto *b = new QPushButton(caption, centralWidget());
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);  // Enter presses the focused button, as Space does
    platform::placeTwips(b, 480, top, 2655, 435);
    return b;
}

void FormMain::ShowSystemDescription(const QString &text) { Label1->setText(text); }

// Shared by the exit button and the exit menu item. An answer other than Yes leaves the program as
// it was.
void FormMain::ConfirmExit() {
    const auto answer = platform::messageBox(this, QStringLiteral("真的想退出吗？"), kAppTitle, platform::MsgIcon::None,
                                             platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::Yes) session_.endProgram();
}

// Watches without consuming: the event goes on to the base class, so the button still reacts and
// sends its click. A button operated from the keyboard opens its window without changing the
// description.
bool FormMain::eventFilter(QObject *watched, QEvent *event) {
    // Any mouse button pressed on a design button describes its system before the click.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Command1) ShowSystemDescription(kSingleLoadText);
        else if (watched == Command2) ShowSystemDescription(kStreetLightingText);
        else if (watched == Command3) ShowSystemDescription(kMultiLoadText);
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace cablora
