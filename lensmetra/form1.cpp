/*
 * Builds the lens calculator's window and runs its two calculations, focal length from object size
 * and object size from focal length. Both use the sensor size in ccdk and ccdg, which the option
 * buttons set. The tab strip swaps the visible frames and records the mode in tabxh, and
 * CalculateLens goes by tabxh alone. A calculation reads its boxes into local variables, checks
 * them, checks the quotients, and only then stores and shows the results; the first failed check
 * ends it with one message.
 */
#include "lensmetra/form1.h"

#include "lensmetra/lens.h"
#include "platform/fonts.h"
#include "platform/forms/clicklabel.h"
#include "platform/forms/keypress.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/tabstrip.h"
#include "platform/msgbox.h"
#include "platform/numbers/general.h"
#include "platform/numbers/read.h"
#include "platform/shell.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <cmath>

namespace lensmetra {

// Reads the settings anew at each call: once for the label's text and again at each click on it.
QString webLinkAddress() {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("elecsuite"),
                             QStringLiteral("Lensmetra"));
    return settings.value(QStringLiteral("WebLink"), QStringLiteral("http://www.example.com/")).toString();
}

Form1::Form1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("监控镜头焦距及视场测算"));
    // These flags leave out the maximize button, in keeping with the fixed client size set below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Qt deletes the window once it has closed, so a Form1 with this attribute must be created
    // with new.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::setFixedClientTwips(this, 8790, 6495);

    TabStrip1 = new platform::forms::TabStrip(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // SwitchLensMode compares these keys, not the captions, so a key has to be changed in both
    // places.
    TabStrip1->addKeyedTab(QStringLiteral("求镜头焦距"), QStringLiteral("z1"));
    TabStrip1->addKeyedTab(QStringLiteral("求镜头视场"), QStringLiteral("z2"));
    platform::placeTwips(TabStrip1, 240, 120, 8295, 4815);

    QGroupBox *f1 = frame("Frame1", QStringLiteral("CCD尺寸"), 480, 600, 2895, 3975);
    // The index i is both the button's place and its row in kSensorSizes, so the two must keep the
    // same order and count. The click handler captures i by value because the loop has ended by
    // the time it runs.
    for (int i = 0; i < 5; ++i) {
        Option[i] = new platform::forms::OptionButton({}, f1);
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        platform::placeTwips(Option[i], 360, 420 + i * 480, 255, 255);
        label(f1, QString::fromUtf16(kSensorSizes[static_cast<size_t>(i)].label), 720, 420 + i * 480, 1800, 255);
        connect(Option[i], &platform::forms::OptionButton::click, this, [this, i] { SelectCcdSize(i); });
    }
    Text1 = new QLineEdit(f1);
    Text2 = new QLineEdit(f1);
    const std::pair<QLineEdit *, const char16_t *> sensorBoxes[] = {{Text1, u"CCD宽（毫米）"},
                                                                    {Text2, u"CCD高（毫米）"}};
    for (int i = 0; i < 2; ++i) {
        QLineEdit *box = sensorBoxes[i].first;
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = box->palette();
        // The tooltip colour sets the two read-only sensor boxes apart from boxes that take input.
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        box->setPalette(p);
        label(f1, QString::fromUtf16(sensorBoxes[i].second), 240, 3000 + i * 480, 1335, 255);
        platform::placeTwips(box, 1560, 2940 + i * 480, 1095, 330);
    }

    // Frame2 and Frame3 occupy the same area as Frame4 and Frame5, so only one pair may be visible
    // at a time: the first pair serves mode xh1, the second xh2.
    Frame2 = frame("Frame2", QStringLiteral("测算参数"), 3720, 600, 4575, 2295);
    Text3 = textBox(Frame2, "Text3", QStringLiteral("物    宽(米)："), 480, false);
    Text4 = textBox(Frame2, "Text4", QStringLiteral("物    高(米)："), 1080, false);
    Text5 = textBox(Frame2, "Text5", QStringLiteral("物    距(米)："), 1680, false);
    Frame3 = frame("Frame3", QStringLiteral("测算结果"), 3720, 3240, 4575, 1335);
    Text6 = textBox(Frame3, "Text6", QStringLiteral("焦距/宽(毫米)："), 360, true);
    Text7 = textBox(Frame3, "Text7", QStringLiteral("焦距/高(毫米)："), 840, true);
    Frame4 = frame("Frame4", QStringLiteral("测算参数"), 3720, 600, 4575, 1815);
    Text8 = textBox(Frame4, "Text8", QStringLiteral("焦   距(毫米)："), 480, false);
    Text9 = textBox(Frame4, "Text9", QStringLiteral("物     距(米)："), 1080, false);
    Frame5 = frame("Frame5", QStringLiteral("测算结果"), 3720, 2760, 4575, 1815);
    Text10 = textBox(Frame5, "Text10", QStringLiteral("物     宽(米)："), 480, true);
    Text11 = textBox(Frame5, "Text11", QStringLiteral("物     高(米)："), 1080, true);

    Command1 = new QPushButton(QStringLiteral("测   算"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    platform::placeTwips(Command1, 5280, 5280, 1335, 495);
    Command2 = new QPushButton(QStringLiteral("退   出"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    platform::placeTwips(Command2, 7080, 5280, 1335, 495);

    Label16 = new platform::forms::ClickLabel(this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setText(QStringLiteral("网址：") + webLinkAddress());
    QPalette link = Label16->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    Label16->setPalette(link);
    platform::placeTwips(Label16, 360, 5160, 4800, 255);
    label(this, QStringLiteral("本程序计算结果仅供参考，选用镜头时请以产品资料为准。"), 360, 5580, 4800, 255);
    label(this, QStringLiteral("技术支持：请与软件供应商联系。"), 360, 5940, 4800, 255);

    // Only the five boxes that take input get the filter; the others are read-only.
    for (QLineEdit *box : {Text3, Text4, Text5, Text8, Text9})
        platform::forms::onKeyPress(box, [this](int &keyAscii) { FilterNumericKey(keyAscii); });
    connect(TabStrip1, &platform::forms::TabStrip::clicked, this, [this] { SwitchLensMode(); });
    connect(Command1, &QPushButton::clicked, this, [this] { CalculateLens(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Label16, &platform::forms::ClickLabel::clicked, this, [this] { OpenWebLink(); });

    Option[1]->setChecked(true);
    // Has to follow the creation of the widgets, since it writes to Text1 and Text2 and hides
    // Frame4 and Frame5.
    InitLensForm();
    platform::useOwnFaceForCaptions(this);
}

QGroupBox *Form1::frame(const char *name, const QString &caption, int l, int t, int w, int h) {
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(box, l, t, w, h);
    return box;
}

QLabel *Form1::label(QWidget *parent, const QString &text, int l, int t, int w, int h) {
    auto *lab = new QLabel(text, parent);
    platform::placeTwips(lab, l, t, w, h);
    return lab;
}

QLineEdit *Form1::textBox(QWidget *parent, const char *name, const QString &caption, int top, bool locked) {
    // The caption is 255 twips high and the box 375, so an offset of 60 centres one on the other.
    label(parent, caption, 360, top + 60, 1800, 255);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The caption without its spaces, unit and colon names the box in messages: "物宽".
    box->setProperty("inputName", caption.section(QLatin1Char('('), 0, 0).remove(QLatin1Char(' ')));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setReadOnly(locked);
    platform::placeTwips(box, 2280, top, 1815, 375);
    return box;
}

// Sets the starting state: the sensor size that goes with the checked Option[1], and mode xh1. It
// hides the second pair of frames but does not show the first, which is enough for a new window,
// whose child widgets appear along with it.
void Form1::InitLensForm() {
    ccdk = 4.8;
    ccdg = 3.6;
    Text1->setText(platform::numbers::generalFormat(ccdk));
    Text2->setText(platform::numbers::generalFormat(ccdg));
    Frame4->hide();
    Frame5->hide();
    tabxh = QStringLiteral("xh1");
}

// Takes a row from 0 to 4; the index is not checked. Results already shown stay as they are until
// the next calculation.
void Form1::SelectCcdSize(int row) {
    ccdk = kSensorSizes[static_cast<size_t>(row)].width;
    ccdg = kSensorSizes[static_cast<size_t>(row)].height;
    Text1->setText(platform::numbers::generalFormat(ccdk));
    Text2->setText(platform::numbers::generalFormat(ccdg));
}

// The frames and tabxh must change together, or the button would calculate from hidden boxes.
// Hidden boxes keep their texts, so switching back brings the earlier entries up again. An unknown
// key changes nothing.
void Form1::SwitchLensMode() {
    const QString key = TabStrip1->selectedKey();
    if (key == QLatin1String("z1")) {
        Frame2->show();
        Frame3->show();
        Frame4->hide();
        Frame5->hide();
        tabxh = QStringLiteral("xh1");
    } else if (key == QLatin1String("z2")) {
        Frame2->hide();
        Frame3->hide();
        Frame4->show();
        Frame5->show();
        tabxh = QStringLiteral("xh2");
    }
}

void Form1::error(const QString &text) { platform::messageBox(this, text, QStringLiteral("出错了！")); }

// Reads every box as a double; the first that gives none is refused with its message. A text
// of blanks is no number here; a number beyond the double range is too large or too small
// (one other than 0 is refused rather than read as 0).
bool Form1::readInputs(std::initializer_list<std::pair<QLineEdit *, double *>> boxes) {
    using platform::numbers::ReadFault;
    // Values are written one by one, so after a refusal the earlier targets are already filled;
    // the callers pass local variables and drop them.
    for (const auto &[box, value] : boxes) {
        const auto r = platform::numbers::doubleReading(box->text());
        if (r.fault != ReadFault::None) {
            const QString name = box->property("inputName").toString();
            error(r.fault == ReadFault::TooLarge   ? name + QStringLiteral("过大，无法测算！")
                  : r.fault == ReadFault::TooSmall ? name + QStringLiteral("过小，无法测算！")
                                                   : name + QStringLiteral("必须是一个数字！"));
            // With the whole text selected, the next key typed replaces the refused entry.
            box->setFocus();
            box->selectAll();
            return false;
        }
        *value = r.value;
    }
    return true;
}

// Refuses exactly zero, the negative zero included; other values, however small, are left to
// checkQuotient.
bool Form1::checkDivisor(double value, const QString &message) {
    if (value != 0) return true;
    error(message);
    return false;
}

// A result beyond a double is refused: for its dividend when sensor × distance is already
// beyond it, else for its divisor, which is then too small.
bool Form1::checkQuotient(double quotient, double sensor, double distance, const QString &divisorName) {
    // With sensor 4.8, a distance of 1e308 overflows the product itself, so the input is called
    // too large. A distance of 10 over a width of 1e-307 has the finite product 48, so the width
    // is called too small.
    if (std::isfinite(quotient)) return true;
    error(std::isfinite(sensor * distance) ? divisorName + QStringLiteral("过小，无法测算！")
                                           : QStringLiteral("输入的数值过大，无法测算！"));
    return false;
}

void Form1::CalculateLens() {
    if (tabxh == QLatin1String("xh1")) {
        // Empty boxes are reported before any text is read as a number, in the order in which the
        // boxes stand.
        if (Text3->text().isEmpty()) return error(QStringLiteral("物宽不能为空！"));
        if (Text4->text().isEmpty()) return error(QStringLiteral("物高不能为空！"));
        if (Text5->text().isEmpty()) return error(QStringLiteral("物距不能为空！"));
        double width = 0, height = 0, distance = 0;
        if (!readInputs({{Text3, &width}, {Text4, &height}, {Text5, &distance}})) return;
        if (!checkDivisor(width, QStringLiteral("物宽不能为零！")) || !checkDivisor(height, QStringLiteral("物高不能为零！")))
            return;
        // The metres cancel out, leaving millimetres: 4.8 mm at 10 m for an object 2 m wide gives
        // 24 mm. Width and height each give their own focal length.
        const double k = focalLength(ccdk, distance, width), g = focalLength(ccdg, distance, height);
        if (!checkQuotient(k, ccdk, distance, QStringLiteral("物宽")) ||
            !checkQuotient(g, ccdg, distance, QStringLiteral("物高")))
            return;
        // Reached only when both quotients are finite, so a refused calculation leaves the stored
        // values and the shown results of the last good one.
        wk = width, wg = height, wj = distance, kf = k, gf = g;
        Text6->setText(platform::numbers::generalFormat(kf));
        Text7->setText(platform::numbers::generalFormat(gf));
    } else if (tabxh == QLatin1String("xh2")) {
        if (Text8->text().isEmpty()) return error(QStringLiteral("焦距不能为空！"));
        if (Text9->text().isEmpty()) return error(QStringLiteral("物距不能为空！"));
        double focal = 0, distance = 0;
        if (!readInputs({{Text8, &focal}, {Text9, &distance}})) return;
        // Only the focal length divides here, so a distance of 0 is accepted and gives a field of
        // 0.
        if (!checkDivisor(focal, QStringLiteral("焦距不能为零！"))) return;
        // The reverse of the other mode: 4.8 mm at 10 m with a 24 mm lens covers 2 m, and 3.6 mm
        // covers 1.5 m.
        const double w = fieldSize(ccdk, distance, focal), h = fieldSize(ccdg, distance, focal);
        if (!checkQuotient(w, ccdk, distance, QStringLiteral("焦距")) ||
            !checkQuotient(h, ccdg, distance, QStringLiteral("焦距")))
            return;
        // wk, wg and wj are shared by both modes: wk and wg hold entries in xh1 but results in
        // xh2.
        jj = focal, wj = distance, wk = w, wg = h;
        Text10->setText(platform::numbers::generalFormat(wk));
        Text11->setText(platform::numbers::generalFormat(wg));
    }
}

// Setting the code to 0 discards the key. Codes below 33 pass, which covers backspace and other
// control keys but also the space; a minus sign is refused. The filter sees one character at a
// time, so a text such as 1.2.3 gets through and is left to readInputs.
void Form1::FilterNumericKey(int &keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (keyAscii < 33 || digit || keyAscii == '.') return;
    keyAscii = 0;
    error(QStringLiteral("请输入数字！"));
}

void Form1::OpenWebLink() { platform::openUrl(webLinkAddress()); }

}  // namespace lensmetra
