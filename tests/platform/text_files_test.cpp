/*
 * Checks the conversion between QString and GBK bytes, and the mapping of Windows paths to folders
 * on this system. The path tests name the folder for each drive through environment variables,
 * which the fixture sets before each test and removes afterwards.
 */
#include "platform/gbk.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

using platform::nativePath;

TEST(Gbk, RoundTripsChineseText) {
    const QString text = QStringLiteral("柴油发电机功率≮ kW ◆按额定情况选择");
    const auto bytes = platform::toGbk(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(platform::fromGbk(*bytes), text);
    // Two bytes per character: cbce and cce5.
    EXPECT_EQ(platform::toGbk(QStringLiteral("宋体"))->toHex(), "cbcecce5");
}

// One character without a GBK code makes the whole conversion return nothing; no substitute is
// written.
TEST(Gbk, RefusesCharactersWithoutCode) {
    EXPECT_FALSE(platform::toGbk(QStringLiteral("emoji \U0001F600")).has_value());
}

class WinPath : public testing::Test {
protected:
    void SetUp() override {
        setenv("ELECSUITE_DRIVE_C", "/tmp/drive-c", 1);
        // The trailing slash is deliberate: the mapped path must not end up with two.
        setenv("ELECSUITE_DRIVE_D", "/tmp/drive-d/", 1);
    }
    void TearDown() override {
        unsetenv("ELECSUITE_DRIVE_C");
        unsetenv("ELECSUITE_DRIVE_D");
    }
};

TEST_F(WinPath, MapsDrivesAndKeepsCase) {
    EXPECT_EQ(nativePath(QStringLiteral("C:\\Gensetsize.doc")), "/tmp/drive-c/Gensetsize.doc");
    EXPECT_EQ(nativePath(QStringLiteral("c:\\Kta40\\Datcom\\Xyglsj.dat")), "/tmp/drive-c/Kta40/Datcom/Xyglsj.dat");
    EXPECT_EQ(nativePath(QStringLiteral("D:\\User\\LOADCALC.Ovp")), "/tmp/drive-d/User/LOADCALC.Ovp");
    // Doubled separators collapse to one and a trailing one is dropped.
    EXPECT_EQ(nativePath(QStringLiteral("C:\\Kta40\\\\Image\\")), "/tmp/drive-c/Kta40/Image");
}

TEST_F(WinPath, NeverLeavesTheDriveFolder) {
    // A step up from the drive's root has no effect, so both are swallowed here.
    EXPECT_EQ(nativePath(QStringLiteral("C:\\..\\..\\etc\\passwd")), "/tmp/drive-c/etc/passwd");
    EXPECT_EQ(nativePath(QStringLiteral("C:\\Kta40\\.\\Hlp\\..\\Image\\Rljs.RTF")), "/tmp/drive-c/Kta40/Image/Rljs.RTF");
    // A path without a drive letter is taken as lying on C.
    EXPECT_EQ(nativePath(QStringLiteral("/etc/passwd")), "/tmp/drive-c/etc/passwd");
}

TEST_F(WinPath, DefaultsUnderTheUserDataFolder) {
    // With the variable gone, the drive's folder is derived from its letter.
    unsetenv("ELECSUITE_DRIVE_C");
    EXPECT_TRUE(nativePath(QStringLiteral("C:\\x")).endsWith("/elecsuite/drives/C/x"));
}
