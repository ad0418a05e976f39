#include "platform/print/previewpane.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::print {

// The pages of the job on a grey ground, one or two a row, scrolled through from top to
// bottom. Only the pages in sight are drawn, straight from the view onto the screen.
class PreviewPages final : public QAbstractScrollArea {
public:
    PreviewPages(Printable &view, QPrinter &printer, QWidget *parent) : QAbstractScrollArea(parent), view_(view), printer_(printer) {
        setObjectName(QStringLiteral("previewPages"));
        // Always there, so that fitting a page never brings the bar in or out.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(false);
    }

    std::function<void()> currentChanged;

    int pageCount() const { return count_; }
    int currentPage() const { return current_; }
    bool twoPages() const { return two_; }
    int zoomLevel() const { return zoom_; }

    // Ends the job the pages were counted for, once.
    void endJob() {
        if (begun_) view_.OnEndPrinting(info_);
        begun_ = false;
    }
    void recount() {
        endJob();
        info_ = PrintInfo{};
        info_.preview = true;
        caps_ = deviceCapsOf(printer_);
        paper_ = printer_.paperRect(QPrinter::DevicePixel);
        printable_ = printer_.pageRect(QPrinter::DevicePixel);
        begun_ = view_.OnBeginPrinting(caps_, info_);
        count_ = begun_ ? std::max(0, info_.maxPage - info_.minPage + 1) : 0;
        current_ = std::clamp(current_, 1, std::max(1, count_));
        layOut();
    }
    void setTwoPages(bool two) {
        two_ = two;
        layOut();
    }
    // 0 fits the page (or the two) in the window; each step is half as large again.
    void setZoomLevel(int level) {
        zoom_ = level;
        layOut();
        // Larger than the window, the page is shown from its middle.
        laying_ = true;
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
        laying_ = false;
    }
    void setCurrentPage(int page) {
        current_ = std::clamp(page, 1, std::max(1, count_));
        current_ -= (current_ - 1) % columns();
        laying_ = true;
        verticalScrollBar()->setValue(rowOf(current_) * (pageSize().height() + kGap));
        laying_ = false;
    }

protected:
    void showEvent(QShowEvent *event) override {
        QAbstractScrollArea::showEvent(event);
        layOut();
    }
    void resizeEvent(QResizeEvent *event) override {
        QAbstractScrollArea::resizeEvent(event);
        layOut();
    }
    void scrollContentsBy(int dx, int dy) override {
        viewport()->scroll(dx, dy);
        if (laying_) return;
        current_ = pageInSight();
        if (currentChanged) currentChanged();
    }
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        if (!count_ || paper_.isEmpty()) return;
        const QSize size = pageSize();
        const int step = size.height() + kGap;
        const int top = verticalScrollBar()->value() + event->rect().top();
        const int firstRow = std::max(0, (top - kGap) / step);
        for (int row = firstRow; row * step + kGap - verticalScrollBar()->value() < event->rect().bottom() + 1; ++row) {
            for (int col = 0; col < columns(); ++col) {
                const int page = row * columns() + col + 1;
                if (page > count_) return;
                const QRect r = pageRect(page);
                if (r.adjusted(0, 0, 3, 3).intersects(event->rect())) drawPage(painter, page, r, event->rect());
            }
        }
    }

private:
    static constexpr int kGap = 10;  // screen pixels around and between the pages

    int columns() const { return two_ ? 2 : 1; }
    int rowOf(int page) const { return (page - 1) / columns(); }
    int rows() const { return (count_ + columns() - 1) / columns(); }

    double scale() const {
        if (paper_.isEmpty()) return 1;
        const QSize room = maximumViewportSize();
        const double fit = std::min((room.width() - (columns() + 1) * kGap) / (columns() * paper_.width()),
                                    (room.height() - 2 * kGap) / paper_.height());
        return std::max(0.01, fit) * std::pow(1.5, zoom_);
    }
    QSize pageSize() const {
        const double s = scale();
        return QSize(std::max(1, qRound(paper_.width() * s)), std::max(1, qRound(paper_.height() * s)));
    }
    int contentWidth() const { return columns() * (pageSize().width() + kGap) + kGap; }

    // Where a page lies in the viewport, the rows centred when narrower than it.
    QRect pageRect(int page) const {
        const QSize size = pageSize();
        const int spare = viewport()->width() - contentWidth();
        const int left = spare > 0 ? spare / 2 : -horizontalScrollBar()->value();
        const int col = (page - 1) % columns();
        return QRect(QPoint(left + kGap + col * (size.width() + kGap),
                            kGap + rowOf(page) * (size.height() + kGap) - verticalScrollBar()->value()),
                     size);
    }

    // The first page of the row that shows the most of itself; the upper one of two alike.
    int pageInSight() const {
        if (!count_) return 1;
        const int step = pageSize().height() + kGap;
        const int top = verticalScrollBar()->value(), bottom = top + viewport()->height();
        int best = 0, bestRow = 0;
        for (int row = std::max(0, (top - kGap) / step); row < rows() && row * step + kGap < bottom; ++row) {
            const int shown = std::min(bottom, row * step + step) - std::max(top, row * step + kGap);
            if (shown > best) best = shown, bestRow = row;
        }
        return bestRow * columns() + 1;
    }

    // Hidden, the pages wait for the size they will be shown at.
    void layOut() {
        if (!isVisible()) return;
        laying_ = true;
        const QSize size = pageSize();
        const QSize view = viewport()->size();
        const int height = rows() * (size.height() + kGap) + kGap;
        horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - view.width()));
        horizontalScrollBar()->setPageStep(view.width());
        horizontalScrollBar()->setSingleStep(std::max(1, size.width() / 20));
        verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
        verticalScrollBar()->setPageStep(view.height());
        verticalScrollBar()->setSingleStep(std::max(1, size.height() / 20));
        laying_ = false;
        setCurrentPage(current_);
        viewport()->update();
    }

    void drawPage(QPainter &painter, int page, const QRect &r, const QRect &exposed) {
        painter.fillRect(r.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(r, Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect shown = r.adjusted(1, 1, -1, -1) & exposed;
        if (shown.isEmpty()) return;
        painter.save();
        painter.setClipRect(shown);
        // The printer's device units on the page, from the top-left of its printable area.
        painter.translate(r.topLeft());
        painter.scale(r.width() / paper_.width(), r.height() / paper_.height());
        painter.translate(printable_.topLeft() - paper_.topLeft());
        painter.setClipRect(QRect(0, 0, caps_.horzRes, caps_.vertRes), Qt::IntersectClip);
        printPage(view_, painter, caps_, info_, info_.minPage + page - 1);
        painter.restore();
    }

    Printable &view_;
    QPrinter &printer_;
    PrintInfo info_;
    DeviceCaps caps_;
    QRectF paper_, printable_;
    bool begun_ = false;
    int count_ = 0;
    int current_ = 1;
    bool two_ = false;
    int zoom_ = 0;
    bool laying_ = false;
};

PreviewPane::PreviewPane(Printable &view, QPrinter &printer, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("printPreview"));
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    QPushButton *print = addButton("print", QStringLiteral("打印(&P)..."));
    next_ = addButton("next", QStringLiteral("下一页(&N)"));
    prev_ = addButton("prev", QStringLiteral("上一页(&V)"));
    twoPages_ = addButton("twoPages", QStringLiteral("两页(&T)"));
    zoomIn_ = addButton("zoomIn", QStringLiteral("放大(&I)"));
    zoomOut_ = addButton("zoomOut", QStringLiteral("缩小(&O)"));
    QPushButton *close = addButton("close", QStringLiteral("关闭(&C)"));
    for (QPushButton *b : {print, next_, prev_, twoPages_, zoomIn_, zoomOut_, close}) bar->addWidget(b);
    bar->addStretch(1);

    pages_ = new PreviewPages(view, printer, this);
    pages_->currentChanged = [this] { updateControls(); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(pages_, 1);

    connect(print, &QPushButton::clicked, this, [this] {
        pages_->endJob();
        emit printRequested();
    });
    connect(close, &QPushButton::clicked, this, [this] {
        pages_->endJob();
        emit closeRequested();
    });
    connect(next_, &QPushButton::clicked, this, [this] { step(+1); });
    connect(prev_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(zoomIn_, &QPushButton::clicked, this, [this] { zoom(+1); });
    connect(zoomOut_, &QPushButton::clicked, this, [this] { zoom(-1); });
    connect(twoPages_, &QPushButton::clicked, this, [this] {
        const bool two = !pages_->twoPages();
        twoPages_->setText(two ? QStringLiteral("一页(&O)") : QStringLiteral("两页(&T)"));
        pages_->setTwoPages(two);
        zoom(-pages_->zoomLevel());
    });
    updatePreview();
}

QPushButton *PreviewPane::addButton(const char *name, const QString &text) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog, push buttons are auto-default and could take the Enter key.
    b->setAutoDefault(false);
    return b;
}

int PreviewPane::pageCount() const { return pages_->pageCount(); }

int PreviewPane::currentPage() const { return pages_->currentPage(); }

QString PreviewPane::pageDescription() const {
    const int page = currentPage();
    if (pages_->twoPages() && page < pageCount()) return QStringLiteral("第 %1-%2 页").arg(page).arg(page + 1);
    return QStringLiteral("第 %1 页").arg(page);
}

void PreviewPane::updatePreview() {
    pages_->recount();
    updateControls();
}

void PreviewPane::step(int direction) {
    pages_->setCurrentPage(currentPage() + direction * (pages_->twoPages() ? 2 : 1));
    updateControls();
}

void PreviewPane::zoom(int by) {
    pages_->setZoomLevel(std::clamp(pages_->zoomLevel() + by, 0, 2));
    updateControls();
}

void PreviewPane::updateControls() {
    const int page = currentPage(), count = pageCount();
    const bool two = pages_->twoPages();
    next_->setEnabled(page + (two ? 1 : 0) < count);
    prev_->setEnabled(page > 1);
    twoPages_->setEnabled(count > 1 || two);
    zoomIn_->setEnabled(pages_->zoomLevel() < 2);
    zoomOut_->setEnabled(pages_->zoomLevel() > 0);
    emit pageDescriptionChanged(pageDescription());
}

}  // namespace platform::print
