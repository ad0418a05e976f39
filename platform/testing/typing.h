#pragma once
// Typing into a window as a user does, for window tests. Text in ASCII comes as key presses,
// so a key-press handler sees every character; other text (Chinese) comes as an input
// method's commit, as QTest::keyClicks takes ASCII only.
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace platform::testing {

// Types the text where the widget's cursor is.
void typeText(QWidget *widget, const QString &text);

// Sends the text as an input method's commit, whatever it holds.
void commitText(QWidget *widget, const QString &text);

// Clicks into the box, selects what it holds by Ctrl+A, deletes it and types the text.
void typeOver(QLineEdit *box, const QString &text);

// Tab in the focused widget: leaves it for the next control.
void tab();

// Types over the box's text and leaves it by Tab.
void typeAndLeave(QLineEdit *box, const QString &text);

// Gives the box the focus and empties it without a key press or a click, then types the
// text: for boxes whose key-press handler is to see the typed characters only (Ctrl+A
// reaches it as the letter "a").
void clearAndType(QLineEdit *box, const QString &text);

// The same for an editable combo box: its edit is emptied and the keys go to the combo box.
void clearAndType(QComboBox *combo, const QString &text);

// Puts the text on the clipboard and pastes it by Ctrl+V: no key press of the text itself.
void paste(QWidget *widget, const QString &text);

}  // namespace platform::testing
