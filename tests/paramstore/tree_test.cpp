// Lookups, paths, values, renaming and deleting in the keyed tree.
#include "paramstore/orveldpdata.h"
#include "tests/paramstore/helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace paramstore_test;
using Names = std::vector<std::string>;

namespace {

// Exercises the tree in memory: finding children by name or path, creating them, setting values,
// renaming, deleting and clearing. Children are kept sorted by unsigned bytes, and the binary
// search, insertion and renaming depend on that order. A path is split at backslashes and followed
// one child at a time, with a flag that decides whether absent nodes are made. Refused calls are
// checked by comparing a dump of the tree before and after. Setters report refusal as -1, because
// 0 is a valid length, while rename and delete report it as 0.
const unsigned char kAb[] = {0x61, 0x62};

// A root with the children a, b, c; b holds the value "B" and a child x with "X".
void fillAbc(COrvelDpData &root) {
    set(root, "c", "C");
    set(root, "b", "B");
    set(root, "a", "A");
    set(root, "b\\x", "X");
}

}  // namespace

// The flag works in both directions. Passed as 0, an absent name gives -1; passed as 1, it gives
// the place to insert and the flag stays 1. A found name gives its index and turns the flag to 0,
// so it has to be set again before the next call.
TEST(KeyIndex, NotFoundGivesMinusOneOrTheInsertionPlace) {
    COrvelDpData root;
    std::int16_t flag = 0;
    EXPECT_EQ(root.GetSubKeyIndex(flag, "a"), -1);
    EXPECT_EQ(flag, 0);
    flag = 1;
    EXPECT_EQ(root.GetSubKeyIndex(flag, "a"), 0);
    EXPECT_EQ(flag, 1);

    fillAbc(root);
    flag = 1;
    EXPECT_EQ(root.GetSubKeyIndex(flag, "z"), 3) << "sorts after every child: the child count";
    EXPECT_EQ(flag, 1);
    flag = 1;
    // "bb" sorts between b at 1 and c at 2, so it would take place 2 and push c up.
    EXPECT_EQ(root.GetSubKeyIndex(flag, "bb"), 2);
    EXPECT_EQ(flag, 1);
    flag = 1;
    EXPECT_EQ(root.GetSubKeyIndex(flag, "b"), 1);
    EXPECT_EQ(flag, 0) << "found: the flag turns 0";
    flag = 0;
    // With the flag at 0 a found name still gives its index.
    EXPECT_EQ(root.GetSubKeyIndex(flag, "c"), 2);
}

struct OrderCase {
    const char *label;
    Names inserted;
    // Expected order, with repeated names listed once; its size is also the expected child count.
    Names stored;
};

class InsertionOrder : public testing::TestWithParam<OrderCase> {};

// Compared as signed characters, 0x81 would be -127 and sort before "A", and a search that
// compares differently from the insertion would miss children.
TEST_P(InsertionOrder, ChildrenAreKeptInUnsignedByteOrder) {
    COrvelDpData root;
    for (const std::string &name : GetParam().inserted)
        ASSERT_NE(root.GetSubValueFromKey(1, name.c_str()), nullptr);
    EXPECT_EQ(namesOf(root), GetParam().stored);
    EXPECT_EQ(root.m_nSubKeyCount, static_cast<std::int16_t>(GetParam().stored.size()));
    EXPECT_TRUE(invariantsHold(root));
    // Every child is found again by the binary search.
    for (const std::string &name : GetParam().stored) {
        std::int16_t flag = 0;
        // An absent name would give -1 here, as the flag is 0.
        EXPECT_GE(root.GetSubKeyIndex(flag, name.c_str()), 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, InsertionOrder,
    testing::Values(OrderCase{"bac", {"b", "a", "c"}, {"a", "b", "c"}},
                    OrderCase{"prefix first", {"abc", "ab", "a", "abd"}, {"a", "ab", "abc", "abd"}},
                    // GBK bytes (0x80 and above) sort after ASCII, compared unsigned.
                    OrderCase{
                        "high bytes", {"\xD6\xD0", "z", "\x81\x40", "A"}, {"A", "z", "\x81\x40", "\xD6\xD0"}},
                    OrderCase{"repeated name", {"k", "k", "j"}, {"j", "k"}},
                    OrderCase{"no case folding", {"a", "B", "b", "A"}, {"A", "B", "a", "b"}}),
    [](const auto &info) {
        // Test names may not contain spaces, which some labels do.
        std::string name = info.param.label;
        for (char &c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(KeyLookup, CreateFlagDecidesWhetherAMissingChildIsMade) {
    COrvelDpData root;
    EXPECT_EQ(root.GetSubValueFromKey(0, "a"), nullptr);
    EXPECT_TRUE(isEmpty(root));
    COrvelDpData *a = root.GetSubValueFromKey(1, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(isEmpty(*a));
    // Pointer equality shows that the lookup returns the stored child and not a copy.
    EXPECT_EQ(root.GetSubValueFromKey(0, "a"), a);
    EXPECT_EQ(root.GetSubValueFromKey(1, "a"), a) << "an existing child is returned, not made again";
    EXPECT_EQ(root.m_nSubKeyCount, 1);
}

class EquivalentPaths : public testing::TestWithParam<const char *> {};

// Leading, trailing and doubled separators yield empty parts, which are dropped, so "\\a\\\\b" is
// still a and then b.
TEST_P(EquivalentPaths, NameTheSameNode) {
    COrvelDpData root;
    set(root, "a\\b", "v");
    const COrvelDpData *expected = root.GetSubValueFromPath(0, "a\\b");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(root.GetSubValueFromPath(0, GetParam()), expected);
    // Creation is allowed here, yet the existing node must be returned; a kept empty part would
    // add an empty-named child.
    EXPECT_EQ(root.GetSubValueFromPath(1, GetParam()), expected);
    set(root, GetParam(), "w");
    EXPECT_EQ(dump(root), "<>{a=<>{b=<77>}}");
}

INSTANTIATE_TEST_SUITE_P(Separators, EquivalentPaths,
                         testing::Values("\\a\\b", "a\\b\\", "a\\\\b", "\\\\a\\\\\\b\\\\"));

class PathWithoutParts : public testing::TestWithParam<const char *> {};

// With no parts left, a path ends at the node where it started.
TEST_P(PathWithoutParts, NamesTheNodeItself) {
    COrvelDpData root;
    fillAbc(root);
    const std::string before = dump(root);
    EXPECT_EQ(root.GetSubValueFromPath(0, GetParam()), &root);
    EXPECT_EQ(root.GetSubValueFromPath(1, GetParam()), &root);
    // Rename and delete work on a child through its parent; the starting node is not a child here,
    // so both refuse.
    EXPECT_EQ(root.RenameSubKey(GetParam(), "q"), 0);
    EXPECT_EQ(root.DeleteSubKey(GetParam()), 0);
    EXPECT_EQ(dump(root), before);
    // Setting a value needs no parent and therefore changes the starting node itself.
    EXPECT_EQ(root.SetSubValue(GetParam(), 2, kAb), 2);
    EXPECT_EQ(valueOf(&root), "ab");
    EXPECT_EQ(namesOf(root), (Names{"a", "b", "c"}));
}

INSTANTIATE_TEST_SUITE_P(EmptyOrSeparators, PathWithoutParts, testing::Values("", "\\", "\\\\\\"));

TEST(PathLookup, CreatesEveryMissingNodeOnlyWhenAsked) {
    COrvelDpData root;
    EXPECT_EQ(root.GetSubValueFromPath(0, "a\\b"), nullptr);
    EXPECT_TRUE(isEmpty(root));
    COrvelDpData *b = root.GetSubValueFromPath(1, "a\\b");
    ASSERT_NE(b, nullptr);
    // The node a on the way was created too, with no value.
    EXPECT_EQ(dump(root), "<>{a=<>{b=<>}}");
    EXPECT_EQ(root.GetSubValueFromPath(0, "a\\b"), b);
    EXPECT_EQ(root.GetSubValueFromPath(0, "a\\c"), nullptr);
    // A path is relative to the node it is called on, not to the root.
    EXPECT_EQ(root.GetSubValueFromKey(0, "a")->GetSubValueFromPath(0, "b"), b);
}

TEST(PathLookup, APathMayLieInANameThatTheLookupMoves) {
    // The name holds separators: as a path it names a\b\c, which is made beside it and moves it.
    COrvelDpData root;
    ASSERT_NE(root.GetSubValueFromKey(1, "a\\b\\c"), nullptr);
    COrvelDpData *made = root.GetSubValueFromPath(1, root.m_SubKeyNames[0].c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(dump(root), "<>{a=<>{b=<>{c=<>}},a\\b\\c=<>}");
    EXPECT_EQ(root.GetSubValueFromPath(0, "a\\b\\c"), made);
}

TEST(PathLookup, SecondByte5CSplitsAPathButNotAName) {
    // GBK 0x81 0x5C is one character whose second byte is the separator.
    const char *name = "\x81\x5C";
    COrvelDpData root;
    // A key is taken whole, so the byte 0x5C stays part of the name.
    ASSERT_NE(root.GetSubValueFromKey(1, name), nullptr);
    EXPECT_EQ(namesOf(root), Names{name});
    EXPECT_EQ(root.GetSubValueFromPath(0, name), nullptr) << "as a path it is the one-byte part 0x81";

    COrvelDpData other;
    set(other, name, "v");
    EXPECT_EQ(dump(other), "<>{\x81=<76>}");
    std::vector<std::string> parts{"kept"};
    // The parts are appended to what the vector holds, and the result counts the new ones: 3,
    // though the vector then has 4.
    EXPECT_EQ(Access::SplitKeyPath("\\x\\\x81\x5C\x5Cy\\", parts), 3);
    EXPECT_EQ(parts, (Names{"kept", "x", "\x81", "y"}));
}

TEST(Values, SetMainValueCopiesTheBytesAndReturnsTheLength) {
    COrvelDpData node;
    EXPECT_EQ(node.SetMainValue(2, kAb), 2);
    EXPECT_EQ(valueOf(&node), "ab");
    // The node holds its own copy, so the caller's buffer may go away.
    EXPECT_NE(node.m_pMainValue, kAb);
    // The node's own bytes may be given back to it.
    EXPECT_EQ(node.SetMainValue(1, node.m_pMainValue), 1);
    EXPECT_EQ(valueOf(&node), "a");
    // Length 0 drops the value even with a pointer given, and the node then holds null and not an
    // empty allocation.
    EXPECT_EQ(node.SetMainValue(0, kAb), 0);
    EXPECT_EQ(node.m_nMainValueLength, 0);
    EXPECT_EQ(node.m_pMainValue, nullptr);
    EXPECT_EQ(node.SetMainValue(0, nullptr), 0);
}

TEST(Values, SetSubValueKeepsTheChildrenAndReturnsTheLengthGiven) {
    COrvelDpData root;
    fillAbc(root);
    EXPECT_EQ(root.SetSubValue("b", 2, kAb), 2);
    EXPECT_EQ(root.SetSubValue("new\\leaf", 0, nullptr), 0);
    // b gets the new value 6162 and keeps its child x, and the absent node new is made on the way
    // to leaf.
    EXPECT_EQ(dump(root), "<>{a=<41>,b=<6162>{x=<58>},c=<43>,new=<>{leaf=<>}}");
}

TEST(Values, InvalidValuesAreRefusedAndChangeNothing) {
    COrvelDpData root;
    fillAbc(root);
    const std::string before = dump(root);
    EXPECT_EQ(root.SetMainValue(-1, kAb), -1);
    // Null is accepted with length 0 but not with a positive length.
    EXPECT_EQ(root.SetMainValue(3, nullptr), -1);
    EXPECT_EQ(root.SetSubValue("b", -2, kAb), -1);
    // The value has to be checked before the path is followed, or an empty n and m would be left
    // behind.
    EXPECT_EQ(root.SetSubValue("n\\m", -2, kAb), -1);
    EXPECT_EQ(root.SetSubValue("n\\m", 1, nullptr), -1);
    EXPECT_EQ(dump(root), before);
}

TEST(Limits, NamesAbove255BytesAndPathsAbove32767BytesAreRefused) {
    const std::string longest(255, 'n');
    const std::string tooLong(256, 'n');
    COrvelDpData root;
    // 255 is the largest length that fits the single length byte of a directory entry.
    ASSERT_NE(root.GetSubValueFromKey(1, longest.c_str()), nullptr);
    ASSERT_EQ(root.SetSubValue((longest + "\\" + longest).c_str(), 2, kAb), 2);
    const std::string before = dump(root);

    EXPECT_EQ(root.GetSubValueFromKey(1, tooLong.c_str()), nullptr);
    // The bad part comes second, so the names must be checked before the first node is made;
    // otherwise fresh would remain.
    EXPECT_EQ(root.GetSubValueFromPath(1, ("fresh\\" + tooLong).c_str()), nullptr);
    EXPECT_EQ(root.SetSubValue(("fresh\\" + tooLong).c_str(), 2, kAb), -1);
    EXPECT_EQ(root.RenameSubKey(longest.c_str(), tooLong.c_str()), 0);
    EXPECT_EQ(root.SetValueToSubKey(("fresh\\" + tooLong).c_str(), &root), 0);

    std::string path;
    while (path.size() <= 32767) path += "p\\";
    // The loop stops at 16384 times two, 32768 bytes, one too many even though the last byte is a
    // mere separator.
    EXPECT_EQ(root.GetSubValueFromPath(1, path.c_str()), nullptr);
    EXPECT_EQ(dump(root), before) << "nothing was created";
    // Cuts that last separator, which leaves the same 16384 names in 32767 bytes.
    path.resize(32767);
    EXPECT_NE(root.GetSubValueFromPath(1, path.c_str()), nullptr) << "a path of 32767 bytes is valid";

    EXPECT_EQ(root.GetSubValueFromKey(1, nullptr), nullptr);
    EXPECT_EQ(root.GetSubValueFromPath(1, nullptr), nullptr);
    std::int16_t flag = 1;
    // A null name gives -1 even with the flag at 1, so a caller must not take the result for an
    // insertion place unchecked.
    EXPECT_EQ(root.GetSubKeyIndex(flag, nullptr), -1);
}

// 32767 is the largest value of the signed 16-bit child count; one more would turn it negative.
TEST(Limits, ANodeHoldsAtMost32767Children) {
    COrvelDpData root;
    char name[8];
    for (int i = 0; i < 32767; ++i) {
        // Five digits with leading zeros make byte order equal to number order, so each new child
        // goes to the end.
        std::snprintf(name, sizeof name, "%05d", i);
        ASSERT_NE(root.GetSubValueFromKey(1, name), nullptr);
    }
    EXPECT_EQ(root.m_nSubKeyCount, 32767);
    EXPECT_EQ(root.GetSubValueFromKey(1, "x"), nullptr);
    EXPECT_EQ(root.GetSubValueFromPath(1, "x\\y"), nullptr);
    // The refusal at x must also stop the value from being stored anywhere.
    EXPECT_EQ(root.SetSubValue("x\\y", 2, kAb), -1);
    // The limit holds for one node's children, not for the tree below it.
    EXPECT_NE(root.GetSubValueFromPath(1, "00007\\y"), nullptr) << "below an existing child there is room";
    EXPECT_EQ(root.m_nSubKeyCount, 32767);
    EXPECT_TRUE(invariantsHold(root));
}

struct RenameCase {
    const char *label;
    const char *path;
    const char *newName;
    std::int16_t result;
    // Expected dump after the call; for a refused rename it is the unchanged tree.
    const char *tree;
};

class Rename : public testing::TestWithParam<RenameCase> {};

// Taking the node out shifts its neighbours. With a, b, c, the name d sorts to place 3 while b is
// still counted, but b ends up at 2 once its old place is closed.
TEST_P(Rename, MovesTheNodeToItsNewPlace) {
    COrvelDpData root;
    fillAbc(root);
    COrvelDpData *b = root.GetSubValueFromKey(0, "b");
    EXPECT_EQ(root.RenameSubKey(GetParam().path, GetParam().newName), GetParam().result);
    EXPECT_EQ(dump(root), GetParam().tree);
    EXPECT_TRUE(invariantsHold(root));
    // Limited to successful renames of b itself, since the pointer taken above refers to that
    // node.
    if (GetParam().result == 1 && std::string(GetParam().path) == "b") {
        // The node is moved and not rebuilt, so pointers to it stay valid across a rename.
        EXPECT_EQ(root.GetSubValueFromKey(0, GetParam().newName), b) << "the same node, moved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rename,
    testing::Values(RenameCase{"b_to_d", "b", "d", 1, "<>{a=<41>,c=<43>,d=<42>{x=<58>}}"},
                    RenameCase{"b_to_0", "b", "0", 1, "<>{0=<42>{x=<58>},a=<41>,c=<43>}"},
                    RenameCase{"b_to_bb", "b", "bb", 1, "<>{a=<41>,bb=<42>{x=<58>},c=<43>}"},
                    RenameCase{"c_to_0", "c", "0", 1, "<>{0=<43>,a=<41>,b=<42>{x=<58>}}"},
                    RenameCase{"a_to_z", "a", "z", 1, "<>{b=<42>{x=<58>},c=<43>,z=<41>}"},
                    RenameCase{"own_name", "b", "b", 1, "<>{a=<41>,b=<42>{x=<58>},c=<43>}"},
                    RenameCase{"deeper", "\\b\\x\\", "y", 1, "<>{a=<41>,b=<42>{y=<58>},c=<43>}"},
                    RenameCase{"taken_name", "b", "c", 0, "<>{a=<41>,b=<42>{x=<58>},c=<43>}"},
                    RenameCase{"missing_child", "q", "d", 0, "<>{a=<41>,b=<42>{x=<58>},c=<43>}"},
                    RenameCase{"missing_parent", "q\\x", "d", 0, "<>{a=<41>,b=<42>{x=<58>},c=<43>}"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(Delete, RemovesTheNodeWithItsSubtree) {
    COrvelDpData root;
    fillAbc(root);
    set(root, "b\\x\\deep", "D");
    EXPECT_EQ(root.DeleteSubKey("\\b\\"), 1);
    EXPECT_EQ(dump(root), "<>{a=<41>,c=<43>}");
    EXPECT_EQ(root.m_nSubKeyCount, 2);
    // The path no longer exists, so a second delete reports 0.
    EXPECT_EQ(root.DeleteSubKey("b"), 0);
}

// Covers a gap at the parent and a gap at the last name, which are found at different steps of the
// path.
TEST(Delete, MissingPathsChangeNothing) {
    COrvelDpData root;
    fillAbc(root);
    const std::string before = dump(root);
    EXPECT_EQ(root.DeleteSubKey("x\\y"), 0) << "x missing";
    EXPECT_EQ(root.DeleteSubKey("a\\y"), 0) << "a has no child y";
    EXPECT_EQ(root.DeleteSubKey(nullptr), 0);
    EXPECT_EQ(dump(root), before);
}

TEST(Clear, LeavesAnEmptyNodeAndReturnsZero) {
    COrvelDpData root;
    fillAbc(root);
    root.SetMainValue(2, kAb);
    EXPECT_EQ(root.ClearDataFromMemory(), 0);
    EXPECT_TRUE(isEmpty(root));
    // Clearing an empty node is allowed and gives the same result.
    EXPECT_EQ(root.ClearDataFromMemory(), 0);
}
