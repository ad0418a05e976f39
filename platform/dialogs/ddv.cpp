/*
 * Checks a value against inclusive bounds and reports through DataExchange::fail(), which acts on
 * the last control exchanged.
 */
#include "platform/dialogs/ddv.h"

#include "platform/numbers/printf_g15.h"

namespace platform::dialogs {

void minMaxDouble(DataExchange &dx, double value, double min, double max) {
    if (!dx.saveAndValidate() || dx.failed()) return;
    // NaN fails both comparisons, so it is rejected too.
    if (value >= min && value <= max) return;
    dx.fail(QStringLiteral("“请填入一个在%1和%2之间的数字。”")
                .arg(numbers::printfG15(min), numbers::printfG15(max)));
}

}  // namespace platform::dialogs
