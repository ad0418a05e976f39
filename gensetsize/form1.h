#pragma once
// Gensetsize, the emergency generator sizing. Its parts:
//
//   form1        the one window (this file): it reads the three boxes and the starting
//                method, calls the sizing, shows the result label and has the report written.
//   sizing       no widgets: the input checks, the rated-load and motor-starting conditions,
//                the choice from the rating series and the result texts.
//   report       no widgets: the report's 47 lines and their bytes in the file, and the
//                notice naming the file when the program ends.
//   reportfile   the report file within one press: emptied when it starts, written once.
#include "gensetsize/reportfile.h"
#include "gensetsize/sizing.h"

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class ComboBox;
}

namespace gensetsize {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    void InitGeneratorForm();
    void SizeGenerator();
    void ShowReportNotice();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *label(QWidget *parent, const QString &name, const QString &text, int l, int t, int w, int h);
    QLineEdit *textBox(QWidget *parent, const QString &name, int l, int t, int w, int h);
    void message(const QString &text);
    void writeReport();

    // Form state, kept from one press to the next.
    QString ReportPath;
    // Holds the entries of the latest press, even if they were refused; sizing changes only after
    // they pass the checks.
    Inputs input;
    Sizing sizing;
    // Open only while SizeGenerator() runs.
    ReportFile report;

    QGroupBox *Frame1;
    QLineEdit *Text[3];
    // The index matches the number in the object name, not the box beside the label.
    QLabel *Label1[4];
    QLabel *Label2[1];
    platform::forms::ComboBox *Combo1;
    QPushButton *Command1;
};

}  // namespace gensetsize
