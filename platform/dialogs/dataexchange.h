#pragma once
// Dialog data exchange: a dialog's DoDataExchange lists its fields in its own fixed order,
// and one pass either shows every member in its control or reads every control into its
// member. A field that does not read brings the framework's message, takes the focus with
// its text selected and ends the pass: fields before it have been taken, it and the ones
// after it keep their members.
#include <QString>

class QWidget;

namespace platform::dialogs {

class Dialog;

class DataExchange {
public:
    DataExchange(Dialog &dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}

    bool saveAndValidate() const { return save_; }
    bool failed() const { return failed_; }

    // An edit's or a combo's whole text.
    void text(int id, QString &value);
    // A number field: shown with "%.*g" at precision 15; read from its first 31 characters,
    // else "请键入一个数。".
    void number(int id, double &value);
    // An integer field: else "请键入一个整数。".
    void integer(int id, int &value);
    // A drop-down list's text. Showing selects the first entry that begins with the value,
    // letter case ignored; an empty value or one no entry begins with leaves the selection.
    void cbString(int id, QString &value);
    // A group of radio buttons from its first button: the index of the checked one, -1 none.
    void radio(int firstId, int &value);

    // For checks of a dialog's own: shows `prompt` and fails on the last control exchanged.
    void fail(const QString &prompt);

private:
    QWidget *prepare(int id);

    Dialog &dialog_;
    const bool save_;
    bool failed_ = false;
    QWidget *last_ = nullptr;
};

}  // namespace platform::dialogs
