// The one-call operations on a parameter file.
#include "paramstore/keyfile.h"
#include "paramstore/orveldpdata.h"
#include "tests/paramstore/helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace paramstore_test;

namespace {

// A file holding a\b = "ab" (with children c, d below b) and x = "x".
class KeyFile : public testing::Test {
protected:
    void SetUp() override {
        // Setting a\b creates a on the way, without a value of its own.
        COrvelDpData root;
        set(root, "a\\b", "ab");
        set(root, "a\\b\\c", "C");
        set(root, "a\\b\\d", "D");
        set(root, "x", "x");
        ASSERT_EQ(root.WriteDataToOvpFile(path.c_str()), 1);
    }
    // Reads the file afresh each time, so the tests compare what is on the disk and not a tree
    // still in memory.
    std::string tree() const {
        COrvelDpData root;
        return root.ReadDataFromOvpFile(path.c_str()) ? dump(root) : "unreadable";
    }

    // Must stay declared before the paths below, which are initialised from it in declaration
    // order.
    TempDir dir;
    const std::string path = dir.file("k.Ovp");
    const std::string missing = dir.file("missing.Ovp");
    const std::string initial = "<>{a=<>{b=<6162>{c=<43>,d=<44>}},x=<78>}";
};

}  // namespace

TEST_F(KeyFile, ReadValueGivesACopyOrTellsWhatIsMissing) {
    // Starts at a length that no read returns, so the check below proves that it was written.
    std::int16_t length = -9;
    unsigned char *value = nullptr;
    EXPECT_EQ(ReadValueFromFile(&length, &value, "\\a\\b", path.c_str()), 2);
    // The value is a copy that the caller must free with delete[].
    const std::unique_ptr<unsigned char[]> owned(value);
    EXPECT_EQ(length, 2);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(value), 2), "ab");

    // Starts non-null, so the check below shows that the call itself clears the pointer when there
    // is no value.
    unsigned char *none = reinterpret_cast<unsigned char *>(&length);
    EXPECT_EQ(ReadValueFromFile(&length, &none, "a", path.c_str()), 0) << "a node without a value";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(none, nullptr);
    // Without a place for the value the call still reports its length, here 1 for "x".
    EXPECT_EQ(ReadValueFromFile(&length, nullptr, "x", path.c_str()), 1);

    // The result tells the causes apart: -2 for a path that is not in the tree, -1 for a file that
    // is absent or, as with the three bytes written below, cannot be read.
    EXPECT_EQ(ReadValueFromFile(&length, &none, "a\\q", path.c_str()), -2);
    EXPECT_EQ(ReadValueFromFile(&length, &none, "a", missing.c_str()), -1);
    writeBytes(missing, bytes({1, 2, 3}));
    EXPECT_EQ(ReadValueFromFile(&length, &none, "a", missing.c_str()), -1);
}

TEST_F(KeyFile, WriteValueAddsToTheFileOrCreatesIt) {
    const std::string value = "\xD6\xB5";
    const auto *bytesPtr = reinterpret_cast<const unsigned char *>(value.data());
    const std::int16_t length = 2;
    // The result is the length written. Replacing the value of b leaves its children c and d in
    // place.
    EXPECT_EQ(WriteValueToFile(&length, &bytesPtr, "a\\b", path.c_str()), 2);
    EXPECT_EQ(WriteValueToFile(&length, &bytesPtr, "n\\m", path.c_str()), 2);
    EXPECT_EQ(tree(), "<>{a=<>{b=<d6b5>{c=<43>,d=<44>}},n=<>{m=<d6b5>},x=<78>}");

    // Writing an empty value returns its length, 0, which is also the result of a refusal; only
    // the tree shows that x was emptied and kept as a key.
    const std::int16_t zero = 0;
    EXPECT_EQ(WriteValueToFile(&zero, &bytesPtr, "x", path.c_str()), 0) << "an empty value, written";
    EXPECT_EQ(tree(), "<>{a=<>{b=<d6b5>{c=<43>,d=<44>}},n=<>{m=<d6b5>},x=<>}");

    EXPECT_EQ(WriteValueToFile(&length, &bytesPtr, "new", missing.c_str()), 2);
    COrvelDpData created;
    ASSERT_EQ(created.ReadDataFromOvpFile(missing.c_str()), 1);
    EXPECT_EQ(dump(created), "<>{new=<d6b5>}");
}

// Each refused call returns 0. The file is compared byte by byte, not as a tree, so even a rewrite
// that changed only its form would be noticed.
TEST_F(KeyFile, WriteValueRefusesAndKeepsTheFile) {
    const Bytes before = readBytes(path);
    const unsigned char *none = nullptr;
    const std::int16_t two = 2, negative = -1;
    const auto *text = reinterpret_cast<const unsigned char *>("zz");
    EXPECT_EQ(WriteValueToFile(&two, &none, "x", path.c_str()), 0);
    EXPECT_EQ(WriteValueToFile(&negative, &text, "x", path.c_str()), 0);
    EXPECT_EQ(WriteValueToFile(nullptr, &text, "x", path.c_str()), 0);
    // A key name holds at most 255 bytes, so 300 are refused.
    EXPECT_EQ(WriteValueToFile(&two, &text, std::string(300, 'l').c_str(), path.c_str()), 0);
    EXPECT_EQ(readBytes(path), before);
    // A missing file is created, but not a missing folder.
    EXPECT_EQ(WriteValueToFile(&two, &text, "x", dir.file("no/folder.Ovp").c_str()), 0);
}

// The header takes 21 bytes and the version 2, so cutting at 23 leaves no body at all.
Bytes headerAndVersionOnly() {
    Bytes image = fileImage(bytes({0, 0, 0, 0}));
    image.resize(23);
    return image;
}

class KeyFileUnreadable : public testing::TestWithParam<Bytes> {};

TEST_P(KeyFileUnreadable, IsNeitherReplacedNorChanged) {
    TempDir dir;
    const std::string path = dir.file("bad.Ovp");
    writeBytes(path, GetParam());
    const std::int16_t two = 2;
    const auto *text = reinterpret_cast<const unsigned char *>("zz");
    // Writing creates a file that is absent, but must not treat an unreadable one as absent: that
    // would replace its content with a tree of one key.
    EXPECT_EQ(WriteValueToFile(&two, &text, "k", path.c_str()), 0);
    EXPECT_EQ(DeleteKeyInFile("k", path.c_str()), 0);
    EXPECT_EQ(RenameKeyInFile("k", "j", path.c_str()), 0);
    EXPECT_EQ(CreateKeyInFile("k", path.c_str()), 0);
    EXPECT_EQ(readBytes(path), GetParam());
}

// The body 0, 0, 0, 0 is an empty value and no children, so version 2 is the only thing wrong with
// that image. In the last one the count is 5, low byte first, and no child follows.
INSTANTIATE_TEST_SUITE_P(Files, KeyFileUnreadable,
                         testing::Values(Bytes{}, bytes({1, 2, 3}), headerAndVersionOnly(),
                                         fileImage(bytes({0, 0, 0, 0}), 2), fileImage(bytes({0, 0, 5, 0}))));

TEST_F(KeyFile, DeleteKey) {
    EXPECT_EQ(DeleteKeyInFile("a\\q", path.c_str()), 0);
    // An empty path names no key to delete, so the root and its content stay.
    EXPECT_EQ(DeleteKeyInFile("", path.c_str()), 0);
    EXPECT_EQ(tree(), initial);
    // Deleting b takes its children c and d with it, while a stays as an empty key.
    EXPECT_EQ(DeleteKeyInFile("a\\b", path.c_str()), 1);
    EXPECT_EQ(tree(), "<>{a=<>,x=<78>}");
    EXPECT_EQ(DeleteKeyInFile("a", missing.c_str()), 0);
}

// The second argument is a new name, not a path: the node keeps its parent, value and children.
// Only a sibling's name can be in the way.
TEST_F(KeyFile, RenameKey) {
    EXPECT_EQ(RenameKeyInFile("a\\b", "x", path.c_str()), 1) << "x is a sibling of a, not of b";
    EXPECT_EQ(RenameKeyInFile("x", "a", path.c_str()), 0) << "a is taken";
    EXPECT_EQ(RenameKeyInFile("q", "r", path.c_str()), 0);
    EXPECT_EQ(tree(), "<>{a=<>{x=<6162>{c=<43>,d=<44>}},x=<78>}");
    EXPECT_EQ(RenameKeyInFile("a", "z", missing.c_str()), 0);
}

TEST_F(KeyFile, CreateKeyEmptiesTheValueAndKeepsTheChildren) {
    EXPECT_EQ(CreateKeyInFile("a\\b", path.c_str()), 1);
    EXPECT_EQ(CreateKeyInFile("p\\q", path.c_str()), 1);
    EXPECT_EQ(tree(), "<>{a=<>{b=<>{c=<43>,d=<44>}},p=<>{q=<>},x=<78>}");
    // Unlike writing a value, creating a key needs a file that already exists.
    EXPECT_EQ(CreateKeyInFile("a", missing.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing file is not created";
}
