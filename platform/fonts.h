#pragma once
// The Windows font names the programs ask for, substituted by installed faces of the same
// style, with WenQuanYi filling every character they lack.
#include <QFont>
#include <QString>

class QWidget;

namespace platform {

void installFontSubstitutions();
// A font of the forms and dialogs: antialiased and unhinted.
QFont windowsFont(const QString &family, int pointSize, bool bold = false);

// Gives the captions of a built window (labels, buttons, frame and tab titles), whose texts the
// program does not change, their font without fallback to other faces wherever the font's own
// face has every character they show: the same glyphs in the same places. Qt sets a font with
// fallback up again for every script a text uses (Han, Greek, ...), with fontconfig look-ups
// each time; without fallback the face is set up once. Boxes the user types into keep it.
void useOwnFaceForCaptions(QWidget *window);
// The same for one widget that shows only the fixed `texts` (its parts showing none), set
// before it measures them; called again as its texts grow, it may give the fallback back.
void useOwnFaceForCaptions(QWidget *captions, const QString &texts);

}  // namespace platform
