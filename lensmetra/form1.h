#pragma once
// Lensmetra, the camera lens calculator. Its parts:
//
//   form1        the one window (this file): the sensor size, the two modes on a tab strip,
//                the key filter of the boxes, the checks, the results and the web link.
//   lens         no widgets: focal length and field of view for the sensor sizes.
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class ClickLabel;
class OptionButton;
class TabStrip;
}  // namespace platform::forms

namespace lensmetra {

// The web address that the link label shows and opens: the setting "WebLink" of the
// program's settings file, or the default.
QString webLinkAddress();

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    void InitLensForm();
    void SelectCcdSize(int row);
    void SwitchLensMode();
    void CalculateLens();
    void FilterNumericKey(int &keyAscii);
    void OpenWebLink();

private:
    QGroupBox *frame(const char *name, const QString &caption, int l, int t, int w, int h);
    QLabel *label(QWidget *parent, const QString &text, int l, int t, int w, int h);
    QLineEdit *textBox(QWidget *parent, const char *name, const QString &caption, int top, bool locked);
    bool readInputs(std::initializer_list<std::pair<QLineEdit *, double *>> boxes);
    bool checkDivisor(double value, const QString &message);
    bool checkQuotient(double quotient, double sensor, double distance, const QString &divisorName);
    void error(const QString &text);

    // Sensor width and height in mm, replaced together by SelectCcdSize.
    double ccdk = 0;
    double ccdg = 0;
    // Mode read by CalculateLens: "xh1" finds focal lengths, "xh2" finds field sizes.
    QString tabxh;
    // Object or field width and height and the distance, in m, from the last successful
    // calculation.
    double wk = 0;
    double wg = 0;
    double wj = 0;
    // Focal lengths in mm found from the width and from the height; they differ when object and
    // sensor proportions differ.
    double kf = 0;
    double gf = 0;
    // Typed focal length in mm, set in mode "xh2".
    double jj = 0;

    platform::forms::TabStrip *TabStrip1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QGroupBox *Frame4;
    QGroupBox *Frame5;
    platform::forms::OptionButton *Option[5];
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11;
    QPushButton *Command1;
    QPushButton *Command2;
    platform::forms::ClickLabel *Label16;
};

}  // namespace lensmetra
