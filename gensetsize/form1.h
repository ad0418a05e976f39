/*
 * Describes the sizing window and the state that one press passes from step to step.
 * SizeGenerator() fills input and then sizing; writeReport() turns both into the report's
 * contents.
 */
#pragma once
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
