#include "platform/print/printdialogs.h"

#include "platform/replaceable.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

namespace platform::print {
namespace {

class QtPrintDialogs final : public PrintDialogService {
public:
    bool print(QPrinter &printer, QWidget *parent) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    bool pageSetup(QPrinter &printer, QWidget *parent) override {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

Replaceable<PrintDialogService, QtPrintDialogs> service;

}  // namespace

PrintDialogService *setPrintDialogService(PrintDialogService *s) { return service.replace(s); }

bool printDialog(QPrinter &printer, QWidget *parent) { return service.current().print(printer, parent); }

bool pageSetupDialog(QPrinter &printer, QWidget *parent) { return service.current().pageSetup(printer, parent); }

}  // namespace platform::print
