/*
 * Tabulates five 4:3 sensors in the order of the form's option buttons.
 */
#include "lensmetra/lens.h"

namespace lensmetra {

const std::array<SensorSize, 5> kSensorSizes{{
    {u"1/4英寸CCD", 3.2, 2.4},
    {u"1/3英寸CCD", 4.8, 3.6},
    {u"1/2英寸CCD", 6.4, 4.8},
    {u"2/3英寸CCD", 8.8, 6.6},
    {u"1英寸CCD", 12.8, 9.6},
}};

}  // namespace lensmetra
