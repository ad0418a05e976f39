// Speed of loadcalc's work on one calculation set of 1 to 32,765 groups, each timed beside a
// floor in the same iterations, so that a loaded machine slows both alike:
//   calculate        every group's loads        | the same arithmetic, no rounding
//   table rows       every row's eight cells    | the same numbers through std::to_chars
//   count            the count typed, then Tab  | the same records appended to a vector
//   计算             the button clicked         | the bare arithmetic of calculate
//   打印详细结果     clicked, to the frame's     | the bare arithmetic, and the rows in sight
//                    first paint                |   painted bare on an image of the view
//   page             the last page to PDF       | the same texts and lines painted bare
//   preview          打印预览 to its first paint | the first page painted bare, fitted
//   save, load       the set in its file        | the file's bytes copied and written, or read
// Each row gives the program's time, the floor's, their ratio and the time per group.
// The program's calls are kept in the few functions under "The program", so that a moved
// interface is followed there alone.
#include "loadcalc/calculation.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/equipgroup.h"
#include "loadcalc/loadcalcapp.h"
#include "loadcalc/paramsets.h"
#include "loadcalc/print/loadcalcview.h"
#include "loadcalc/print/mainframe.h"
#include "loadcalc/resulttable.h"
#include "paramstore/orveldpdata.h"
#include "platform/application.h"
#include "platform/print/painterdc.h"
#include "platform/print/previewpane.h"
#include "platform/print/printjob.h"
#include "platform/testing/msgrecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using loadcalc::CEquipGroup;

namespace {

constexpr double kKt = 0.9;

QTemporaryDir &folder() {
    static QTemporaryDir dir;
    return dir;
}

QString benchFile(const QString &name) { return folder().filePath(name); }

// Groups of varied inputs, half three-phase at "0.38" and half single-phase at "0.22".
std::vector<CEquipGroup> inputGroups(int n) {
    std::vector<CEquipGroup> groups(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        CEquipGroup &g = groups[static_cast<size_t>(k)];
        g.m_dPs = 0.5 + (k * 37 % 4999) * 0.1;
        g.m_dKx = 0.1 + (k % 10) * 0.1;
        g.m_dCos = 0.5 + (k % 6) * 0.1;
        g.m_nPhase = k % 2;
        g.m_strVoltage = g.m_nPhase ? QStringLiteral("0.22") : QStringLiteral("0.38");
    }
    return groups;
}

// ---- The program ---------------------------------------------------------------------------

void calculateSet(std::vector<CEquipGroup> &groups) {
    for (CEquipGroup &g : groups) loadcalc::calculateGroup(g);
}

std::vector<QStringList> tableRows(const std::vector<CEquipGroup> &groups) {
    return loadcalc::resultTableRows({groups, kKt, QStringLiteral("0.38"), 0});
}

int pagesOf(int groups, const QPrinter &printer) {
    return loadcalc::pageCount(groups + 3, 20, printer.logicalDpiY(), printer.height()).value_or(0);
}

// The running program: application, dialog, the frame shown maximised with its view, the
// printer writing PDF (A4, 10 mm margins), and a recorder in place of message boxes.
struct Program {
    platform::testing::MessageRecorder boxes;
    loadcalc::CLoadcalcApp app;

    Program() {
        if (!app.InitInstance()) std::abort();
        QPrinter &p = app.printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(benchFile(QStringLiteral("page.pdf")));
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
        app.mainFrame()->showMaximized();
        QCoreApplication::processEvents();
    }
    QPrinter &printer() { return app.printer(); }
    // The font the table is drawn in, its pixel height taken as hundredths of an inch.
    std::pair<QFont, int> tableFont() const {
        const QFont f = app.dialog()->font();
        return {f, QFontInfo(f).pixelSize()};
    }
    QSize previewArea() const { return app.mainFrame()->centralWidget()->size(); }

    // The calculated set as the dialog holds it after 计算.
    void holdSet(const std::vector<CEquipGroup> &groups) {
        loadcalc::CLoadcalcDlg &dlg = *app.dialog();
        dlg.m_groups = groups;
        dlg.m_nGroupCount = static_cast<int>(groups.size());
        dlg.m_nCurGroup = 1;
        dlg.m_dKt = kKt;
    }
    // 打印 of one page of the job.
    bool printPage(int page) {
        printer().setFromTo(page, page);
        platform::print::PrintInfo info;
        return platform::print::printPages(*app.view(), printer(), info, app.mainFrame());
    }
    // 打印预览, until its first page has been painted; the preview stays open.
    QImage openPreview() {
        app.view()->OnFilePrintPreview();
        platform::print::PreviewPane *pane = app.view()->preview();
        return pane ? pane->grab().toImage() : QImage();
    }
    void closePreview() {
        app.view()->ClosePreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dialog as the user works in it: the frame closed, the dialog shown and active.
    bool showDialog() {
        if (app.mainFrame()->isVisible()) app.mainFrame()->close();
        return QTest::qWaitForWindowActive(app.dialog());
    }
    // The set held by the dialog as 读入计算参数 leaves it: group 1 shown.
    void holdSetShown(const std::vector<CEquipGroup> &groups) {
        holdSet(groups);
        loadcalc::CLoadcalcDlg &dlg = *app.dialog();
        dlg.UpdateData(false);
        dlg.ShowGroup();
        dlg.UpdateGroupButtons();
    }
    // The count typed into its field.
    void typeCount(int count) {
        auto *edit = app.dialog()->item<QLineEdit>(loadcalc::IDC_GROUP_COUNT);
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(QString::number(count));
    }
    // The focus moved on from the count to the next field, as Tab does.
    void leaveCount() { app.dialog()->GetDlgItem(loadcalc::IDC_VOLTAGE)->setFocus(Qt::TabFocusReason); }
    size_t groupCount() const { return app.dialog()->m_groups.size(); }
    void click(int id) { app.dialog()->item<QPushButton>(id)->click(); }
    // 打印详细结果, until the frame has shown and the view has painted.
    bool printDetail() {
        QWidget *viewport = app.view()->viewport();
        PaintSeen seen(viewport);
        click(loadcalc::IDC_PRINT_DETAIL);
        // Spun without the pauses of a test's wait, which would count in the time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!seen.painted && std::chrono::steady_clock::now() < deadline) QCoreApplication::processEvents();
        return app.mainFrame()->isVisible() && seen.painted;
    }
    QSize viewArea() const { return app.view()->viewport()->size(); }

private:
    // Notes a paint of the widget it watches.
    struct PaintSeen : QObject {
        explicit PaintSeen(QWidget *w) { w->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
        bool painted = false;
    };
};

std::unique_ptr<Program> theProgram;

Program &program() {
    if (!theProgram) theProgram = std::make_unique<Program>();
    return *theProgram;
}

const QByteArray kSetName = "bench";

// The parameter file at `path`, as the dialogs find it in the user data folder.
loadcalc::ParamFile paramFileAt(const QByteArray &path) {
    loadcalc::ParamFile file;
    file.path = QFile::decodeName(path);
    return file;
}

// 保存计算参数 as the dialog does it: the file read, a set of the same name replaced whole.
bool saveSet(const QByteArray &path, const std::vector<CEquipGroup> &groups) {
    const loadcalc::ParamSet set{kKt, groups};
    return loadcalc::saveSet(paramFileAt(path), QString::fromLatin1(kSetName), set, [] { return true; }) ==
           loadcalc::FileOutcome::Done;
}

// 读入计算参数 as the dialog does it, up to the groups it takes.
std::optional<std::vector<CEquipGroup>> loadSet(const QByteArray &path) {
    loadcalc::LoadedSet loaded = loadcalc::loadSet(paramFileAt(path), QString::fromLatin1(kSetName));
    if (loaded.outcome != loadcalc::FileOutcome::Done) return std::nullopt;
    return std::move(loaded.set.groups);
}

// ---- Floors ----------------------------------------------------------------------------------

struct Loads {
    double p, q, s, i;
};

void bareCalculation(const std::vector<CEquipGroup> &groups, std::vector<Loads> &out) {
    for (size_t k = 0; k < groups.size(); ++k) {
        const CEquipGroup &g = groups[k];
        const double p = g.m_dKx * g.m_dPs;
        const double s = p / g.m_dCos;
        const double u = g.m_nPhase ? 0.22 : 0.38;
        out[k] = {p, std::sqrt(1 - g.m_dCos * g.m_dCos) * p / g.m_dCos, s,
                  g.m_nPhase ? s / u : s / std::sqrt(3.0) / u};
    }
}

QString bareFixed(double v) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2).ptr;
    return QString::fromLatin1(buffer, static_cast<int>(end - buffer));
}

struct BareTotals {
    double ps = 0, p = 0, q = 0, s = 0, i = 0;
};

BareTotals bareTotals(const std::vector<CEquipGroup> &groups) {
    BareTotals t;
    for (const CEquipGroup &g : groups) {
        t.ps += g.m_dPs;
        t.p += g.m_dPjs;
        t.q += g.m_dQjs;
    }
    t.p *= kKt;
    t.q *= kKt;
    t.s = std::hypot(t.p, t.q);
    t.i = t.s / std::sqrt(3.0) / 0.38;
    return t;
}

// Row r of the table (0 to groups + 2).
QStringList bareRow(const std::vector<CEquipGroup> &groups, size_t r, const BareTotals &t) {
    if (r == 0)
        return {QStringLiteral("序号"), QStringLiteral("设备容量"), QStringLiteral("需用系数"), QStringLiteral("功率因数"),
                QStringLiteral("有功计算"), QStringLiteral("无功计算"), QStringLiteral("视在计算"), QStringLiteral("计算电流")};
    if (r == 1)
        return {QString(), QStringLiteral("kW"), QStringLiteral("Kx"), QStringLiteral("Cosφ"), QStringLiteral("负荷kW"),
                QStringLiteral("负荷kvar"), QStringLiteral("负荷kVA"), QStringLiteral("A")};
    const size_t k = r - 2;
    if (k < groups.size()) {
        const CEquipGroup &g = groups[k];
        return {QString::number(k + 1), bareFixed(g.m_dPs), bareFixed(g.m_dKx), bareFixed(g.m_dCos),
                bareFixed(g.m_dPjs), bareFixed(g.m_dQjs), bareFixed(g.m_dSjs), bareFixed(g.m_dIjs)};
    }
    return {QStringLiteral("总计"), bareFixed(t.ps), QStringLiteral("---"), QStringLiteral("---"), bareFixed(t.p),
            bareFixed(t.q), bareFixed(t.s), bareFixed(t.i)};
}

std::vector<QStringList> bareRows(const std::vector<CEquipGroup> &groups) {
    const BareTotals t = bareTotals(groups);
    std::vector<QStringList> rows;
    rows.reserve(groups.size() + 3);
    for (size_t r = 0; r < groups.size() + 3; ++r) rows.push_back(bareRow(groups, r, t));
    return rows;
}

// The table of `rowCount` rows painted bare on a device of `caps`, its origin `originY` units
// below the painter's top and clipped to `band`: its lines at their device places, and the
// texts of the rows that reach into the band, found by arithmetic and asked of `row`.
void paintBareTable(QPainter &painter, const platform::print::DeviceCaps &caps, int rowCount,
                    const std::function<QStringList(int)> &row, int originY, const QRect &band,
                    const std::pair<QFont, int> &font) {
    const auto x = [&](int lx) { return lx * caps.logPixelsX / 100; };
    const auto y = [&](int ly) { return originY + ly * caps.logPixelsY / 100; };  // ly below the origin
    const int rowPx = 20 * caps.logPixelsY / 100;
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    QFont f = font.first;
    f.setPixelSize(font.second * caps.logPixelsY / 100);
    painter.setFont(f);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    if (y(10) + rowPx >= band.top())
        painter.drawText(QRect(x(230), y(10), 1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QStringLiteral("需用系数法负荷计算结果:"));
    const int bottom = 50 + rowCount * 20;
    painter.drawRect(QRect(QPoint(x(30), y(50)), QPoint(x(630) - 1, y(bottom) - 1)));
    for (const int ly : {90, 50 + (rowCount - 1) * 20}) painter.drawLine(x(30), y(ly), x(630), y(ly));
    for (int i = 1; i < 8; ++i) painter.drawLine(x(30 + i * 75), y(50), x(30 + i * 75), y(bottom));
    const int first = std::max(0, (band.top() - y(50)) / rowPx - 1);
    for (int r = first; r < rowCount && y(50 + r * 20) <= band.bottom(); ++r) {
        const QStringList cells = row(r);
        for (int c = 0; c < 8; ++c)
            painter.drawText(QRect(QPoint(x(30 + c * 75), y(50 + r * 20)), QPoint(x(105 + c * 75) - 1, y(70 + r * 20) - 1)),
                             Qt::AlignCenter | Qt::TextSingleLine, cells[c]);
    }
    painter.restore();
}

// Page `page` of the table, its rows already made, 200 units free at the top and at the bottom.
void paintBarePage(QPainter &painter, const platform::print::DeviceCaps &caps, const std::vector<QStringList> &rows,
                   int page, const std::pair<QFont, int> &font) {
    const int band = caps.vertRes - 400;
    paintBareTable(painter, caps, static_cast<int>(rows.size()), [&](int r) { return rows[static_cast<size_t>(r)]; },
                   200 - band * (page - 1), QRect(0, 200, caps.horzRes, band), font);
}

// The top of the table as the view first shows it, on an image of the view's size: only
// the rows in sight are made.
QImage bareScreen(QSize area, const platform::print::DeviceCaps &caps, const std::vector<CEquipGroup> &groups,
                  const std::pair<QFont, int> &font) {
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const BareTotals t = bareTotals(groups);
    paintBareTable(painter, caps, static_cast<int>(groups.size()) + 3,
                   [&](int r) { return bareRow(groups, static_cast<size_t>(r), t); }, 0, image.rect(), font);
    return image;
}

// The first page fitted into the preview's area, as a preview would show it.
QImage barePreview(QSize area, QPrinter &printer, const std::vector<QStringList> &rows,
                   const std::pair<QFont, int> &font) {
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::gray);
    QPainter painter(&image);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const double scale = std::min((area.width() - 20) / paper.width(), (area.height() - 20) / paper.height());
    const QRectF shown((area.width() - paper.width() * scale) / 2, 10, paper.width() * scale, paper.height() * scale);
    painter.fillRect(shown, Qt::white);
    painter.translate(shown.topLeft());
    painter.scale(scale, scale);
    painter.translate(printable.topLeft() - paper.topLeft());
    paintBarePage(painter, platform::print::deviceCapsOf(printer), rows, 1, font);
    return image;
}

QByteArray readWhole(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes into a new buffer and out to a file; durable as the store writes: a temporary
// file flushed to the disk and renamed over the target.
bool writeBytes(const QByteArray &path, const QByteArray &bytes, bool durable) {
    auto *copy = new char[static_cast<size_t>(bytes.size())];
    std::memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
    const QByteArray target = durable ? path + ".tmp" : path;
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ::write(fd, copy, static_cast<size_t>(bytes.size())) == bytes.size();
    if (durable) ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (durable) ok = ok && ::rename(target.constData(), path.constData()) == 0;
    delete[] copy;
    return ok;
}

// The file's bytes read whole into a buffer and copied once more.
bool readBytes(const QByteArray &path, qsizetype size) {
    std::vector<char> in(static_cast<size_t>(size)), copy(static_cast<size_t>(size));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::read(fd, in.data(), in.size()) == size;
    if (fd >= 0) ::close(fd);
    std::memcpy(copy.data(), in.data(), in.size());
    benchmark::DoNotOptimize(copy.data());
    return ok;
}

// ---- Timing ----------------------------------------------------------------------------------

double seconds(const std::function<void()> &work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Program and floor timed in turn in every iteration; the iteration's time is the program's.
class Pair {
public:
    explicit Pair(benchmark::State &state) : state_(state) {}
    void iteration(const std::function<void()> &floor, const std::function<void()> &work) {
        floor_ += seconds(floor);
        const double t = seconds(work);
        program_ += t;
        state_.SetIterationTime(t);
    }
    void report(int groups) {
        const double n = static_cast<double>(state_.iterations());
        state_.counters["floor_ms"] = floor_ / n * 1e3;
        state_.counters["ratio"] = floor_ > 0 ? program_ / floor_ : 0;
        state_.counters["us_per_group"] = program_ / n / groups * 1e6;
    }

private:
    benchmark::State &state_;
    double floor_ = 0, program_ = 0;
};

int groupsOf(const benchmark::State &state) { return static_cast<int>(state.range(0)); }

std::vector<CEquipGroup> calculatedGroups(int n) {
    std::vector<CEquipGroup> groups = inputGroups(n);
    calculateSet(groups);
    return groups;
}

void checkNoBoxes(benchmark::State &state) {
    if (theProgram && !theProgram->boxes.boxes.empty()) {
        state.SkipWithError(qPrintable(theProgram->boxes.texts().join(' ')));
        theProgram->boxes.clear();
    }
}

void BM_Calculate(benchmark::State &state) {
    const int n = groupsOf(state);
    std::vector<CEquipGroup> groups = inputGroups(n);
    std::vector<Loads> bare(groups.size());
    Pair pair(state);
    for (auto _ : state) {
        pair.iteration([&] { bareCalculation(groups, bare); benchmark::DoNotOptimize(bare.data()); },
                       [&] { calculateSet(groups); benchmark::DoNotOptimize(groups.data()); });
    }
    pair.report(n);
}

void BM_TableRows(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = calculatedGroups(n);
    Pair pair(state);
    for (auto _ : state) {
        pair.iteration([&] { benchmark::DoNotOptimize(bareRows(groups)); },
                       [&] { benchmark::DoNotOptimize(tableRows(groups)); });
    }
    pair.report(n);
}

void BM_CountChange(benchmark::State &state) {
    const int n = groupsOf(state);
    Program &p = program();
    p.holdSetShown(inputGroups(1));
    if (!p.showDialog()) state.SkipWithError("the dialog is not active");
    std::vector<CEquipGroup> bare;
    Pair pair(state);
    for (auto _ : state) {
        p.typeCount(n);
        pair.iteration(
            [&] {
                bare.assign(1, CEquipGroup());
                bare.resize(static_cast<size_t>(n));
                benchmark::DoNotOptimize(bare.data());
            },
            [&] { p.leaveCount(); });
        if (p.groupCount() != static_cast<size_t>(n)) state.SkipWithError("the count did not change");
        p.typeCount(1);
        p.leaveCount();
        if (p.groupCount() != 1) state.SkipWithError("the count did not go back");
    }
    pair.report(n);
    checkNoBoxes(state);
}

void BM_CalculateButton(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = inputGroups(n);
    std::vector<Loads> bare(groups.size());
    Program &p = program();
    p.holdSetShown(groups);
    if (!p.showDialog()) state.SkipWithError("the dialog is not active");
    Pair pair(state);
    for (auto _ : state) {
        pair.iteration([&] { bareCalculation(groups, bare); benchmark::DoNotOptimize(bare.data()); },
                       [&] { p.click(loadcalc::IDC_CALCULATE); });
    }
    pair.report(n);
    checkNoBoxes(state);
}

void BM_PrintDetail(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = inputGroups(n);
    const std::vector<CEquipGroup> calculated = calculatedGroups(n);
    std::vector<Loads> bare(groups.size());
    Program &p = program();
    p.holdSetShown(groups);
    const auto font = p.tableFont();
    Pair pair(state);
    for (auto _ : state) {
        if (!p.showDialog()) state.SkipWithError("the dialog is not active");
        const QSize area = p.viewArea();
        const auto caps = platform::print::deviceCapsOf(*p.app.view()->viewport());
        pair.iteration(
            [&] {
                bareCalculation(groups, bare);
                benchmark::DoNotOptimize(bareScreen(area, caps, calculated, font));
            },
            [&] {
                if (!p.printDetail()) state.SkipWithError("the frame did not paint");
            });
    }
    pair.report(n);
    checkNoBoxes(state);
}

void BM_PrintLastPage(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = calculatedGroups(n);
    Program &p = program();
    p.holdSet(groups);
    const int page = pagesOf(n, p.printer());
    const std::vector<QStringList> rows = tableRows(groups);
    const auto font = p.tableFont();
    const QString bareFile = benchFile(QStringLiteral("bare.pdf"));
    Pair pair(state);
    for (auto _ : state) {
        pair.iteration(
            [&] {
                QPrinter &printer = p.printer();
                printer.setOutputFileName(bareFile);
                QPainter painter(&printer);
                paintBarePage(painter, platform::print::deviceCapsOf(printer), rows, page, font);
                painter.end();
                printer.setOutputFileName(benchFile(QStringLiteral("page.pdf")));
            },
            [&] {
                if (!p.printPage(page)) state.SkipWithError("printing failed");
            });
    }
    state.counters["page"] = page;
    pair.report(n);
    checkNoBoxes(state);
}

void BM_PreviewFirstPage(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = calculatedGroups(n);
    Program &p = program();
    p.holdSet(groups);
    const std::vector<QStringList> rows = tableRows(groups);
    const auto font = p.tableFont();
    const QSize area = p.previewArea();
    Pair pair(state);
    for (auto _ : state) {
        pair.iteration([&] { benchmark::DoNotOptimize(barePreview(area, p.printer(), rows, font)); },
                       [&] {
                           if (p.openPreview().isNull()) state.SkipWithError("no preview");
                       });
        p.closePreview();
    }
    pair.report(n);
    checkNoBoxes(state);
}

void BM_Save(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = calculatedGroups(n);
    const QByteArray path = QFile::encodeName(benchFile(QStringLiteral("LOADCALC.Ovp")));
    const QByteArray floorPath = QFile::encodeName(benchFile(QStringLiteral("floor.bin")));
    QFile::remove(QString::fromLocal8Bit(path));
    if (!saveSet(path, groups)) state.SkipWithError("save failed");
    const QByteArray bytes = readWhole(QString::fromLocal8Bit(path));
    double durable = 0;
    Pair pair(state);
    for (auto _ : state) {
        durable += seconds([&] { writeBytes(floorPath, readWhole(QString::fromLocal8Bit(path)), true); });
        pair.iteration([&] { writeBytes(floorPath, readWhole(QString::fromLocal8Bit(path)), false); },
                       [&] {
                           if (!saveSet(path, groups)) state.SkipWithError("save failed");
                       });
    }
    pair.report(n);
    state.counters["durable_floor_ms"] = durable / static_cast<double>(state.iterations()) * 1e3;
    state.counters["file_kB"] = bytes.size() / 1024.0;
}

void BM_Load(benchmark::State &state) {
    const int n = groupsOf(state);
    const std::vector<CEquipGroup> groups = calculatedGroups(n);
    const QByteArray path = QFile::encodeName(benchFile(QStringLiteral("LOADCALC.Ovp")));
    QFile::remove(QString::fromLocal8Bit(path));
    if (!saveSet(path, groups)) state.SkipWithError("save failed");
    const qsizetype size = readWhole(QString::fromLocal8Bit(path)).size();
    Pair pair(state);
    for (auto _ : state) {
        pair.iteration([&] { readBytes(path, size); },
                       [&] {
                           const auto back = loadSet(path);
                           if (!back || back->size() != groups.size()) state.SkipWithError("load failed");
                       });
    }
    pair.report(n);
}

}  // namespace

#define SIZES ->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32765)->Unit(benchmark::kMillisecond)->UseManualTime()
BENCHMARK(BM_Calculate) SIZES;
BENCHMARK(BM_TableRows) SIZES;
BENCHMARK(BM_CountChange) SIZES;
BENCHMARK(BM_CalculateButton) SIZES;
BENCHMARK(BM_PrintDetail) SIZES;
BENCHMARK(BM_PrintLastPage) SIZES;
BENCHMARK(BM_PreviewFirstPage) SIZES;
BENCHMARK(BM_Save) SIZES;
BENCHMARK(BM_Load) SIZES;

int main(int argc, char **argv) {
    // Headless, with a runtime folder of its own: a running copy of the program is not asked.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(benchFile(QStringLiteral("runtime"))));
    if (!folder().isValid() || !QDir().mkpath(benchFile(QStringLiteral("runtime")))) return 1;
    QFile::setPermissions(benchFile(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The offscreen platform warns at every window it cannot size by hints.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.contains(QLatin1String("propagateSizeHints"))) previous(type, context, text);
    });
    QApplication qapp(argc, argv);
    platform::initApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theProgram.reset();
    return 0;
}
