/*
 * Builds the layout that the design windows share and runs its two calculations. A derived
 * constructor adds its own inputs and then calls finishSetup, which chains the tab order and fills
 * the lists. CalculateSection reads and checks the boxes, computes the section and stores it with
 * its inputs in kept_, a reference into the Session. SelectSection works from kept_ rather than
 * from the boxes, so it needs a calculation first, though that may have been made in an earlier
 * window of the same design.
 */
#include "cablora/designwindow.h"

#include "platform/forms/combobox.h"
#include "platform/forms/optionbutton.h"
#include "platform/msgbox.h"
#include "platform/numbers/fixed.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace cablora {
namespace {

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QRect &r) {
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(box, r.x(), r.y(), r.width(), r.height());
    return box;
}

platform::forms::OptionButton *option(QWidget *parent, const char *name, const QString &caption, int l, int t, int w) {
    auto *b = new platform::forms::OptionButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(b, l, t, w, 300);
    return b;
}

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

const QString kTooLarge = QStringLiteral("输入的数值过大，无法计算，请重新输入");

QString faultMessage(const QString &name, ReadFault fault) {
    switch (fault) {
    case ReadFault::Empty: return QStringLiteral("请输入") + name;
    case ReadFault::NoNumber: return name + QStringLiteral("必须是数字，请重新输入");
    case ReadFault::TooLarge: return name + QStringLiteral("数值过大，请重新输入");
    case ReadFault::TooSmall: return name + QStringLiteral("数值过小，请重新输入");
    case ReadFault::None: break;
    }
    return {};
}

}  // namespace

// The text is saved first because a Qt combo box that was empty selects its first new item, which
// would replace a text set beforehand.
void addItemsKeepingText(platform::forms::ComboBox *box, const QStringList &items) {
    const QString text = box->currentText();
    box->addItems(items);
    box->setEditText(text);
}

// Leaves Frame2 empty for the derived window and does not fill the lists: fillOwnLists is virtual,
// and a call from this constructor would not reach the derived override.
DesignWindow::DesignWindow(Session &session, Design design, const QString &caption, const Geometry &g)
    : kept_(session.kept(design)), session_(session) {
    setWindowTitle(caption);
    // Closing deletes the window, so the next opening starts with the default inputs, while kept_
    // still holds the last calculation.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(platform::twips(g.width), platform::twips(g.height));

    Frame1 = frame(this, "Frame1", QStringLiteral("原始参数"), g.frame1);
    label(Frame1, QStringLiteral("电压："), 360, 645, 615, 255);
    Cmbdy = comboBox(Frame1, "Cmbdy", 1080, 600, 1455, 300);
    Cmbdy->setEditText(QStringLiteral("380V"));
    Optsan = option(Frame1, "Optsan", g.threePhase, 360, 1380, 1335);
    Optdan = option(Frame1, "Optdan", g.singlePhase, 1800, 1380, 1335);
    Optsan->setChecked(true);

    Frame2 = frame(this, "Frame2", QStringLiteral("负荷参数"), g.frame2);

    Frame3 = frame(this, "Frame3", QStringLiteral("计算要求"), g.frame3);
    const int *row = kRequirementRows;
    label(Frame3, QStringLiteral("电缆芯型："), 240, row[0] + 45, 1335, 255);
    Opttx = option(Frame3, "Opttx", QStringLiteral("铜芯"), kRequirementControlLeft, row[0], 915);
    Optlx = option(Frame3, "Optlx", QStringLiteral("铝芯"), kRequirementControlLeft + 1020, row[0], 915);
    Opttx->setChecked(true);
    label(Frame3, QStringLiteral("电缆根数："), 240, row[1] + 45, 1335, 255);
    Cmbgs = comboBox(Frame3, "Cmbgs", kRequirementControlLeft, row[1], 1335, 300);
    Cmbgs->setEditText(QStringLiteral("单根"));
    label(Frame3, QStringLiteral("压损要求："), 240, row[2] + 45, 1335, 255);
    Txtysyq = textBox(Frame3, "Txtysyq", QStringLiteral("5"), QStringLiteral("压损要求"), kRequirementControlLeft, row[2],
                      1335, 300);
    label(Frame3, QStringLiteral("%"), kRequirementControlLeft + 1395, row[2] + 45, 375, 255);

    Frame4 = frame(this, "Frame4", QStringLiteral("计算结果"), g.frame4);
    label(Frame4, QStringLiteral("计算截面："), 240, 585, 1095, 255);
    TxtS = resultBox("TxtS", 540, QStringLiteral("mm2"));
    Cmdjs = new QPushButton(QStringLiteral("截面计算"), Frame4);
    Cmdjs->setObjectName(QStringLiteral("Cmdjs"));
    platform::placeTwips(Cmdjs, 3420, 510, 1335, 360);
    label(Frame4, QStringLiteral("选择截面："), 240, 1245, 1095, 255);
    TxtS2 = resultBox("TxtS2", 1200, QStringLiteral("mm2"));
    label(Frame4, QStringLiteral("实际压损："), 240, 1905, 1095, 255);
    Txtysjs = resultBox(g.dropBoxName, 1860, QStringLiteral("%"));

    Cmdjs2 = new QPushButton(QStringLiteral("截面选择"), this);
    Cmdjs2->setObjectName(QStringLiteral("Cmdjs2"));
    // This button is a child of the window, not of Frame4, so the frame's corner is added: with
    // Frame4 at 5280, 2775 and 2520 high it stands at 8700, 5535, in line with Cmdjs above.
    platform::placeTwips(Cmdjs2, g.frame4.x() + 3420, g.frame4.y() + g.frame4.height() + 240, 1335, 390);
    CmdRETURN = new QPushButton(QStringLiteral("返回(&R)"), this);
    CmdRETURN->setObjectName(QStringLiteral("CmdRETURN"));
    platform::placeTwips(CmdRETURN, g.width - 1695, g.height - 690, 1335, 390);

    for (QPushButton *b : {Cmdjs, Cmdjs2, CmdRETURN}) b->setAutoDefault(true);  // Enter presses the focused button
    connect(Cmdjs, &QPushButton::clicked, this, [this] { CalculateSection(); });
    connect(Cmdjs2, &QPushButton::clicked, this, [this] { SelectSection(); });
    connect(CmdRETURN, &QPushButton::clicked, this, [this] { ReturnToStart(); });
}

QLineEdit *DesignWindow::resultBox(const char *name, int top, const QString &unit) {
    QLineEdit *box = textBox(Frame4, name, {}, {}, 1380, top, 1335, 300);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(224, 224, 224));
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    box->setPalette(p);
    label(Frame4, unit, 2775, top + 45, 495, 255);
    return box;
}

// Call it last in the derived constructor, when the controls passed in exist and fillOwnLists
// reaches the override.
void DesignWindow::finishSetup(std::initializer_list<QWidget *> loadInputs,
                               std::initializer_list<QWidget *> requirements) {
    QList<QWidget *> order{Cmbdy, Optsan, Optdan};
    order << QList<QWidget *>(loadInputs) << QList<QWidget *>{Opttx, Optlx, Cmbgs, Txtysyq}
          << QList<QWidget *>(requirements) << QList<QWidget *>{TxtS, Cmdjs, TxtS2, Txtysjs, Cmdjs2, CmdRETURN};
    // Each call puts a control right after its predecessor, so the pairs must be linked from front
    // to back.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    FillDesignLists();
}

QLabel *DesignWindow::label(QWidget *parent, const QString &text, int l, int t, int w, int h) {
    auto *lab = new QLabel(text, parent);
    platform::placeTwips(lab, l, t, w, h);
    return lab;
}

QLineEdit *DesignWindow::textBox(QWidget *parent, const char *name, const QString &text, const QString &inputName,
                                 int l, int t, int w, int h) {
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setProperty("inputName", inputName);
    platform::placeTwips(box, l, t, w, h);
    return box;
}

platform::forms::ComboBox *DesignWindow::comboBox(QWidget *parent, const char *name, int l, int t, int w, int h) {
    auto *box = new platform::forms::ComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(box, l, t, w, h);
    return box;
}

void DesignWindow::message(const QString &text) { platform::messageBox(this, text, kAppTitle); }

// The whole text is selected so that the next keystroke replaces it; a combo box needs its inner
// line edit for that.
void DesignWindow::refuse(QWidget *control, const QString &text) {
    message(text);
    control->setFocus();
    if (auto *box = qobject_cast<QLineEdit *>(control)) box->selectAll();
    if (auto *combo = qobject_cast<platform::forms::ComboBox *>(control)) combo->lineEdit()->selectAll();
}

// On a fault `value` stays as it was, so a caller must stop on false and not use it.
bool DesignWindow::accept(QWidget *control, const Reading &reading, double &value) {
    if (reading.fault != ReadFault::None) {
        refuse(control, faultMessage(control->property("inputName").toString(), reading.fault));
        return false;
    }
    value = reading.value;
    return true;
}

bool DesignWindow::readDecimal(QLineEdit *box, double &value) { return accept(box, platform::numbers::doubleReading(box->text()), value); }

void DesignWindow::FillDesignLists() {
    addItemsKeepingText(Cmbdy, {QStringLiteral("380V"), QStringLiteral("220V"), QStringLiteral("110V")});
    addItemsKeepingText(Cmbgs, {QStringLiteral("单根"), QStringLiteral("双根"), QStringLiteral("四根")});
    fillOwnLists();
}

void DesignWindow::CalculateSection() {
    const double C = VoltageDropCoefficient(Optsan->isChecked() ? Phase::Three : Phase::Single,
                                            Opttx->isChecked() ? Conductor::Copper : Conductor::Aluminium);
    // The drop is read here but judged only after readLoadInputs, so a faulty load box is reported
    // first.
    const Reading drop = readLeadingNumber(Txtysyq->text());
    const auto count = CableCount(Cmbgs->currentText());
    // For a text outside the list the window decides; by default the count of the last calculation
    // applies, and the 0 from before there was one leads to the refusal below.
    const std::int16_t nc = count ? *count : otherCableCount().value_or(0);
    if (!readLoadInputs()) return;
    double dU = 0;
    if (!accept(Txtysyq, drop, dU)) return;
    // An empty box or one without a leading number also arrives here as 0, which would make the
    // divisor C dU nc zero.
    if (dU == 0) return refuse(Txtysyq, QStringLiteral("压损要求不能为0，请重新输入"));
    // A drop below the normal range keeps too few digits to divide by.
    const auto dropTooSmall = [this] {
        refuse(Txtysyq, faultMessage(Txtysyq->property("inputName").toString(), ReadFault::TooSmall));
    };
    if (std::fpclassify(dU) == FP_SUBNORMAL) return dropTooSmall();
    if (nc == 0) return refuse(Cmbgs, QStringLiteral("请选择电缆根数"));
    // This only informs: it returns nothing, and the calculation goes on whatever it reported.
    checkLoadInputs();
    const Load load = formLoad();
    const double S = SectionFor(load.M, load.k, C, dU, nc);
    // Must come before the finite check, which would report the same infinite S as inputs that are
    // too large. Three-phase copper with M 1000, k 1, one cable and a drop of 3e-308 has a divisor
    // of about 2.3e-306, so S overflows and the drop is named as the cause.
    if (SectionOverflowsByTheDrop(load.M, load.k, C, dU, nc)) return dropTooSmall();
    if (!allFinite({load.M, load.k, S})) return message(kTooLarge);
    // Reached only after the checks above have passed, so a refused calculation leaves the earlier
    // one in place. S is kept unrounded and only its display is cut to two decimals: M 1000, k 1,
    // C 76.5, dU 5 and nc 1 give 1000 / 382.5, shown as 2.61.
    kept_ = KeptSection{C, nc, load.k, load.M, S};
    TxtS->setText(platform::numbers::fixedFormat(S, 2));
}

void DesignWindow::SelectSection() {
    // No coefficient is 0, so C is 0 only until the first successful calculation.
    if (kept_.C == 0) return message(QStringLiteral("请先进行截面计算"));
    const ChosenSection chosen = ChooseStandardSection(kept_.S);
    const double k = selectionFactor();
    // Continuing M 1000, k 1, C 76.5 and one cable: S 2.61 leads to section 4, and 1000 / (4 x
    // 76.5) gives a drop of 3.27%.
    const double drop = ActualDrop(k, kept_.M, chosen.section, kept_.C, kept_.nc);
    // Checked before a box is written, so that both results change together or not at all.
    if (!std::isfinite(drop)) return message(kTooLarge);
    if (chosen.beyondSeries) message(QStringLiteral("单根电缆无法满足压损要求，须增加电缆根数"));
    TxtS2->setText(platform::numbers::fixedFormat(chosen.section, 2));
    if (keepsSelectionFactor_) kept_.k = k;
    Txtysjs->setText(platform::numbers::fixedFormat(drop, 2));
}

void DesignWindow::ReturnToStart() {
    session_.showStart();  // before closing, so that the program never runs out of windows
    close();
}

}  // namespace cablora
