/*
 * Runs the generator sizing from one window. A press of the button opens the report file, reads
 * the boxes, has the input checked and the set sized, shows the result and writes the report. The
 * text, the checks and the formulas come from the sizing and report functions; the form holds the
 * state between them. The members input, sizing and ReportPath outlive a press, and closing the
 * window ends with a notice built from ReportPath.
 */
#include "gensetsize/form1.h"

#include "gensetsize/report.h"
#include "platform/fonts.h"
#include "platform/forms/combobox.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gensetsize {
namespace {

QFont fangSong() { return platform::windowsFont(QStringLiteral("仿宋_GB2312"), 9); }

}  // namespace

Form1::Form1(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Gensetsize V1.0 (2004-11)"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::windowsFont(QStringLiteral("仿宋_GB2312"), 9, true));
    resize(platform::twips(5730), platform::twips(3570));

    Frame1 = new QGroupBox(QStringLiteral("负荷"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(Frame1, 480, 120, 4695, 1695);
    Label1[0] = label(Frame1, QStringLiteral("Label1(0)"), QStringLiteral("同时运转装置功率(kW)："), 240, 240, 2055, 375);
    Text[0] = textBox(Frame1, QStringLiteral("Text(0)"), 2400, 240, 1815, 375);
    Label1[1] = label(Frame1, QStringLiteral("Label1(1)"), QStringLiteral("最大启动电动机功率(kW)："), 240, 600, 2175, 375);
    Text[1] = textBox(Frame1, QStringLiteral("Text(1)"), 2400, 600, 1815, 375);
    // The label indexes do not match the boxes: Label1[3] belongs to Text[2], while Label1[2]
    // names the list.
    Label1[3] = label(Frame1, QStringLiteral("Label1(3)"), QStringLiteral("启动电动机配线长度(m)："), 240, 960, 2175, 375);
    Text[2] = textBox(Frame1, QStringLiteral("Text(2)"), 2400, 960, 1815, 375);
    Label1[2] = label(Frame1, QStringLiteral("Label1(2)"), QStringLiteral("启动方式："), 240, 1320, 2055, 255);
    Combo1 = new platform::forms::ComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(fangSong());
    platform::placeTwips(Combo1, 2400, 1320, 1815, 300);

    Label2[0] = label(this, QStringLiteral("Label2(0)"), {}, 360, 2040, 5055, 855);
    Label2[0]->setWordWrap(true);
    Label2[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command1 = new QPushButton(QStringLiteral("计算"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(fangSong());
    platform::placeTwips(Command1, 2280, 2880, 1095, 495);

    connect(Command1, &QPushButton::clicked, this, [this] { SizeGenerator(); });
    QWidget *order[] = {Text[0], Text[1], Text[2], Combo1, Command1};
    // Links neighbours pair by pair, so the order of the array is the order of the Tab key.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Comes last because it writes into the boxes, the list and the label created above.
    InitGeneratorForm();
}

QLabel *Form1::label(QWidget *parent, const QString &name, const QString &text, int l, int t, int w, int h) {
    auto *lab = new QLabel(text, parent);
    lab->setObjectName(name);
    lab->setFont(fangSong());
    platform::placeTwips(lab, l, t, w, h);
    return lab;
}

QLineEdit *Form1::textBox(QWidget *parent, const QString &name, int l, int t, int w, int h) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(platform::windowsFont(QStringLiteral("宋体"), 9));
    box->setAlignment(Qt::AlignCenter);
    platform::placeTwips(box, l, t, w, h);
    return box;
}

// Sets the starting values and adds the methods without emptying the list, so it is run once, from
// the constructor. The cleared ReportPath stays empty until the first press.
void Form1::InitGeneratorForm() {
    Text[0]->setText(QStringLiteral("100"));
    Text[1]->setText(QStringLiteral("16"));
    Text[2]->setText(QStringLiteral("50"));
    for (const StartingMethod &m : kStartingMethods) Combo1->addItem(QString::fromUtf16(m.text));
    Combo1->setEditText(QString::fromUtf16(kStartingMethods[0].text));
    Label2[0]->clear();
    ReportPath.clear();
}

void Form1::message(const QString &text) { platform::messageBox(this, text, QStringLiteral("Gensetsize")); }

void Form1::SizeGenerator() {
    ReportPath = kReportPath;
    // A file that cannot be opened is reported but does not stop the sizing; writeReport() then
    // finds it closed and skips the writing. As the file is emptied here, a press refused further
    // down leaves no report text in it.
    if (!report.open(ReportPath)) message(reportFileErrorText(ReportPath));

    input.Pe = readNumber(Text[0]->text());
    input.Pm = readNumber(Text[1]->text());
    input.L = lengthKm(readNumber(Text[2]->text()));

    // A method typed in that is none of the list's sets no kp and is refused before anything
    // is computed.
    const QString method = Combo1->currentText();
    const std::optional<double> kp = startingCoefficient(method);
    if (!kp) {
        message(QStringLiteral("启动方式只能是全压启动、星三角启动、自耦变启动(65%抽头)或软启动，请从列表中选择！"));
        report.close();
        return;
    }
    input.kp = *kp;

    // A null string means the values are accepted, so the test is isNull and not isEmpty. Every
    // early return from here on closes the report itself.
    if (const QString refusal = refusalOf(input.Pe, input.Pm, input.L); !refusal.isNull()) {
        message(refusal);
        report.close();
        return;
    }

    // Held in a local first: if the result is refused, sizing and the label keep what the last
    // accepted press gave.
    const Sizing computed = sizeGenerator(input);
    if (const QString refusal = refusalOf(computed); !refusal.isNull()) {
        message(refusal);
        report.close();
        return;
    }
    sizing = computed;
    // Above the series there is no set to name, so the old result is cleared, a message takes its
    // place and the file is closed without a report.
    if (sizing.aboveSeries) {
        Label2[0]->clear();
        message(aboveSeriesMessage(input.Pe, sizing));
        report.close();
        return;
    }

    // The label shows the carriage return between the two sentences as a line break.
    Label2[0]->setText(resultText(input.Pe, sizing, isFullVoltageStart(method)).replace(QChar(13), QChar(10)));
    writeReport();
}

void Form1::writeReport() {
    if (!report.isOpen()) return;  // its failure was told when the press began
    const std::optional<QByteArray> bytes = reportBytes(reportLines(input, Combo1->currentText(), sizing));
    // When there are no bytes the write is not tried. Both failures end the same way, with the
    // file closed before the message is shown.
    if (!bytes || !report.writeAndClose(*bytes)) {
        report.close();
        message(reportFileErrorText(ReportPath));
    }
}

void Form1::ShowReportNotice() {
    // Has no parent window, because the form is already hidden when this is called from
    // closeEvent.
    platform::messageBox(nullptr, reportNoticeText(ReportPath), QString(), platform::MsgIcon::Information);
}

void Form1::closeEvent(QCloseEvent *event) {
    QWidget::closeEvent(event);
    // The notice comes when the window has gone.
    hide();
    // ReportPath can still be read here: Qt deletes a window set to delete on close only after its
    // close event has been handled.
    ShowReportNotice();
}

}  // namespace gensetsize
