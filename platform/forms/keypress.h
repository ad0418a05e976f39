#pragma once
// The forms runtime's KeyPress event: the handler sees the character code of each typed
// character (control keys included) and drops it by setting the code to 0. Text committed
// by an input method goes through the same handler, character by character; pasted text
// is no key press and passes.
#include <functional>

class QWidget;

namespace platform::forms {

using KeyPressHandler = std::function<void(int &keyAscii)>;

void onKeyPress(QWidget *box, KeyPressHandler handler);

}  // namespace platform::forms
