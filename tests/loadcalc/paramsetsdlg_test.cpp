// Saving and loading parameter sets through the main dialog's two buttons and the set-name
// and set-list dialogs, driven as a user drives them, with the parameter file in a private
// drive C:.
#include "dialogdriver.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/readparamdlg.h"
#include "loadcalc/dialogs/saveparamdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/dialogs/readparamdlg_template.h"
#include "loadcalc/dialogs/saveparamdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "loadcalc/paramsets.h"
#include "paramstore/orveldpdata.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/gbk.h"
#include "platform/testing/msgrecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <functional>
#include <optional>

using namespace loadcalc;
using platform::MsgResult;
using platform::testing::MessageRecorder;

namespace {

// Dereferences the conversion result without a test, so the text passed in must be one that GBK
// can express.
QByteArray gbk(const QString &text) { return *platform::toGbk(text); }

// The value at a path below the root, as its bytes; "<none>" when no node is there.
QByteArray valueAt(COrvelDpData &root, const QString &path) {
    // The path is a chain of key names joined by backslashes, such as A\1\容量, and is passed to the
    // store as GBK bytes.
    const COrvelDpData *node = root.GetSubValueFromPath(0, gbk(path).constData());
    if (!node) return "<none>";
    // The stored length decides how much is copied, so a terminating zero kept in the value is
    // part of the result. The bytes are copied, so the result stays valid after the root is read
    // again.
    return QByteArray(reinterpret_cast<const char *>(node->m_pMainValue), node->m_nMainValueLength);
}
// Expected form of a stored text value: the characters and their terminating zero. "0.90" is
// therefore compared as five bytes, and a value stored without its zero would not match.
QByteArray text0(const char *t) { return QByteArray(t) + '\0'; }

// Keeps the order of m_SubKeyNames, so a test that compares the list checks the order of the sets
// as well as their names.
QStringList rootNames(const COrvelDpData &root) {
    QStringList names;
    for (const std::string &n : root.m_SubKeyNames) names << platform::fromGbk(QByteArray::fromStdString(n));
    return names;
}

// Another program holding the parameter file: the lock the store takes beside it.
class ForeignLock {
public:
    // Takes the lock without waiting and makes the lock file if there is none. flock belongs to
    // the open file, not the process, so this descriptor conflicts with one the store opens
    // itself, although both live in the same test program.
    explicit ForeignLock(const QString &file) {
        fd_ = ::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDONLY | O_CREAT, 0666);
        if (fd_ >= 0) held = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the only descriptor releases the lock. The lock file itself stays in the folder.
    ~ForeignLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Stays false when the lock file cannot be opened or somebody else has the lock. Tests check
    // it first, because without the lock they would prove nothing about a busy file.
    bool held = false;

private:
    int fd_ = -1;
};

}  // namespace

// Qt Test calls init() and cleanup() around each data row, so each row has its own main dialog and
// an empty User folder. The _data functions run before init(): they may use file(), which depends
// on folders alone, but not dlg or boxes.
class ParamSetsTest : public QObject {
    Q_OBJECT

    CLoadcalcDlg *dlg = nullptr;
    // Keeps the message boxes that were shown and the answers queued for coming ones. An answer
    // has to be queued before the action that brings the question, since the question is asked
    // inside that call.
    MessageRecorder *boxes = nullptr;
    QTemporaryDir folders;  // drive C: and the registry file

    QString userFolder() { return folders.filePath(QStringLiteral("c/User")); }
    QString file() { return userFolder() + QStringLiteral("/LOADCALC.Ovp"); }
    // Gives "<missing>" for a file that cannot be opened, so that a missing file and an empty one
    // compare as different.
    QByteArray fileBytes() {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Shows a rewrite that the bytes cannot show: a file replaced by a new one with the same
    // content has another inode number. The result is 0 when there is no file.
    ino_t fileInode() {
        struct stat st {};
        return ::stat(QFile::encodeName(file()).constData(), &st) == 0 ? st.st_ino : 0;
    }
    bool readFile(COrvelDpData &root) { return root.ReadDataFromOvpFile(QFile::encodeName(file()).constData()); }
    // Stores sets directly, as an earlier run of the program left them.
    void storeSets(const QList<std::pair<QString, std::vector<CEquipGroup>>> &sets) {
        COrvelDpData root;
        // The result is ignored on purpose: before the first set is stored there is no file, and
        // the root simply starts empty. With a file present, the new sets are added to those
        // already in it.
        readFile(root);
        // Each set gets the coefficient 0.8, which is the Kt a test sees after loading it. A
        // failed check here ends only this helper, not the test that called it.
        for (const auto &[name, groups] : sets) QVERIFY(writeSetKeys(root, gbk(name), {0.8, groups}));
        QVERIFY(root.WriteDataToOvpFile(QFile::encodeName(file()).constData()));
    }

    QLineEdit *edit(int id) { return dlg->item<QLineEdit>(id); }
    QString text(int id) { return edit(id)->text(); }
    // In the order active load, reactive load, apparent load and current, the same order as the
    // last four keys of a stored group.
    QStringList results() { return {text(IDC_PJS), text(IDC_QJS), text(IDC_SJS), text(IDC_IJS)}; }
    // Leaves the focus in the field, so whatever the dialog does when a field is left has not
    // happened yet. typeAndLeave is for tests that need it done.
    static void typeInto(QLineEdit *e, const QString &t) { dialogdriver::type(e, t); }
    void typeAndLeave(int id, const QString &t) { dialogdriver::typeAndLeave(edit(id), t); }
    void click(int id) { QTest::mouseClick(dlg->item<QPushButton>(id), Qt::LeftButton); }
    // Steps through the list with the arrow keys, one entry at a time, as a user would. The text
    // must be in the list: findText gives -1 for any other, and the Up key does not lead from the
    // first entry to -1.
    void chooseVoltage(const QString &v) {
        QComboBox *combo = dlg->m_cbVoltage;
        combo->setFocus(Qt::MouseFocusReason);
        const int target = combo->findText(v);
        while (combo->currentIndex() != target)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }

    // Presses `button` of the main dialog and runs `action` on the modal dialog of type T it
    // opens, once that dialog is the active window: a dialog with an owner counts as active
    // while its owner is, before its own activation has arrived and with it the focus. A
    // dialog the action leaves open is cancelled, so that a failed check cannot keep the loop
    // running.
    template <class T>
    void whileModal(int button, const std::function<void(T *)> &action) {
        // Set inside the callback, while the dialog is still as the action left it. After
        // whileOpen has returned, a dialog cancelled by the driver would look the same as one the
        // action closed.
        bool closed = false;
        const bool ran = dialogdriver::whileOpen<T>(dlg->item<QPushButton>(button), [&](T &d) {
            action(&d);
            closed = !d.isVisible();
        });
        // The wait comes before the checks, so the main dialog gets its activation back even when
        // one of them fails. Later typing into its fields depends on that.
        const bool mainActive = QTest::qWaitForWindowActive(dlg);
        QVERIFY2(ran, "no dialog of the expected kind opened and became the active window");
        QVERIFY2(closed, "the dialog is still open");
        QVERIFY(mainActive);
    }
    // The controls carry their numeric id as object name, so the id written as text finds them.
    static QPushButton *buttonOf(QDialog *d, int id) { return d->findChild<QPushButton *>(QString::number(id)); }

    // The user's road to save under a name; the questions are answered by the recorder.
    void saveAs(const QString &name) {
        // Works only for names the dialog accepts, because a refused name leaves it open and
        // whileModal then fails. Answering No to the overwrite question, or a save that fails at
        // the file, must still leave the dialog closed.
        whileModal<CSaveParamDlg>(IDC_SAVE_PARAMS, [&](CSaveParamDlg *d) {
            typeInto(d->m_edtName, name);
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDOK), Qt::LeftButton);
        });
    }
    // The user's road to load a set by its name in the list.
    void loadSet(const QString &name) {
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            const auto found = d->m_lstNames->findItems(name, Qt::MatchExactly);
            // A failed check ends only the lambda. The dialog is then still open, and whileModal
            // reports that as a second failure.
            QCOMPARE(found.size(), 1);
            clickItem(d, d->m_lstNames->row(found.first()));
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDOK), Qt::LeftButton);
        });
    }
    static QStringList listed(CReadParamDlg *d) {
        QStringList names;
        for (int i = 0; i < d->m_lstNames->count(); ++i) names << d->m_lstNames->item(i)->text();
        return names;
    }
    static QStringList selected(CReadParamDlg *d) {
        QStringList names;
        for (auto *i : d->m_lstNames->selectedItems()) names << i->text();
        return names;
    }
    // The click goes to the viewport because visualItemRect is in its coordinates; the list widget
    // itself also has a frame. The row must exist and be scrolled into view.
    static void clickItem(CReadParamDlg *d, int row) {
        QTest::mouseClick(d->m_lstNames->viewport(), Qt::LeftButton, {},
                          d->m_lstNames->visualItemRect(d->m_lstNames->item(row)).center());
    }

    // Two groups, Kt 0.9; group 1 at 0.38 kV with Ps 12, Kx 0.8, cos 0.85; group 2 at
    // 0.22 kV with Ps 5, Kx 0.5, cos 0.6; calculated, group 1 shown.
    void enterExample() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        typeAndLeave(IDC_KT, QStringLiteral("0.9"));
        typeAndLeave(IDC_PS, QStringLiteral("12"));
        typeAndLeave(IDC_KX, QStringLiteral("0.8"));
        typeAndLeave(IDC_POWER_FACTOR, QStringLiteral("0.85"));
        // Moves on to group 2, so the fields below belong to that group. Kt was typed once and
        // holds for the whole set.
        click(IDC_NEXT_GROUP);
        chooseVoltage(QStringLiteral("0.22"));
        typeAndLeave(IDC_PS, QStringLiteral("5"));
        typeAndLeave(IDC_KX, QStringLiteral("0.5"));
        typeAndLeave(IDC_POWER_FACTOR, QStringLiteral("0.6"));
        // Pressed while group 2 is shown, yet the tests expect the results of both groups
        // afterwards. Going back then shows group 1 with its results filled in.
        click(IDC_CALCULATE);
        click(IDC_PREV_GROUP);
    }

private slots:
    void initTestCase() {
        dialogdriver::startSuite(folders);
    }

    void init() {
        // Removes the file, its lock file and anything else the previous test left on the drive.
        // Only c is wiped; whatever else is in folders lasts for the whole suite.
        QDir(folders.filePath(QStringLiteral("c"))).removeRecursively();
        QVERIFY(QDir().mkpath(userFolder()));
        // The recorder is made before the dialog and deleted after it, so it is there for the
        // whole life of the dialog, including its creation.
        boxes = new MessageRecorder;
        dlg = new CLoadcalcDlg;
        dlg->Create();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
    }

    void cleanup() {
        // The texts of the unexpected boxes become the failure message, which shows at once what
        // the dialog complained about.
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        QVERIFY2(boxes->answers.empty(), "a scripted answer was not asked for");
        delete dlg;
        delete boxes;
    }

    void saveStoresTheKeysAndLoadGivesTheSetBack() {
        enterExample();
        saveAs(QStringLiteral("A"));
        QCOMPARE(boxes->texts(), QStringList());

        // The first save made the file, with this one set.
        COrvelDpData root;
        QVERIFY(readFile(root));
        QCOMPARE(rootNames(root), QStringList{"A"});
        // The group count is stored as a plain integer, while the other numbers have two decimals.
        QCOMPARE(valueAt(root, QStringLiteral("A\\设备组数")), text0("2"));
        QCOMPARE(valueAt(root, QStringLiteral("A\\同时系数")), text0("0.90"));
        // Worked from the input: 12 x 0.8 = 9.60 active; cos 0.85 gives tan 0.6197 and so 5.95
        // reactive; 9.6 / 0.85 = 11.29 apparent; 11.294 / (√3 x 0.38) = 17.16 for the current. Kt
        // 0.9 does not enter into the values of a single group.
        const QList<std::pair<const char *, const char *>> group1{
            {"额定电压", "0.38"}, {"容量", "12.00"},   {"需要系数", "0.80"}, {"功率因数", "0.85"}, {"用电设备", "0"},
            {"有功负荷", "9.60"}, {"无功负荷", "5.95"}, {"视在负荷", "11.29"}, {"计算电流", "17.16"}};
        for (const auto &[key, value] : group1)
            QCOMPARE(valueAt(root, QStringLiteral("A\\1\\") + QString::fromUtf8(key)), text0(value));
        QCOMPARE(valueAt(root, QStringLiteral("A\\2\\额定电压")), text0("0.22"));
        // Group 2 is single-phase, so √3 drops out: 5 x 0.5 = 2.5, divided by 0.6 is 4.167, and
        // 4.167 / 0.22 = 18.94. The reactive load is 2.5 x 1.3333 = 3.33.
        QCOMPARE(valueAt(root, QStringLiteral("A\\2\\计算电流")), text0("18.94"));
        QCOMPARE(valueAt(root, QStringLiteral("A\\2\\无功负荷")), text0("3.33"));

        // Saving changed nothing in the dialog; loading replaces its groups whatever it shows.
        QCOMPARE(dlg->m_groups.size(), size_t(2));
        // Makes the dialog differ from the set in group count, shown group and Kt. Without that, a
        // load that left one of them alone would pass unnoticed.
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("4"));
        click(IDC_NEXT_GROUP);
        click(IDC_NEXT_GROUP);
        typeAndLeave(IDC_KT, QStringLiteral("0.5"));
        loadSet(QStringLiteral("A"));
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(dlg->m_groups.size(), size_t(2));
        // Group numbers start at 1. A load goes back to the first group, though the third was on
        // show.
        QCOMPARE(dlg->m_nCurGroup, 1);
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("2"));
        QCOMPARE(text(IDC_KT), QStringLiteral("0.9"));
        QCOMPARE(dlg->m_grpParams->title(), QStringLiteral("第1组设备参数"));
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.38"));
        QCOMPARE(text(IDC_PS), QStringLiteral("12"));
        QCOMPARE(text(IDC_KX), QStringLiteral("0.8"));
        QCOMPARE(text(IDC_POWER_FACTOR), QStringLiteral("0.85"));
        // The file has "9.60" but the field shows "9.6": the text is read as a number and shown
        // without trailing zeros.
        QCOMPARE(results(), (QStringList{"9.6", "5.95", "11.29", "17.16"}));
        QVERIFY(!dlg->m_btnPrevGroup->isEnabled());
        QVERIFY(dlg->m_btnNextGroup->isEnabled());
        click(IDC_NEXT_GROUP);
        QCOMPARE(dlg->m_cbVoltage->currentText(), QStringLiteral("0.22"));
        // The phase choice is not among the stored keys checked above; it has to follow from the
        // voltage 0.22.
        QVERIFY(dlg->item<QRadioButton>(IDC_SINGLE_PHASE)->isChecked());
        QCOMPARE(text(IDC_PS), QStringLiteral("5"));
        QCOMPARE(results(), (QStringList{"2.5", "3.33", "4.17", "18.94"}));
        QVERIFY(!dlg->m_btnNextGroup->isEnabled());
    }

    void loadKeepsAnEmptyVoltageAndTheStoredRounding() {
        // Ps 1.005 is stored as "%.2f" gives it; group 2 was never shown and has no voltage.
        typeAndLeave(IDC_PS, QStringLiteral("1.005"));
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        saveAs(QStringLiteral("R"));
        // Empties the dialog first, so that the values checked below can only come from the file.
        click(IDC_CLEAR);
        loadSet(QStringLiteral("R"));
        QCOMPARE(dlg->m_groups.size(), size_t(2));
        // The double nearest to 1.005 lies slightly below it, so "%.2f" gives "1.00" and not
        // "1.01". What comes back is the stored number, not the typed one.
        QCOMPARE(dlg->m_groups[0].m_dPs, 1.0);
        QCOMPARE(dlg->m_groups[1].m_strVoltage, QString());
        QCOMPARE(text(IDC_PS), QStringLiteral("1"));
    }

    void overwriteIsAskedOnceAndReplacesTheSetWhole() {
        // Set A starts with three groups so that saving a single group over it would show any that
        // were left behind. Set B is there to prove that its neighbour is not touched.
        storeSets({{QStringLiteral("A"), std::vector<CEquipGroup>(3, CEquipGroup(4, 1, 1, 0, 4, 0, 4, 6.08, "0.38"))},
                   {QStringLiteral("B"), {CEquipGroup(2, 1, 1, 0, 0, 0, 0, 0, "0.22")}}});
        const QByteArray before = fileBytes();
        typeAndLeave(IDC_PS, QStringLiteral("7"));

        // After No the set must stay as it was, which the comparison of the whole file proves.
        boxes->answer(MsgResult::No);
        saveAs(QStringLiteral("A"));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("此名称已存在,是否覆盖?")});
        QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
        QCOMPARE(boxes->boxes[0].icon, platform::MsgIcon::Warning);
        QCOMPARE(boxes->boxes[0].buttons, platform::MsgButtons::YesNo);
        QCOMPARE(fileBytes(), before);

        // Forgets the first question, so the next comparison counts only the boxes of the second
        // save.
        boxes->clear();
        boxes->answer(MsgResult::Yes);
        saveAs(QStringLiteral("A"));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("此名称已存在,是否覆盖?")});
        COrvelDpData root;
        QVERIFY(readFile(root));
        QCOMPARE(rootNames(root), (QStringList{"A", "B"}));
        QCOMPARE(valueAt(root, QStringLiteral("A\\设备组数")), text0("1"));
        QCOMPARE(valueAt(root, QStringLiteral("A\\1\\容量")), text0("7.00"));
        // Groups 2 and 3 of the old set must be gone. Writing the new keys over the old ones
        // without removing the set first would leave both in the file.
        QCOMPARE(valueAt(root, QStringLiteral("A\\2")), QByteArray("<none>"));
        QCOMPARE(valueAt(root, QStringLiteral("A\\3")), QByteArray("<none>"));
        // The three keys are the group count, the coefficient and the one group.
        QCOMPARE(root.GetSubValueFromKey(0, "A")->m_nSubKeyCount, std::int16_t(3));

        // A new name is added beside the others, without a question.
        boxes->clear();
        const QByteArray setB = valueAt(root, QStringLiteral("B\\1\\额定电压"));
        saveAs(QStringLiteral("C"));
        QCOMPARE(boxes->texts(), QStringList());
        QVERIFY(readFile(root));
        QCOMPARE(rootNames(root), (QStringList{"A", "B", "C"}));
        QCOMPARE(valueAt(root, QStringLiteral("A\\1\\容量")), text0("7.00"));
        QCOMPARE(valueAt(root, QStringLiteral("B\\1\\额定电压")), setB);
    }

    void saveButtonFollowsTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        // Blanks alone do not count as a name, but a blank in front of other characters is
        // accepted, and nameIsSavedAsTyped shows that it is kept.
        QTest::newRow("spaces") << "   " << false;
        QTest::newRow("letter") << "a" << true;
        QTest::newRow("leadingSpace") << " a" << true;
        QTest::newRow("chinese") << QStringLiteral("方案") << true;
    }
    void saveButtonFollowsTheName() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        whileModal<CSaveParamDlg>(IDC_SAVE_PARAMS, [&](CSaveParamDlg *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("保存计算参数"));
            QCOMPARE(QApplication::focusWidget(), d->m_edtName);
            QCOMPARE(d->m_edtName->text(), QString());
            QPushButton *ok = buttonOf(d, platform::dialogs::IDOK);
            // The name field starts empty, so the button has to be disabled before anything is
            // typed as well.
            QVERIFY(!ok->isEnabled());
            typeInto(d->m_edtName, typed);
            QCOMPARE(ok->isEnabled(), enabled);
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
        });
        // Cancelling must not create the file. The folder was emptied by init(), so a file found
        // here would come from this dialog.
        QCOMPARE(fileBytes(), QByteArray("<missing>"));
    }

    void nameIsSavedAsTyped() {
        saveAs(QStringLiteral(" 方案 1"));
        COrvelDpData root;
        QVERIFY(readFile(root));
        QCOMPARE(rootNames(root), QStringList{QStringLiteral(" 方案 1")});
        loadSet(QStringLiteral(" 方案 1"));
        QCOMPARE(boxes->texts(), QStringList());
    }

    void unusableNameIsRefusedInTheDialog_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("名称中含有“\\”或不能保存的字符。请重新输入。");
        // The backslash separates the levels of a key path, so a name containing one would be
        // taken for two levels.
        QTest::newRow("backslash") << "a\\b" << bad;
        // The second byte of this character equals the backslash, and paths are handed to the
        // store as bytes.
        QTest::newRow("secondByte5C") << QStringLiteral("乗") << bad;  // GBK 81 5C
        // GBK has the first character but not the second; one that cannot be converted is enough
        // to refuse the whole name.
        QTest::newRow("noGbk") << QStringLiteral("Ω😀") << bad;
        // Each of these characters takes two bytes, so 128 of them make 256, one byte over the
        // limit. 127 make 254 and would fit.
        QTest::newRow("256bytes") << QString(128, QChar(u'中'))
                                  << QStringLiteral("名称太长，最多255个字节（127个汉字）。请重新输入。");
    }
    void unusableNameIsRefusedInTheDialog() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        whileModal<CSaveParamDlg>(IDC_SAVE_PARAMS, [&](CSaveParamDlg *d) {
            typeInto(d->m_edtName, typed);
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDOK), Qt::LeftButton);
            QCOMPARE(boxes->texts(), QStringList{message});
            QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
            // The dialog stays, with the name selected for correcting it.
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), d->m_edtName);
            QCOMPARE(d->m_edtName->selectedText(), typed);
            // Typed without clearing the field first: the new characters replace the selected
            // name. Had the selection been lost, the refused text would still be part of the name
            // and the dialog would not close.
            QTest::keyClicks(d->m_edtName, QStringLiteral("ok"));
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDOK), Qt::LeftButton);
        });
        COrvelDpData root;
        QVERIFY(readFile(root));
        QCOMPARE(rootNames(root), QStringList{"ok"});
    }

    void saveGoesOnWithTheMembersWhenAFieldDoesNotRead() {
        typeAndLeave(IDC_KT, QStringLiteral("0.7"));
        // Typed but not left, so the field is still waiting to be read when the save button is
        // pressed.
        typeInto(edit(IDC_PS), QStringLiteral("x"));
        // Leaving Ps for the button brings the message; the save's own reading brings it again.
        saveAs(QStringLiteral("A"));
        QCOMPARE(boxes->texts(), QStringList(2, QStringLiteral("请键入一个数。")));
        COrvelDpData root;
        QVERIFY(readFile(root));
        QCOMPARE(valueAt(root, QStringLiteral("A\\同时系数")), text0("0.70"));
        // The unreadable text never reaches the group, so the 0 it held before is saved. Kt was
        // read when its field was left and is saved as typed.
        QCOMPARE(valueAt(root, QStringLiteral("A\\1\\容量")), text0("0.00"));
    }

    void listShowsTheNamesInByteOrderAndDeletes() {
        // Stored one by one in an order that is not sorted, so the order in the list cannot be
        // that of storing.
        for (const QString &name : {QStringLiteral("b"), QStringLiteral("中"), QStringLiteral("a"), QStringLiteral("B")})
            storeSets({{name, {CEquipGroup()}}});
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("读入计算参数"));
            // The GBK bytes decide: B is 42, a is 61, b is 62, and 中 begins with D6. Capitals
            // therefore come before small letters, and Chinese names follow the Latin ones.
            QCOMPARE(listed(d), (QStringList{"B", "a", "b", QStringLiteral("中")}));
            QCOMPARE(selected(d), QStringList());
            QPushButton *ok = buttonOf(d, platform::dialogs::IDOK);
            QVERIFY(!ok->isEnabled());
            QVERIFY(!d->m_btnDelete->isEnabled());

            // A double click only selects.
            const QRect r = d->m_lstNames->visualItemRect(d->m_lstNames->item(1));
            QTest::mouseDClick(d->m_lstNames->viewport(), Qt::LeftButton, {}, r.center());
            QVERIFY(d->isVisible());
            QCOMPARE(selected(d), QStringList{"a"});
            QVERIFY(ok->isEnabled());
            QVERIFY(d->m_btnDelete->isEnabled());

            // The item that followed the deleted one is selected; after the bottom one, none.
            QTest::mouseClick(d->m_btnDelete, Qt::LeftButton);
            QCOMPARE(listed(d), (QStringList{"B", "b", QStringLiteral("中")}));
            // Deleting "a" from row 1 moves "b" up into that row, and the selection goes to it.
            QCOMPARE(selected(d), QStringList{"b"});
            QVERIFY(ok->isEnabled());
            // Row 2 is now the bottom item. With nothing following it the selection ends up empty,
            // and both buttons are disabled again.
            clickItem(d, 2);
            QTest::mouseClick(d->m_btnDelete, Qt::LeftButton);
            QCOMPARE(listed(d), (QStringList{"B", "b"}));
            QCOMPARE(selected(d), QStringList());
            QVERIFY(!ok->isEnabled());
            QVERIFY(!d->m_btnDelete->isEnabled());
            // Nothing is written before the dialog ends.
            COrvelDpData root;
            QVERIFY(readFile(root));
            QCOMPARE(rootNames(root).size(), 4);
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
        });
        COrvelDpData root;
        QVERIFY(readFile(root));
        // Cancel gives up the loading, not the deletions: both are written when the dialog ends.
        // The groups in the main dialog stay as they were.
        QCOMPARE(rootNames(root), (QStringList{"B", "b"}));
        QCOMPARE(dlg->m_groups.size(), size_t(1));
        QCOMPARE(boxes->texts(), QStringList());
    }

    // Tabbed into, the list answers the keys as a list box does: with no set selected, Home
    // and the arrow keys select the first set, End the last; each selection enables 确认 and
    // 删除 as a click does.
    void keysSelectInTheList_data() {
        QTest::addColumn<int>("sets");  // stored: a, b, c, … as many
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("home") << 3 << "Home" << "a";
        QTest::newRow("end") << 3 << "End" << "c";
        QTest::newRow("homeOfOne") << 1 << "Home" << "a";
        QTest::newRow("endOfOne") << 1 << "End" << "a";
        QTest::newRow("down") << 3 << "Down" << "a";
        QTest::newRow("up") << 3 << "Up" << "a";
        QTest::newRow("downDown") << 3 << "Down, Down" << "b";
        QTest::newRow("endUp") << 3 << "End, Up" << "b";
        QTest::newRow("downEndHome") << 3 << "Down, End, Home" << "a";
        QTest::newRow("empty") << 0 << "Home, End, Down" << "";
    }
    void keysSelectInTheList() {
        QFETCH(int, sets);
        QFETCH(QString, keys);
        QFETCH(QString, chosen);
        // With 0 sets nothing is stored, so the row "empty" runs without any parameter file.
        for (int i = 0; i < sets; ++i) storeSets({{QString(QChar(u'a' + i)), {CEquipGroup()}}});
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d->m_lstNames);
            // Used only to parse the key names. A QKeySequence holds at most four keys, which
            // limits the length of a row.
            const QKeySequence sequence = QKeySequence::fromString(keys);
            for (int i = 0; i < sequence.count(); ++i) QTest::keyClick(d->m_lstNames, sequence[i].key());
            QCOMPARE(selected(d), chosen.isEmpty() ? QStringList() : QStringList{chosen});
            QCOMPARE(buttonOf(d, platform::dialogs::IDOK)->isEnabled(), !chosen.isEmpty());
            QCOMPARE(d->m_btnDelete->isEnabled(), !chosen.isEmpty());
            QTest::keyClick(d->m_lstNames, Qt::Key_Escape);
        });
    }

    void deleteThenLoadWritesAndLoads() {
        storeSets({{QStringLiteral("x"), {CEquipGroup()}},
                   {QStringLiteral("y"), std::vector<CEquipGroup>(3, CEquipGroup(1, 1, 1, 0, 1, 0, 1, 1, "0.22"))}});
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            clickItem(d, 0);
            QTest::mouseClick(d->m_btnDelete, Qt::LeftButton);
            QCOMPARE(selected(d), QStringList{"y"});
            QCOMPARE(QApplication::focusWidget(), d->m_btnDelete);
            // "y" has moved up to row 0. The click also brings the focus back from the delete
            // button to the list.
            clickItem(d, 0);
            QTest::keyClick(d->m_lstNames, Qt::Key_Return);  // Enter in the list presses 确认
        });
        COrvelDpData root;
        QVERIFY(readFile(root));
        // One press of 确认 does both jobs: it writes the deletion of "x" and loads "y" into the
        // main dialog.
        QCOMPARE(rootNames(root), QStringList{"y"});
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(dlg->m_groups.size(), size_t(3));
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("3"));
        QCOMPARE(text(IDC_KT), QStringLiteral("0.8"));
    }

    void endingWithoutADeletionNeverWrites_data() {
        QTest::addColumn<int>("end");  // 0 确认 on a selected set, 1 取消, 2 Esc
        QTest::newRow("ok") << 0;
        QTest::newRow("cancel") << 1;
        QTest::newRow("escape") << 2;
    }
    void endingWithoutADeletionNeverWrites() {
        QFETCH(int, end);
        storeSets({{QStringLiteral("A"), {CEquipGroup()}}});
        // Taken along with the bytes, because a needless rewrite would produce the same content
        // and be visible only in the inode number.
        const ino_t inode = fileInode();
        const QByteArray before = fileBytes();
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            clickItem(d, 0);
            if (end == 0) QTest::mouseClick(buttonOf(d, platform::dialogs::IDOK), Qt::LeftButton);
            else if (end == 1) QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
            else QTest::keyClick(d->m_lstNames, Qt::Key_Escape);
        });
        QCOMPARE(fileInode(), inode);
        QCOMPARE(fileBytes(), before);
        // No temporary file may be left beside the two. The lock file is expected to stay after
        // use.
        QCOMPARE(QDir(userFolder()).entryList(QDir::Files), (QStringList{"LOADCALC.Ovp", "LOADCALC.Ovp.lock"}));
    }

    void missingFileListsNothing() {
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            QCOMPARE(d->m_lstNames->count(), 0);
            QVERIFY(!buttonOf(d, platform::dialogs::IDOK)->isEnabled());
            QVERIFY(!d->m_btnDelete->isEnabled());
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
        });
        QCOMPARE(boxes->texts(), QStringList());
        // Opening the list without a parameter file must leave the folder empty, without even a
        // lock file.
        QCOMPARE(QDir(userFolder()).entryList(QDir::Files), QStringList());
    }

    // The file is there but cannot be read: damaged, or held by another copy of the program
    // for longer than a save waits. Saving keeps it as it is, and the list says so and shows
    // nothing.
    void unreadableFileIsKept_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("damaged") << false
                                 << QStringLiteral("参数文件 %1 无法读取，它可能已损坏或正被其他程序使用。").arg(file());
        QTest::newRow("locked") << true << QStringLiteral("参数文件 %1 正被其他程序使用，请稍后再试。").arg(file());
    }
    void unreadableFileIsKept() {
        QFETCH(bool, locked);
        QFETCH(QString, shown);
        storeSets({{QStringLiteral("A"), {CEquipGroup()}}});
        if (!locked) {
            // The file object is confined to this block, so it is closed and its text is on disk
            // before the bytes are read below.
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Orvel Keyed Data File, but not scrambled");
        }
        const QByteArray before = fileBytes();
        // Declared outside the condition so that the lock lasts to the end of the test and covers
        // both the save and the opening of the list.
        std::optional<ForeignLock> lock;
        if (locked) QVERIFY(lock.emplace(file()).held);

        saveAs(QStringLiteral("B"));
        // The save adds that nothing was saved to the common text; the list below shows the common
        // text alone.
        QCOMPARE(boxes->texts(), QStringList{shown + QStringLiteral("计算参数未保存。")});
        QCOMPARE(fileBytes(), before);

        boxes->clear();
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            // The message has already been given when the dialog becomes active, so it can be
            // checked as the first thing here.
            QCOMPARE(boxes->texts(), QStringList{shown});
            QCOMPARE(d->m_lstNames->count(), 0);
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
        });
        QCOMPARE(fileBytes(), before);
    }

    void saveReportsAFileThatCannotBeWritten() {
        // With the folder gone there is nowhere to create the file. The save must report that and
        // not leave a file behind.
        QVERIFY(QDir(userFolder()).removeRecursively());
        saveAs(QStringLiteral("A"));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("无法写入参数文件 %1。计算参数未保存。").arg(file())});
        QVERIFY(!QFile::exists(file()));
    }

    // The deletions cannot reach the file: another copy holds it past the wait, or the
    // write fails (here a file size limit cuts it short).
    void failedWriteBackKeepsTheSets_data() {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("message");
        QTest::newRow("locked") << true
                                << QStringLiteral("参数文件 %1 正被其他程序使用，请稍后再试。删除的计算参数仍留在文件中。")
                                       .arg(file());
        QTest::newRow("writeFails") << false
                                    << QStringLiteral("无法写入参数文件 %1。删除的计算参数仍留在文件中。").arg(file());
    }
    void failedWriteBackKeepsTheSets() {
        QFETCH(bool, locked);
        QFETCH(QString, message);
        storeSets({{QStringLiteral("A"), {CEquipGroup()}}, {QStringLiteral("B"), {CEquipGroup()}}});
        const QByteArray before = fileBytes();
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            clickItem(d, 0);
            QTest::mouseClick(d->m_btnDelete, Qt::LeftButton);
            if (locked) {
                // Taken only after the list has been read and the deletion made, so the lock
                // stands in the way of the writing back alone. It is released at the end of this
                // block.
                const ForeignLock lock(file());
                QVERIFY(lock.held);
                QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
            } else {
                rlimit saved{};
                QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
                // Exceeding the size limit raises SIGXFSZ, which by default ends the process.
                // Ignoring it before the limit is set turns the event into an ordinary write error
                // that the program can report.
                const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit limited = saved;
                // No file can grow past 40 bytes now, which cuts the write short. Only the soft
                // limit is lowered, so it can be raised again without special rights.
                limited.rlim_cur = 40;
                QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
                // The limit applies to the whole process, including a test log written to a file.
                // It is therefore in force for this one click and put back right after it.
                QTest::mouseClick(buttonOf(d, platform::dialogs::IDCANCEL), Qt::LeftButton);
                ::setrlimit(RLIMIT_FSIZE, &saved);
                std::signal(SIGXFSZ, oldHandler);
            }
        });
        QCOMPARE(boxes->texts(), QStringList{message});
        QCOMPARE(fileBytes(), before);
    }

    // What goes wrong between the choice in the list and the load leaves the dialog as it was.
    void loadThatFailsChangesNothing_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("setDamaged") << 0 << QStringLiteral("计算参数“A”的数据不完整或已损坏，未能读入。");
        // A set missing from the file and a missing file give the same message, since in both
        // cases the chosen name is not there.
        QTest::newRow("setGone") << 1 << QStringLiteral("参数文件中没有名为“A”的计算参数。");
        QTest::newRow("fileGone") << 2 << QStringLiteral("参数文件中没有名为“A”的计算参数。");
        QTest::newRow("fileDamaged")
            << 3 << QStringLiteral("参数文件 %1 无法读取，它可能已损坏或正被其他程序使用。计算参数未读入。").arg(file());
        QTest::newRow("fileBusy") << 4
                                  << QStringLiteral("参数文件 %1 正被其他程序使用，请稍后再试。计算参数未读入。").arg(file());
    }
    void loadThatFailsChangesNothing() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        storeSets({{QStringLiteral("A"), std::vector<CEquipGroup>(2, CEquipGroup())},
                   {QStringLiteral("B"), {CEquipGroup()}}});
        // Typed values that no stored set has, so the checks at the end can tell an untouched
        // dialog from a partly loaded one.
        typeAndLeave(IDC_PS, QStringLiteral("3"));
        typeAndLeave(IDC_KT, QStringLiteral("0.6"));
        std::optional<ForeignLock> lock;  // held until the load has run
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            // Set A is chosen while it is still intact, and the file is changed only then. The
            // load can notice the fault only by reading the file again when 确认 is pressed.
            clickItem(d, 0);
            COrvelDpData root;
            QVERIFY(readFile(root));
            // The file has two groups, so a count of 3 promises one that does not exist. The
            // length 2 covers the digit and its terminating zero.
            if (fault == 0)  // a count beyond the stored groups
                root.SetSubValue(gbk(QStringLiteral("A\\设备组数")).constData(), 2,
                                 reinterpret_cast<const unsigned char *>("3"));
            if (fault == 1) root.DeleteSubKey("A");
            QVERIFY(root.WriteDataToOvpFile(QFile::encodeName(file()).constData()));
            if (fault == 2) QVERIFY(QFile::remove(file()));
            // Opening for writing cuts the file to zero length. An empty file counts as
            // unreadable, unlike a missing one, which merely has no sets.
            if (fault == 3) {
                QFile f(file());
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
            // Comes last, when the test has finished its own reading and writing of the file.
            if (fault == 4) QVERIFY(lock.emplace(file()).held);
            QTest::mouseClick(buttonOf(d, platform::dialogs::IDOK), Qt::LeftButton);
        });
        QCOMPARE(boxes->texts(), QStringList{message});
        // Set A has two groups, so a single group shows that nothing was taken over, not even the
        // count.
        QCOMPARE(dlg->m_groups.size(), size_t(1));
        QCOMPARE(dlg->m_groups[0].m_dPs, 3.0);
        QCOMPARE(text(IDC_KT), QStringLiteral("0.6"));
        QCOMPARE(text(IDC_GROUP_COUNT), QStringLiteral("1"));
    }

    // Both dialogs are built from their templates; LOADCALC_GRABS names a folder for pictures.
    void dialogsFollowTheirTemplates() {
        storeSets({{QStringLiteral("车间一"), {CEquipGroup()}}, {QStringLiteral("办公楼"), {CEquipGroup()}}});
        const QString grabs = qEnvironmentVariable("LOADCALC_GRABS");
        // Compares a dialog with its template control by control. A failed check ends only this
        // lambda, and the caller goes on to close the dialog.
        auto check = [&](QDialog *d, const platform::dialogs::DialogTemplate &tpl, const QString &picture) {
            // Template sizes are in dialog units, which depend on the font. The dialog's own base
            // units turn them into pixels, so the comparison holds for whatever font is in use.
            // The cast requires a dialog derived from the platform's Dialog.
            const auto &units = static_cast<platform::dialogs::Dialog *>(d)->baseUnits();
            QCOMPARE(d->size(), platform::dialogs::mapDialogSize(units, tpl.cx, tpl.cy));
            for (const auto &c : tpl.controls) {
                const QRect r = platform::dialogs::mapDialogRect(units, c.x, c.y, c.cx, c.cy);
                // Fixed texts share one id and cannot be looked up by it, so a label with the
                // right text in exactly the right place is searched for.
                if (c.id == platform::dialogs::IDC_STATIC) {
                    bool found = false;
                    for (auto *l : d->findChildren<QLabel *>())
                        found = found || (l->text() == c.text && l->geometry() == r);
                    QVERIFY2(found, qPrintable(c.text));
                    continue;
                }
                QWidget *w = d->findChild<QWidget *>(QString::number(c.id));
                QVERIFY2(w, qPrintable(QString::number(c.id)));
                QCOMPARE(w->geometry(), r);
                if (auto *b = qobject_cast<QPushButton *>(w)) QCOMPARE(b->text(), c.text);
            }
            QVERIFY(buttonOf(d, platform::dialogs::IDOK)->isDefault());
            // Without the variable no pictures are made. The folder it names must already exist,
            // as saving does not create it and a failed save fails the test.
            if (!grabs.isEmpty()) QVERIFY(d->grab().save(QDir(grabs).filePath(picture)));
        };
        whileModal<CReadParamDlg>(IDC_READ_PARAMS, [&](CReadParamDlg *d) {
            // Row 1 is 车间一: in GBK 办 begins with B0 and 车 with B3, so 办公楼 comes first.
            clickItem(d, 1);
            check(d, readParamDialogTemplate(), QStringLiteral("readparam.png"));
            // Each item is taller than the glyphs of its text: those of one keep off the next.
            const QFontMetrics metrics(d->m_lstNames->font());
            for (int i = 0; i < d->m_lstNames->count(); ++i) {
                QListWidgetItem *item = d->m_lstNames->item(i);
                QVERIFY(d->m_lstNames->visualItemRect(item).height() > metrics.boundingRect(item->text()).height());
            }
            QTest::keyClick(d, Qt::Key_Escape);
        });
        whileModal<CSaveParamDlg>(IDC_SAVE_PARAMS, [&](CSaveParamDlg *d) {
            typeInto(d->m_edtName, QStringLiteral("车间二"));
            check(d, saveParamDialogTemplate(), QStringLiteral("saveparam.png"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc file has to be included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ParamSetsTest)
#include "paramsetsdlg_test.moc"
