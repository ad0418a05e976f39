/*
 * Builds a borderless window that holds a table of five rows by four columns: labels carry the
 * text, and paintEvent() draws the rules between them. Labels and lines both take their places
 * from cell(), so they stay aligned when a layout constant changes. showTable() is the way to
 * bring the window up, since it also places it.
 */
#include "estatecap/fhb.h"

#include "platform/twips.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace estatecap {
namespace {

// ResidentialLoadTable: flat size, calculated load, current, wiring section, meter rating.
const char16_t *const kTable[5][4] = {
    {u"户建筑面积(m2)", u"＜80", u"80～100", u"＞100"},
    {u"计算负荷(W)", u"3000～4000", u"4000～6000", u"7000～8000"},
    {u"计算电流(A)", u"14～18", u"18～27", u"32～36"},
    {u"内线截面(mm2)", u"4", u"6", u"10"},
    {u"电能表规格(A)", u"5(20)", u"5(20)", u"10(40)"},
};

// In twips, like the window size: 120 + 2130 + 3 × 1600 = 7050, which leaves 120 of the width of
// 7170 free on the right, as on the left.
constexpr int kGridLeft = 120, kGridTop = 660, kFirstColumn = 2130, kColumn = 1600, kRow = 480;

QFont kaiti(double points) {
    QFont f(QStringLiteral("楷体_GB2312"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

}  // namespace

fhb::fhb(QWidget *owner) : QWidget(owner) {
    setObjectName(QStringLiteral("fhb"));
    // The Tool flag makes this a window of its own although it has a parent; without a window flag
    // it would be drawn inside owner.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A table still showing does not keep the program running after its other windows have closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    platform::setFixedClientTwips(this, 7170, 3255);
    setAutoFillBackground(true);

    int n = 0;
    const auto label = [&](const QString &text, const QRect &r, Qt::Alignment align, double points) {
        auto *l = new QLabel(text, this);
        // The names follow the order of creation: Label1 is the title, Label2 to Label21 are the
        // cells row by row.
        l->setObjectName(QStringLiteral("Label%1").arg(++n));
        l->setFont(kaiti(points));
        l->setAlignment(align);
        l->setGeometry(r);
    };
    label(QStringLiteral("居民住宅负荷选择表"), platform::twipsRect(0, 150, 7170, 420), Qt::AlignCenter, 15.75);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            const bool corner = row == 0 && column == 0;
            label(QString::fromUtf16(kTable[row][column]), cell(row, column).adjusted(corner ? 6 : 0, 0, 0, 0),
                  corner ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, 12);
        }
    // Disabled, it takes no keyboard input; its text keeps the colours of an enabled window.
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Text})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    setPalette(p);
    setEnabled(false);
}

// Column 0 has its own width, so the others are counted from its right edge. Cell (2, 3) starts at
// 120 + 2130 + 2 × 1600 = 5450 twips across and 660 + 2 × 480 = 1620 down.
QRect fhb::cell(int row, int column) const {
    const int left = column == 0 ? kGridLeft : kGridLeft + kFirstColumn + (column - 1) * kColumn;
    const int width = column == 0 ? kFirstColumn : kColumn;
    return platform::twipsRect(left, kGridTop + row * kRow, width, kRow);
}

void fhb::showTable() {
    if (!placed_) {
        // Set once, so later calls leave the window where it is.
        placed_ = true;
        if (const QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    show();
}

void fhb::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    // The first and last cells span the whole grid. The thin lines start at index 1 because the
    // outer edge belongs to the thick frame, drawn last over their ends.
    const QRect grid = cell(0, 0).united(cell(4, 3));
    for (int row = 1; row < 5; ++row) p.drawLine(grid.left(), cell(row, 0).top(), grid.right(), cell(row, 0).top());
    for (int column = 1; column < 4; ++column)
        p.drawLine(cell(0, column).left(), grid.top(), cell(0, column).left(), grid.bottom());
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(grid);
}

}  // namespace estatecap
