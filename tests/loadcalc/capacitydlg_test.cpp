// The capacity conversion dialog, opened from the main dialog and driven as a user drives it.
#include "dialogdriver.h"
#include "loadcalc/dialogs/capacitydlg.h"
#include "loadcalc/dialogs/capacitydlg_template.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/dialogs/updown.h"
#include "platform/testing/msgrecorder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace loadcalc;
using dialogdriver::typeAndLeave;
using platform::testing::MessageRecorder;

namespace {

QLineEdit *edit(CCapacityDlg &d, int id) { return d.item<QLineEdit>(id); }
QString text(CCapacityDlg &d, int id) { return edit(d, id)->text(); }
void click(CCapacityDlg &d, int id) { QTest::mouseClick(d.item<QAbstractButton>(id), Qt::LeftButton); }
// Clicks one of the two buttons inside the up-down control once, so a call makes a single step.
void spin(CCapacityDlg &d, int id, bool up) {
    auto *u = d.item<platform::dialogs::UpDown>(id);
    QTest::mouseClick(up ? u->upButton() : u->downButton(), Qt::LeftButton);
}
// Walks the list with the arrow keys, one entry at a time, so that the dialog sees the changes a
// user would cause and not a silent setCurrentIndex. The kind must be an entry of the combo:
// findText gives -1 for others, an index the loop cannot reach.
void chooseKind(CCapacityDlg &d, const QString &kind) {
    auto *combo = d.item<QComboBox>(IDC_GROUP_KIND);
    combo->setFocus(Qt::MouseFocusReason);
    const int target = combo->findText(kind);
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}
// The ids of the controls that are enabled, of those from `first` to `last`.
QList<int> enabledIds(CCapacityDlg &d, int first, int last) {
    // Relies on the ids from first to last being consecutive and each belonging to a control. The
    // ids come out in ascending order, so the list can be compared directly with range().
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        if (d.GetDlgItem(id)->isEnabled()) ids << id;
    return ids;
}
// Both ends are included. As the comparison is with the whole list, a test using it also proves
// that the other controls it asked about are disabled.
QList<int> range(int first, int last) {
    QList<int> ids;
    for (int id = first; id <= last; ++id) ids << id;
    return ids;
}

}  // namespace

// Each test function, and each row of its data, gets a new main dialog from init(). The usual path
// is: run() opens the capacity dialog by its button, the scenario acts on it, and afterwards the
// test checks what reached the main dialog, both in its fields and in m_groups[0].
class CapacityDlgTest : public QObject {
    Q_OBJECT

    CLoadcalcDlg *main = nullptr;
    // Created before the main dialog and deleted after it, so the recorder is there for the
    // dialog's whole life.
    MessageRecorder *boxes = nullptr;
    // Belongs to the suite and not to one test: it is handed over once in initTestCase, and the
    // directory is removed when the test object goes.
    QTemporaryDir folders;

    QString mainText(int id) { return main->item<QLineEdit>(id)->text(); }
    // The scenario runs while the dialog is open. A failed QCOMPARE or QVERIFY inside it returns
    // from the lambda only, so the statements after run() are not skipped by that return itself.
    // Some scenarios close the dialog with OK or Cancel, others end without doing so.
    bool run(const std::function<void(CCapacityDlg &)> &scenario) {
        return dialogdriver::whileOpen<CCapacityDlg>(main->item<QPushButton>(IDC_CAPACITY_CALC), scenario);
    }
    // Repetitive duty of the given kind, with the inputs typed in.
    static void enterRepetitive(CCapacityDlg &d, const QString &kind, const QString &known, const QString &rating,
                                const QString &cos) {
        // The duty has to come first, as the fields below are disabled under long-term duty. The
        // kind comes before the numbers because changing it resets the target ratio and the Ps
        // shown. The target ratio is not typed, so it stays at the kind's default, 1 or 0.25.
        click(d, IDC_DUTY_INTERMITTENT);
        // Welding sets are already selected when the dialog opens, so there is nothing to choose
        // for them.
        if (kind != kWeldingSets) chooseKind(d, kind);
        typeAndLeave(edit(d, IDC_KNOWN_RATIO), known);
        typeAndLeave(edit(d, IDC_RATING), rating);
        // An empty text means "leave the field alone"; crane motors need this, as their power
        // factor field is disabled.
        if (!cos.isEmpty()) typeAndLeave(edit(d, IDC_DUTY_COS), cos);
    }

private slots:
    void initTestCase() {
        dialogdriver::startSuite(folders);
    }

    void init() {
        boxes = new MessageRecorder;
        main = new CLoadcalcDlg;
        main->Create();
        // Without an active window the focus changes that trigger the field checks would not
        // happen as they do for a user.
        QVERIFY(QTest::qWaitForWindowActive(main));
        // The baseline of all tests here: 0.85 differs from the power factors typed later, so it
        // shows whether the main field was overwritten or kept.
        typeAndLeave(main->item<QLineEdit>(IDC_POWER_FACTOR), QStringLiteral("0.85"));
    }

    void cleanup() {
        // Checked after each test, so an unexpected message fails even a test that does not look
        // at the boxes itself.
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        delete main;
        delete boxes;
    }

    void opensWithLongTermDuty() {
        QVERIFY(run([](CCapacityDlg &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("容量计算"));
            const auto &tpl = capacityDialogTemplate();
            QCOMPARE(d.size(), platform::dialogs::mapDialogSize(d.baseUnits(), tpl.cx, tpl.cy));
            for (const auto &c : tpl.controls) {
                // The generic static id does not single out one control, so it cannot be used for
                // a lookup.
                if (c.id == platform::dialogs::IDC_STATIC) continue;
                QWidget *w = d.GetDlgItem(c.id);
                QVERIFY2(w, qPrintable(QString::number(c.id)));
                const QRect r = platform::dialogs::mapDialogRect(d.baseUnits(), c.x, c.y, c.cx, c.cy);
                // Only the position is compared for a combo box: in a dialog template its height
                // takes in the dropped-down list, not just the closed box.
                if (c.kind == platform::dialogs::ControlKind::Combo) QCOMPARE(w->pos(), r.topLeft());
                else QCOMPARE(w->geometry(), r);
            }
            // The frames, last in the template, lie under the controls they frame.
            QCOMPARE(d.findChildren<QGroupBox *>().size(), 2);
            QLineEdit *known = edit(d, IDC_KNOWN_RATIO);
            // childAt gives the topmost child at the point, so a frame stacked above the field
            // would be returned in its place.
            QCOMPARE(d.childAt(known->geometry().center()), known);

            QCOMPARE(QApplication::focusWidget(), d.GetDlgItem(platform::dialogs::IDOK));
            QVERIFY(d.item<QRadioButton>(IDC_DUTY_CONTINUOUS)->isChecked());
            QCOMPARE(enabledIds(d, IDC_STATIC_PE, IDC_CONVERT), range(IDC_STATIC_PE, IDC_STATIC_PE_KW));
            QCOMPARE(text(d, IDC_RATED_PE), QStringLiteral("0"));
            QCOMPARE(d.item<QComboBox>(IDC_GROUP_KIND)->currentText(), kWeldingSets);
            QCOMPARE(text(d, IDC_KNOWN_RATIO), QStringLiteral("0"));
            // 1 is the default target ratio of welding sets, the kind selected at the start.
            QCOMPARE(text(d, IDC_TARGET_RATIO), QStringLiteral("1"));
            QCOMPARE(text(d, IDC_RATING), QStringLiteral("0"));
            QCOMPARE(text(d, IDC_DUTY_COS), QStringLiteral("0.85"));  // the main dialog's
            QCOMPARE(text(d, IDC_CONVERTED_PS), QStringLiteral("0"));
            QVERIFY(edit(d, IDC_CONVERTED_PS)->isReadOnly());
            click(d, IDC_DUTY_INTERMITTENT);
            dialogdriver::grabIfAsked(&d, QStringLiteral("capacity-dialog"));
            click(d, platform::dialogs::IDCANCEL);
        }));
        QVERIFY(boxes->boxes.empty());
    }

    void controlsFollowTheDutyAndKind() {
        QVERIFY(run([](CCapacityDlg &d) {
            click(d, IDC_DUTY_INTERMITTENT);
            QCOMPARE(enabledIds(d, IDC_STATIC_PE, IDC_CONVERT), range(IDC_STATIC_GROUP_KIND, IDC_CONVERT));
            // The Ps field lies in the enabled range just checked, yet it must not accept typing:
            // enabled and read-only are separate states.
            QVERIFY(edit(d, IDC_CONVERTED_PS)->isReadOnly());
            chooseKind(d, kCraneMotors);
            // A change of kind overwrites the target ratio with the new kind's default, in both
            // directions: 0.25 here, 1 again below.
            QCOMPARE(text(d, IDC_TARGET_RATIO), QStringLiteral("0.25"));
            QCOMPARE(enabledIds(d, IDC_STATIC_DUTY_COS, IDC_SPIN_DUTY_COS), QList<int>());
            QCOMPARE(enabledIds(d, IDC_STATIC_GROUP_KIND, IDC_TARGET_RATIO), range(IDC_STATIC_GROUP_KIND, IDC_TARGET_RATIO));
            chooseKind(d, kWeldingSets);
            QCOMPARE(text(d, IDC_TARGET_RATIO), QStringLiteral("1"));
            QCOMPARE(enabledIds(d, IDC_STATIC_DUTY_COS, IDC_SPIN_DUTY_COS), range(IDC_STATIC_DUTY_COS, IDC_SPIN_DUTY_COS));
            click(d, IDC_DUTY_CONTINUOUS);
            QCOMPARE(enabledIds(d, IDC_STATIC_PE, IDC_CONVERT), range(IDC_STATIC_PE, IDC_STATIC_PE_KW));
            click(d, platform::dialogs::IDCANCEL);
        }));
        QVERIFY(boxes->boxes.empty());
    }

    void longTermDutyHandsBackPe() {
        QVERIFY(run([](CCapacityDlg &d) {
            // No conversion is involved under long-term duty: Pe goes to the main dialog as Ps,
            // and the power factor there stays as it was.
            typeAndLeave(edit(d, IDC_RATED_PE), QStringLiteral("15"));
            click(d, platform::dialogs::IDOK);
        }));
        QCOMPARE(mainText(IDC_PS), QStringLiteral("15"));
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.85"));
        // The field's text and the group's record are separate, so each is checked.
        QCOMPARE(main->m_groups[0].m_dPs, 15.0);
        QCOMPARE(main->m_groups[0].m_dCos, 0.85);
        QVERIFY(boxes->boxes.empty());
    }

    void conversions_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("cos");
        QTest::addColumn<QString>("ps");
        // The power factor the main dialog must show after OK: the one typed if its field accepts
        // it, otherwise the 0.85 from init().
        QTest::addColumn<QString>("mainCos");
        QTest::newRow("weldingSets") << kWeldingSets << "0.6" << "20" << "0.6" << "9.3" << "0.6";
        // sqrt(0.6 / 1) x 20 x 0.7 = 10.844, shown as 10.84.
        QTest::newRow("weldingSetsAt0.7") << kWeldingSets << "0.6" << "20" << "0.7" << "10.84" << "0.7";
        // A power factor of 0 is refused by the main field: it keeps its own.
        QTest::newRow("powerFactorZero") << kWeldingSets << "0.6" << "20" << "0" << "0" << "0.85";
        // Crane motors take no power factor; the field keeps the main dialog's.
        QTest::newRow("craneMotors") << kCraneMotors << "0.4" << "10" << "" << "12.65" << "0.85";
    }
    void conversions() {
        QFETCH(QString, kind);
        QFETCH(QString, known);
        QFETCH(QString, rating);
        QFETCH(QString, cos);
        QFETCH(QString, ps);
        QFETCH(QString, mainCos);
        QVERIFY(run([&](CCapacityDlg &d) {
            enterRepetitive(d, kind, known, rating, cos);
            click(d, IDC_CONVERT);
            QCOMPARE(text(d, IDC_CONVERTED_PS), ps);
            click(d, platform::dialogs::IDOK);
        }));
        QCOMPARE(mainText(IDC_PS), ps);
        QCOMPARE(mainText(IDC_POWER_FACTOR), mainCos);
        // The record must hold the rounded number that is shown, 9.3 in the first row, and not the
        // 9.2952 behind it.
        QCOMPARE(main->m_groups[0].m_dPs, ps.toDouble());
        QCOMPARE(main->m_groups[0].m_dCos, mainCos.toDouble());
        QVERIFY(boxes->boxes.empty());
    }

    // OK does not calculate: it hands back the Ps shown, 0 once the kind has changed.
    void okHandsBackTheShownPs() {
        QVERIFY(run([](CCapacityDlg &d) {
            enterRepetitive(d, kWeldingSets, QStringLiteral("0.6"), QStringLiteral("20"), QStringLiteral("0.6"));
            click(d, IDC_CONVERT);
            // With 0.8 a new calculation would give sqrt(0.8) x 20 x 0.6 = 10.73, so the 9.3 still
            // shown proves that leaving the field does not recalculate.
            typeAndLeave(edit(d, IDC_KNOWN_RATIO), QStringLiteral("0.8"));
            QCOMPARE(text(d, IDC_CONVERTED_PS), QStringLiteral("9.3"));
            click(d, platform::dialogs::IDOK);
        }));
        QCOMPARE(mainText(IDC_PS), QStringLiteral("9.3"));
        // The second opening starts afresh with welding sets, which enterRepetitive counts on. The
        // main dialog holds 9.3 by now, so the 0 at the end can only come from this OK.
        QVERIFY(run([](CCapacityDlg &d) {
            enterRepetitive(d, kWeldingSets, QStringLiteral("0.6"), QStringLiteral("20"), QStringLiteral("0.6"));
            click(d, IDC_CONVERT);
            chooseKind(d, kCraneMotors);
            QCOMPARE(text(d, IDC_CONVERTED_PS), QStringLiteral("0"));
            click(d, platform::dialogs::IDOK);
        }));
        QCOMPARE(mainText(IDC_PS), QStringLiteral("0"));
        QCOMPARE(main->m_groups[0].m_dPs, 0.0);
    }

    void cancelLeavesTheMainDialog_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("button") << false;
        QTest::newRow("escape") << true;
    }
    void cancelLeavesTheMainDialog() {
        QFETCH(bool, escape);
        // 3 differs from both the initial 0 and the 9.3 calculated below, so a value handed back
        // by mistake would show.
        typeAndLeave(main->item<QLineEdit>(IDC_PS), QStringLiteral("3"));
        QVERIFY(run([&](CCapacityDlg &d) {
            enterRepetitive(d, kWeldingSets, QStringLiteral("0.6"), QStringLiteral("20"), QStringLiteral("0.6"));
            click(d, IDC_CONVERT);
            if (escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else click(d, platform::dialogs::IDCANCEL);
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(mainText(IDC_PS), QStringLiteral("3"));
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.85"));
        QCOMPARE(main->m_groups[0].m_dPs, 3.0);
        QCOMPARE(main->m_groups[0].m_dCos, 0.85);
    }

    // Out-of-range values are put back silently when their field loses the focus.
    void fieldChecks_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        // The value expected after leaving the field: 0.5, typed beforehand, if the entry is
        // refused, otherwise the entry itself. The known ratio and the power factor accept 0 to 1
        // with both ends; the target ratio, a divisor in the conversion, excludes 0.
        QTest::addColumn<QString>("shown");
        QTest::newRow("knownRatioAboveOne") << IDC_KNOWN_RATIO << "1.5" << "0.5";
        QTest::newRow("knownRatioNegative") << IDC_KNOWN_RATIO << "-0.1" << "0.5";
        QTest::newRow("knownRatioZero") << IDC_KNOWN_RATIO << "0" << "0";
        QTest::newRow("knownRatioOne") << IDC_KNOWN_RATIO << "1" << "1";
        QTest::newRow("targetRatioZero") << IDC_TARGET_RATIO << "0" << "0.5";
        QTest::newRow("targetRatioAboveOne") << IDC_TARGET_RATIO << "1.1" << "0.5";
        QTest::newRow("targetRatioOne") << IDC_TARGET_RATIO << "1" << "1";
        QTest::newRow("cosZero") << IDC_DUTY_COS << "0" << "0";
        QTest::newRow("cosAboveOne") << IDC_DUTY_COS << "1.2" << "0.5";
        QTest::newRow("cosNegative") << IDC_DUTY_COS << "-0.5" << "0.5";
        // The rated capacity and the rating have no check of their own.
        QTest::newRow("ratingNegative") << IDC_RATING << "-5" << "-5";
        QTest::newRow("ratingLarge") << IDC_RATING << "250" << "250";
        QTest::newRow("ratedPeNegative") << IDC_RATED_PE << "-1" << "-1";
        QTest::newRow("ratedPeZero") << IDC_RATED_PE << "0" << "0";
    }
    void fieldChecks() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QVERIFY(run([&](CCapacityDlg &d) {
            // Pe is enabled only under long-term duty, the other fields only under repetitive
            // duty.
            if (field != IDC_RATED_PE) click(d, IDC_DUTY_INTERMITTENT);
            // Gives the field an accepted value first, the one a refused entry falls back to.
            typeAndLeave(edit(d, field), QStringLiteral("0.5"));
            typeAndLeave(edit(d, field), typed);
            QCOMPARE(text(d, field), shown);
        }));
        QVERIFY(boxes->boxes.empty());
    }

    void spins_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("spinner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        // A step is 0.1 and stops at the limits: 0.95 goes to 1 and not 1.05, and 0.05 goes to 0
        // and not below.
        QTest::newRow("knownRatioUpToOne") << IDC_KNOWN_RATIO << IDC_SPIN_KNOWN_RATIO << "0.95" << true << "1";
        QTest::newRow("knownRatioDownToZero") << IDC_KNOWN_RATIO << IDC_SPIN_KNOWN_RATIO << "0.05" << false << "0";
        QTest::newRow("knownRatioStep") << IDC_KNOWN_RATIO << IDC_SPIN_KNOWN_RATIO << "0.3" << false << "0.2";
        QTest::newRow("cosUpToOne") << IDC_DUTY_COS << IDC_SPIN_DUTY_COS << "0.95" << true << "1";
        QTest::newRow("cosDownToZero") << IDC_DUTY_COS << IDC_SPIN_DUTY_COS << "0.05" << false << "0";
        QTest::newRow("cosStep") << IDC_DUTY_COS << IDC_SPIN_DUTY_COS << "0.5" << true << "0.6";
    }
    void spins() {
        QFETCH(int, field);
        QFETCH(int, spinner);
        QFETCH(QString, typed);
        QFETCH(bool, up);
        QFETCH(QString, shown);
        QVERIFY(run([&](CCapacityDlg &d) {
            click(d, IDC_DUTY_INTERMITTENT);
            typeAndLeave(edit(d, field), typed);
            spin(d, spinner, up);
            QCOMPARE(text(d, field), shown);
            // Using the spinner must leave the focus in its field, not on the arrow button.
            QCOMPARE(QApplication::focusWidget(), edit(d, field));
            // The arrow keys in the field step too.
            QTest::keyClick(edit(d, field), up ? Qt::Key_Down : Qt::Key_Up);
            // The second key undoes the first: from 1 down to 0.9 and up to 1 again, or from 0.2
            // up to 0.3 and back. If only one of the keys worked, the value would end elsewhere.
            QTest::keyClick(edit(d, field), up ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(text(d, field), shown);
        }));
        QVERIFY(boxes->boxes.empty());
    }

    // The fields are read in the exchange order, which puts the target ratio before the
    // rating: the first that does not read brings the message and takes the focus, and
    // "计算" and OK stop there.
    void unreadableFieldStopsCalculateAndOk() {
        QVERIFY(run([&](CCapacityDlg &d) {
            click(d, IDC_DUTY_INTERMITTENT);
            click(d, IDC_CONVERT);  // the focus rests on the button: no field loses it below
            // setText moves no focus, so these values reach the exchange without the check that
            // runs on leaving a field.
            edit(d, IDC_KNOWN_RATIO)->setText(QStringLiteral("0.5"));
            edit(d, IDC_TARGET_RATIO)->setText(QStringLiteral("x"));
            edit(d, IDC_RATING)->setText(QStringLiteral("y"));
            click(d, IDC_CONVERT);
            // One message although two fields are unreadable: reading stops at the first. The list
            // also covers the earlier click, which brought none.
            QCOMPARE(boxes->texts(), QStringList{QStringLiteral("请键入一个数。")});
            QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
            QCOMPARE(QApplication::focusWidget(), edit(d, IDC_TARGET_RATIO));
            QCOMPARE(edit(d, IDC_TARGET_RATIO)->selectedText(), QStringLiteral("x"));
            // The known ratio was read before the failure and is stored; the rating comes after it
            // and keeps its old 0.
            QCOMPARE(d.m_dKnownRatio, 0.5);
            QCOMPARE(d.m_dRating, 0.0);
            QCOMPARE(text(d, IDC_CONVERTED_PS), QStringLiteral("0"));
            QTest::keyClick(edit(d, IDC_TARGET_RATIO), Qt::Key_Return);  // OK, the default button
            // The count includes the message of the first attempt, so OK has added exactly one and
            // the dialog stays open.
            QCOMPARE(boxes->texts().size(), 2);
            QVERIFY(d.isVisible());
        }));
        QCOMPARE(mainText(IDC_PS), QStringLiteral("0"));
    }

    // The main dialog takes Pe as handed back, past its Ps field's check: a negative Pe
    // reaches its Ps field and the group's record, whether OK is pressed by Enter in the
    // field or after leaving it.
    void peIsHandedBackUnchecked_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("enterInTheField") << true;
        QTest::newRow("okButton") << false;
    }
    void peIsHandedBackUnchecked() {
        QFETCH(bool, enter);
        QVERIFY(run([&](CCapacityDlg &d) {
            // Types without leaving the field, so that in the Enter case OK comes while the field
            // still has the focus.
            dialogdriver::type(edit(d, IDC_RATED_PE), QStringLiteral("-5"));
            if (enter) QTest::keyClick(edit(d, IDC_RATED_PE), Qt::Key_Return);
            else click(d, platform::dialogs::IDOK);
            QVERIFY(!d.isVisible());
        }));
        // Both ways of pressing OK must give the same result.
        QCOMPARE(mainText(IDC_PS), QStringLiteral("-5"));
        QCOMPARE(main->m_groups[0].m_dPs, -5.0);
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.85"));
        QVERIFY(boxes->boxes.empty());
    }
};

// Runs the private slots as tests, pairing each name_data with the function of that name. As the
// Q_OBJECT class is defined in a .cpp, its moc code has to be included after it.
QTEST_MAIN(CapacityDlgTest)
#include "capacitydlg_test.moc"
