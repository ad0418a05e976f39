#pragma once
#include <QPixmap>

namespace estatecap {

// The program's picture: a block of flats with a supply bolt.
QPixmap programPicture(int width, int height);

}  // namespace estatecap
