#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/folders.h"
#include "platform/help.h"

namespace loadcalc {

void CLoadcalcDlg::OnHelpButton() {
    // The folder and the appended file name share one buffer of 256 bytes.
    const QString file = QStringLiteral("\\Hlp\\Kta40.Hlp");
    QString folder;
    ReadRegString(QStringLiteral("KTAMain"), QStringLiteral("KtaSys"), QStringLiteral("C:\\Kta40"), folder,
                  256 - static_cast<int>(file.size()));
    platform::openHelp(this, folder + file, 906);
}

}  // namespace loadcalc
