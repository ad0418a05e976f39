#pragma once
// The Windows font names the programs ask for, substituted by installed faces of the same
// style, with WenQuanYi filling every character they lack.
#include <QFont>
#include <QString>

namespace platform {

void installFontSubstitutions();
// A font of the forms and dialogs: antialiased and unhinted.
QFont windowsFont(const QString &family, int pointSize, bool bold = false);

}  // namespace platform
