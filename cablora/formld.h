#pragma once
#include "cablora/designwindow.h"

class QCheckBox;

namespace cablora {

// Street-lighting design window: equal lamps at a constant spacing, fed from a point before
// the first lamp.
class Formld : public DesignWindow {
    Q_OBJECT
public:
    explicit Formld(Session &session);

protected:
    bool readLoadInputs() override;
    void checkLoadInputs() override;
    Load formLoad() override;
    double selectionFactor() override;

private:
    double startingFactor() const;

    QLineEdit *Txtgl;
    QLineEdit *Txtldsl;
    QLineEdit *Txtglys;
    QLineEdit *Txtjl;
    QLineEdit *Txtjj;
    QCheckBox *Chkqd;
    double p_ = 0;
    int n_ = 0;
    double L_ = 0;
    double s_ = 0;
};

}  // namespace cablora
