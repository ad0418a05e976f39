#pragma once
// Dialog templates as data: the caption, the font, the size and every control with its id,
// kind, text, position in dialog units and style. Dialog builds its window from one.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::dialogs {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;  // a control without id (labels, frames)

enum class ControlKind {
    Label,     // static text, left-aligned
    Edit,      // single-line edit; scrolls horizontally as the text grows
    Button,    // push button
    GroupBox,  // frame with a caption; the controls inside are its siblings
    Radio,     // auto radio button
    Combo,     // drop-down list: the text is always one of the entries
    UpDown,    // up-down arrows that report steps to the dialog
    ListBox,   // single-selection list of texts
    ListView,  // report view with columns, single selection
    Frame,     // static black frame: a one-pixel rectangle, no text
};

enum ControlStyle : unsigned {
    Plain = 0,
    Disabled = 1u << 0,
    ReadOnly = 1u << 1,       // edits
    DefaultButton = 1u << 2,  // the last button so marked is the dialog's default button
    GroupStart = 1u << 3,     // starts a group of radio buttons (and ends the one before)
    NoTabStop = 1u << 4,      // edits, buttons, combos and lists take the Tab key otherwise
    AutoBuddy = 1u << 5,      // up-down: its buddy is the control just before it
    ArrowKeys = 1u << 6,      // up-down: the up and down keys in the buddy step too
};

struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Label;
    QString text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    unsigned style = Plain;
    QStringList entries = {};  // a combo's entries, in this order
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    QString fontFace;
    int pointSize = 9;
    int cx = 0, cy = 0;  // client size in dialog units
    std::vector<ControlTemplate> controls;  // in tab order
};

}  // namespace platform::dialogs
