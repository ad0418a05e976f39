#pragma once
// What the result display writes: the power factors as texts and the colour that tells
// whether the deciding power factor meets the standard in force.
#include "pfaudit/review.h"

#include <QString>
#include <optional>

namespace pfaudit {

// A whole percent p from 0 to 100 as a power factor with two decimals: 95 "0.95", 7 "0.07",
// 100 "1.00".
QString powerFactorText(float p);

enum class ResultColour { Black, Red };

struct DisplayPlan {
    bool shown = false;                  // nothing at all is written when false
    QString 计算变损;                     // the text of txt计算变损Cosφ
    std::optional<QString> 忽略变损;      // the text of txt忽略变损Cosφ, low-voltage metering only
    ResultColour colour = ResultColour::Black;
    bool colourLossFree = false;         // txt忽略变损Cosφ takes the colour too
};

// The display for the standard in force and the metering side: P decides under high-voltage
// metering, Q under low-voltage metering; black at or above the standard, red below it.
DisplayPlan displayPlan(const FormState &s, float 计量功率因数, float 计损功率因数);

}  // namespace pfaudit
