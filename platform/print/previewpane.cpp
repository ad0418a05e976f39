/*
 * Puts a bar of buttons above a QPrintPreviewWidget and keeps the two in step. Requests to paint,
 * print or close go out as signals for the owner to carry out. Paging, zooming and the two-page
 * switch act on the preview directly and end in updateControls, which derives the button states
 * and the status text from the preview, showTwo_ and zoomLevel_.
 */
#include "platform/print/previewpane.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::print {

PreviewPane::PreviewPane(QPrinter *printer, QWidget *parent) : QWidget(parent) {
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

    preview_ = new QPrintPreviewWidget(printer, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);

    // The receiver must draw on the printer during this signal; a queued connection would paint
    // too late for the preview.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) {
        emit paintRequested(p);
        // The widget lays the new pages out after this returns.
        QMetaObject::invokeMethod(this, &PreviewPane::updateControls, Qt::QueuedConnection);
    });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewPane::updateControls);
    connect(print, &QPushButton::clicked, this, &PreviewPane::printRequested);
    connect(close, &QPushButton::clicked, this, &PreviewPane::closeRequested);
    connect(next_, &QPushButton::clicked, this, [this] { step(+1); });
    connect(prev_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(zoomIn_, &QPushButton::clicked, this, [this] { zoom(+1); });
    connect(zoomOut_, &QPushButton::clicked, this, [this] { zoom(-1); });
    connect(twoPages_, &QPushButton::clicked, this, [this] {
        showTwo_ = !showTwo_;
        twoPages_->setText(showTwo_ ? QStringLiteral("一页(&O)") : QStringLiteral("两页(&T)"));
        preview_->setViewMode(showTwo_ ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
        // Subtracting the level from itself returns to 0, so a changed view mode starts with the
        // whole page fitted and the controls refreshed.
        zoom(-zoomLevel_);
    });
    preview_->fitInView();
}

QPushButton *PreviewPane::addButton(const char *name, const QString &text) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog, push buttons are auto-default and could take the Enter key.
    b->setAutoDefault(false);
    return b;
}

QString PreviewPane::pageDescription() const {
    const int page = preview_->currentPage();
    // A last page without a partner is named alone: of three pages, page 1 reads as 1-2 but page 3
    // as 3.
    if (showTwo_ && page < preview_->pageCount()) return QStringLiteral("第 %1-%2 页").arg(page).arg(page + 1);
    return QStringLiteral("第 %1 页").arg(page);
}

void PreviewPane::step(int direction) {
    const int page = preview_->currentPage() + direction * (showTwo_ ? 2 : 1);
    // With five pages shown in pairs, a step from 4 aims at 6 and stops at 5. The inner maximum
    // keeps the bounds in order when there are no pages, since std::clamp needs low <= high.
    preview_->setCurrentPage(std::clamp(page, 1, std::max(1, preview_->pageCount())));
    updateControls();
}

void PreviewPane::zoom(int by) {
    zoomLevel_ = std::clamp(zoomLevel_ + by, 0, 2);
    if (zoomLevel_ == 0) {
        preview_->fitInView();
    } else {
        // Each change starts again from the fitted size, so factors do not pile up: level 1 is 1.5
        // times that size and level 2 is 2.25 times.
        preview_->fitInView();
        for (int i = 0; i < zoomLevel_; ++i) preview_->zoomIn(1.5);
    }
    updateControls();
}

void PreviewPane::updateControls() {
    const int page = preview_->currentPage(), count = preview_->pageCount();
    // The second page shown counts as seen: at page 3 of 4 in pairs, 3 + 1 < 4 is false and there
    // is no next page.
    next_->setEnabled(page + (showTwo_ ? 1 : 0) < count);
    prev_->setEnabled(page > 1);
    // Stays enabled while two pages are shown, even if the count drops to one, so that the user
    // can switch back.
    twoPages_->setEnabled(count > 1 || showTwo_);
    zoomIn_->setEnabled(zoomLevel_ < 2);
    zoomOut_->setEnabled(zoomLevel_ > 0);
    emit pageDescriptionChanged(pageDescription());
}

}  // namespace platform::print
