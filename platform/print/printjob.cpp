#include "platform/print/printjob.h"

#include "platform/dialogs/appmessage.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace platform::print {

void printPage(Printable &view, QPainter &painter, const DeviceCaps &caps, PrintInfo &info, int page) {
    info.curPage = page;
    info.drawRect = QRect(0, 0, caps.horzRes, caps.vertRes);
    painter.save();
    PainterDC dc(painter, caps, true);
    view.OnPrepareDC(dc, &info);
    view.OnPrint(dc, info);
    painter.restore();
}

bool printPages(Printable &view, QPrinter &printer, PrintInfo &info, QWidget *parent) {
    const DeviceCaps caps = deviceCapsOf(printer);
    if (!view.OnBeginPrinting(caps, info)) return false;
    int first = info.minPage, last = info.maxPage;
    if (printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs::appMessageBox(parent, QStringLiteral("无法开始打印作业。"));
        view.OnEndPrinting(info);
        return false;
    }
    bool ok = true;
    for (int page = first; page <= last && ok; ++page) {
        if (page > first && !printer.newPage()) {
            ok = false;
            break;
        }
        printPage(view, painter, caps, info, page);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) ok = false;
    if (!ok) dialogs::appMessageBox(parent, QStringLiteral("打印出错，打印作业未能完成。"));
    view.OnEndPrinting(info);
    return ok;
}

}  // namespace platform::print
