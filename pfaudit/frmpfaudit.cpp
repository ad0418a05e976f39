#include "pfaudit/frmpfaudit.h"

#include "pfaudit/display.h"
#include "pfaudit/losses.h"
#include "pfaudit/textbox.h"
#include "pfaudit/verdict.h"
#include "platform/fonts.h"
#include "platform/forms/optionbutton.h"
#include "platform/msgbox.h"
#include "platform/numbers/leadingdigits.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

namespace pfaudit {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kDarkGreen(0, 128, 0);
const QColor kPurple(192, 0, 192);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

const QString kNotice = QStringLiteral("信息提示");

// Changes one role in a copy of the widget's palette and sets the copy back, so roles set earlier
// survive. The result boxes rely on this: their background is set once in the constructor and
// their text colour again with each shown result.
void setColour(QWidget *w, QPalette::ColorRole role, QColor colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// The 12 passed to windowsFont is replaced by setPointSizeF, which takes fractions such as the
// 10.5 of the analysis box.
QFont songti(double points) {
    QFont f = platform::windowsFont(QStringLiteral("宋体"), 12);
    f.setPointSizeF(points);
    return f;
}

}  // namespace

frmPfaudit::frmPfaudit(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPfaudit"));
    setWindowTitle(QStringLiteral("功率因数考核分析"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    platform::setFixedClientTwips(this, 8325, 7170);
    setFont(songti(12));

    QLabel *Label1 = label(this, QStringLiteral("Pfaudit"), 0, 0, 8415, 615, kDarkGreen);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = platform::windowsFont(QStringLiteral("隶书"), 26);
    title.setPointSizeF(26.25);
    Label1->setFont(title);
    QLabel *Label2 = label(this, QStringLiteral("由电能表读数计算月功率因数，判断处理等级并作简单分析"), 0, 600, 8415, 255, kBlue);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(QApplication::font());

    Frame2 = frame("Frame2", QStringLiteral("用电类型"), 240, 840, 7815, 735, kBlue);
    opt工业用电 = option(Frame2, "opt工业用电", QStringLiteral("工业用电"), 360, 240, 1815, false);
    opt基建用电 = option(Frame2, "opt基建用电", QStringLiteral("基建用电"), 3120, 240, 2055, false);
    opt商业用电 = option(Frame2, "opt商业用电", QStringLiteral("商业用电"), 6000, 240, 1575, false);
    Frame3 = frame("Frame3", QStringLiteral("供电部门计量方式"), 240, 1680, 7815, 735, kDarkGreen);
    opt低压计量 = option(Frame3, "opt低压计量", QStringLiteral("低压计量"), 1680, 240, 2055, false);
    opt高压计量 = option(Frame3, "opt高压计量", QStringLiteral("高压计量"), 4680, 240, 1815, false);
    fra变压器容量 = frame("fra变压器容量", QStringLiteral("变压器容量(kVA)"), 240, 2520, 7815, 1095, kPurple);
    const char *capacityNames[kCapacityCount] = {"opt100", "opt125", "opt160", "opt200", "opt250",  "opt315",
                                                 "opt400", "opt500", "opt630", "opt800", "opt1000", "opt1000以上"};
    for (int i = 0; i < kCapacityCount; ++i) {
        const QString caption = QString::fromUtf8(capacityNames[i]).mid(3);
        opt容量[size_t(i)] = option(fra变压器容量, capacityNames[i], caption, 240 + (i % 6) * 1200, i < 6 ? 240 : 600,
                                  i % 6 == 5 ? 1455 : 1155, true);
    }

    // Each caption stands right above its box.
    txt上次有功读数 = inputBox("txt上次有功读数", 240, 3960);
    txt上次无功读数 = inputBox("txt上次无功读数", 2160, 3960);
    txt本次有功读数 = inputBox("txt本次有功读数", 4320, 3960);
    txt本次无功读数 = inputBox("txt本次无功读数", 6240, 3960);
    txt计量表CT倍率 = inputBox("txt计量表CT倍率", 240, 4680);
    txt运行天数 = inputBox("txt运行天数", 2160, 4680);
    label(this, QStringLiteral("上次有功读数"), 240, 3720, 1815, 240, kBlue);
    label(this, QStringLiteral("上次无功读数"), 2160, 3720, 1815, 240, kDarkGreen);
    label(this, QStringLiteral("本次有功读数"), 4320, 3720, 1815, 240, kBlue);
    label(this, QStringLiteral("本次无功读数"), 6240, 3720, 1815, 240, kDarkGreen);
    label(this, QStringLiteral("计量表CT倍率"), 240, 4440, 1815, 240, kBlack)->setObjectName(QStringLiteral("lbl计量表CT倍率"));
    label(this, QStringLiteral("运行天数"), 2160, 4440, 1815, 240, kBlack)->setObjectName(QStringLiteral("lbl运行天数"));
    for (QLineEdit *box : {txt计量表CT倍率, txt运行天数}) setColour(box, QPalette::Base, QColor(255, 255, 192));

    cmd计算分析 = new QPushButton(QStringLiteral("计算分析"), this);
    cmd清屏 = new QPushButton(QStringLiteral("清屏"), this);
    cmd退出 = new QPushButton(QStringLiteral("退出"), this);
    cmd计算分析->setObjectName(QStringLiteral("cmd计算分析"));
    cmd清屏->setObjectName(QStringLiteral("cmd清屏"));
    cmd退出->setObjectName(QStringLiteral("cmd退出"));
    platform::placeTwips(cmd计算分析, 4560, 4560, 1335, 495);
    platform::placeTwips(cmd清屏, 6000, 4560, 975, 495);
    platform::placeTwips(cmd退出, 7080, 4560, 975, 495);

    auto *Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
    setColour(Line1, QPalette::WindowText, kBlack);
    platform::placeTwips(Line1, 240, 5280, 7800, 15);

    label(this, QStringLiteral("忽略变损Cosφ"), 240, 5400, 1815, 240, kBlue);
    label(this, QStringLiteral("处理等级"), 2340, 5400, 975, 240, kBlue);
    label(this, QStringLiteral("台区责任人应以实际情况作出正确判断！"), 3600, 5520, 4440, 240, kRed,
          Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("Label11"));
    txt忽略变损Cosφ = resultBox("txt忽略变损Cosφ", 240, 5640, 1815);
    setColour(txt忽略变损Cosφ, QPalette::Base, Qt::white);
    txt处理等级 = resultBox("txt处理等级", 2280, 5640, 1095);
    label(this, QStringLiteral("下面是简单分析，仅供参考！"), 3600, 5880, 4440, 240, kBlue,
          Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("Label10"));
    txt简单分析 = new QPlainTextEdit(this);
    txt简单分析->setObjectName(QStringLiteral("txt简单分析"));
    txt简单分析->setReadOnly(true);
    txt简单分析->setFocusPolicy(Qt::StrongFocus);
    txt简单分析->setTabChangesFocus(true);
    txt简单分析->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt简单分析->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt简单分析->setFont(songti(10.5));
    platform::placeTwips(txt简单分析, 2280, 6120, 5775, 840);
    label(this, QStringLiteral("计算变损Cosφ"), 240, 6360, 1815, 240, kBlack);
    txt计算变损Cosφ = resultBox("txt计算变损Cosφ", 240, 6600, 1815);
    setColour(txt计算变损Cosφ, QPalette::Base, QColor(192, 255, 192));

    setTabOrder();

    connect(opt工业用电, &platform::forms::OptionButton::gotFocus, this, [this] { opt工业用电_GotFocus(); });
    connect(opt基建用电, &platform::forms::OptionButton::gotFocus, this, [this] { opt基建用电_GotFocus(); });
    connect(opt商业用电, &platform::forms::OptionButton::gotFocus, this, [this] { opt商业用电_GotFocus(); });
    connect(opt高压计量, &platform::forms::OptionButton::gotFocus, this, [this] { opt高压计量_GotFocus(); });
    connect(opt低压计量, &platform::forms::OptionButton::gotFocus, this, [this] { opt低压计量_GotFocus(); });
    using Handler = void (frmPfaudit::*)();
    const Handler capacityHandlers[kCapacityCount] = {
        &frmPfaudit::opt100_GotFocus, &frmPfaudit::opt125_GotFocus, &frmPfaudit::opt160_GotFocus,
        &frmPfaudit::opt200_GotFocus, &frmPfaudit::opt250_GotFocus, &frmPfaudit::opt315_GotFocus,
        &frmPfaudit::opt400_GotFocus, &frmPfaudit::opt500_GotFocus, &frmPfaudit::opt630_GotFocus,
        &frmPfaudit::opt800_GotFocus, &frmPfaudit::opt1000_GotFocus, &frmPfaudit::opt1000以上_GotFocus};
    for (int i = 0; i < kCapacityCount; ++i)
        connect(opt容量[size_t(i)], &platform::forms::OptionButton::gotFocus, this, capacityHandlers[i]);
    for (TextBox *box : {txt上次有功读数, txt上次无功读数, txt本次有功读数, txt本次无功读数, txt计量表CT倍率, txt运行天数})
        connect(box, &TextBox::lostFocus, this, [this, box] {
            if (检查中) return;
            检查中 = true;
            检查数字(box);
            检查中 = false;
        });
    for (QWidget *control : std::initializer_list<QWidget *>{opt工业用电, opt基建用电, opt商业用电, opt低压计量, opt高压计量,
                                                           cmd计算分析, cmd清屏, cmd退出})
        control->installEventFilter(this);
    for (QWidget *control : opt容量) control->installEventFilter(this);
    connect(cmd计算分析, &QPushButton::clicked, this, [this] { cmd计算分析_Click(); });
    connect(cmd清屏, &QPushButton::clicked, this, [this] { cmd清屏_Click(); });
    connect(cmd退出, &QPushButton::clicked, this, [this] { cmd退出_Click(); });

    Form_Load();
    platform::useOwnFaceForCaptions(this);
    opt工业用电->setFocus();  // the lowest tab index: the window's first focus
}

// The press of a button or an option reaches it after the focus it brings. A box's check
// may take that focus back, and a check or a choice may show a message box first, which
// takes the release. Such a press (or the second press of a double click) does nothing:
// counted, it would leave the control drawn pressed, its release gone.
bool frmPfaudit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const bool released = !(QGuiApplication::mouseButtons() & static_cast<QMouseEvent *>(event)->button());
        if (released || focusWidget() != watched) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The parent owns the new label, and the position in twips is relative to that parent. The same
// holds for the other builders below.
QLabel *frmPfaudit::label(QWidget *parent, const QString &text, int l, int t, int w, int h, QColor colour,
                          Qt::Alignment align) {
    auto *lab = new QLabel(text, parent);
    lab->setAlignment(align);
    setColour(lab, QPalette::WindowText, colour);
    platform::placeTwips(lab, l, t, w, h);
    return lab;
}

QGroupBox *frmPfaudit::frame(const char *name, const QString &caption, int l, int t, int w, int h, QColor colour) {
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromUtf8(name));
    setColour(box, QPalette::WindowText, colour);  // the caption only: each option sets its own colour
    platform::placeTwips(box, l, t, w, h);
    return box;
}

platform::forms::OptionButton *frmPfaudit::option(QWidget *parent, const char *name, const QString &caption, int l,
                                                   int t, int w, bool bold) {
    auto *button = new platform::forms::OptionButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setFont(platform::windowsFont(QStringLiteral("Arial"), 12, bold));
    // An explicit colour is needed because a child otherwise inherits the palette of its frame,
    // whose WindowText is coloured for the caption.
    setColour(button, QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    platform::placeTwips(button, l, t, w, 375);
    return button;
}

TextBox *frmPfaudit::inputBox(const char *name, int l, int t) {
    auto *box = new TextBox(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setAlignment(Qt::AlignCenter);
    platform::placeTwips(box, l, t, 1815, 360);
    return box;
}

// A plain QLineEdit and not a TextBox, so the digit check on lostFocus is never attached to a
// result. Read-only boxes still take the focus and have their place in the tab order.
QLineEdit *frmPfaudit::resultBox(const char *name, int l, int t, int w) {
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    platform::placeTwips(box, l, t, w, 360);
    return box;
}

// Tab indexes: the options 0 to 15, the inputs 16 to 21, 计算分析 22, 退出 23, the results 38
// to 42, 清屏 43 and 1000以上 45.
void frmPfaudit::setTabOrder() {
    std::vector<QWidget *> order = {opt工业用电, opt基建用电, opt商业用电, opt低压计量, opt高压计量};
    // Stops before 1000以上, which is appended as the very last stop, after 清屏.
    for (int i = 0; i < kAbove1000; ++i) order.push_back(opt容量[size_t(i)]);
    for (QWidget *w : std::initializer_list<QWidget *>{txt上次有功读数, txt上次无功读数, txt本次有功读数, txt本次无功读数,
                                                     txt计量表CT倍率, txt运行天数, cmd计算分析, cmd退出, txt忽略变损Cosφ,
                                                     txt计算变损Cosφ, txt处理等级, txt简单分析, cmd清屏,
                                                     opt容量[kAbove1000]})
        order.push_back(w);
    // Each call places one widget right after its predecessor, so the pairs must be linked from
    // front to back to give one chain.
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The order decides which box 输入检查 sends the user to when several are empty: the first one listed
// here.
std::array<QLineEdit *, 6> frmPfaudit::inputBoxes() const {
    return {txt上次有功读数, txt上次无功读数, txt本次有功读数, txt本次无功读数, txt计量表CT倍率, txt运行天数};
}

// In the option flags 0 means nothing chosen yet, 1 chosen, and -1 that a rival option was chosen.
// With 考核标准 at 0, displayPlan shows no result.
void frmPfaudit::Form_Load() {
    state.高压计量标志 = 0;
    state.低压计量标志 = 0;
    state.工业用电标志 = 0;
    state.非工业用电标志 = 0;
    state.容量标志.fill(0);
    state.考核标准 = 0;
}

void frmPfaudit::提示(const QString &text, bool exclamation) {
    platform::messageBox(this, text, kNotice, exclamation ? platform::MsgIcon::Warning : platform::MsgIcon::Information);
}

void frmPfaudit::opt工业用电_GotFocus() {
    state.工业用电标志 = 1;
    state.非工业用电标志 = -1;
}

// 基建用电 and 商业用电 leave identical flags, so code that reads `state` cannot tell the two apart.
void frmPfaudit::选择非工业用电() {
    state.工业用电标志 = -1;
    state.非工业用电标志 = 1;
}

void frmPfaudit::opt基建用电_GotFocus() { 选择非工业用电(); }
void frmPfaudit::opt商业用电_GotFocus() { 选择非工业用电(); }

void frmPfaudit::opt高压计量_GotFocus() {
    state.高压计量标志 = 1;
    state.低压计量标志 = -1;
}

void frmPfaudit::opt低压计量_GotFocus() {
    state.低压计量标志 = 1;
    state.高压计量标志 = -1;
    // A warning only: low-voltage metering stays set, and the user has to change one of the two
    // choices. 选择容量 makes the matching check for the case where the capacity is chosen second.
    if (state.容量标志[kAbove1000] == 1)
        platform::messageBox(this,
                             QStringLiteral("变压器容量超过1000kVA，不可能低压计量，\r\n"
                                            "请正确选择“高压计量”或变压器容量，再进行下一步工作。"),
                             QStringLiteral("提示信息"), platform::MsgIcon::Warning);
}

void frmPfaudit::选择容量(int capacity) {
    // Rewrites the whole array, so exactly one capacity holds 1 and the others -1. Choosing index
    // 2 after index 5 turns entry 5 back to -1.
    for (int i = 0; i < kCapacityCount; ++i) state.容量标志[size_t(i)] = i == capacity ? 1 : -1;
    const EnergyLimits &limits = kEnergyLimits[size_t(capacity)];
    // pf090 is optional and is read only when present; otherwise the limit already in place stays.
    if (limits.pf090) state.有功电量界限[0] = *limits.pf090;
    state.有功电量界限[1] = limits.pf085;
    // Being different from 1 covers both low-voltage metering (-1) and no metering chosen yet (0),
    // so picking this capacity first also brings the message. The choice itself is kept.
    if (capacity == kAbove1000 && state.高压计量标志 != 1)
        platform::messageBox(this,
                             QStringLiteral("变压器容量超过1000kVA，不可能低压计量，\r\n"
                                            "请正确选择“高压计量”选项，再进行下一步工作。"),
                             QStringLiteral("提示信息"), platform::MsgIcon::Warning);
}

// The number is the button's position in capacityNames, not a capacity.
void frmPfaudit::opt100_GotFocus() { 选择容量(0); }
void frmPfaudit::opt125_GotFocus() { 选择容量(1); }
void frmPfaudit::opt160_GotFocus() { 选择容量(2); }
void frmPfaudit::opt200_GotFocus() { 选择容量(3); }
void frmPfaudit::opt250_GotFocus() { 选择容量(4); }
void frmPfaudit::opt315_GotFocus() { 选择容量(5); }
void frmPfaudit::opt400_GotFocus() { 选择容量(6); }
void frmPfaudit::opt500_GotFocus() { 选择容量(7); }
void frmPfaudit::opt630_GotFocus() { 选择容量(8); }
void frmPfaudit::opt800_GotFocus() { 选择容量(9); }
void frmPfaudit::opt1000_GotFocus() { 选择容量(10); }
void frmPfaudit::opt1000以上_GotFocus() { 选择容量(kAbove1000); }

// Only ASCII digits and points may stand in an input box; the first other character brings
// one message, and the box takes the focus back with its whole text selected.
void frmPfaudit::检查数字(QLineEdit *box) {
    const QString text = box->text();
    for (QChar c : text) {
        if (c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) continue;
        platform::messageBox(this, QStringLiteral("输入非数字字符，请检查后输入正确的数字！"), QStringLiteral("错误"),
                             platform::MsgIcon::Warning);
        box->setFocus();
        box->setSelection(0, int(box->text().length()));
        return;
    }
}

// The message comes first because its window takes the focus; the box is focused and selected
// afterwards, so that typing replaces the refused text.
void frmPfaudit::拒绝(QLineEdit *box, const QString &text, bool exclamation) {
    提示(text, exclamation);
    box->setFocus();
    box->setSelection(0, int(box->text().length()));
}

// Stops at the first failure, so one press brings at most one message. Empty boxes are looked for
// in the widgets themselves, since `r` holds only numbers and cannot tell an empty box from a
// typed one.
bool frmPfaudit::输入检查(const Readings &r) {
    for (QLineEdit *box : inputBoxes()) {
        if (!box->text().isEmpty()) continue;
        提示(QStringLiteral("请输入所需数据！"), false);
        box->setFocus();
        return false;
    }
    // Equal readings pass here: 120 before and 100 now is refused, 120 and 120 is not. Equal
    // active readings are refused further down, under high-voltage metering only.
    if (r.上次有功读数 > r.本次有功读数) {
        拒绝(txt上次有功读数, QStringLiteral("输入的有功读数有误，请查正！"), false);
        return false;
    }
    if (r.上次无功读数 > r.本次无功读数) {
        拒绝(txt上次无功读数, QStringLiteral("输入的无功读数有误，请查正！"), false);
        return false;
    }
    if (state.高压计量标志 == 1 && r.上次有功读数 == r.本次有功读数) {
        拒绝(txt上次有功读数,
             QStringLiteral("有功读数之间相差为“0”，无法计算功率因数，\r\n"
                            "请将输入的读数精确到小数点后1～2位！\r\n"
                            "\r\n"
                            "如果真的没有用电，则在月报中注明：\r\n"
                            "“因没有用电，本周功率因数无法计算”！"),
             false);
        return false;
    }
    if (r.计量表CT倍率 == 0) {
        拒绝(txt计量表CT倍率, QStringLiteral("计量表CT倍率不能为“0”！"), true);
        return false;
    }
    if (r.运行天数 == 0) {
        拒绝(txt运行天数, QStringLiteral("运行天数不能为“0”！\r\n如：6小时，即(6/24)＝0.25天，所以应填“0.25”。"), true);
        return false;
    }
    return true;
}

void frmPfaudit::cmd计算分析_Click() {
    try {
        // A number beyond the range of a Single cannot be held: the press fails like any
        // other overflow.
        auto read = [](QLineEdit *box) {
            const auto v = platform::numbers::readLeadingSingle(box->text());
            // Leaves through the catch below, before 输入检查 has run. A number too large in one box
            // is therefore answered by 错误处理 even when another box is empty.
            if (!v) throw ArithmeticFault();
            return *v;
        };
        Readings r;
        r.上次有功读数 = read(txt上次有功读数);
        r.上次无功读数 = read(txt上次无功读数);
        r.本次有功读数 = read(txt本次有功读数);
        r.本次无功读数 = read(txt本次无功读数);
        r.计量表CT倍率 = read(txt计量表CT倍率);
        r.运行天数 = read(txt运行天数);
        // A refused input returns before anything is cleared, so the results of the previous press
        // stay on the screen.
        if (!输入检查(r)) return;
        选择变损(state, r);
        // Cleared before 判断, which may itself write into txt忽略变损Cosφ, and because 显示结果 may write
        // nothing at all. Clearing later would erase that text, and not clearing would leave old
        // results beside new readings.
        for (QLineEdit *box : {txt忽略变损Cosφ, txt计算变损Cosφ, txt处理等级}) box->setText(QString());
        txt简单分析->setPlainText(QString());
        float 计量功率因数 = 0, 计损功率因数 = 0;
        QString 简单分析, 处理等级;
        判断(计量功率因数, 计损功率因数, 简单分析, 处理等级, r.上次有功读数, r.上次无功读数, r.本次有功读数, r.本次无功读数,
             r.计量表CT倍率, r.运行天数);
        显示结果(计量功率因数, 计损功率因数, 简单分析, 处理等级);
    } catch (const ArithmeticFault &) {
        错误处理();
    }
}

// Empties just the two power factor boxes. After a fault inside 判断 the grade and the analysis are
// already empty, as the press clears them beforehand.
void frmPfaudit::错误处理() {
    提示(QStringLiteral("系统出错！\r\n请核查所输入的全部数据是否有误；\r\n如果仍不能解决，请记录出错的操作过程，并与系统管理员联系！"),
         true);
    cmd退出->setFocus();
    txt忽略变损Cosφ->setText(QString());
    txt计算变损Cosφ->setText(QString());
}

// The first four parameters are outputs, filled by verdict and passed on to 显示结果 by the caller.
void frmPfaudit::判断(float &计量功率因数, float &计损功率因数, QString &简单分析, QString &处理等级,
                      const float &上次有功读数, const float &上次无功读数, const float &本次有功读数,
                      const float &本次无功读数, const float &计量表CT倍率, const float &运行天数) {
    const Readings r{上次有功读数, 上次无功读数, 本次有功读数, 本次无功读数, 计量表CT倍率, 运行天数};
    const int row = verdict(state, r, 计量功率因数, 计损功率因数, 简单分析, 处理等级);
    // This text remains unless 显示结果 replaces it, which happens only when the plan carries 忽略变损,
    // that is, under low-voltage metering.
    if (row >= 1 && row <= 12) txt忽略变损Cosφ->setText(QStringLiteral("无该项数据"));
}

void frmPfaudit::显示结果(float 计量功率因数, float 计损功率因数, const QString &简单分析, const QString &处理等级) {
    // With 考核标准 1 the standard is 90, so a 计量功率因数 of 88 under high-voltage metering gives "0.88"
    // in red. With -1 the standard is 85 and the same value is black.
    const DisplayPlan plan = displayPlan(state, 计量功率因数, 计损功率因数);
    if (!plan.shown) return;
    txt计算变损Cosφ->setText(plan.计算变损);
    if (plan.忽略变损) txt忽略变损Cosφ->setText(*plan.忽略变损);
    txt简单分析->setPlainText(简单分析);
    txt处理等级->setText(处理等级);
    // Set with every shown result, because a box keeps its last text colour even after its text
    // has been cleared.
    const QColor colour = plan.colour == ResultColour::Black ? kBlack : kRed;
    setColour(txt简单分析, QPalette::Text, colour);
    setColour(txt计算变损Cosφ, QPalette::Text, colour);
    if (plan.colourLossFree) setColour(txt忽略变损Cosφ, QPalette::Text, colour);
}

// Empties the texts only. The chosen options and the flags in `state` stay, so new readings can be
// entered for the same choices.
void frmPfaudit::cmd清屏_Click() {
    for (QLineEdit *box : inputBoxes()) box->setText(QString());
    for (QLineEdit *box : {txt忽略变损Cosφ, txt计算变损Cosφ, txt处理等级}) box->setText(QString());
    txt简单分析->setPlainText(QString());
    txt上次有功读数->setFocus();
}

// Closing also deletes the form, through WA_DeleteOnClose. Qt defers that deletion to the event
// loop, so this handler can still return normally.
void frmPfaudit::cmd退出_Click() { close(); }

}  // namespace pfaudit
