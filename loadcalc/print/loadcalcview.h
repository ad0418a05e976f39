#pragma once
// The scroll view of the print frame that draws the set's result table.
#include <QAbstractScrollArea>
#include <QPointer>

namespace loadcalc {

class CLoadcalcDlg;

class CLoadcalcView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CLoadcalcView();

    void OnFilePrint();
    void OnFilePrintPreview();

    QPointer<CLoadcalcDlg> m_pDlg;
};

}  // namespace loadcalc
