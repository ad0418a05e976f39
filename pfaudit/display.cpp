#include "pfaudit/display.h"

#include "platform/numbers/fixed.h"

namespace pfaudit {

QString powerFactorText(float p) { return platform::numbers::fixedFormat(double(p) / 100.0, 2); }

DisplayPlan displayPlan(const FormState &s, float 计量功率因数, float 计损功率因数) {
    DisplayPlan plan;
    if (s.考核标准 != 1 && s.考核标准 != -1) return plan;
    const float standard = s.考核标准 == 1 ? 90 : 85;
    float deciding = 0;
    if (s.高压计量标志 == 1) {
        deciding = 计量功率因数;
    } else if (s.低压计量标志 == 1) {
        deciding = 计损功率因数;
        // With the losses at 1.00 both boxes show 1.00.
        plan.忽略变损 = powerFactorText(deciding == 100 ? deciding : 计量功率因数);
        plan.colourLossFree = true;
    } else {
        return plan;
    }
    plan.shown = true;
    plan.计算变损 = powerFactorText(deciding);
    // 1.00 meets every standard, so it is black like every other value at or above it.
    plan.colour = deciding >= standard ? ResultColour::Black : ResultColour::Red;
    return plan;
}

}  // namespace pfaudit
