#pragma once
// The set-name dialog "保存计算参数": asks for the name under which the set is saved.
// "确认" is enabled while the name holds more than white space.
#include "platform/dialogs/dialog.h"

class QLineEdit;

namespace loadcalc {

class CSaveParamDlg : public platform::dialogs::Dialog {
    Q_OBJECT
public:
    explicit CSaveParamDlg(QWidget *parent = nullptr);

    void UpdateSaveButton();

    QLineEdit *m_edtName;
    QString m_strName;  // the field's text exactly as typed, leading white space included

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    // Refuses a name that cannot be a set's name in the file, with the field kept for
    // correcting it.
    void OnOK() override;
};

}  // namespace loadcalc
