#pragma once
// The Windows font names the programs ask for, substituted by installed faces of the same
// style, with WenQuanYi filling every character they lack.
#include <QFont>
#include <QString>
#include <initializer_list>

class QWidget;

namespace platform {

void installFontSubstitutions();
// A font of the forms and dialogs: antialiased and unhinted.
QFont windowsFont(const QString &family, int pointSize, bool bold = false);

// Gives the fixed captions of a built window (labels, buttons, frame and tab titles) their font
// without fallback to other faces wherever the font's own face has every character they show
// and is the face chosen for each of their scripts: the same glyphs in the same places. Qt
// sets a font with fallback up again for every script a text uses (Han, Greek, ...), with
// fontconfig look-ups each time; without fallback the face is set up once. Boxes the user types
// into, and the widgets in `changing`, whose text the program rewrites, keep the fallback.
void useOwnFaceForCaptions(QWidget *window, std::initializer_list<const QWidget *> changing = {});
// The same for one widget that shows only the fixed `texts` (its parts showing none), set
// before it measures them; called again as its texts grow, it may give the fallback back.
void useOwnFaceForCaptions(QWidget *captions, const QString &texts);

}  // namespace platform
