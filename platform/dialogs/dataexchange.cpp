/*
 * Moves values between dialog members and controls, in the direction save_ fixes for the whole
 * pass. Each exchange method first calls prepare(), which finds the control and remembers it, so
 * that fail() knows where to put the focus. Once failed_ is set, prepare() returns null and the
 * remaining exchanges do nothing, which lets a dialog list its fields without checking after each
 * one.
 */
#include "platform/dialogs/dataexchange.h"

#include "platform/dialogs/appmessage.h"
#include "platform/dialogs/dialog.h"
#include "platform/numbers/printf_g15.h"
#include "platform/numbers/read.h"
#include "platform/numbers/readint.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

namespace platform::dialogs {
namespace {

// A number field is read from a buffer of 32 characters, its terminating zero included.
constexpr int kNumberChars = 31;

QString windowText(QWidget *w) {
    if (auto *edit = qobject_cast<QLineEdit *>(w)) return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w)) return combo->currentText();
    return {};
}

void setWindowText(QWidget *w, const QString &text) {
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // Setting equal text would still reset the cursor, selection and undo history, so it is
        // skipped.
        if (edit->text() != text) edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable()) combo->setEditText(text);
    }
}

}  // namespace

QWidget *DataExchange::prepare(int id) {
    if (failed_) return nullptr;
    last_ = dialog_.GetDlgItem(id);
    Q_ASSERT_X(last_, "DataExchange", "no control with this id");
    return last_;
}

void DataExchange::fail(const QString &prompt) {
    if (failed_) return;
    // Set before the message appears, so a further failure raised meanwhile shows no second box.
    failed_ = true;
    appMessageBox(&dialog_, prompt);
    if (!last_) return;
    // The focus moves after the message call returns, so the box cannot take it away again.
    last_->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(last_)) edit->selectAll();
}

void DataExchange::text(int id, QString &value) {
    QWidget *w = prepare(id);
    if (!w) return;
    if (save_) value = windowText(w);
    else setWindowText(w, value);
}

void DataExchange::number(int id, double &value) {
    QWidget *w = prepare(id);
    if (!w) return;
    if (!save_) return setWindowText(w, numbers::printfG15(value));
    // Text beyond 31 characters is cut off before parsing, not rejected.
    const auto v = numbers::readDouble(windowText(w).left(kNumberChars));
    // Leaving before the assignment keeps the member's old value when the text does not read.
    if (!v) return fail(QStringLiteral("请键入一个数。"));
    value = *v;
}

void DataExchange::integer(int id, int &value) {
    QWidget *w = prepare(id);
    if (!w) return;
    if (!save_) return setWindowText(w, QString::number(value));
    const auto v = numbers::readInt(windowText(w).left(kNumberChars));
    if (!v) return fail(QStringLiteral("请键入一个整数。"));
    value = *v;
}

void DataExchange::cbString(int id, QString &value) {
    // The cast passes null through, so a failed pass and a control that is not a combo box both
    // stop at the next line.
    auto *combo = qobject_cast<QComboBox *>(prepare(id));
    if (!combo) return;
    if (save_) {
        value = combo->currentText();
        return;
    }
    // Every string starts with an empty one, so without this test an empty value would select the
    // first entry.
    if (value.isEmpty()) return;
    for (int i = 0; i < combo->count(); ++i) {
        // List order decides, not the closest match: with entries "10" and "1", the value "1"
        // selects "10".
        if (combo->itemText(i).startsWith(value, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // Reached only when no entry matches; an editable combo then shows the value as typed text.
    if (combo->isEditable()) combo->setEditText(value);
}

void DataExchange::radio(int firstId, int &value) {
    if (!prepare(firstId)) return;
    QButtonGroup *group = dialog_.radioGroup(firstId);
    Q_ASSERT_X(group, "DataExchange", "no radio group starts at this id");
    const QList<QAbstractButton *> buttons = group->buttons();
    if (save_) {
        // Stays -1 if no button is checked.
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) value = i;
        return;
    }
    // An exclusive group keeps one button checked; showing -1 unchecks them all.
    group->setExclusive(false);
    // A value outside the group's indexes matches no button, so it clears them all just as -1
    // does.
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
    group->setExclusive(true);
}

}  // namespace platform::dialogs
