/*
 * Sends both dialog calls through one replaceable service, with Qt's modal dialogs as the
 * fallback. The choices land in the caller's printer; the result tells only whether the user
 * accepted.
 */
#include "platform/print/printdialogs.h"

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

// Not owned: whoever sets a service keeps it alive until it is replaced.
PrintDialogService *current = nullptr;

PrintDialogService &service() {
    static QtPrintDialogs real;
    return current ? *current : real;
}

}  // namespace

// The returned pointer lets a caller put the earlier service back.
PrintDialogService *setPrintDialogService(PrintDialogService *s) {
    PrintDialogService *previous = current;
    current = s;
    return previous;
}

bool printDialog(QPrinter &printer, QWidget *parent) { return service().print(printer, parent); }

bool pageSetupDialog(QPrinter &printer, QWidget *parent) { return service().pageSetup(printer, parent); }

}  // namespace platform::print
