// The real message boxes, driven while they are up: a timer looks at the box and answers it,
// and a later one closes it, so a box that does not answer fails the test instead of hanging it.
#include "platform/application.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

using platform::MsgButtons;
using platform::MsgResult;

Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgResult)

namespace {

// Shows a real box and runs `whileUp` on it once it is up and active.
MsgResult showBox(MsgButtons buttons, const QString &caption, const std::function<void(QMessageBox &)> &whileUp) {
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        whileUp(*box);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) box->done(-1);
    });
    guard.start(5000);
    return platform::messageBox(nullptr, QStringLiteral("真的想退出吗？"), caption, platform::MsgIcon::None, buttons);
}

QAbstractButton *buttonWithText(QMessageBox &box, const QString &text) {
    for (QAbstractButton *b : box.buttons())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(); }

    void buttonsAnswerTheirLetter_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<MsgResult>("result");
        QTest::newRow("Y") << MsgButtons::YesNo << int(Qt::Key_Y) << 0 << MsgResult::Yes;
        QTest::newRow("N") << MsgButtons::YesNo << int(Qt::Key_N) << 0 << MsgResult::No;
        QTest::newRow("Alt+N") << MsgButtons::YesNo << int(Qt::Key_N) << int(Qt::AltModifier) << MsgResult::No;
        QTest::newRow("Y with cancel") << MsgButtons::YesNoCancel << int(Qt::Key_Y) << 0 << MsgResult::Yes;
        QTest::newRow("R") << MsgButtons::RetryCancel << int(Qt::Key_R) << 0 << MsgResult::Retry;
    }
    void buttonsAnswerTheirLetter() {
        QFETCH(MsgButtons, buttons);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(MsgResult, result);
        const MsgResult answer = showBox(buttons, QStringLiteral("cablora"), [&](QMessageBox &box) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(answer, result);
    }

    // The letters are shown as the platform shows them, 是(Y) and 否(N), and are the buttons'
    // shortcuts.
    void buttonTextsShowTheLetters() {
        showBox(MsgButtons::YesNoCancel, QStringLiteral("cablora"), [](QMessageBox &box) {
            const struct {
                const char16_t *text;
                Qt::Key key;
            } expected[] = {{u"是(&Y)", Qt::Key_Y}, {u"否(&N)", Qt::Key_N}};
            for (const auto &e : expected) {
                QAbstractButton *button = buttonWithText(box, QString::fromUtf16(e.text));
                QVERIFY(button);
                QCOMPARE(button->shortcut(), QKeySequence(Qt::AltModifier | e.key));
            }
            QVERIFY(buttonWithText(box, QStringLiteral("取消")));
            box.done(0);
        });
    }

    // An empty caption stays empty on the desktop: the box's title is not empty (which the
    // desktop would fill with the program's name) and draws nothing.
    void emptyCaptionShowsNothing() {
        QString title;
        showBox(MsgButtons::Ok, QString(), [&](QMessageBox &box) {
            title = box.windowTitle();
            box.done(0);
        });
        QVERIFY(!title.isEmpty());
        QCOMPARE(QFontMetrics(QApplication::font()).horizontalAdvance(title), 0);
        QVERIFY(title.trimmed() == title);  // no white space a window manager could trim away
    }
};

QTEST_MAIN(MessageBoxTest)
#include "msgbox_test.moc"
