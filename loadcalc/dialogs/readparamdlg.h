#pragma once
// The set-list dialog "读入计算参数": the names of the sets in the parameter file, deletion
// of sets, and the name of the set to load. It holds the file's tree while it is open; when
// it ends after a deletion, whichever button ends it, the deletions go to the file.
#include "paramstore/orveldpdata.h"
#include "platform/dialogs/dialog.h"

#include <QByteArray>
#include <vector>

class QListWidget;
class QPushButton;

namespace loadcalc {

class CReadParamDlg : public platform::dialogs::Dialog {
    Q_OBJECT
public:
    explicit CReadParamDlg(QWidget *parent);

    void UpdateReadButtons();
    void OnDeleteSet();

    int m_bModified = 0;        // 1 once a set was deleted: the deletions go to the file
    COrvelDpData m_ParamData;   // the parameter file's tree, read when the dialog opens
    QPushButton *m_btnDelete;
    QListWidget *m_lstNames;
    QString m_strName;          // the selected set's name, after the dialog ended with 确认

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void WriteBackSets();

    std::vector<QByteArray> deleted_;  // the names of the sets deleted, as the file holds them
};

}  // namespace loadcalc
