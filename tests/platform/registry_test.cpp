/*
 * Writes registry exports in the .reg text format to a temporary file and checks what
 * openRegistryKey reads back from them. ELECSUITE_REGISTRY carries the file's path to the reader,
 * so a test has to call write() before it looks anything up. The row tests rewrite the same path
 * and expect new contents each time, so a lookup must not answer from an earlier file.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

class RegistryFile : public testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this helper alone: the failure is recorded, but the
    // calling test goes on.
    void write(const QByteArray &bytes) {
        const QString path = dir.filePath(QStringLiteral("registry.reg"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        qputenv("ELECSUITE_REGISTRY", path.toLocal8Bit());
    }
    // The environment belongs to the whole process, and dir is deleted with the fixture, so the
    // variable must not outlive the test.
    void TearDown() override { qunsetenv("ELECSUITE_REGISTRY"); }
    // A missing key and a missing value both give nullopt.
    static std::optional<RegistryValue> value(const char *name) {
        const auto key = openRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Vendor"));
        return key ? key->value(QString::fromLatin1(name)) : std::nullopt;
    }
    QTemporaryDir dir;
    // Ends inside the Vendor section, so lines a test appends belong to that key until another
    // section line follows.
    const QByteArray header = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n";
};

}  // namespace

// 100,000 continuation lines of one byte each (600 KB), as an export of a large binary
// value writes them, with the values around it intact.
TEST_F(RegistryFile, ReadsAValueContinuedOverManyLines) {
    constexpr int kLines = 100000;
    QByteArray file = header + "\"Before\"=\"a\"\r\n\"Bin\"=hex:";
    QByteArray expected;
    for (int i = 0; i < kLines; ++i) {
        const char byte = static_cast<char>(i * 7);
        expected += byte;
        file += QByteArray(1, byte).toHex() + (i + 1 < kLines ? ",\\\r\n  " : "\r\n");
    }
    write(file + "\"After\"=dword:00000002\r\n");
    const auto bin = value("Bin");
    ASSERT_TRUE(bin);
    EXPECT_EQ(bin->type, RegBinary);
    EXPECT_EQ(bin->bytes.size(), kLines);
    EXPECT_EQ(bin->bytes, expected);
    EXPECT_EQ(value("Before")->text, QStringLiteral("a"));
    EXPECT_EQ(value("After")->number, 2u);
}

TEST_F(RegistryFile, ContinuationLines) {
    const struct {
        const char *name;
        QByteArray lines;
        QByteArray bytes;  // of "Bin"
    } rows[] = {
        {"LF ends and indented parts", "\"Bin\"=hex:01,\\\n    02,\\\n03\n", "\x01\x02\x03"},
        {"a blank line ends the value", "\"Bin\"=hex:01,\\\r\n\r\n02\r\n", "\x01"},
        {"a part of its own backslash", "\"Bin\"=hex:01,\\\r\n \\\r\n 02\r\n", "\x01\x02"},
        {"continued at the end of the file", "\"Bin\"=hex:01,\\\r\n02,\\", "\x01\x02"},
        {"a section line is never continued", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Sub]\\\r\n\"Bin\"=hex:04\r\n", "\x04"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        write(header + row.lines);
        // The lookup stays in Vendor, so the last row also shows that a section line with a
        // backslash after it does not open Sub: 04 lands in Vendor.
        const auto bin = value("Bin");
        ASSERT_TRUE(bin);
        EXPECT_EQ(bin->bytes, row.bytes);
    }
}

// A removed key takes the keys below it, not the keys whose names only start with its name,
// and a later section adds it again.
TEST_F(RegistryFile, RemovedKeysTakeOnlyTheKeysBelowThem) {
    // The removal spells the key k1, so matching ignores case. "K1 A" and K10 both sort between K1
    // and K1\Sub, where erasing a sorted range would take them too.
    write(header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K1]\r\n\"A\"=\"1\"\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K1\\Sub]\r\n\"A\"=\"2\"\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K10]\r\n\"A\"=\"3\"\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K1 A]\r\n\"A\"=\"4\"\r\n"
                   "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\k1]\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K2\\Sub]\r\n\"A\"=\"5\"\r\n"
                   "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K2]\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\K2]\r\n\"B\"=\"6\"\r\n");
    const auto key = [](const char *path) {
        return openRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Vendor\\") + QLatin1String(path));
    };
    EXPECT_FALSE(key("K1"));
    EXPECT_FALSE(key("K1\\Sub"));
    EXPECT_EQ(key("K10")->readString(QStringLiteral("A")), QStringLiteral("3"));
    EXPECT_EQ(key("K1 A")->readString(QStringLiteral("A")), QStringLiteral("4"));
    // K2 had no section of its own when it was removed, yet the key below it must go.
    EXPECT_FALSE(key("K2\\Sub"));
    EXPECT_EQ(key("K2")->readString(QStringLiteral("B")), QStringLiteral("6"));
    EXPECT_FALSE(key("K2")->value(QStringLiteral("A")));
}
