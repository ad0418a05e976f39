// The main dialog driven as a user drives it: typing, Tab, arrows, buttons.
#include "dialogdriver.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/dialogs/updown.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/shellrecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace loadcalc;
using platform::testing::MessageRecorder;

// Drives one CLoadcalcDlg per test without the application object around it. Input goes in through
// mouse and key events, mostly by way of dialogdriver, and the tests compare three places that
// must agree: the text in the controls, the dialog's members and the records in m_groups. Group
// numbers on screen and in m_nCurGroup count from 1, while m_groups counts from 0, so group 2 is
// m_groups[1].
class LoadcalcDlgTest : public QObject {
    Q_OBJECT

    CLoadcalcDlg *dlg = nullptr;
    MessageRecorder *boxes = nullptr;
    // Lives for the whole run, so a file made by one test is still there for the later ones.
    QTemporaryDir folders;  // drive C: and the registry file

    // Controls are found by their template id.
    QLineEdit *edit(int id) { return dlg->item<QLineEdit>(id); }
    QPushButton *button(int id) { return dlg->item<QPushButton>(id); }
    QRadioButton *radio(int id) { return dlg->item<QRadioButton>(id); }
    QString text(int id) { return edit(id)->text(); }

    void type(int id, const QString &t) { dialogdriver::type(edit(id), t); }
    void tab() { dialogdriver::tab(); }
    // Leaving the field matters as much as typing: the loss of focus makes the dialog read, check
    // and store the value.
    void typeAndLeave(int id, const QString &t) { dialogdriver::typeAndLeave(edit(id), t); }
    // One click is one step. The arrows are separate buttons inside the UpDown control, so the one
    // for the direction is clicked.
    void spin(int id, bool up) {
        auto *u = dlg->item<platform::dialogs::UpDown>(id);
        QTest::mouseClick(up ? u->upButton() : u->downButton(), Qt::LeftButton);
    }
    void click(int id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    // Steps through the list with the arrow keys as a user would, so the dialog sees each change.
    // The value must be one of the combo's entries: findText() gives -1 for others, an index the
    // keys do not reach. The focus stays in the combo, so the group may take the voltage only when
    // the test moves on.
    void chooseVoltage(const QString &v) {
        QComboBox *combo = dlg->m_cbVoltage;
        combo->setFocus(Qt::MouseFocusReason);
        const int target = combo->findText(v);
        while (combo->currentIndex() != target)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    QString paramsCaption() { return dlg->m_grpParams->title(); }
    // In the order active power, reactive power, apparent power, current, as the expected lists
    // below are written.
    QStringList results() { return {text(IDC_PJS), text(IDC_QJS), text(IDC_SJS), text(IDC_IJS)}; }
    // Enters one group's inputs in the shown group, as typed.
    void enterGroup(const QString &ps, const QString &kx, const QString &cos) {
        typeAndLeave(IDC_PS, ps);
        typeAndLeave(IDC_KX, kx);
        typeAndLeave(IDC_POWER_FACTOR, cos);
    }

private slots:
    void initTestCase() {
        dialogdriver::startSuite(folders);
    }

    // The recorder exists before the dialog, so a message shown while the dialog is being created
    // is caught as well. Focus checks need the active window, as QApplication::focusWidget() is
    // null without one.
    void init() {
        boxes = new MessageRecorder;
        dlg = new CLoadcalcDlg;
        dlg->Create();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
    }

    // Unexpected messages are reported first, while the recorder is still there. The dialog goes
    // before the recorder, as it was made after it.
    void cleanup() {
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        delete dlg;
        delete boxes;
    }

    // The defaults that other tests rely on: one group at 0.38 with no load and all factors 1.
    // With a single group there is nowhere to move, so both group buttons are disabled.
    void startState() {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("需要系数法负荷计算"));
        QCOMPARE(dlg->m_groups.size(), size_t(1));
        QCOMPARE(paramsCaption(), QStringLiteral("第1组设备参数"));
        QCOMPARE(dlg->m_grpResults->title(), QStringLiteral("第1组计算结果"));
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("1"));
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.38"));
        QCOMPARE(text(IDC_KT), QStringLiteral("1"));
        QCOMPARE(text(IDC_PS), QStringLiteral("0"));
        QCOMPARE(text(IDC_KX), QStringLiteral("1"));
        QCOMPARE(text(IDC_POWER_FACTOR), QStringLiteral("1"));
        QVERIFY(radio(IDC_THREE_PHASE)->isChecked());
        QVERIFY(!radio(IDC_SINGLE_PHASE)->isChecked());
        // The phase buttons only indicate: the phase follows from the voltage and cannot be
        // clicked.
        QVERIFY(!radio(IDC_THREE_PHASE)->isEnabled());
        QCOMPARE(results(), QStringList(4, QStringLiteral("0")));
        QVERIFY(!dlg->m_btnPrevGroup->isEnabled());
        QVERIFY(!dlg->m_btnNextGroup->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit(IDC_GROUP_COUNT));
        QVERIFY(boxes->boxes.empty());
    }

    // Every control where the template puts it, in the template's tab order.
    void layoutFollowsTheTemplate() {
        const auto &tpl = mainDialogTemplate();
        const auto &units = dlg->baseUnits();
        QCOMPARE(dlg->size(), platform::dialogs::mapDialogSize(units, tpl.cx, tpl.cy));
        int labels = 0;
        for (const auto &c : tpl.controls) {
            // Static texts share one id and cannot be looked up by it, so they are only counted
            // here and compared with the unnamed labels further down.
            if (c.id == platform::dialogs::IDC_STATIC) {
                ++labels;
                continue;
            }
            QWidget *w = dlg->GetDlgItem(c.id);
            QVERIFY2(w, qPrintable(QString::number(c.id)));
            QCOMPARE(w->objectName(), QString::number(c.id));
            const QRect r = platform::dialogs::mapDialogRect(units, c.x, c.y, c.cx, c.cy);
            // A combo's height in a dialog template includes its dropped-down list, so only its
            // position can be compared with the closed control.
            if (c.kind == platform::dialogs::ControlKind::Combo) QCOMPARE(w->pos(), r.topLeft());
            else QCOMPARE(w->geometry(), r);
        }
        // Labels with an object name are result or other numbered controls; the empty names belong
        // to the static texts.
        int unnamed = 0;
        for (auto *l : dlg->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) unnamed += l->objectName().isEmpty();
        QCOMPARE(unnamed, labels);

        // Tab is pressed until the focus is back at the first field, and the names passed on the
        // way are the order. Disabled controls are skipped by Tab, so the two group buttons are
        // absent with one group. The limit of 40 ends the loop if the focus never returns.
        QStringList order;
        QWidget *first = edit(IDC_GROUP_COUNT);
        QWidget *w = first;
        do {
            order << w->objectName();
            tab();
            w = QApplication::focusWidget();
        } while (w != first && order.size() < 40);
        QCOMPARE(order.join(' '), QStringLiteral("1033 1014 1009 1035 1012 1013 1036 1008 1011 1019 1026 1027 1028 "
                                                 "1024 1025 2 1066 1029"));
        // The focus is back in the count field here, so this checks that help is the button Enter
        // would press.
        QCOMPARE(button(IDC_HELP_BUTTON)->isDefault() || button(IDC_HELP_BUTTON)->hasFocus(), true);
        QVERIFY(QDir().mkpath(QStringLiteral("grabs")));
        QVERIFY(dlg->grab().save(QStringLiteral("grabs/loadcalc-dialog.png")));
    }

    // A raised count appends groups with default values and leaves the existing ones and the
    // current group alone.
    void countTypedAddsGroups() {
        chooseVoltage(QStringLiteral("0.22"));
        QVERIFY(radio(IDC_SINGLE_PHASE)->isChecked());
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("3"));
        QCOMPARE(dlg->m_groups.size(), size_t(3));
        QVERIFY(dlg->m_btnNextGroup->isEnabled());
        QVERIFY(!dlg->m_btnPrevGroup->isEnabled());
        typeAndLeave(IDC_PS, QStringLiteral("7"));
        click(IDC_NEXT_GROUP);
        QCOMPARE(paramsCaption(), QStringLiteral("第2组设备参数"));
        QCOMPARE(text(IDC_PS), QStringLiteral("0"));
        QCOMPARE(text(IDC_KX), QStringLiteral("1"));
        QCOMPARE(text(IDC_POWER_FACTOR), QStringLiteral("1"));
        QCOMPARE(results(), QStringList(4, QStringLiteral("0")));
        // The new group has no voltage yet: the combo keeps what it showed.
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.22"));
        // An empty voltage marks a group that has not been left yet. It takes the combo's value
        // when the user moves on, as voltageAndPhase() shows.
        QCOMPARE(dlg->m_groups[1].m_strVoltage, QString());
        QCOMPARE(dlg->m_groups[0].m_strVoltage, QStringLiteral("0.22"));
        QCOMPARE(dlg->m_groups[0].m_dPs, 7.0);
        QVERIFY(dlg->m_btnPrevGroup->isEnabled());
    }

    // Text that is no integer brings a message and keeps the user in the field. An integer outside
    // the allowed range is replaced by the last good count without a message.
    void countPutBackOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList integer{QStringLiteral("请键入一个整数。")};
        QTest::newRow("zero") << "0" << none;
        QTest::newRow("negative") << "-2" << none;
        QTest::newRow("fraction") << "1.5" << integer;
        QTest::newRow("empty") << "" << integer;
        // More groups than a parameter set can hold is put back like a count below 1.
        QTest::newRow("beyondTheStore") << "32766" << none;
        // Still fits a 32-bit int, so it reads as a number and it is the upper limit that turns it
        // away.
        QTest::newRow("billion") << "1000000000" << none;
    }
    void countPutBackOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        // Starts from 2 rather than the default 1, so that putting back the last good count can be
        // told from a reset to the default.
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        QVERIFY(boxes->boxes.empty());
        typeAndLeave(IDC_GROUP_COUNT, typed);
        QCOMPARE(boxes->texts(), messages);
        for (const auto &b : boxes->boxes) QCOMPARE(b.caption, QStringLiteral("负荷计算"));
        // In both outcomes the member and the records stay as they were; only the text and the
        // focus differ.
        QCOMPARE(dlg->m_nGroupCount, 2);
        QCOMPARE(dlg->m_groups.size(), size_t(2));
        if (messages.isEmpty()) {
            QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("2"));
        } else {
            // The refused field keeps its text, has the focus and the text is selected.
            QCOMPARE(text(IDC_GROUP_COUNT), typed);
            QCOMPARE(QApplication::focusWidget(), edit(IDC_GROUP_COUNT));
            QCOMPARE(edit(IDC_GROUP_COUNT)->selectedText(), typed);
        }
    }

    // The limit itself is allowed, by typing, and the spin button must stop there too.
    void countAtTheLargestSetIsKept() {
        typeAndLeave(IDC_GROUP_COUNT, QString::number(kMaxGroupCount));
        QCOMPARE(dlg->m_groups.size(), size_t(kMaxGroupCount));
        spin(IDC_SPIN_GROUP_COUNT, true);
        QCOMPARE(text(IDC_GROUP_COUNT), QString::number(kMaxGroupCount));
        QCOMPARE(dlg->m_groups.size(), size_t(kMaxGroupCount));
    }

    void emptyNumberField() {
        typeAndLeave(IDC_KT, QString());
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("请键入一个数。")});
        QCOMPARE(boxes->boxes[0].icon, platform::MsgIcon::Warning);
        QCOMPARE(QApplication::focusWidget(), edit(IDC_KT));
        // A refused reading leaves the member at its old value.
        QCOMPARE(dlg->m_dKt, 1.0);
    }

    // The buttons stop at 1 at the lower end, and each step changes the number of records at once,
    // without the field being left.
    void countSpin() {
        spin(IDC_SPIN_GROUP_COUNT, false);
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("1"));
        QCOMPARE(dlg->m_groups.size(), size_t(1));
        spin(IDC_SPIN_GROUP_COUNT, true);
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("2"));
        QCOMPARE(dlg->m_groups.size(), size_t(2));
        QVERIFY(dlg->m_btnNextGroup->isEnabled());
        // The arrow keys in the field step too, and a click leaves the focus in the field.
        QCOMPARE(QApplication::focusWidget(), edit(IDC_GROUP_COUNT));
        QTest::keyClick(edit(IDC_GROUP_COUNT), Qt::Key_Up);
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("3"));
        QTest::keyClick(edit(IDC_GROUP_COUNT), Qt::Key_Down);
        QCOMPARE(dlg->m_groups.size(), size_t(2));
    }

    // Groups are removed from the end. If the shown one is among them, the dialog goes back to
    // group 1; otherwise it stays where it is.
    void loweringTheCount_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("after");
        QTest::newRow("shownGroupRemoved") << 4 << 1;
        QTest::newRow("shownGroupKept") << 2 << 2;
    }
    // Group 1 gets 11 and the shown group 44, so the load on display tells which group is shown
    // after the cut. With group 4 shown, lowering 5 to 2 removes it and 11 appears; with group 2
    // shown, 44 stays.
    void loweringTheCount() {
        QFETCH(int, shown);
        QFETCH(int, after);
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("5"));
        typeAndLeave(IDC_PS, QStringLiteral("11"));
        for (int g = 1; g < shown; ++g) click(IDC_NEXT_GROUP);
        typeAndLeave(IDC_PS, QStringLiteral("44"));
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        QCOMPARE(dlg->m_groups.size(), size_t(2));
        QCOMPARE(dlg->m_nCurGroup, after);
        QCOMPARE(paramsCaption(), QStringLiteral("第%1组设备参数").arg(after));
        QCOMPARE(text(IDC_PS), after == 1 ? QStringLiteral("11") : QStringLiteral("44"));
        // With two groups left, only one direction is open: forward from group 1, back from group
        // 2.
        QCOMPARE(dlg->m_btnNextGroup->isEnabled(), after == 1);
        QCOMPARE(dlg->m_btnPrevGroup->isEnabled(), after == 2);
    }

    // One step is 0.1, held within the field's range: 0.95 up would be 1.05 and becomes 1, and
    // 0.05 down becomes 0. The text must also hide binary remainders, as 0.3 - 0.1 is
    // 0.19999999999999998 in a double and has to read 0.2.
    void factorSpins_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("spinner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ktUpToOne") << IDC_KT << IDC_SPIN_KT << "0.95" << true << "1";
        QTest::newRow("ktDownToZero") << IDC_KT << IDC_SPIN_KT << "0.05" << false << "0";
        QTest::newRow("ktStep") << IDC_KT << IDC_SPIN_KT << "0.3" << false << "0.2";
        QTest::newRow("kxUpToOne") << IDC_KX << IDC_SPIN_KX << "0.99" << true << "1";
        QTest::newRow("kxDownToZero") << IDC_KX << IDC_SPIN_KX << "0.1" << false << "0";
        QTest::newRow("kxStep") << IDC_KX << IDC_SPIN_KX << "0.5" << true << "0.6";
        // The power factor stops at 0.1 instead of 0, since the apparent power is the active power
        // divided by it.
        QTest::newRow("cosAtTheFloor") << IDC_POWER_FACTOR << IDC_SPIN_POWER_FACTOR << "0.1" << false << "0.1";
        // A value below the floor is lifted to it, even though the button pressed is the one for
        // down.
        QTest::newRow("cosBelowTheStep") << IDC_POWER_FACTOR << IDC_SPIN_POWER_FACTOR << "0.05" << false << "0.1";
        QTest::newRow("cosUpToOne") << IDC_POWER_FACTOR << IDC_SPIN_POWER_FACTOR << "0.95" << true << "1";
        QTest::newRow("cosStep") << IDC_POWER_FACTOR << IDC_SPIN_POWER_FACTOR << "0.8" << false << "0.7";
    }
    void factorSpins() {
        QFETCH(int, field);
        QFETCH(int, spinner);
        QFETCH(QString, typed);
        QFETCH(bool, up);
        QFETCH(QString, shown);
        typeAndLeave(field, typed);
        spin(spinner, up);
        QCOMPARE(text(field), shown);
        // A step must reach the shown group's record as well as the dialog's member. IDC_KT has no
        // check here because that factor belongs to the whole set, not to a group.
        const CEquipGroup &g = dlg->m_groups[0];
        if (field == IDC_KX) QCOMPARE(g.m_dKx, dlg->m_dKx);
        if (field == IDC_POWER_FACTOR) QCOMPARE(g.m_dCos, dlg->m_dCos);
        QVERIFY(boxes->boxes.empty());
    }

    // Both ends of each range are tried. IDC_KT and IDC_KX take 0, the power factor does not, and
    // all three end at 1 where the limit is tested; the load only must not be negative. A value
    // outside the range gives way to the earlier 0.5.
    void rangeChecks_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ktAboveOne") << IDC_KT << "1.01" << "0.5";
        QTest::newRow("ktNegative") << IDC_KT << "-0.1" << "0.5";
        QTest::newRow("ktZero") << IDC_KT << "0" << "0";
        QTest::newRow("psZero") << IDC_PS << "0" << "0";
        QTest::newRow("psNegative") << IDC_PS << "-1" << "0.5";
        QTest::newRow("kxZero") << IDC_KX << "0" << "0";
        QTest::newRow("kxOne") << IDC_KX << "1" << "1";
        QTest::newRow("kxAboveOne") << IDC_KX << "1.5" << "0.5";
        QTest::newRow("cosZero") << IDC_POWER_FACTOR << "0" << "0.5";
        QTest::newRow("cosOne") << IDC_POWER_FACTOR << "1" << "1";
        QTest::newRow("cosAboveOne") << IDC_POWER_FACTOR << "1.2" << "0.5";
    }
    void rangeChecks() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // 0.5 is valid in all four fields and is no default, so its return shows that the previous
        // value came back.
        typeAndLeave(field, QStringLiteral("0.5"));
        typeAndLeave(field, typed);
        QCOMPARE(text(field), shown);
        // Unlike text that is no number, a number out of range is put back without a message.
        QVERIFY(boxes->boxes.empty());
        const CEquipGroup &g = dlg->m_groups[0];
        // Compared with the shown value, not the typed one: a refused number must not have reached
        // the record either.
        const double value = shown.toDouble();
        if (field == IDC_PS) QCOMPARE(g.m_dPs, value);
        if (field == IDC_KX) QCOMPARE(g.m_dKx, value);
        if (field == IDC_POWER_FACTOR) QCOMPARE(g.m_dCos, value);
        if (field == IDC_KT) QCOMPARE(dlg->m_dKt, value);
    }

    // The phase indicator follows the combo at once, while the group's record takes the voltage
    // only when the combo loses the focus. Moving between groups brings back each group's own
    // voltage and with it the phase.
    void voltageAndPhase() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        // Group 2 has no voltage when first shown, so the combo keeps showing 0.38, and leaving
        // the group stores that.
        click(IDC_NEXT_GROUP);
        click(IDC_PREV_GROUP);  // group 2 stored at "0.38"
        QCOMPARE(dlg->m_groups[1].m_strVoltage, QStringLiteral("0.38"));
        chooseVoltage(QStringLiteral("0.22"));
        QVERIFY(radio(IDC_SINGLE_PHASE)->isChecked());
        QCOMPARE(dlg->m_nPhase, 1);
        tab();  // the combo loses the focus: the group takes the voltage
        QCOMPARE(dlg->m_groups[0].m_strVoltage, QStringLiteral("0.22"));
        click(IDC_NEXT_GROUP);
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.38"));
        QVERIFY(radio(IDC_THREE_PHASE)->isChecked());
        QCOMPARE(dlg->m_nPhase, 0);
        click(IDC_PREV_GROUP);
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.22"));
        QVERIFY(radio(IDC_SINGLE_PHASE)->isChecked());
        // The phase flag of the records is not the dialog's indicator.
        QCOMPARE(dlg->m_groups[0].m_nPhase, 0);
    }

    // Everything that can differ from the start state is changed first: count, voltage, all
    // factors, results and the group shown. Clear must bring back every one of them.
    void clear() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("3"));
        chooseVoltage(QStringLiteral("0.22"));
        typeAndLeave(IDC_KT, QStringLiteral("0.8"));
        enterGroup(QStringLiteral("100"), QStringLiteral("0.8"), QStringLiteral("0.8"));
        click(IDC_CALCULATE);
        click(IDC_NEXT_GROUP);
        click(IDC_CLEAR);
        QCOMPARE(dlg->m_groups.size(), size_t(1));
        QCOMPARE(dlg->m_nCurGroup, 1);
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("1"));
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.38"));
        QVERIFY(radio(IDC_THREE_PHASE)->isChecked());
        QCOMPARE(text(IDC_KT), QStringLiteral("1"));
        QCOMPARE(text(IDC_PS), QStringLiteral("0"));
        QCOMPARE(text(IDC_KX), QStringLiteral("1"));
        QCOMPARE(text(IDC_POWER_FACTOR), QStringLiteral("1"));
        QCOMPARE(results(), QStringList(4, QStringLiteral("0")));
        QCOMPARE(paramsCaption(), QStringLiteral("第1组设备参数"));
        // The group left after Clear has its voltage set, unlike groups added by raising the
        // count, which start with an empty one.
        QCOMPARE(dlg->m_groups[0].m_strVoltage, QStringLiteral("0.38"));
        QVERIFY(!dlg->m_btnNextGroup->isEnabled());
        QVERIFY(!dlg->m_btnPrevGroup->isEnabled());
        QVERIFY(boxes->boxes.empty());
    }

    // Every group is calculated; each shows its own results when it is shown.
    void calculateEveryGroup() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("3"));
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        click(IDC_NEXT_GROUP);
        enterGroup(QStringLiteral("100"), QStringLiteral("0.8"), QStringLiteral("0.8"));
        // The voltage reaches group 2 when the dialog moves back to group 1, with no Tab needed.
        chooseVoltage(QStringLiteral("0.22"));
        click(IDC_PREV_GROUP);  // group 3 is never shown: no voltage, no load
        click(IDC_CALCULATE);
        QCOMPARE(results(), (QStringList{"10", "0", "10", "15.19"}));
        for (int i = 0; i < 3; ++i) {
            const CEquipGroup &g = dlg->m_groups[static_cast<size_t>(i)];
            // Group 1 at 0.38, three-phase: S = 10, I = 10 / (√3 × 0.38) = 15.19. Group 2 at 0.22,
            // single-phase: P = 100 × 0.8 = 80, S = 80 / 0.8 = 100, Q = √(100² - 80²) = 60, I =
            // 100 / 0.22 = 454.55. The members hold the values already rounded to two places, as
            // QCOMPARE would not accept 15.193 for 15.19.
            const double expected[3][4] = {{10, 0, 10, 15.19}, {80, 60, 100, 454.55}, {0, 0, 0, 0}};
            QCOMPARE(g.m_dPjs, expected[i][0]);
            QCOMPARE(g.m_dQjs, expected[i][1]);
            QCOMPARE(g.m_dSjs, expected[i][2]);
            QCOMPARE(g.m_dIjs, expected[i][3]);
        }
        click(IDC_NEXT_GROUP);
        QCOMPARE(results(), (QStringList{"80", "60", "100", "454.55"}));
        QVERIFY(boxes->boxes.empty());
    }

    // 0.125 is exact in binary and so a true tie at two places; rounding to the even digit would
    // give 0.12. The current is no tie: 0.125 / (√3 × 0.38) = 0.1899, shown as 0.19.
    void calculateShowsTheExactHalfRoundedUp() {
        typeAndLeave(IDC_PS, QStringLiteral("0.125"));
        click(IDC_CALCULATE);
        QCOMPARE(results(), (QStringList{"0.13", "0", "0.13", "0.19"}));
    }

    // A field that does not read stops the reading there, at each of the two readings of
    // the calculation: earlier fields taken, the rest keeping their members. The message
    // comes first, then the field takes the focus with its text selected.
    void failingFieldStopsTheReading() {
        click(IDC_CALCULATE);  // the focus rests on a button, no field loses it below
        // setText() puts the texts in without focus changes, so nothing is checked before
        // Calculate reads the fields.
        edit(IDC_KT)->setText(QStringLiteral("0.5"));
        edit(IDC_PS)->setText(QStringLiteral("12abc"));
        edit(IDC_KX)->setText(QStringLiteral("0.3"));
        QStringList seen;
        // Called while each message is up, so it catches the focus and selection of that moment,
        // not the final state.
        boxes->onShow = [&](const platform::MessageRequest &) {
            QWidget *f = QApplication::focusWidget();
            seen << f->objectName() + QLatin1Char(':') + edit(IDC_PS)->selectedText();
        };
        click(IDC_CALCULATE);
        QCOMPARE(boxes->texts(), QStringList(2, QStringLiteral("请键入一个数。")));
        // At the first message the focus is still on the button and nothing is selected. By the
        // second, the first failure has already moved the focus to the load field and selected its
        // text.
        QCOMPARE(seen, (QStringList{"1026:", "1035:12abc"}));
        // The factor in IDC_KT comes before the load in reading order and is taken; IDC_KX comes
        // after it and keeps 1 although its field said 0.3.
        QCOMPARE(dlg->m_dKt, 0.5);
        QCOMPARE(dlg->m_dPs, 0.0);
        QCOMPARE(dlg->m_dKx, 1.0);
        QCOMPARE(dlg->m_groups[0].m_dKx, 1.0);
        QCOMPARE(dlg->m_groups[0].m_dPs, 0.0);
        QCOMPARE(QApplication::focusWidget(), edit(IDC_PS));
        // The calculation went on with the members, and shows them all.
        QCOMPARE(text(IDC_PS), QStringLiteral("0"));
        QCOMPARE(text(IDC_KX), QStringLiteral("1"));
        QCOMPARE(results(), QStringList(4, QStringLiteral("0")));
    }

    // The letters start at character 32 and are never read, so the text counts as a number and
    // brings no message.
    void numberFieldReadsItsFirst31Characters() {
        const QString digits = QStringLiteral("0.") + QString(29, u'5');  // 31 characters
        typeAndLeave(IDC_KT, digits + QStringLiteral("xyz"));
        click(IDC_CALCULATE);
        QVERIFY(boxes->boxes.empty());
        // The value comes back with 15 significant digits, the last one rounded up.
        QCOMPARE(text(IDC_KT), QStringLiteral("0.555555555555556"));
    }

    // Return in an edit field presses the default button, which is help and not exit, so it must
    // not close the dialog.
    void enterPressesHelp() {
        QSignalSpy help(button(IDC_HELP_BUTTON), &QPushButton::clicked);
        QSignalSpy exitButton(button(IDCANCEL), &QPushButton::clicked);
        type(IDC_PS, QStringLiteral("5"));
        QTest::keyClick(edit(IDC_PS), Qt::Key_Return);
        QCOMPARE(help.count(), 1);
        QCOMPARE(exitButton.count(), 0);
        QVERIFY(dlg->isVisible());
    }

    // Must run before the other tests that create a help file in the default folder, as the first
    // click needs it to be missing. Qt Test keeps the order of declaration.
    void helpOpensTheProductsHelpFile() {
        // Takes the place of the desktop's opening of files, so the test can see which URL was
        // handed over.
        platform::testing::ShellRecorder shell;
        const QString file = folders.filePath(QStringLiteral("c/Kta40/Hlp/Kta40.Hlp"));
        click(IDC_HELP_BUTTON);  // no key: the default program folder, where the file is missing
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("无法打开帮助文件“%1”。").arg(file)});
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile(file).open(QIODevice::WriteOnly);
        click(IDC_HELP_BUTTON);
        QCOMPARE(shell.opened, QStringList{QUrl::fromLocalFile(file).toString()});
        // Still the one message from the first click: the second opened the file and said nothing.
        QCOMPARE(boxes->boxes.size(), size_t(1));
    }

    // The help file lies in the product's program folder; a folder whose completed path would
    // not fit the help's buffer of 256 bytes gives way to the default folder.
    void helpFollowsTheProgramFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("helpFolder");
        QTest::newRow("nine characters") << QStringLiteral("D:\\Kta40x") << QStringLiteral("d/Kta40x");
        // 241 characters and the 14 of the file part make 255, and the terminating zero fills the
        // 256. One more letter no longer fits, and the default folder is used.
        const QString longest = QStringLiteral("D:\\") + QString(238, u'a');  // 241 bytes and "\Hlp\Kta40.Hlp"
        QTest::newRow("fits 256") << longest << QStringLiteral("d/") + QString(238, u'a');
        QTest::newRow("too long") << longest + u'a' << QStringLiteral("c/Kta40");
    }
    // The program folder is given through the registry file, and drive D: is mapped to a folder of
    // this run through the environment.
    void helpFollowsTheProgramFolder() {
        QFETCH(QString, folder);
        QFETCH(QString, helpFolder);
        QFile reg(folders.filePath(QStringLiteral("registry.reg")));
        QVERIFY(reg.open(QIODevice::WriteOnly));
        // The .reg format uses the backslash as escape character, so those in the folder are
        // doubled before it is written.
        reg.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevant\\Kantra4.0\\KTAMain]\r\n"
                  "\"KtaSys\"=\"" + QString(folder).replace(u"\\"_qs, u"\\\\"_qs).toUtf8() + "\"\r\n");
        reg.close();
        qputenv("ELECSUITE_DRIVE_D", folders.filePath(QStringLiteral("d")).toLocal8Bit());
        const QString file = folders.filePath(helpFolder + QStringLiteral("/Hlp/Kta40.Hlp"));
        // The file is created only where it is expected, so looking in another folder would not
        // give the expected URL.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile(file).open(QIODevice::WriteOnly);
        platform::testing::ShellRecorder shell;
        click(IDC_HELP_BUTTON);
        // The registry file and the variable are removed before the checks, because a failing
        // check leaves the function and later tests would find them still set.
        QFile::remove(folders.filePath(QStringLiteral("registry.reg")));
        qunsetenv("ELECSUITE_DRIVE_D");
        QCOMPARE(shell.opened, QStringList{QUrl::fromLocalFile(file).toString()});
        QVERIFY(boxes->boxes.empty());
    }

    // Without the application the cancel command still takes the dialog down.
    void escapeDestroysTheDialog() {
        // The dialog is hidden at once but destroyed only by deferred deletion, so its end is
        // watched through a guarded pointer and seen after the events are sent.
        QPointer<CLoadcalcDlg> watched = dlg;
        QTest::keyClick(edit(IDC_GROUP_COUNT), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
        dlg = new CLoadcalcDlg;  // for cleanup
    }
};

QTEST_MAIN(LoadcalcDlgTest)
#include "loadcalcdlg_test.moc"
