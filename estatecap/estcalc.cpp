/*
 * Builds the capacity window and computes its loads from boxes that are addressed by number
 * through Text. The unit-index, unit-area and public-facility calculations can be run in whatever
 * order; they leave their results as 16-bit whole numbers in PMIndex, PMArea and PG. TotalCapacity
 * works from those members and not from the result boxes, so an edited input counts there only
 * after its own button has been pressed again. A calculation reads through input(), rounds through
 * resultOf or sumOf and writes through show(). Mouse moves take a separate path, through the event
 * filter or mouseMoveEvent, to ToggleLoadTable.
 */
#include "estatecap/estcalc.h"

#include "estatecap/fhb.h"
#include "platform/fonts.h"
#include "platform/forms/combobox.h"
#include "platform/msgbox.h"
#include "platform/numbers/general.h"
#include "platform/numbers/read.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

namespace estatecap {
namespace {

const QString kAppTitle = QStringLiteral("Estatecap");

const QString kHouseholdTip = QStringLiteral(
    "不同的住户η值不同：一般情况下，25～100户的小区取0.4；101～200户的小区取0.33；200户以上的小区取0.26。");
const QString kLiftTip = QStringLiteral("电梯同时系数选择一般按以下情况考虑  \n电梯台数 1 2 3 4 5 6 … 12 \n"
                                        "同时系数 1 0.91 0.85 0.8 0.76 0.72 … 0.48 \n");

// The names of the boxes in messages: the captions of their labels.
QString boxName(int n) {
    static const QString sizes[] = {QStringLiteral("户建筑面积<80(m2)"), QStringLiteral("户建筑面积80～100(m2)"),
                                    QStringLiteral("户建筑面积>100(m2)")};
    // The numbers are indexes into Text and do not follow the layout: the second size row uses 4
    // and 6, the third 5 and 7. A box added to the window needs a case here, or its messages go
    // out without a name.
    switch (n) {
    case 1: return sizes[0] + QStringLiteral("的Pei");
    case 2: return sizes[0] + QStringLiteral("的Ni");
    case 4: return sizes[1] + QStringLiteral("的Pei");
    case 6: return sizes[1] + QStringLiteral("的Ni");
    case 5: return sizes[2] + QStringLiteral("的Pei");
    case 7: return sizes[2] + QStringLiteral("的Ni");
    case 3: return QStringLiteral("计算负荷Pjs1");
    case 8: return QStringLiteral("计算负荷Pjs2");
    case 9: return QStringLiteral("计算负荷Pjs3");
    case 10: return QStringLiteral("计算负荷Pjs");
    case 11: case 15: return QStringLiteral("同时系数η");
    case 12: case 16: return QStringLiteral("实际最大负荷(PM)");
    case 13: return QStringLiteral("单位面积计算负荷Ped");
    case 14: return QStringLiteral("小区总面积S");
    case 17: return QStringLiteral("路灯负荷(PL)");
    case 18: return QStringLiteral("路灯的盏数n");
    case 19: return QStringLiteral("每盏灯的瓦数PLj");
    case 20: return QStringLiteral("照明及家用电最大负荷PMW");
    case 21: return QStringLiteral("最大运行方式下的实际最大负荷PMs");
    case 22: return QStringLiteral("最大负荷的同时系数ηW");
    case 23: return QStringLiteral("最大运行方式下水泵的台数NSi");
    case 24: return QStringLiteral("设计最大负荷PWS");
    case 25: return QStringLiteral("单台最大负荷PSi");
    case 26: return QStringLiteral("电梯实际最大总负荷Pd");
    case 27: return QStringLiteral("同时系数ηd");
    case 28: return QStringLiteral("单部电梯负荷Pdi");
    case 29: return QStringLiteral("公用设施总负荷(PG)");
    case 30: return QStringLiteral("运行的台数n");
    case 31: return QStringLiteral("综合最大负荷∑P");
    case 32: return QStringLiteral("变压器容量S");
    case 33: return QStringLiteral("功率因素");
    default: return {};
    }
}

// A missing result counts as 0, so a row or block left blank adds nothing to a sum and leaves no
// old value behind.
std::int16_t keptOf(const std::optional<Result> &r) { return r ? r->kept : std::int16_t(0); }

}  // namespace

Estcalc::Estcalc(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Estcalc"));
    setWindowTitle(QStringLiteral("Estatecap"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(platform::twips(14445), platform::twips(9525));

    Frame2 = new QGroupBox(QStringLiteral("照明及家用电负荷"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    platform::placeTwips(Frame2, 120, 120, 7200, 7200);

    Frame1 = new QGroupBox(QStringLiteral("单位指标法"), Frame2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    platform::placeTwips(Frame1, 120, 300, 6960, 3900);
    label(Frame1, QStringLiteral("Pei(W/户)"), 2340, 405, 915, 255, Qt::AlignCenter);
    label(Frame1, QStringLiteral("Ni(户)"), 3360, 405, 735, 255, Qt::AlignCenter);
    // The second and third rows take the triples 4, 6, 8 and 5, 7, 9. UnitIndexLoad repeats these
    // triples, so both tables have to change together.
    const struct {
        const char16_t *size;
        int pei, ni, result;
        const char16_t *name;
    } rows[] = {{u"户建筑面积<80(m2)", 1, 2, 3, u"计算负荷Pjs1"},
                {u"户建筑面积80～100(m2)", 4, 6, 8, u"计算负荷Pjs2"},
                {u"户建筑面积>100(m2)", 5, 7, 9, u"计算负荷Pjs3"}};
    for (int i = 0; i < 3; ++i) {
        const int top = 720 + i * 480;
        label(Frame1, QString::fromUtf16(rows[i].size), 120, top + 45, 2160, 255);
        // No caption is passed, so field() makes no label and the two zeros go unused; the column
        // heads above name these boxes.
        field(Frame1, rows[i].pei, {}, 0, 0, 2340, top, 915);
        field(Frame1, rows[i].ni, {}, 0, 0, 3360, top, 735);
        field(Frame1, rows[i].result, QString::fromUtf16(rows[i].name), 4140, 1080, 5280, top, 1080, QStringLiteral("Kw"));
    }
    field(Frame1, 10, QStringLiteral("计算负荷Pjs"), 2340, 2880, 5280, 2280, 1080, QStringLiteral("Kw"));
    field(Frame1, 11, QStringLiteral("同时系数η"), 2340, 2880, 5280, 2760, 1080);
    required(Frame1, 6420, 2760);
    field(Frame1, 12, QStringLiteral("实际最大负荷(PM)"), 2340, 2880, 5280, 3240, 1080, QStringLiteral("Kw"));
    Command1 = button(Frame1, "Command1", QStringLiteral("分项计算"), 240, 3180, 1455);

    Frame3 = new QGroupBox(QStringLiteral("单位面积法"), Frame2);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    platform::placeTwips(Frame3, 120, 4320, 6960, 2520);
    field(Frame3, 13, QStringLiteral("单位面积计算负荷Ped"), 1800, 3420, 5280, 420, 1080, QStringLiteral("W/m2"));
    field(Frame3, 14, QStringLiteral("小区总面积S"), 1800, 3420, 5280, 900, 1080, QStringLiteral("m2"));
    field(Frame3, 15, QStringLiteral("同时系数η"), 1800, 3420, 5280, 1380, 1080);
    required(Frame3, 6420, 1380);
    field(Frame3, 16, QStringLiteral("实际最大负荷(PM)"), 1800, 3420, 5280, 1860, 1080, QStringLiteral("Kw"));
    Command2 = button(Frame3, "Command2", QStringLiteral("分项计算"), 240, 1800, 1455);

    Frame4 = new QGroupBox(QStringLiteral("小区公用设施用电容量"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    platform::placeTwips(Frame4, 7440, 120, 6885, 7200);
    // A null unit becomes an empty string, for which field() makes no unit label. That leaves the
    // place right of the box free for the star.
    const auto row = [this](int n, const char16_t *caption, int top, const char16_t *unit, bool star = false) {
        field(Frame4, n, QString::fromUtf16(caption), 1560, 3540, 5160, top, 1200, unit ? QString::fromUtf16(unit) : QString());
        if (star) required(Frame4, 6420, top);
    };
    label(Frame4, QStringLiteral("电梯："), 240, 405, 1500, 255);
    row(28, u"单部电梯负荷Pdi", 360, u"Kw");
    row(27, u"同时系数ηd", 810, nullptr, true);
    row(30, u"运行的台数n", 1260, u"台");
    row(26, u"电梯实际最大总负荷Pd", 1710, u"Kw");
    label(Frame4, QStringLiteral("二次加压水泵："), 240, 2325, 1500, 255);
    row(25, u"单台最大负荷PSi", 2280, u"Kw");
    row(23, u"最大运行方式下水泵的台数NSi", 2730, u"台");
    row(21, u"最大运行方式下的实际最大负荷PMs", 3180, u"Kw");
    label(Frame4, QStringLiteral("物业楼："), 240, 3795, 1500, 255);
    row(24, u"设计最大负荷PWS", 3750, u"Kw");
    row(22, u"最大负荷的同时系数ηW", 4200, nullptr, true);
    row(20, u"照明及家用电最大负荷PMW", 4650, u"Kw");
    // The street lights have no block caption.
    row(19, u"每盏灯的瓦数PLj", 5220, u"Kw");
    row(18, u"路灯的盏数n", 5670, nullptr, true);
    row(17, u"路灯负荷(PL)", 6120, u"Kw");
    row(29, u"公用设施总负荷(PG)", 6720, u"Kw");
    Command3 = button(Frame4, "Command3", QStringLiteral("分项计算"), 240, 6660, 1455);

    field(this, 31, QStringLiteral("综合最大负荷∑P"), 240, 1800, 2100, 7560, 1200, QStringLiteral("Kw"));
    field(this, 33, QStringLiteral("功率因素"), 3900, 1140, 5100, 7560, 1200);
    required(this, 6360, 7560);
    field(this, 32, QStringLiteral("变压器容量S"), 6900, 1500, 8460, 7560, 1680, QStringLiteral("KVA"));
    label(this, QStringLiteral("变压器容量S"), 6900, 8145, 1500, 255, Qt::AlignRight | Qt::AlignVCenter);
    Combo1 = new platform::forms::ComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    platform::placeTwips(Combo1, 8460, 8100, 1680, 300);
    label(this, QStringLiteral("KVA"), 10200, 8145, 540, 255);
    Command4 = button(this, "Command4", QStringLiteral("总容量计算"), 10920, 7500, 1575);
    Command5 = button(this, "Command5", QStringLiteral("关于"), 12600, 7500, 1575);
    Label24 = label(this, QStringLiteral("若本分项已有填项,则带*号为必填,否则会出错"), 240, 8760, 9000, 255);
    Label24->setObjectName(QStringLiteral("Label24"));
    QPalette red = Label24->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label24->setPalette(red);

    // The result boxes are written by the calculations and closed to typing. This loop and the
    // next lines dereference entries of Text, so they have to stay after the field() calls that
    // fill them.
    for (int n : {3, 8, 9, 10, 12, 16, 26, 21, 20, 17, 29, 31, 32}) Text[n]->setEnabled(false);
    for (int n : {11, 14, 15}) Text[n]->setToolTip(kHouseholdTip);
    Text[27]->setToolTip(kLiftTip);

    // Without mouse tracking Qt reports moves only while a button is held down, and the table
    // would not follow a plain hover. The casts give the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Frame2), static_cast<QWidget *>(Frame1),
                       static_cast<QWidget *>(Text[1]), static_cast<QWidget *>(Text[4]), static_cast<QWidget *>(Text[5])}) {
        w->setMouseTracking(true);
        // The window gets its own moves in mouseMoveEvent; the frames and the three boxes have to
        // be watched through the filter.
        if (w != this) w->installEventFilter(this);
    }

    connect(Command1, &QPushButton::clicked, this, [this] { UnitIndexLoad(); });
    connect(Command2, &QPushButton::clicked, this, [this] { UnitAreaLoad(); });
    connect(Command3, &QPushButton::clicked, this, [this] { PublicFacilityLoad(); });
    connect(Command4, &QPushButton::clicked, this, [this] { TotalCapacity(); });
    // The window only signals the wish; whoever owns it opens the About window.
    connect(Command5, &QPushButton::clicked, this, &Estcalc::aboutRequested);
    FillRatingList();
    platform::useOwnFaceForCaptions(this);
}

QLabel *Estcalc::label(QWidget *parent, const QString &text, int l, int t, int w, int h, Qt::Alignment align) {
    auto *lab = new QLabel(text, parent);
    lab->setAlignment(align);
    platform::placeTwips(lab, l, t, w, h);
    return lab;
}

// Places a box 300 twips high with its caption on the left and its unit on the right, both 45
// twips lower than the box to line up with its text. The unit starts 60 twips after the box: for
// box 10 that is 5280 + 1080 + 60 = 6420. The box is entered in Text under n, which must be below
// 34, and belongs to its parent.
QLineEdit *Estcalc::field(QWidget *parent, int n, const QString &caption, int labelLeft, int labelWidth, int boxLeft,
                          int top, int boxWidth, const QString &unit) {
    if (!caption.isEmpty()) label(parent, caption, labelLeft, top + 45, labelWidth, 255, Qt::AlignRight | Qt::AlignVCenter);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(n));
    platform::placeTwips(box, boxLeft, top, boxWidth, 300);
    if (!unit.isEmpty()) label(parent, unit, boxLeft + boxWidth + 60, top + 45, 540, 255);
    Text[n] = box;
    return box;
}

// Callers pass the spot where field() would put a unit, such as 6420 in the frames or 5100 + 1200
// + 60 = 6360 for box 33, so a starred box must have no unit.
void Estcalc::required(QWidget *parent, int left, int top) {
    QLabel *star = label(parent, QStringLiteral("*"), left, top + 45, 240, 255);
    QPalette red = star->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(red);
}

QPushButton *Estcalc::button(QWidget *parent, const char *name, const QString &caption, int l, int t, int w) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    platform::placeTwips(b, l, t, w, 420);
    return b;
}

// Appends the series without emptying the list first, so it is meant to run once, from the
// constructor. The edit text is blanked afterwards so that no rating appears chosen at the start.
void Estcalc::FillRatingList() {
    for (int rating : TransformerRatingSeries) Combo1->addItem(platform::numbers::generalFormat(rating));
    Combo1->setEditText({});
}

// Focus and selection come after the message, so the next key typed replaces the refused text.
void Estcalc::refuse(QLineEdit *box, const QString &text) {
    platform::messageBox(this, text, kAppTitle);
    box->setFocus();
    box->selectAll();
}

// Leaves the focus alone, because the box named is a disabled result box. Like refuse() it returns
// nothing, which lets callers write it straight into their own return statement.
void Estcalc::outOfRange(int resultBox) {
    platform::messageBox(this, boxName(resultBox) + QStringLiteral("超出范围，请检查输入"), kAppTitle);
}

// Every fault ends in one message naming the box, with the focus put there, and in an empty
// result. Callers therefore just return and must not report the fault again.
std::optional<double> Estcalc::input(int n) {
    using platform::numbers::ReadFault;
    QLineEdit *box = Text[n];
    const auto r = platform::numbers::doubleReading(box->text());
    switch (r.fault) {
    case ReadFault::None: return r.value;
    case ReadFault::Empty: refuse(box, QStringLiteral("请输入") + boxName(n)); break;
    case ReadFault::NoNumber: refuse(box, boxName(n) + QStringLiteral("必须是数字，请重新输入")); break;
    case ReadFault::TooLarge: refuse(box, boxName(n) + QStringLiteral("数值过大，请重新输入")); break;
    // A number other than 0 is refused rather than read as 0.
    case ReadFault::TooSmall: refuse(box, boxName(n) + QStringLiteral("数值过小，请重新输入")); break;
    }
    return std::nullopt;
}

// Stops at the first refused box, so one press never raises a series of messages. Values are
// appended in the order of the box numbers, and callers pass an empty vector and index it by that
// order.
bool Estcalc::readAll(std::initializer_list<int> boxes, std::vector<double> &values) {
    for (int n : boxes) {
        const auto v = input(n);
        if (!v) return false;
        values.push_back(*v);
    }
    return true;
}

// An empty result clears the box and sets the kept value to 0 together, so the text and the member
// never come from different presses.
void Estcalc::show(int n, const std::optional<Result> &r, std::int16_t &kept) {
    Text[n]->setText(r ? r->shown : QString());
    kept = keptOf(r);
}

// Each calculation reads and computes everything before it writes: a refused box or a
// result beyond the kept range leaves the window as it was.
void Estcalc::UnitIndexLoad() {
    const struct {
        int pei, ni, result;
    } rows[] = {{1, 2, 3}, {4, 6, 8}, {5, 7, 9}};
    // An entry stays empty when its row is left blank, which show() later turns into an empty box
    // and a 0.
    std::optional<Result> row[3];
    for (int i = 0; i < 3; ++i) {
        // The Pei box alone decides whether the row counts: with it empty, a filled Ni is ignored;
        // with it filled, a missing Ni is refused.
        if (Text[rows[i].pei]->text().isEmpty()) continue;
        std::vector<double> v;
        if (!readAll({rows[i].pei, rows[i].ni}, v)) return;
        // Watts per household times households, divided by 1000 for kW: 6000 x 100 / 1000 = 600.
        // With 2500 x 1 the box shows 2.5 while 2 is kept, as halves go to even.
        row[i] = resultOf(v[0] * v[1] / 1000);
        if (!row[i]) return outOfRange(rows[i].result);
    }
    std::optional<Result> pjs, pm;
    // With all three rows blank the factor is not asked for; pjs and pm stay empty, and the writes
    // below clear the earlier results.
    if (row[0] || row[1] || row[2]) {
        // The sum is taken from the whole numbers, not from the texts shown: two rows showing 2.5
        // give 2 + 2 = 4.
        pjs = sumOf({keptOf(row[0]), keptOf(row[1]), keptOf(row[2])});
        if (!pjs) return outOfRange(10);
        const auto eta = input(11);
        if (!eta) return;
        // Starts from the kept sum, so rounding happens again here: 4 x 0.4 shows 1.6 and keeps 2
        // in PMIndex.
        pm = resultOf(pjs->kept * *eta);
        if (!pm) return outOfRange(12);
    }
    show(3, row[0], Pjs1);
    show(8, row[1], Pjs2);
    show(9, row[2], Pjs3);
    // No member holds the kept total, but show() needs somewhere to write it.
    std::int16_t pjsKept = 0;
    show(10, pjs, pjsKept);
    show(12, pm, PMIndex);
}

void Estcalc::UnitAreaLoad() {
    std::optional<Result> pm;
    // Ped decides whether this method is used. When it is blank, pm stays empty, so the press
    // clears the result and sets PMArea to 0.
    if (!Text[13]->text().isEmpty()) {
        std::vector<double> v;
        if (!readAll({13, 14, 15}, v)) return;
        // The division by 1000 turns W into kW: 0.4 x 50 W/m2 x 20000 m2 / 1000 = 400.
        pm = resultOf(v[2] * v[0] * v[1] / 1000);  // eta x Ped x S
        if (!pm) return outOfRange(16);
    }
    show(16, pm, PMArea);
}

void Estcalc::PublicFacilityLoad() {
    using Formula = double (*)(const std::vector<double> &);
    // One entry per block. The formulas index v by the order of the boxes in the same entry, so
    // reordering a list means changing its formula too. The last two fields say where show() puts
    // the result.
    const struct {
        std::initializer_list<int> boxes;  // the first box decides whether the block counts
        Formula formula;
        int result;
        std::int16_t *kept;
    } blocks[] = {
        {{28, 27, 30}, [](const std::vector<double> &v) { return v[2] * v[0] * v[1]; }, 26, &Pd},  // n x Pdi x etad
        {{25, 23}, [](const std::vector<double> &v) { return v[0] * v[1]; }, 21, &PMs},
        {{24, 22}, [](const std::vector<double> &v) { return v[0] * v[1]; }, 20, &PMW},
        {{19, 18}, [](const std::vector<double> &v) { return v[0] * v[1]; }, 17, &PL},  // PLj in kW already
    };
    std::optional<Result> results[4];
    for (int i = 0; i < 4; ++i) {
        // A block whose first box is blank is passed over, whatever its other boxes hold.
        if (Text[*blocks[i].boxes.begin()]->text().isEmpty()) continue;
        std::vector<double> v;
        if (!readAll(blocks[i].boxes, v)) return;
        // With a lift load of 15, a factor of 0.85 and 3 lifts this is 3 x 15 x 0.85 = 38.25,
        // shown as such and kept as 38.
        results[i] = resultOf(blocks[i].formula(v));
        if (!results[i]) return outOfRange(blocks[i].result);
    }
    std::optional<Result> pg;
    // Tests whether a block was computed, not whether its value is 0: a block that gives 0 still
    // shows a total of 0, while four blank blocks clear the total.
    if (results[0] || results[1] || results[2] || results[3]) {
        pg = sumOf({keptOf(results[0]), keptOf(results[1]), keptOf(results[2]), keptOf(results[3])});
        if (!pg) return outOfRange(29);
    }
    for (int i = 0; i < 4; ++i) show(blocks[i].result, results[i], *blocks[i].kept);
    show(29, pg, PG);
}

void Estcalc::TotalCapacity() {
    if (PMIndex == PMArea) {
        Text[32]->clear();
        return;
    }
    // The two household methods are alternatives, so the larger one is added to the public load
    // and not both. With PG 50, PMIndex 400 and PMArea 380 the total is 450.
    const auto total = sumOf({PG, std::max(PMIndex, PMArea)});
    if (!total) return outOfRange(31);
    const auto powerFactor = input(33);
    if (!powerFactor) return;
    // Has to come before the division. The refusal puts the focus back on the power factor.
    if (*powerFactor == 0) return refuse(Text[33], QStringLiteral("功率因素不能为0，请重新输入"));
    // Continuing the example, 450 / 0.9 gives 500 kVA.
    const double S = total->kept / *powerFactor;
    // The capacity is not kept in 16 bits, so 32767 / 0.5 = 65534 is a valid result. What is
    // refused is a quotient too large for a double, as a tiny power factor can produce.
    if (!std::isfinite(S)) return outOfRange(32);
    // Both boxes are written together at the end, so a refused power factor leaves the earlier
    // total and capacity standing.
    Text[31]->setText(total->shown);
    Text[32]->setText(platform::numbers::generalFormat(S));
}

void Estcalc::ToggleLoadTable(QWidget *under, const QPoint &pos) {
    if (under == Text[1] || under == Text[4] || under == Text[5]) {
        // The table is made at the first hover and reused afterwards, which is why fhb_ can still
        // be null below and in loadTable().
        if (!fhb_) fhb_ = new fhb(this);
        fhb_->showTable();
        return;
    }
    // pos must be in the coordinates of under, since childAt looks for a child at that point. Over
    // a label or another box neither branch applies, and the table stays as it is, shown or
    // hidden.
    const bool freeArea = (under == this || under == Frame2 || under == Frame1) && !under->childAt(pos);
    if (freeArea && fhb_) fhb_->hide();
}

bool Estcalc::eventFilter(QObject *watched, QEvent *event) {
    // The filter is installed on widgets alone, which is what the cast relies on. The event
    // position is relative to the watched widget, as ToggleLoadTable needs it.
    if (event->type() == QEvent::MouseMove)
        ToggleLoadTable(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)->position().toPoint());
    // The move is passed on and not consumed, so the boxes keep their normal mouse handling.
    return QWidget::eventFilter(watched, event);
}

void Estcalc::mouseMoveEvent(QMouseEvent *event) {
    ToggleLoadTable(this, event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

}  // namespace estatecap
