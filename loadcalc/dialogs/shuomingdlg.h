#pragma once
// The explanation viewer: one rich-text document of the program, shown read-only under the
// caption the caller chooses, for one modal run.
#include "loadcalc/dialogs/shuomingview.h"
#include "platform/dialogs/dialog.h"

namespace loadcalc {

class CShuoMingDlg : public platform::dialogs::Dialog {
    Q_OBJECT
public:
    explicit CShuoMingDlg(QWidget *parent);

    QString m_strTitle;  // the caption
    QString m_strPath;   // the document, Windows form
    CShuoMingCtrl m_wndHost;

protected:
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    bool OnInitDialog() override;
};

}  // namespace loadcalc
