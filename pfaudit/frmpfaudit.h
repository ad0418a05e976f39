#pragma once
// Pfaudit, the monthly power-factor review. Its parts:
//
//   frmpfaudit   the one window (this file): the choices of the option buttons, the input
//                checks of the boxes, and the press of 计算分析 that runs the steps below.
//   textbox      a text box whose lost-focus check may put the focus back.
//   review       no widgets: the form state kept between presses, the readings of one press
//                and its checked arithmetic.
//   losses       no widgets: transformer losses by capacity and load band, the assessment
//                standard and the energy limits.
//   verdict      no widgets: the power factors and the two decision trees that name the
//                handling level and the analysis.
//   display      no widgets: the texts and colours of the result boxes.
#include "pfaudit/review.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

// Forward declarations are enough here because the class holds and passes only pointers to these
// types.
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform::forms {
class OptionButton;
}

namespace pfaudit {

class TextBox;

// The review window: readings in, power factors, handling level and analysis out.
class frmPfaudit : public QWidget {
    Q_OBJECT
public:
    explicit frmPfaudit(QWidget *parent = nullptr);

    // Returns a live view, not a snapshot: later changes to the state show through the reference,
    // which is valid only while the window exists.
    const FormState &formState() const { return state; }

    void Form_Load();
    void opt工业用电_GotFocus();
    void opt基建用电_GotFocus();
    void opt商业用电_GotFocus();
    void opt低压计量_GotFocus();
    void opt高压计量_GotFocus();
    void opt100_GotFocus();
    void opt125_GotFocus();
    void opt160_GotFocus();
    void opt200_GotFocus();
    void opt250_GotFocus();
    void opt315_GotFocus();
    void opt400_GotFocus();
    void opt500_GotFocus();
    void opt630_GotFocus();
    void opt800_GotFocus();
    void opt1000_GotFocus();
    void opt1000以上_GotFocus();
    void 检查数字(QLineEdit *box);
    void cmd计算分析_Click();
    void cmd清屏_Click();
    void cmd退出_Click();

    // The first four parameters are outputs written through references; the other six are inputs
    // and match the fields of Readings.
    void 判断(float &计量功率因数, float &计损功率因数, QString &简单分析, QString &处理等级, const float &上次有功读数,
              const float &上次无功读数, const float &本次有功读数, const float &本次无功读数, const float &计量表CT倍率,
              const float &运行天数);
    void 显示结果(float 计量功率因数, float 计损功率因数, const QString &简单分析, const QString &处理等级);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(QWidget *parent, const QString &text, int l, int t, int w, int h, QColor colour,
                  Qt::Alignment align = Qt::AlignCenter);
    QGroupBox *frame(const char *name, const QString &caption, int l, int t, int w, int h, QColor colour);
    platform::forms::OptionButton *option(QWidget *parent, const char *name, const QString &caption, int l, int t,
                                          int w, bool bold);
    TextBox *inputBox(const char *name, int l, int t);
    std::array<QLineEdit *, 6> inputBoxes() const;
    QLineEdit *resultBox(const char *name, int l, int t, int w);
    void setTabOrder();
    void 选择非工业用电();  // 基建用电 and 商业用电 act alike
    void 选择容量(int capacity);
    void 提示(const QString &text, bool exclamation);
    bool 输入检查(const Readings &r);
    void 拒绝(QLineEdit *box, const QString &text, bool exclamation);
    void 错误处理();

    FormState state;
    bool 检查中 = false;  // a box's check is running; focus moves it makes are not checked

    // These pointers have no initial value, so each must be assigned before its first use; 容量
    // buttons below start as null instead.
    QGroupBox *Frame2, *Frame3, *fra变压器容量;
    platform::forms::OptionButton *opt工业用电, *opt基建用电, *opt商业用电, *opt低压计量, *opt高压计量;
    // Sized by kCapacityCount, like FormState::容量标志, so one index range serves both arrays.
    std::array<platform::forms::OptionButton *, kCapacityCount> opt容量{};
    TextBox *txt上次有功读数, *txt上次无功读数, *txt本次有功读数, *txt本次无功读数, *txt计量表CT倍率, *txt运行天数;
    QPushButton *cmd计算分析, *cmd清屏, *cmd退出;
    QLineEdit *txt忽略变损Cosφ, *txt处理等级, *txt计算变损Cosφ;
    QPlainTextEdit *txt简单分析;
};

}  // namespace pfaudit
