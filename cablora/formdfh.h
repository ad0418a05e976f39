#pragma once
#include "cablora/designwindow.h"

namespace cablora {

// Single-load design window: one load of a given power at a given distance.
class Formdfh : public DesignWindow {
    Q_OBJECT
public:
    explicit Formdfh(Session &session);

protected:
    bool readLoadInputs() override;
    std::optional<std::int16_t> otherCableCount() override { return 1; }
    void checkLoadInputs() override;
    Load formLoad() override;
    void fillOwnLists() override;

private:
    QLineEdit *Txtgl;
    QLineEdit *Txtglys;
    QLineEdit *Txtjl;
    platform::forms::ComboBox *CmbQD;
    double P_ = 0;
    double L_ = 0;
    double k_ = 0;
};

}  // namespace cablora
