#pragma once
// Estatecap, the residential transformer capacity. Its parts:
//
//   estcalc      the capacity window (this file): it reads the boxes, calls the capacity
//                calculations and shows each result.
//   capacity     no widgets: the numbers of the calculations, as shown and as kept.
//   fhb          the household load table that pops up over the window.
//   session      one run: the capacity window and the About window (platform/about),
//                each open at most once.
//   icon         the program's picture.
#include "estatecap/capacity.h"

#include <QWidget>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class ComboBox;
}

namespace estatecap {

class fhb;

// The capacity window: household load by unit index and by unit area, the public
// facilities, and the transformer capacity from the results these buttons keep.
class Estcalc : public QWidget {
    Q_OBJECT
public:
    explicit Estcalc(QWidget *parent = nullptr);

    void FillRatingList();
    void UnitIndexLoad();
    void UnitAreaLoad();
    void PublicFacilityLoad();
    void TotalCapacity();
    // The load table follows the mouse: shown over a unit power index box, hidden over the
    // free area of the window, Frame2 or Frame1.
    void ToggleLoadTable(QWidget *under, const QPoint &pos);

    fhb *loadTable() const { return fhb_; }

signals:
    void aboutRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QLineEdit *field(QWidget *parent, int n, const QString &caption, int labelLeft, int labelWidth, int boxLeft, int top,
                     int boxWidth, const QString &unit = {});
    QLabel *label(QWidget *parent, const QString &text, int l, int t, int w, int h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton *button(QWidget *parent, const char *name, const QString &caption, int l, int t, int w);
    void required(QWidget *parent, int left, int top);
    // The box read as a decimal number; nothing after a message when it holds none.
    std::optional<double> input(int n);
    // The boxes in order into values; false after the first refused box.
    bool readAll(std::initializer_list<int> boxes, std::vector<double> &values);
    void refuse(QLineEdit *box, const QString &text);
    void outOfRange(int resultBox);
    // Writes a result box and its kept value: the result, or empty and 0.
    void show(int n, const std::optional<Result> &r, std::int16_t &kept);

    QLineEdit *Text[34] = {};
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QGroupBox *Frame4;
    platform::forms::ComboBox *Combo1;
    QLabel *Label24;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command5;
    fhb *fhb_ = nullptr;

    std::int16_t Pjs1 = 0, Pjs2 = 0, Pjs3 = 0;
    std::int16_t PMIndex = 0;  // actual maximum load of the unit-index method
    std::int16_t PMArea = 0;   // and of the unit-area method
    std::int16_t Pd = 0, PMs = 0, PMW = 0, PL = 0, PG = 0;
};

}  // namespace estatecap
