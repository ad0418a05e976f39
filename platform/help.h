#pragma once
// The help viewer: a help file opened with the desktop's application for it. No viewer of the
// original help format exists here, so the context cannot be honoured; a missing file, or no
// application for it, is reported by the viewer with a message naming the file.
#include <QString>

class QWidget;

namespace platform {

void openHelp(QWidget *owner, const QString &windowsPath, int context);

}  // namespace platform
