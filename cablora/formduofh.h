#pragma once
#include "cablora/designwindow.h"

namespace cablora {

// Multi-load design window: a trunk feeding up to five loads at one distribution distance.
class FormDUOFH : public DesignWindow {
    Q_OBJECT
public:
    explicit FormDUOFH(Session &session);

protected:
    bool readLoadInputs() override;
    void checkLoadInputs() override;
    Load formLoad() override;
    double selectionFactor() override;
    void fillOwnLists() override;

private:
    QLineEdit *Txtp[5];
    QLineEdit *Txtcos[5];
    QLineEdit *TxtL;
    platform::forms::ComboBox *CmbQD;
    double powers_[5] = {};
    double L_ = 0;
};

}  // namespace cablora
