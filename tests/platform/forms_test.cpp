#include "platform/application.h"
#include "platform/forms/combobox.h"
#include "platform/forms/keypress.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/tabstrip.h"
#include "platform/testing/typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace platform::forms;
using namespace platform::testing;

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(); }

    void keyPressDropsTypedCharactersOnly() {
        QLineEdit box;
        QString seen;
        onKeyPress(&box, [&](int &key) {
            seen += QChar(key);
            if (key == 'x' || key == 0x4E2D) key = 0;
        });
        box.show();
        typeText(&box, QStringLiteral("axb"));
        QCOMPARE(box.text(), QStringLiteral("ab"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("a"));
        QVERIFY(seen.contains(QChar(8)));

        // Delete edits and is no character, though X11 gives it the text DEL.
        box.setText(QStringLiteral("ab"));
        box.setCursorPosition(0);
        seen.clear();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
        QApplication::sendEvent(&box, &del);
        QCOMPARE(box.text(), QStringLiteral("b"));
        QVERIFY(seen.isEmpty());
        box.setText(QStringLiteral("a"));
        box.end(false);

        commitText(&box, QStringLiteral("中1"));
        QCOMPARE(box.text(), QStringLiteral("a1"));

        paste(&box, QStringLiteral("xx"));
        QCOMPARE(box.text(), QStringLiteral("a1xx"));
    }

    void comboClickOnlyForListChoice() {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *combo = new ComboBox;
        combo->addItems({QStringLiteral("a1"), QStringLiteral("b2")});
        auto *other = new QLineEdit;
        layout->addWidget(combo);
        layout->addWidget(other);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy clicks(combo, &ComboBox::clicked);

        clearAndType(combo, QStringLiteral("b2"));
        QTest::keyClick(combo, Qt::Key_Return);
        other->setFocus();
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(combo->count(), 2);  // nothing typed goes into the list
        QCOMPARE(combo->currentText(), QStringLiteral("b2"));

        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);  // an arrow key chooses the neighbouring entry
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(combo->currentText(), QStringLiteral("a1"));
    }

    void optionSelectedByFocus() {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *first = new OptionButton(QStringLiteral("one"));
        auto *second = new OptionButton(QStringLiteral("two"));
        layout->addWidget(first);
        layout->addWidget(second);
        QSignalSpy firstClicks(first, &OptionButton::click);
        QSignalSpy secondClicks(second, &OptionButton::click);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(first->hasFocus());
        QVERIFY(first->isChecked());  // the window's first focus selects it
        QCOMPARE(firstClicks.count(), 1);

        QTest::keyClick(first, Qt::Key_Down);
        QVERIFY(second->isChecked());
        QCOMPARE(secondClicks.count(), 1);

        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(first->isChecked());
        QCOMPARE(firstClicks.count(), 2);  // one click per selection, not two
    }

    void tabStripReportsKeys() {
        TabStrip strip;
        QSignalSpy clicks(&strip, &TabStrip::clicked);
        strip.addKeyedTab(QStringLiteral("A"), QStringLiteral("z1"));
        strip.addKeyedTab(QStringLiteral("B"), QStringLiteral("z2"));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(strip.selectedKey(), QStringLiteral("z1"));
        strip.setCurrentIndex(1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(strip.selectedKey(), QStringLiteral("z2"));
    }
};

QTEST_MAIN(FormsTest)
#include "forms_test.moc"
