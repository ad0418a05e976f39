/*
 * Builds the one window for the yearly lightning strike estimate and turns its boxes into a
 * result. The constructor creates the framed controls at fixed positions, and wires the signals
 * last. Choosing a city copies its thunderstorm days into Text4, where they can still be edited;
 * the calculate button reads five texts, checks them in order and hands the numbers to
 * expectedStrikes. The first text that cannot be used ends the press with a message box, and
 * Label16 then keeps the earlier result.
 */
#include "tessel1/form1.h"

#include "platform/forms/combobox.h"
#include "platform/msgbox.h"
#include "platform/numbers/general.h"
#include "platform/numbers/read.h"
#include "platform/twips.h"
#include "tessel1/strikes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace tessel1 {
namespace {

// Serves both as window title and as caption of the message boxes, so the two stay the same.
const QString kCaption = QStringLiteral("年预计雷击次数计算");

}  // namespace

// Positions and sizes are in twips, 1/1440 inch, and count from the parent frame's corner. At 96
// dpi 15 twips make a pixel, so the client area of 5805 x 6990 is 387 x 466 pixels.
Form1::Form1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The form is deleted when it closes, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::setFixedClientTwips(this, 5805, 6990);

    QGroupBox *f1 = frame("Frame1", QStringLiteral("城市参数"), 240, 240, 2535, 1695);
    label(f1, "Label13", QStringLiteral("选择所在城市:"), 120, 360, 1335, 255);
    Combo1 = new platform::forms::ComboBox(f1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const City &c : kCities) Combo1->addItem(QString::fromUtf16(c.name));
    // The initial city is a list entry: the arrow keys move on from it.
    Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("赤峰")));
    platform::placeTwips(Combo1, 1500, 300, 915, 300);
    label(f1, "Label14", QStringLiteral("年平均雷暴日(Td):"), 120, 840, 1575, 255);
    // This starting value is a literal of its own: the city signal is connected further down, so
    // choosing the initial city above does not fill the box. Change both together.
    Text4 = textBox(f1, "Text4", QStringLiteral("25"), 1680, 780, 735, 330);
    label(f1, "Label17", QStringLiteral("校正系数(k):"), 120, 1320, 1335, 255);
    Combo2 = new platform::forms::ComboBox(f1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems({QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("1.7"), QStringLiteral("2.0")});
    // The box takes typed text as well as the four entries; CalculateStrikes reads whatever text
    // it shows.
    Combo2->setEditText(QStringLiteral("1.0"));
    platform::placeTwips(Combo2, 1500, 1260, 915, 300);

    QGroupBox *f2 = frame("Frame2", QStringLiteral("建筑物尺寸"), 3000, 240, 2535, 1695);
    label(f2, "Label10", QStringLiteral("建筑物长(L):"), 120, 360, 1215, 255);
    Text1 = textBox(f2, "Text1", {}, 1320, 300, 1095, 330);
    label(f2, "Label11", QStringLiteral("建筑物宽(W):"), 120, 840, 1215, 255);
    Text2 = textBox(f2, "Text2", {}, 1320, 780, 1095, 330);
    label(f2, "Label12", QStringLiteral("建筑物高(H):"), 120, 1320, 1215, 255);
    Text3 = textBox(f2, "Text3", {}, 1320, 1260, 1095, 330);

    QGroupBox *f4 = frame("Frame4", {}, 240, 2040, 2535, 1455);
    Command1 = new QPushButton(QStringLiteral("计    算"), f4);
    Command1->setObjectName(QStringLiteral("Command1"));
    platform::placeTwips(Command1, 240, 480, 975, 495);
    Command2 = new QPushButton(QStringLiteral("退   出"), f4);
    Command2->setObjectName(QStringLiteral("Command2"));
    platform::placeTwips(Command2, 1320, 480, 975, 495);

    QGroupBox *f3 = frame("Frame3", QStringLiteral("计算结果"), 3000, 2040, 2535, 1455);
    label(f3, "Label15", QStringLiteral("建筑物预计雷击次数："), 240, 420, 2055, 255);
    label(f3, "Label18", QStringLiteral("   N="), 240, 900, 615, 255);
    // Holds a single space until the first successful calculation; the pointer is kept because
    // CalculateStrikes writes here.
    Label16 = label(f3, "Label16", QStringLiteral(" "), 840, 900, 1455, 255);
    Label16->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    QGroupBox *f5 = frame("Frame5", QStringLiteral("参数选取说明"), 240, 3600, 5295, 3135);
    const char16_t *guidance[] = {
        u"1).校正系数k值的选取:",
        u"(1)在一般情况下取1.0;",
        u" (2)位于旷野孤立的建筑屋取2.0;",
        u"(3)金属屋面的砖木结构建筑物取1.7;",
        u"(4)位于河边、湖边、山坡下或山地中土壤电阻率较小处、地",
        u"下水露头处、土山顶部、山谷风口等处的建筑物，以及特别",
        u"潮湿的建筑物取1.5。 ",
        u"2).年平均雷暴日Td的值需根据当地气象台、站的资料确定。",
        u"(本程序提供部分城市Td值，但在计算时请核对该值)。",
    };
    // The bound must match the number of guidance lines. Rows are 300 twips apart: the last starts
    // at 330 + 8 x 300 = 2730 and ends at 2985, inside the frame's 3135.
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "Label" + QByteArray::number(i + 1);
        label(f5, name.constData(), QString::fromUtf16(guidance[i]), 120, 330 + i * 300, 5100, 255);
    }

    connect(Combo1, &platform::forms::ComboBox::clicked, this, [this] { ApplyCityThunderDays(); });
    connect(Command1, &QPushButton::clicked, this, [this] { CalculateStrikes(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    QWidget *order[] = {Combo1, Text4, Combo2, Text1, Text2, Text3, Command1, Command2};
    // Links neighbours pair by pair from the front, so the array order is the Tab order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

QLabel *Form1::label(QWidget *parent, const char *name, const QString &text, int l, int t, int w, int h) {
    auto *lab = new QLabel(text, parent);
    lab->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(lab, l, t, w, h);
    return lab;
}

QLineEdit *Form1::textBox(QWidget *parent, const char *name, const QString &text, int l, int t, int w, int h) {
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::placeTwips(box, l, t, w, h);
    return box;
}

QGroupBox *Form1::frame(const char *name, const QString &caption, int l, int t, int w, int h) {
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(box, l, t, w, h);
    return box;
}

// A typed city that is not in the table gives a null string, and the thunderstorm days already
// entered then stay.
void Form1::ApplyCityThunderDays() {
    const QString days = thunderDaysOf(Combo1->currentText());
    if (!days.isNull()) Text4->setText(days);
}

void Form1::CalculateStrikes() {
    struct Input {
        QString text;
        const char16_t *name;
        float value = 0;
    };
    // The order here is the order of checking, and the indexes below rely on it: 2 is the height,
    // 3 the thunderstorm days, 4 the factor.
    Input in[] = {{Text1->text(), u"建筑物长(L)"},
                  {Text2->text(), u"建筑物宽(W)"},
                  {Text3->text(), u"建筑物高(H)"},
                  {Text4->text(), u"年平均雷暴日(Td)"},
                  {Combo2->currentText(), u"校正系数(k)"}};
    const auto refuse = [this](const QString &text) { platform::messageBox(this, text, kCaption); };
    using platform::numbers::ReadFault;
    for (Input &i : in) {
        const QString name = QString::fromUtf16(i.name);
        const auto r = platform::numbers::singleReading(i.text);
        switch (r.fault) {
        case ReadFault::None: break;
        case ReadFault::Empty: return refuse(QStringLiteral("请输入%1！").arg(name));
        case ReadFault::NoNumber: return refuse(QStringLiteral("%1必须是一个数字，请重新输入！").arg(name));
        case ReadFault::TooLarge: return refuse(QStringLiteral("%1数值过大，请重新输入！").arg(name));
        // A number other than 0 is refused rather than read as 0.
        case ReadFault::TooSmall: return refuse(QStringLiteral("%1数值过小，请重新输入！").arg(name));
        }
        i.value = r.value;
    }
    // Signs are checked after all five texts have been read, so a reading fault in a later box is
    // reported before a negative height. Zero passes both checks.
    const float h = in[2].value, td = in[3].value;
    if (h < 0) return refuse(QStringLiteral("建筑物高(H)不能为负数，请重新输入！"));
    if (td < 0) return refuse(QStringLiteral("年平均雷暴日(Td)不能为负数，请重新输入！"));
    const double n = expectedStrikes(in[0].value, in[1].value, h, td, in[4].value);
    // Catches infinity and NaN alike, so neither reaches the result label.
    if (!std::isfinite(n)) return refuse(QStringLiteral("输入的数值过大，无法计算，请重新输入！"));
    Label16->setText(platform::numbers::generalFormat(n));
}

}  // namespace tessel1
