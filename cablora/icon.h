#pragma once
#include <QPixmap>

namespace cablora {

// The program's picture: a cable's cross-section, three copper cores in their sheath.
QPixmap programPicture(int size);

}  // namespace cablora
