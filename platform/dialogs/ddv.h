#pragma once
// The framework's range checks of data exchange. Called right after the field's own
// exchange: when the fields are read and the value lies outside [min, max], the framework's
// message names the bounds, the field takes the focus with its text selected and the pass
// ends there. Showing the fields checks nothing.
#include "platform/dialogs/dataexchange.h"

namespace platform::dialogs {

void minMaxDouble(DataExchange &dx, double value, double min, double max);

}  // namespace platform::dialogs
