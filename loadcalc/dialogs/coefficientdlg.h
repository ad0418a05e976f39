#pragma once
// The coefficient library dialog: the library file as a list of equipment groups with their
// demand and power factors, edited row by row and written back whole on OK, which hands the
// chosen demand factor (the mean of a range) and power factor to the main dialog.
#include "loadcalc/coefficientlibrary.h"
#include "platform/dialogs/dialog.h"

class QPushButton;
class QTreeWidget;

namespace loadcalc {

class CCoefficientDlg : public platform::dialogs::Dialog {
    Q_OBJECT
public:
    explicit CCoefficientDlg(QWidget *parent);

    void UpdateButtons();
    void OnClickList();
    void OnAdd();
    void OnDelete();
    void OnReplace();
    void OnMoveUp();
    void OnMoveDown();

    // The list as it stands, in list order.
    std::vector<CoefficientRow> rows() const;
    // The selected row, or -1.
    int selectedRow() const;

    double m_dResult = 0;  // the demand factor handed back on OK

    QPushButton *m_btnDown;
    QPushButton *m_btnUp;
    QPushButton *m_btnReplace;
    QPushButton *m_btnDelete;
    QPushButton *m_btnAdd;
    QTreeWidget *m_list;

    // Members exchanged with the fields, in the exchange order.
    QString m_strName;
    double m_dCos = 0;
    QString m_strKx;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    void OnOK() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CoefficientRow row(int index) const;
    void setRow(int index, const CoefficientRow &row);
    void insertRow(int index, const CoefficientRow &row);
    void selectRow(int index);
    // The row the fields describe, the power factor written as rows made here hold it.
    CoefficientRow fieldsRow() const;
};

}  // namespace loadcalc
