// The print preview: pages counted by the job, drawn only while in sight, the status text
// and the bar's buttons following the page shown.
#include "platform/print/painterdc.h"
#include "platform/print/previewpane.h"
#include "platform/print/printjob.h"

#include <QAbstractScrollArea>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <set>

using namespace platform::print;

namespace {

// A job of `pages` pages that notes which pages are drawn and what each could show.
class PageRecorder final : public Printable {
public:
    int pages = 620;
    bool refuse = false;
    int begun = 0, ended = 0;
    std::set<int> printed;
    std::vector<LogicalRect> clips;

    bool OnPreparePrinting(PrintInfo &) override { return true; }
    bool OnBeginPrinting(const DeviceCaps &, PrintInfo &info) override {
        ++begun;
        info.maxPage = pages;
        return !refuse;
    }
    void OnPrepareDC(PainterDC &, const PrintInfo *) override {}
    void OnPrint(PainterDC &dc, PrintInfo &info) override {
        printed.insert(info.curPage);
        clips.push_back(dc.GetClipBox());
    }
    void OnEndPrinting(PrintInfo &) override { ++ended; }
};

}  // namespace

class PreviewPaneTest : public QObject {
    Q_OBJECT

    QPrinter printer{QPrinter::HighResolution};
    PageRecorder job;
    std::unique_ptr<QWidget> window;
    PreviewPane *pane = nullptr;

    QPushButton *button(const char *name) { return pane->findChild<QPushButton *>(QString::fromLatin1(name)); }
    QAbstractScrollArea *pages() { return pane->findChild<QAbstractScrollArea *>(QStringLiteral("previewPages")); }
    // Paints what shows and gives the pages drawn for it.
    std::set<int> drawn() {
        job.printed.clear();
        job.clips.clear();
        pane->grab();
        return job.printed;
    }

private slots:
    void initTestCase() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
    }

    void init() {
        job = PageRecorder{};
        window = std::make_unique<QWidget>();
        window->resize(800, 900);
        pane = new PreviewPane(job, printer);
        (new QVBoxLayout(window.get()))->addWidget(pane);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // A long job shows its first page without drawing the others; a page scrolled to is
    // drawn then, and becomes the page the status tells.
    void drawsOnlyThePagesInSight() {
        QCOMPARE(pane->pageCount(), 620);
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 1 页"));
        const std::set<int> first = drawn();
        QVERIFY(first.count(1));
        QVERIFY(first.size() <= 2 && *first.rbegin() <= 2);

        QSignalSpy status(pane, &PreviewPane::pageDescriptionChanged);
        QScrollBar *bar = pages()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int page = pane->currentPage();
        QVERIFY2(std::abs(page - 310) <= 1, qPrintable(QString::number(page)));
        QCOMPARE(status.last().at(0).toString(), QStringLiteral("第 %1 页").arg(page));
        const std::set<int> middle = drawn();
        QVERIFY(middle.count(page));
        QVERIFY(*middle.begin() >= page - 1 && *middle.rbegin() <= page + 1);
        QVERIFY(button("prev")->isEnabled() && button("next")->isEnabled());
    }

    // Drawn scaled into the window, a page still offers its whole printable area to draw on.
    void aPageCanShowItsWholePrintableArea() {
        drawn();
        QVERIFY(!job.clips.empty());
        const LogicalRect box = job.clips.front();
        const DeviceCaps caps = deviceCapsOf(printer);
        QVERIFY2(box.left <= 0 && box.top >= 0, qPrintable(QStringLiteral("%1 %2").arg(box.left).arg(box.top)));
        QVERIFY2(box.right >= caps.horzRes * 100 / caps.logPixelsX - 1, qPrintable(QString::number(box.right)));
        QVERIFY2(box.bottom <= -(caps.vertRes * 100 / caps.logPixelsY - 1), qPrintable(QString::number(box.bottom)));
    }

    void pagesStepAndPair() {
        job.pages = 5;
        pane->updatePreview();
        button("next")->click();
        button("next")->click();
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 3 页"));
        QVERIFY(drawn().count(3));
        button("twoPages")->click();
        QCOMPARE(button("twoPages")->text(), QStringLiteral("一页(&O)"));
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 3-4 页"));
        const std::set<int> pair = drawn();
        QVERIFY(pair.count(3) && pair.count(4) && *pair.begin() == 3);
        button("next")->click();
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 5 页"));
        QVERIFY(!button("next")->isEnabled());
        button("prev")->click();
        button("prev")->click();
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 1-2 页"));
        QVERIFY(!button("prev")->isEnabled());
        button("twoPages")->click();
        QCOMPARE(button("twoPages")->text(), QStringLiteral("两页(&T)"));
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 1 页"));
    }

    // Zoomed in, the page outgrows the window and stays the page shown.
    void zoomKeepsThePage() {
        QVERIFY(!button("zoomOut")->isEnabled());
        button("next")->click();
        QCOMPARE(pages()->horizontalScrollBar()->maximum(), 0);
        button("zoomIn")->click();
        button("zoomIn")->click();
        QVERIFY(!button("zoomIn")->isEnabled() && button("zoomOut")->isEnabled());
        QVERIFY(pages()->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(pane->currentPage(), 2);
        QVERIFY(drawn().count(2));
        button("zoomOut")->click();
        button("zoomOut")->click();
        QCOMPARE(pages()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(pane->currentPage(), 2);
    }

    // A job refused at its start has no pages to show or step through.
    void refusedJobShowsNoPage() {
        job.refuse = true;
        pane->updatePreview();
        QCOMPARE(pane->pageCount(), 0);
        QVERIFY(drawn().empty());
        QVERIFY(!button("next")->isEnabled() && !button("prev")->isEnabled() && !button("twoPages")->isEnabled());
        QCOMPARE(pane->pageDescription(), QStringLiteral("第 1 页"));
    }

    // Every count begins a job that the next count, or closing the preview, ends once.
    void jobsBeginAndEndInPairs() {
        QCOMPARE(job.begun, 1);
        pane->updatePreview();
        QCOMPARE(job.begun, 2);
        QCOMPARE(job.ended, 1);
        QSignalSpy closed(pane, &PreviewPane::closeRequested);
        button("close")->click();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(job.ended, 2);
        QSignalSpy print(pane, &PreviewPane::printRequested);
        button("print")->click();
        QCOMPARE(print.size(), 1);
        QCOMPARE(job.ended, 2);
    }
};

QTEST_MAIN(PreviewPaneTest)
#include "previewpane_test.moc"
