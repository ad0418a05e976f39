/*
 * Decides from the focus reason and a per-window mark whether a focus event counts.
 */
#include "platform/forms/focus.h"

#include <QWidget>

namespace platform::forms {

bool isRuntimeFocusEvent(QWidget *control, Qt::FocusReason reason) {
    QWidget *window = control->window();
    const char *seen = "formsFirstFocusSeen";
    const bool first = !window->property(seen).toBool();
    // Set whatever the reason, so only a window's first call can let activation or popup through.
    window->setProperty(seen, true);
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return first;
    return true;
}

}  // namespace platform::forms
