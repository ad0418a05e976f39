/*
 * Checks the reading and writing of registry strings and the opening of a help file against a
 * temporary folder that stands in for the registry and drive C:. The fixture names both places in
 * environment variables before a test and unsets them afterwards. A test writes the registry file,
 * reads a value through the shared helper, and compares the return value as well as the buffer. A
 * negative return goes with the default text; a positive one counts the bytes read, including the
 * closing zero.
 */
#include "loadcalc/folders.h"
#include "platform/help.h"
#include "platform/registry.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/shellrecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdlib>

using loadcalc::ReadRegString;

namespace {

class Folders : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. Until a test writes the file there is no registry at all,
        // which DefaultsWithoutTheKey relies on.
        setenv("ELECSUITE_REGISTRY", qPrintable(dir.filePath("registry.reg")), 1);
        setenv("ELECSUITE_DRIVE_C", qPrintable(dir.filePath("c")), 1);
    }
    void TearDown() override {
        unsetenv("ELECSUITE_REGISTRY");
        unsetenv("ELECSUITE_DRIVE_C");
    }
    // The body is registry file text, so a backslash in a value must be doubled there and doubled
    // again in the C++ literal. The file is closed when f goes out of scope, before the test reads
    // it.
    void registry(const QByteArray &body) {
        QFile f(dir.filePath("registry.reg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Windows Registry Editor Version 5.00\r\n\r\n" + body);
    }
    int read(const char *value, const char *defaultText, QString &buffer, int size = loadcalc::kFolderBufferSize) {
        return ReadRegString(QStringLiteral("KTAMain"), QLatin1String(value), QLatin1String(defaultText), buffer, size);
    }
    QTemporaryDir dir;
};

TEST_F(Folders, DefaultsWithoutTheKey) {
    QString buffer;
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer), -1);
    EXPECT_EQ(buffer, "C:\\Kta40");
    EXPECT_EQ(loadcalc::UserFolder(), "C:\\User");
}

// The key exists but lacks KtaSys, which gives -2 instead of the -1 for a missing key. UserFolder
// finds KtaUse under the same key.
TEST_F(Folders, DefaultsWithoutTheValue) {
    registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevant\\Kantra4.0\\KTAMain]\r\n\"KtaUse\"=\"D:\\\\Users\"\r\n");
    QString buffer;
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer), -2);
    EXPECT_EQ(buffer, "C:\\Kta40");
    EXPECT_EQ(loadcalc::UserFolder(), "D:\\Users");
}

TEST_F(Folders, ReadsTheValueWithItsLength) {
    registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevant\\Kantra4.0\\KTAMain]\r\n"
             "\"KtaSys\"=\"D:\\\\Kta40x\"\r\n\"KtaUse\"=\"E:\\\\用户\"\r\n");
    QString buffer;
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer), 10);  // nine characters
    EXPECT_EQ(buffer, "D:\\Kta40x");
    // Three bytes for E:\, two for each Chinese character and one for the zero make 8.
    EXPECT_EQ(read("KtaUse", "C:\\User", buffer), 8);     // lengths count GBK bytes
}

TEST_F(Folders, AValueThatDoesNotFitTheBufferTakesTheDefault) {
    // The doubled backslash is one character once read, so the value is 3 + 256 characters, and
    // 260 bytes with its zero.
    const QByteArray longFolder = "C:\\\\" + QByteArray(256, 'a');  // 259 bytes with its zero: fits 260
    registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevant\\Kantra4.0\\KTAMain]\r\n\"KtaSys\"=\"" + longFolder + "\"\r\n");
    QString buffer;
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer), 260);
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer, 259), -2);
    EXPECT_EQ(buffer, "C:\\Kta40");
}

// The raw bytes are taken as text. The hex value gives D:\K before its zero, 4 + 1 = 5; the dword
// is stored low byte first as 44 3a 00 00, which gives D: and 3.
TEST_F(Folders, TheValueTypeIsNotExamined) {
    registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevant\\Kantra4.0\\KTAMain]\r\n"
             "\"KtaSys\"=hex:44,3a,5c,4b,00,41\r\n\"KtaUse\"=dword:00003a44\r\n");
    QString buffer;
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer), 5);  // up to the first zero byte
    EXPECT_EQ(buffer, "D:\\K");
    EXPECT_EQ(read("KtaUse", "C:\\User", buffer), 3);
    EXPECT_EQ(buffer, "D:");
}

TEST_F(Folders, WritesUnderTheOlderKey) {
    EXPECT_EQ(loadcalc::WriteRegString(QStringLiteral("KTAMain"), QStringLiteral("KtaSys"), QStringLiteral("D:\\K\"a")), 7);
    const auto key = platform::openRegistryKey(platform::RegistryRoot::LocalMachine,
                                               QStringLiteral("SOFTWARE\\Brevant\\Kantra\\KTAMain"));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->readString(QStringLiteral("KtaSys")), "D:\\K\"a");
    // A second write replaces the value. D:\Kb is five characters and a zero, hence 6.
    EXPECT_EQ(loadcalc::WriteRegString(QStringLiteral("KTAMain"), QStringLiteral("KtaSys"), QStringLiteral("D:\\Kb")), 6);
    EXPECT_EQ(platform::openRegistryKey(platform::RegistryRoot::LocalMachine,
                                        QStringLiteral("SOFTWARE\\Brevant\\Kantra\\KTAMain"))
                  ->readString(QStringLiteral("KtaSys")),
              "D:\\Kb");
    QString buffer;
    EXPECT_EQ(read("KtaSys", "C:\\Kta40", buffer), -1);  // reading uses the versioned key
    // Text with a line break is refused, and 0 is returned.
    EXPECT_EQ(loadcalc::WriteRegString(QStringLiteral("KTAMain"), QStringLiteral("X"), QStringLiteral("a\nb")), 0);
}

// An empty registry file is an empty registry: a write makes it one that reads back. A file that
// is no registry file is not written into.
TEST_F(Folders, WritesIntoAnEmptyFileButNotIntoAnotherFile) {
    // Opens the key anew on each call, so it sees what the last write left; no key gives nullopt.
    const auto written = [] {
        const auto key = platform::openRegistryKey(platform::RegistryRoot::LocalMachine,
                                                   QStringLiteral("SOFTWARE\\Brevant\\Kantra\\KTAMain"));
        return key ? key->readString(QStringLiteral("KtaSys")) : std::nullopt;
    };
    QFile file(dir.filePath("registry.reg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\r\n");
    file.close();
    EXPECT_EQ(loadcalc::WriteRegString(QStringLiteral("KTAMain"), QStringLiteral("KtaSys"), QStringLiteral("D:\\K")), 5);
    EXPECT_EQ(written(), "D:\\K");

    // Opening for writing empties the file, so the key written above is gone.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("some notes\r\n");
    file.close();
    EXPECT_EQ(loadcalc::WriteRegString(QStringLiteral("KTAMain"), QStringLiteral("KtaSys"), QStringLiteral("D:\\K")), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "some notes\r\n");
}

// The three calls cover a missing file, a file that opens, and a file no application takes. The
// messages name the path inside the temporary folder, not the C: path passed in.
TEST_F(Folders, HelpOpensTheFileOrSaysWhyNot) {
    platform::testing::MessageRecorder boxes;
    platform::testing::ShellRecorder shell;
    const QString native = dir.filePath("c/Kta40/Hlp/Kta40.Hlp");
    platform::openHelp(nullptr, QStringLiteral("C:\\Kta40\\Hlp\\Kta40.Hlp"), 906);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("无法打开帮助文件“%1”。").arg(native)});
    EXPECT_TRUE(shell.opened.isEmpty());

    boxes.clear();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("c/Kta40/Hlp")));
    QFile(native).open(QIODevice::WriteOnly);
    platform::openHelp(nullptr, QStringLiteral("C:\\Kta40\\Hlp\\Kta40.Hlp"), 906);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(shell.opened, QStringList{QUrl::fromLocalFile(native).toString()});

    shell.opens = false;
    platform::openHelp(nullptr, QStringLiteral("C:\\Kta40\\Hlp\\Kta40.Hlp"), 906);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("没有可以打开帮助文件“%1”的应用程序。").arg(native)});
}

}  // namespace
