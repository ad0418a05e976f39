#pragma once
// The framework's printing loop for a view: the view prepares the job (the print dialog),
// sets the page count from the printer's caps, and then places and prints page by page
// on one context. The print preview draws its pages by the same page call.
#include "platform/print/painterdc.h"

#include <QRect>

class QPainter;
class QPrinter;
class QWidget;

namespace platform::print {

struct PrintInfo {
    bool preview = false;
    int minPage = 1;
    int maxPage = 0xFFFF;
    int curPage = 1;
    QRect drawRect;  // the page's printable area, device units
};

class Printable {
public:
    virtual ~Printable() = default;
    // False cancels the job (the user cancelled the print dialog).
    virtual bool OnPreparePrinting(PrintInfo &info) = 0;
    // Sets the page range; false abandons the job before it starts.
    virtual bool OnBeginPrinting(const DeviceCaps &caps, PrintInfo &info) = 0;
    virtual void OnPrepareDC(PainterDC &dc, const PrintInfo *info) = 0;
    virtual void OnPrint(PainterDC &dc, PrintInfo &info) = 0;
    virtual void OnEndPrinting(PrintInfo &info) = 0;
};

// Places and prints one page of a job that OnBeginPrinting has counted, on a painter whose
// coordinates are the page's device units from the top-left of its printable area.
void printPage(Printable &view, QPainter &painter, const DeviceCaps &caps, PrintInfo &info, int page);

// Prints the pages of a prepared job (OnBeginPrinting first, then each page within the
// printer's chosen range). A printer that cannot start the job or fails on the way is
// reported in a message box; false then, or when OnBeginPrinting refused.
bool printPages(Printable &view, QPrinter &printer, PrintInfo &info, QWidget *parent);

}  // namespace platform::print
