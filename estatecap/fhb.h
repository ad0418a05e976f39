#pragma once
#include <QWidget>

namespace estatecap {

// The household load table, shown over the main window while the mouse is over a unit
// power index box. It takes no input: the mouse passes through it and it never takes the focus.
class fhb : public QWidget {
    Q_OBJECT
public:
    explicit fhb(QWidget *owner);

    // Shows the table, centred on the screen the first time.
    void showTable();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect cell(int row, int column) const;
    bool placed_ = false;
};

}  // namespace estatecap
