#include "platform/about/frmabout.h"
#include "platform/application.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/shellrecorder.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::about::AboutInfo;
using platform::about::frmAbout;
using platform::testing::MessageRecorder;
using platform::testing::ShellRecorder;

class AboutWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    // Becomes null when the window is deleted, which is how a test sees that closing destroyed it;
    // cleanup() then deletes a null pointer, which does nothing.
    QPointer<frmAbout> shown;

    // An About window with the system-information button, titled as cablora's.
    frmAbout *open() {
        // A twip is 1/1440 inch, so at 96 dpi the client area of 5730 by 3555 twips is 382 by 237
        // pixels.
        AboutInfo info;
        info.title = QStringLiteral("main");
        info.clientTwips = QSize(5730, 3555);
        info.titleTwips = QRect(1050, 240, 4440, 480);
        info.versionTwips = QRect(1050, 780, 4440, 255);
        info.lineTwips = QRect(120, 2730, 5490, 30);
        info.okTwips = QRect(4170, 2835, 1425, 300);
        info.sysInfoTwips = QRect(4170, 3195, 1425, 300);
        shown = new frmAbout(info);
        shown->show();
        shown->activateWindow();
        return shown;
    }
    // Replaces the whole file, so no key of an earlier row remains; an empty body leaves a
    // registry without keys.
    void writeRegistry(const QByteArray &body) {
        QFile f(temp.filePath(QStringLiteral("registry.reg")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("REGEDIT4\r\n\r\n" + body);
    }
    // The file stays empty, as the rows need it to exist and no more. The folders come first
    // because opening a file for writing does not create them.
    void makeFile(const QString &windowsPath) {
        const QString path = platform::nativePath(windowsPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase() {
        platform::initApplication();
        qputenv("ELECSUITE_REGISTRY", temp.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
        qputenv("ELECSUITE_DRIVE_C", temp.filePath(QStringLiteral("C")).toLocal8Bit());
    }
    // Runs after each data row too, also when a failed check has returned early from the test.
    void cleanup() { delete shown.data(); }

    void systemInformation_data() {
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("tried");  // programs started, as Windows paths
        QTest::addColumn<bool>("unavailable");
        const QByteArray msinfo = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
        const QByteArray location = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n";
        const QString program = QStringLiteral("C:\\Tools\\MSInfo\\msinfo32.exe");
        const QString inFolder = QStringLiteral("C:\\Tools\\Shared\\MSINFO32.EXE");
        QTest::newRow("nothing registered") << QByteArray() << QStringList() << QStringList() << true;
        QTest::newRow("PATH") << msinfo + "\"PATH\"=\"C:\\\\Tools\\\\MSInfo\\\\msinfo32.exe\"\r\n" << QStringList{program}
                              << QStringList{program} << false;
        // The program is present in the MSINFO folder, yet the box appears: once PATH has given a
        // value, the folder is no fallback.
        QTest::newRow("PATH names no file") << msinfo + "\"PATH\"=\"C:\\\\Tools\\\\MSInfo\\\\msinfo32.exe\"\r\n" +
                                                   location + "\"MSINFO\"=\"C:\\\\Tools\\\\Shared\"\r\n"
                                            << QStringList{inFolder} << QStringList{program} << true;
        // The number 0x10 is read as the text "&h10", and that text is then tried as a program.
        QTest::newRow("PATH a number") << msinfo + "\"PATH\"=dword:00000010\r\n" << QStringList()
                                       << QStringList{QStringLiteral("&h10")} << true;
        // A value of another type counts as found but gives no text, so an empty program name is
        // tried and fails.
        QTest::newRow("PATH of another type") << msinfo + "\"PATH\"=hex:43,3a\r\n" << QStringList() << QStringList{QString()}
                                              << true;
        QTest::newRow("MSINFO folder") << location + "\"MSINFO\"=\"C:\\\\Tools\\\\Shared\"\r\n" << QStringList{inFolder}
                                       << QStringList{inFolder} << false;
        // The folder's program is looked for before it is started, so nothing is tried here,
        // whereas a PATH value is tried unchecked.
        QTest::newRow("MSINFO folder without the program")
            << location + "\"MSINFO\"=\"C:\\\\Tools\\\\Empty\"\r\n" << QStringList() << QStringList() << true;
    }
    void systemInformation() {
        QFETCH(QByteArray, registry);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tried);
        QFETCH(bool, unavailable);
        writeRegistry(registry);
        // Clears drive C before this row's files are made; a program left from the row before
        // would otherwise be found.
        QDir(platform::driveFolder(QLatin1Char('C'))).removeRecursively();
        for (const QString &f : files) makeFile(f);
        QPointer<frmAbout> about = open();
        MessageRecorder boxes;
        ShellRecorder shell;
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
        // The recorder holds native paths, while the rows are written as Windows paths.
        for (QString &t : tried) t = platform::nativePath(t);
        QCOMPARE(shell.started, tried);
        QCOMPARE(boxes.texts(), unavailable ? QStringList{QStringLiteral("此时系统信息不可用")} : QStringList());
        // Indexing is valid here because the comparison above returns from the test unless there
        // is exactly one box.
        if (unavailable) QCOMPARE(boxes.boxes[0].caption, QStringLiteral("main"));
        QVERIFY(about && about->isVisible());
    }

    // While a box is up the window manager activates another window, and a window kept out of
    // the task bar does not get the activation back from it: the About window takes it back.
    void activationComesBackAfterTheBox() {
        // With nothing registered the click is sure to bring up the box this test needs.
        writeRegistry({});
        QWidget other;
        other.show();
        frmAbout *about = open();
        QVERIFY(QTest::qWaitForWindowActive(about));
        MessageRecorder boxes;
        // Waits until the other window really is active. Without the wait, the check after the
        // click could pass although the activation never left the About window.
        boxes.onShow = [&](const platform::MessageRequest &) {
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        };
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("此时系统信息不可用")});
        QTRY_VERIFY(about->isActiveWindow());
        // focusWidget() is null while no window of the application has the focus, so the key press
        // has to follow the activation check.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // Esc closes it again
        QTRY_VERIFY(!shown);
    }

    void readingRegistryValues() {
        // Number is 42, Long and Longest stand on either side of the text limit, and Blob has 1024
        // + 1 = 1025 bytes.
        writeRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Number\"=dword:0000002a\r\n\"Bytes\"=hex:01\r\n"
                      "\"Long\"=\"" + QByteArray(1023, 'x') + "\"\r\n\"Longest\"=\"" + QByteArray(1024, 'x') + "\"\r\n"
                      "\"Blob\"=hex:" + QByteArray("00,").repeated(1024) + "00\r\n");
        const auto read = [](const char *name, QString &text) {
            return frmAbout::GetKeyValue(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Vendor"),
                                         QLatin1String(name), text);
        };
        // The marker text tells a value that was left alone from one that was emptied.
        QString text = QStringLiteral("before");
        QVERIFY(read("Number", text));
        QCOMPARE(text, QStringLiteral("&h2A"));
        text = QStringLiteral("before");
        QVERIFY(read("Bytes", text));
        QCOMPARE(text, QStringLiteral("before"));  // another type leaves the text as it was
        // 1023 characters and the terminator fill 1024 places exactly; Longest would need 1025.
        QVERIFY(read("Long", text));
        QCOMPARE(text.size(), 1023);
        QVERIFY(!read("Longest", text));  // no room for it and its end in the value buffer
        QCOMPARE(text, QString());
        text = QStringLiteral("before");
        QVERIFY(!read("Blob", text));  // 1025 bytes of another type do not fit either
        QCOMPARE(text, QString());
        text = QStringLiteral("before");
        QVERIFY(!read("Missing", text));
        QCOMPARE(text, QString());
        QVERIFY(!frmAbout::GetKeyValue(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\None"),
                                       QStringLiteral("Number"), text));
    }
};

// Supplies main() with the application object. The class is declared in a .cpp file, so its moc
// output has to be included below for Q_OBJECT to link.
QTEST_MAIN(AboutWindowTest)
#include "about_test.moc"
