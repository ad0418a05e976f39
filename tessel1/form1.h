#pragma once
// Tessel1, the lightning strike estimate. Its parts:
//
//   form1        the one window (this file): the city and correction-factor choices, the
//                building's dimensions, the checks of the boxes and the result.
//   strikes      no widgets: the city table, the equivalent collection area and the
//                expected strikes.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class ComboBox;
}

namespace tessel1 {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    void ApplyCityThunderDays();
    void CalculateStrikes();

private:
    QLabel *label(QWidget *parent, const char *name, const QString &text, int l, int t, int w, int h);
    QLineEdit *textBox(QWidget *parent, const char *name, const QString &text, int l, int t, int w, int h);
    QGroupBox *frame(const char *name, const QString &caption, int l, int t, int w, int h);

    // Owned by their parent widgets, so they are not deleted here. Most are kept because the
    // actions read or write them after construction.
    platform::forms::ComboBox *Combo1;
    platform::forms::ComboBox *Combo2;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QLabel *Label16;
    QPushButton *Command1;
    QPushButton *Command2;
};

}  // namespace tessel1
