// Dialog units mapped to pixels with a dialog font's base units.
#include "platform/dialogs/dialogunits.h"

#include <gtest/gtest.h>

namespace platform::dialogs {
namespace {

TEST(DialogUnits, MapEachValueRoundedWithTheBaseUnits) {
    const BaseUnits u{6, 12};
    EXPECT_EQ(mapDialogSize(u, 264, 229), QSize(396, 344));  // 343.5 rounds up
    EXPECT_EQ(mapDialogRect(u, 62, 6, 29, 16), QRect(93, 9, 44, 24));
    EXPECT_EQ(mapDialogRect(u, 91, 93, 10, 14), QRect(137, 140, 15, 21));
    const BaseUnits v{7, 13};
    EXPECT_EQ(mapDialogRect(v, 1, 1, 2, 3), QRect(2, 2, 4, 5));
}

}  // namespace
}  // namespace platform::dialogs
