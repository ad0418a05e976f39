#pragma once
// The print frame's scroll view: it draws the set's result table in hundredths of an inch,
// reading the set it is given (its groups, Kt, voltage text and phase indicator) at every
// drawing, and prints and previews it page by page.
#include "platform/print/previewpane.h"
#include "platform/print/printjob.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPointer>
#include <QSize>
#include <functional>
#include <utility>

class QPrinter;

namespace platform::print {
class DC;
struct LogicalRect;
}

namespace loadcalc {

struct CalculationSet;

class CLoadcalcView : public QAbstractScrollArea, public platform::print::Printable {
    Q_OBJECT
public:
    // The printer is asked for only when a print or a preview needs it: making one loads the
    // print system.
    explicit CLoadcalcView(std::function<QPrinter &()> printer);

    void OnInitialUpdate();
    // The set the table shows, not owned, and the font it is written in (the main dialog's);
    // without a set nothing is drawn.
    void SetSource(const CalculationSet *set, const QFont &font);
    const CalculationSet *set() const { return m_pSet; }
    void OnDraw(platform::print::DC &dc);

    bool OnPreparePrinting(platform::print::PrintInfo &info) override;
    bool OnBeginPrinting(const platform::print::DeviceCaps &caps, platform::print::PrintInfo &info) override;
    void OnPrepareDC(platform::print::PainterDC &dc, const platform::print::PrintInfo *info) override;
    void OnPrint(platform::print::PainterDC &dc, platform::print::PrintInfo &info) override;
    void OnEndPrinting(platform::print::PrintInfo &) override {}

    void OnFilePrint();
    void OnFilePrintPreview();
    void ClosePreview();

    // The total size that the last drawing set, in hundredths of an inch.
    QSize scrollSize() const { return m_totalLog; }
    platform::print::PreviewPane *preview() const { return m_pPreview; }

    int m_nRowCount = 0;
    int m_nRowHeight = 0;
    int m_nColWidth = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The row count and sizes from the set; false without a set.
    bool UpdateTableMetrics();
    // The first and last rows that reach into the clip box; none when the first lies after the last.
    std::pair<int, int> RowsWithin(const platform::print::LogicalRect &clip) const;
    void SetScrollSizes(int width, int height);
    void UpdateBars();

    const CalculationSet *m_pSet = nullptr;
    QFont m_font;
    std::function<QPrinter &()> m_printer;
    QSize m_totalLog;
    QPointer<platform::print::PreviewPane> m_pPreview;
};

}  // namespace loadcalc
