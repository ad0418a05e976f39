#pragma once
// The system's print dialog and page-setup dialog on a printer. Tests replace the service
// to choose a printer without a modal dialog.
class QPrinter;
class QWidget;

namespace platform::print {

class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // False when the user cancels.
    virtual bool print(QPrinter &printer, QWidget *parent) = 0;
    virtual bool pageSetup(QPrinter &printer, QWidget *parent) = 0;
};

// Replaces the service (nullptr restores the real dialogs); returns the previous one.
PrintDialogService *setPrintDialogService(PrintDialogService *service);

bool printDialog(QPrinter &printer, QWidget *parent);
bool pageSetupDialog(QPrinter &printer, QWidget *parent);

}  // namespace platform::print
