#pragma once
// What the three design windows share: the supply and requirement choices, the permitted
// drop, the results, the two calculation buttons and the return button. Each window adds
// its load inputs, its reading of the cable count, its load moment and its starting factor.
#include "cablora/reading.h"
#include "cablora/section.h"
#include "cablora/session.h"

#include <QRect>
#include <QWidget>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class ComboBox;
class OptionButton;
}  // namespace platform::forms

namespace cablora {

class DesignWindow : public QWidget {
    Q_OBJECT
public:
    void FillDesignLists();
    void CalculateSection();
    void SelectSection();
    void ReturnToStart();

protected:
    struct Geometry {
        int width;   // client area, twips
        int height;
        QRect frame1, frame2, frame3, frame4;
        QString threePhase;  // captions of Optsan and Optdan
        QString singlePhase;
        const char *dropBoxName;  // the actual-drop box
    };
    struct Load {
        double M;  // load moment, kW m
        double k;  // starting factor
    };

    DesignWindow(Session &session, Design design, const QString &caption, const Geometry &geometry);

    // The window's own steps of CalculateSection, in this order: read its boxes (false after a
    // box was refused), the cable count of a text that is none of the three items, the check
    // messages of its inputs, and the load.
    virtual bool readLoadInputs() = 0;
    virtual std::optional<std::int16_t> otherCableCount() { return kept_.nc; }
    virtual void checkLoadInputs() = 0;
    virtual Load formLoad() = 0;
    // The starting factor that SelectSection uses for the actual drop.
    virtual double selectionFactor() { return kept_.k; }
    virtual void fillOwnLists() {}

    // Sets the tab order of the window's own controls among the common ones, and fills the lists.
    void finishSetup(std::initializer_list<QWidget *> loadInputs, std::initializer_list<QWidget *> requirements);

    QLabel *label(QWidget *parent, const QString &text, int l, int t, int w, int h);
    // A text box; `inputName` names it in the messages that refuse its text (a property that
    // combo boxes read as numbers carry too).
    QLineEdit *textBox(QWidget *parent, const char *name, const QString &text, const QString &inputName, int l, int t,
                       int w, int h);
    platform::forms::ComboBox *comboBox(QWidget *parent, const char *name, int l, int t, int w, int h);
    // The whole text as one decimal number; otherwise a message, the box takes the focus, false.
    bool readDecimal(QLineEdit *box, double &value);
    // The reading's value; for a text that gave none, the message naming the control's input
    // and its fault, the control takes the focus, false.
    bool accept(QWidget *control, const Reading &reading, double &value);
    void refuse(QWidget *control, const QString &text);
    void message(const QString &text);

    KeptSection &kept_;
    bool keepsSelectionFactor_ = false;  // SelectSection's factor becomes the kept one

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QGroupBox *Frame4;
    platform::forms::ComboBox *Cmbdy;
    platform::forms::OptionButton *Optsan;
    platform::forms::OptionButton *Optdan;
    platform::forms::OptionButton *Opttx;
    platform::forms::OptionButton *Optlx;
    platform::forms::ComboBox *Cmbgs;
    QLineEdit *Txtysyq;
    QLineEdit *TxtS;
    QLineEdit *TxtS2;
    QLineEdit *Txtysjs;  // Txtsjys in the multi-load window
    QPushButton *Cmdjs;
    QPushButton *Cmdjs2;
    QPushButton *CmdRETURN;

    // Row tops of Frame3, the fourth row being the window's starting factor; and where its
    // controls begin.
    static constexpr int kRequirementRows[4] = {480, 1080, 1680, 2280};
    static constexpr int kRequirementControlLeft = 1680;

private:
    QLineEdit *resultBox(const char *name, int top, const QString &unit);

    Session &session_;
};

// Fills a list and keeps the text that the box shows.
void addItemsKeepingText(platform::forms::ComboBox *box, const QStringList &items);

}  // namespace cablora
