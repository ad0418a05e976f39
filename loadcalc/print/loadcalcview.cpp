#include "loadcalc/print/loadcalcview.h"

#include "loadcalc/print/mainframe.h"
#include "loadcalc/resulttable.h"
#include "platform/dialogs/appmessage.h"
#include "platform/muldiv.h"
#include "platform/print/painterdc.h"
#include "platform/print/previewpane.h"
#include "platform/print/printdialogs.h"

#include <QFontInfo>
#include <QPainter>
#include <QPaintEvent>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

namespace loadcalc {
namespace {

using platform::print::DC;
using platform::print::LogicalRect;

constexpr int kLeft = 30;
// Logical y grows upwards, so positions down the page are negative: the table starts half an inch
// below the origin.
constexpr int kTop = -50;
constexpr int kColumns = 8;
// Device units kept free at the top and at the bottom of every printed page.
constexpr int kPageMargin = 200;

}  // namespace

CLoadcalcView::CLoadcalcView(std::function<QPrinter &()> printer) : m_printer(std::move(printer)) {
    setObjectName(QStringLiteral("CLoadcalcView"));
    viewport()->setAutoFillBackground(false);
}

// A placeholder size; the first drawing with a dialog replaces it.
void CLoadcalcView::OnInitialUpdate() { SetScrollSizes(100, 100); }

void CLoadcalcView::SetSource(const CalculationSet *set, const QFont &font) {
    m_pSet = set;
    m_font = font;
}

bool CLoadcalcView::UpdateTableMetrics() {
    if (!m_pSet) return false;
    m_nRowCount = static_cast<int>(m_pSet->m_groups.size()) + 3;
    m_nRowHeight = 20;
    m_nColWidth = 75;
    return true;
}

void CLoadcalcView::OnDraw(DC &dc) {
    if (!UpdateTableMetrics()) return;
    const CalculationSet &set = *m_pSet;
    SetScrollSizes(kColumns * m_nColWidth + 60, m_nRowCount * m_nRowHeight + 100);

    // The dialog's font as it is: its height in the dialog's pixels counts as hundredths
    // of an inch here.
    const auto previous = dc.SelectFont({m_font, QFontInfo(m_font).pixelSize()});
    dc.TextOut(230, -10, QStringLiteral("需用系数法负荷计算结果:"));

    const int right = kLeft + kColumns * m_nColWidth;
    const int bottom = kTop - m_nRowCount * m_nRowHeight;
    dc.Rectangle(kLeft, kTop, right, bottom);
    for (const int y : {kTop - 2 * m_nRowHeight, kTop - (m_nRowCount - 1) * m_nRowHeight}) {
        dc.MoveTo(kLeft, y);
        dc.LineTo(right, y);
    }
    for (int i = 1; i < kColumns; ++i) {
        dc.MoveTo(kLeft + i * m_nColWidth, kTop);
        dc.LineTo(kLeft + i * m_nColWidth, bottom);
    }

    // Only the rows that can show are formatted and drawn, found by arithmetic: a page or a
    // window shows a band of a table that may hold thousands of rows. The totals are worked
    // out only where their row shows.
    const auto [first, last] = RowsWithin(dc.GetClipBox());
    for (int r = first; r <= last; ++r) {
        const int top = kTop - r * m_nRowHeight;
        const SetTotals totals = r == m_nRowCount - 1 ? setTotals(set) : SetTotals{};
        const QStringList cells = resultTableRow(set, static_cast<size_t>(r), totals);
        for (int c = 0; c < kColumns; ++c) {
            const int left = kLeft + c * m_nColWidth;
            dc.DrawText(cells[c], LogicalRect{left, top, left + m_nColWidth, top - m_nRowHeight},
                        platform::print::DT_CENTER | platform::print::DT_VCENTER | platform::print::DT_SINGLELINE);
        }
    }
    dc.SelectFont(previous);
}

std::pair<int, int> CLoadcalcView::RowsWithin(const LogicalRect &clip) const {
    // Row r spans from kTop - r * height down to kTop - (r + 1) * height. It reaches into the
    // box from the first r with kTop - (r + 1) * height <= clip.top, to the last with
    // kTop - r * height >= clip.bottom.
    const long long height = m_nRowHeight;
    const auto floorDiv = [](long long a, long long b) { return a / b - (a % b != 0 && a < 0); };
    const long long first = -floorDiv(clip.top - static_cast<long long>(kTop), height) - 1;
    const long long last = floorDiv(kTop - static_cast<long long>(clip.bottom), height);
    return {static_cast<int>(std::max(first, 0LL)), static_cast<int>(std::min(last, m_nRowCount - 1LL))};
}

void CLoadcalcView::SetScrollSizes(int width, int height) {
    // Every drawing calls this, so an unchanged size returns before the scroll bars are touched.
    if (m_totalLog == QSize(width, height)) return;
    m_totalLog = QSize(width, height);
    UpdateBars();
}

void CLoadcalcView::UpdateBars() {
    // Hundredths of an inch become pixels: a height of 300 at 96 dpi is 288 pixels, and with a
    // viewport 200 pixels high the vertical range ends at 88.
    const int w = platform::mulDiv(m_totalLog.width(), logicalDpiX(), 100);
    const int h = platform::mulDiv(m_totalLog.height(), logicalDpiY(), 100);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, w / 100));
    verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, h / 100));
}

void CLoadcalcView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size as well as on the table's.
    UpdateBars();
}

void CLoadcalcView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.setClipRect(event->rect());
    platform::print::PainterDC dc(painter, platform::print::deviceCapsOf(*viewport()), false);
    // Must come before OnDraw, which knows nothing of the scroll position.
    OnPrepareDC(dc, nullptr);
    OnDraw(dc);
}

void CLoadcalcView::OnPrepareDC(platform::print::PainterDC &dc, const platform::print::PrintInfo *info) {
    if (info) {
        const int h = dc.GetDeviceCaps().vertRes - 2 * kPageMargin;
        // Each page shows the next strip of height h. With a vertRes of 3400, h is 3000: page 1
        // has its origin at 200, page 2 at -2800, so the second strip starts at the same upper
        // margin.
        dc.SetViewportOrg(0, kPageMargin - h * (info->curPage - 1));
    } else {
        dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    }
}

bool CLoadcalcView::OnPreparePrinting(platform::print::PrintInfo &info) {
    if (info.preview) return true;
    return platform::print::printDialog(m_printer(), window());
}

bool CLoadcalcView::OnBeginPrinting(const platform::print::DeviceCaps &caps, platform::print::PrintInfo &info) {
    // The set as it is now: a preview kept open while the frame was hidden counts the
    // pages of the set it shows, not of the last drawing.
    if (UpdateTableMetrics()) {
        const auto pages = pageCount(m_nRowCount, m_nRowHeight, caps.logPixelsY, caps.vertRes);
        if (!pages) {
            platform::dialogs::appMessageBox(window(), QStringLiteral("打印机的可打印区域太小，无法打印。"));
            return false;
        }
        info.maxPage = *pages;
    } else {
        // Without a dialog OnDraw returns at once, so a single page is enough.
        info.maxPage = 1;
    }
    info.minPage = 1;
    return true;
}

void CLoadcalcView::OnPrint(platform::print::PainterDC &dc, platform::print::PrintInfo &info) {
    const QRect page = info.drawRect;
    // The page rectangle is in device units but the clip is set in logical ones. Without this
    // clip, rows belonging to the neighbouring pages would run into the margins.
    const QPoint topLeft = dc.DPtoLP(page.left(), page.top() + kPageMargin);
    const QPoint bottomRight = dc.DPtoLP(page.left() + page.width(), page.top() + page.height() - kPageMargin);
    dc.IntersectClipRect(LogicalRect{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()});
    OnDraw(dc);
}

void CLoadcalcView::OnFilePrint() {
    platform::print::PrintInfo info;
    if (!OnPreparePrinting(info)) return;
    platform::print::printPages(*this, m_printer(), info, window());
}

void CLoadcalcView::OnFilePrintPreview() {
    auto *frame = qobject_cast<CMainFrame *>(window());
    if (m_pPreview || !frame) return;
    platform::print::PrintInfo info;
    info.preview = true;
    if (!OnPreparePrinting(info) || !OnBeginPrinting(platform::print::deviceCapsOf(m_printer()), info)) return;
    m_pPreview = new platform::print::PreviewPane(*this, m_printer());
    connect(m_pPreview, &platform::print::PreviewPane::closeRequested, this, &CLoadcalcView::ClosePreview);
    connect(m_pPreview, &platform::print::PreviewPane::printRequested, this, [this] {
        ClosePreview();
        OnFilePrint();
    });
    frame->ShowPreview(m_pPreview);
}

void CLoadcalcView::ClosePreview() {
    // The frame lets go of the pane while it still exists.
    if (auto *frame = qobject_cast<CMainFrame *>(window())) frame->ClosePreview();
    if (m_pPreview) m_pPreview->deleteLater();  // its own button may be asking
    // Deletion is deferred, so the pointer is cleared now; otherwise OnFilePrintPreview would
    // refuse a new preview until the old pane was gone.
    m_pPreview = nullptr;
}

}  // namespace loadcalc
