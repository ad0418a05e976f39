/*
 * Tests reading registry keys from a .reg text file named by the ELECSUITE_REGISTRY environment
 * variable. The fixture points the variable at a sample file before each test and unsets it
 * afterwards; tests that need other content call write(), which fills a file in a temporary folder
 * and switches the variable to it. Lookups go through openRegistryKey, directly or by hklm(), and
 * values are then read from the key. Several writes in one test reuse the same path, so a lookup
 * must see the file's current content.
 */
#include "platform/gbk.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

using namespace platform;

namespace {

class Registry : public testing::Test {
protected:
    void use(const QString &path) { qputenv("ELECSUITE_REGISTRY", path.toLocal8Bit()); }
    // Closing before use() puts the bytes on disk before a lookup can read them. The ASSERT macro
    // returns from the function without a value, so this helper has to stay void.
    void write(const QByteArray &bytes) {
        const QString path = dir.filePath(QStringLiteral("registry.reg"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        use(path);
    }
    void SetUp() override { use(QStringLiteral(FIXTURES "/sample.reg")); }
    void TearDown() override { qunsetenv("ELECSUITE_REGISTRY"); }
    static std::optional<RegistryKey> hklm(const char *path) {
        return openRegistryKey(RegistryRoot::LocalMachine, QString::fromLatin1(path));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Registry, ReadsStringsWithEscapesAndDwords) {
    const auto key = hklm("SOFTWARE\\Vendor\\Product\\Main");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString(QStringLiteral("Folder")), QStringLiteral("C:\\Program Files\\Product"));
    EXPECT_EQ(key->readString(QStringLiteral("Quoted")), QStringLiteral("say \"hi\" \\ back"));
    EXPECT_EQ(key->readString({}), QStringLiteral("default text"));
    EXPECT_EQ(key->readDword(QStringLiteral("Count")), 10u);
    EXPECT_FALSE(key->readString(QStringLiteral("Count")));  // a number is no string
    EXPECT_FALSE(key->readDword(QStringLiteral("Folder")));
    EXPECT_FALSE(key->value(QStringLiteral("Gone")));
    EXPECT_FALSE(key->value(QStringLiteral("Missing")));
}

TEST_F(Registry, KeepsOtherTypesWithTheirBytes) {
    const auto key = hklm("SOFTWARE\\Vendor\\Product\\Main");
    ASSERT_TRUE(key);
    const auto blob = key->value(QStringLiteral("Blob"));  // continued over two lines
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->type, RegBinary);
    EXPECT_EQ(blob->bytes, QByteArray("\x01\x02\xff", 3));
    EXPECT_EQ(key->value(QStringLiteral("Expand"))->type, RegExpandString);
    // A string that needs expansion keeps its own type, and readString refuses it rather than
    // return it unexpanded.
    EXPECT_FALSE(key->readString(QStringLiteral("Expand")));
}

TEST_F(Registry, KeysAndNamesCompareWithoutCase) {
    const auto key = hklm("software\\VENDOR\\product\\main\\");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString(QStringLiteral("FOLDER")), QStringLiteral("C:\\Program Files\\Product"));
    EXPECT_TRUE(hklm("SOFTWARE\\Vendor"));  // a key above a section exists
    EXPECT_TRUE(hklm(""));
    // Keys match by whole path parts: Vend is the start of Vendor as text, yet names no key.
    EXPECT_FALSE(hklm("SOFTWARE\\Vend"));
    EXPECT_FALSE(hklm("SOFTWARE\\Vendor\\Product\\Main\\Deeper"));
    EXPECT_FALSE(hklm("SOFTWARE\\Removed"));  // removed with everything below it
    EXPECT_FALSE(hklm("SOFTWARE\\Removed\\Sub"));
    EXPECT_FALSE(openRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("SOFTWARE\\Vendor\\Product\\Main")));
    EXPECT_EQ(openRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Other"))->readString(QStringLiteral("name")),
              QStringLiteral("user"));
}

TEST_F(Registry, MissingOrForeignFileIsEmpty) {
    use(dir.filePath(QStringLiteral("none.reg")));
    EXPECT_FALSE(hklm("SOFTWARE\\Vendor"));
    // The root opens even with no file behind it; it just holds no values.
    ASSERT_TRUE(hklm(""));
    EXPECT_FALSE(hklm("")->value({}));
    write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\n\"A\"=\"1\"\n");  // no header: not a registry file
    EXPECT_FALSE(hklm("SOFTWARE\\Vendor"));
}

TEST_F(Registry, ReadsBothFileVersionsAndTheirEncodings) {
    const QString text = QStringLiteral("电缆设计");
    // A REGEDIT4 file is read in the GBK code page, so the name goes in as GBK bytes.
    write("REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\n\"Name\"=\"" + *toGbk(text) + "\"\n");
    EXPECT_EQ(hklm("SOFTWARE\\Vendor")->readString(QStringLiteral("Name")), text);

    const QString v5 = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n"
                                      "\"Name\"=\"") + text + QStringLiteral("\"\r\n");
    // FF FE marks little-endian UTF-16. utf16() yields units in the machine's own order, so the
    // data agrees with the mark on a little-endian host; each unit takes two bytes, hence size *
    // 2.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char *>(v5.utf16()), v5.size() * 2);
    write(utf16);
    EXPECT_EQ(hklm("SOFTWARE\\Vendor")->readString(QStringLiteral("Name")), text);

    // Without a byte order mark the same version is read as UTF-8.
    write("Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\n\"Name\"=\"" + text.toUtf8() + "\"\n");
    EXPECT_EQ(hklm("SOFTWARE\\Vendor")->readString(QStringLiteral("Name")), text);
}

TEST_F(Registry, ReadsStringsGivenAsBytes) {
    // A version 5 file holds the value's UTF-16 bytes, a REGEDIT4 file its code-page bytes.
    write("Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n"
          "\"Path\"=hex(1):43,00,3a,00,5c,00,35,75,00,00\r\n\"Open\"=hex(1):41,00\r\n");
    // The byte pairs are low byte first: 35,75 is U+7535, the last character. The final 00,00 ends
    // the string and is not part of the result.
    EXPECT_EQ(hklm("SOFTWARE\\Vendor")->readString(QStringLiteral("Path")), QStringLiteral("C:\\电"));
    EXPECT_EQ(hklm("SOFTWARE\\Vendor")->readString(QStringLiteral("Open")), QStringLiteral("A"));  // no NUL stored
    // Here b5,e7 is the same character in GBK.
    write("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Path\"=hex(1):43,3a,5c,b5,e7,00\r\n");
    EXPECT_EQ(hklm("SOFTWARE\\Vendor")->readString(QStringLiteral("Path")), QStringLiteral("C:\\电"));
}

TEST_F(Registry, SkipsMalformedLines) {
    // Each bad line must be dropped alone, without taking the following ones along: a value before
    // any key, a missing closing quote, a dword of nine digits where eight fill 32 bits, an
    // unknown type and plain text.
    write("REGEDIT4\n\"Orphan\"=\"no key\"\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\n\"Open\"=\"no end\n"
          "\"Bad\"=dword:123456789\n\"Odd\"=word:1\nnonsense\n\"Good\"=\"yes\"\n");
    const auto key = hklm("SOFTWARE\\Vendor");
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->value(QStringLiteral("Open")));
    EXPECT_FALSE(key->value(QStringLiteral("Bad")));
    EXPECT_FALSE(key->value(QStringLiteral("Odd")));
    EXPECT_EQ(key->readString(QStringLiteral("Good")), QStringLiteral("yes"));
    EXPECT_FALSE(hklm("")->value(QStringLiteral("Orphan")));
}
