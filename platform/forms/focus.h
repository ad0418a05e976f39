#pragma once
// Focus events as the forms runtime raises them. Qt also moves the focus away when a
// message box opens or a list drops down, and back when the window is activated again;
// the runtime raises no event for those. The window's very first focus counts.
#include <Qt>

class QWidget;

namespace platform::forms {

// True when a focus event of `control` with this reason is one the runtime would raise.
bool isRuntimeFocusEvent(QWidget *control, Qt::FocusReason reason);

}  // namespace platform::forms
