#include "platform/testing/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace platform::testing {

void typeText(QWidget *widget, const QString &text) {
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) QTest::keyClicks(widget, text);
    else commitText(widget, text);
}

void commitText(QWidget *widget, const QString &text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

void typeOver(QLineEdit *box, const QString &text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

void typeAndLeave(QLineEdit *box, const QString &text) {
    typeOver(box, text);
    tab();
}

void clearAndType(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->clear();
    typeText(box, text);
}

void clearAndType(QComboBox *combo, const QString &text) {
    combo->setFocus();
    combo->lineEdit()->clear();
    typeText(combo, text);
}

void paste(QWidget *widget, const QString &text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace platform::testing
