#pragma once
// Window geometry of the forms runtime: twips (1/1440 inch) to Qt's device-independent
// pixels (96 per inch). Qt's high-DPI scaling maps those to the screen, so nothing here
// scales a second time.
#include <QRect>

class QWidget;

namespace platform {

int twips(int t);
QRect twipsRect(int left, int top, int width, int height);
// Places a control inside its container.
void placeTwips(QWidget *w, int left, int top, int width, int height);
// Gives a fixed-border window its client area.
void setFixedClientTwips(QWidget *window, int width, int height);

}  // namespace platform
