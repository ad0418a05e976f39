// The serialised node: exact bytes, round trips and the deep copy built on it.
#include "paramstore/orveldpdata.h"
#include "tests/paramstore/helpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace paramstore_test;

// Checks the serialised form of a node, first against byte tables and then by reading random trees
// back and serialising them again. A node is its value length, value, child count, a directory of
// names with block lengths, and the children's blocks in the same order. Reading from a buffer
// takes a bare pointer, so the counts inside the bytes decide how far it goes, and its result of 0
// does not tell success from refusal. The tests therefore judge a read by the content of the node.
// Deep copies follow the same limits, and scrambling is checked as its own inverse.
TEST(Serialise, MatchesTheTabledBytes) {
    COrvelDpData empty;
    EXPECT_EQ(serialise(empty), bytes({0, 0, 0, 0}));

    COrvelDpData leaf;
    leaf.SetMainValue(2, bytes({0x61, 0x62}).data());
    // Value length 2, the two bytes, then a child count of 0; both numbers are 16 bits, low byte
    // first.
    EXPECT_EQ(serialise(leaf), bytes({0x02, 0x00, 0x61, 0x62, 0x00, 0x00}));

    COrvelDpData root;
    root.SetSubValue("x", 2, bytes({0x31, 0x00}).data());
    // The block length 06 00 00 00 counts the whole child: 2 bytes of length, 2 of value and 2 of
    // child count.
    EXPECT_EQ(serialise(root), bytes({0x00, 0x00, 0x01, 0x00, 0x01, 0x78, 0x06, 0x00, 0x00, 0x00, 0x02, 0x00,
                                      0x31, 0x00, 0x00, 0x00}));
}

// bb is set first but must come second. The 0x0F for block a covers its subtree: 5 bytes of value
// and count, 6 for the entry of c and 4 for c itself.
TEST(Serialise, LaysOutDirectoryThenBlocksInNameOrder) {
    COrvelDpData root;
    set(root, "bb", "2");
    set(root, "a", "1");
    set(root, "a\\c", "");
    // a: 01 00 '1' 01 00 | 01 'c' 04 00 00 00 | 00 00 00 00 (15 bytes); bb: 01 00 '2' 00 00 (5 bytes)
    EXPECT_EQ(
        serialise(root),
        bytes({0x00, 0x00, 0x02, 0x00,  // no value, 2 children
               0x01, 'a',  0x0F, 0x00, 0x00, 0x00, 0x02, 'b',  'b',  0x05, 0x00, 0x00, 0x00,  // directory
               0x01, 0x00, '1',  0x01, 0x00, 0x01, 'c',  0x04, 0x00, 0x00, 0x00,              // block a
               0x00, 0x00, 0x00, 0x00,                                                        //   its child c
               0x01, 0x00, '2',  0x00, 0x00}));                                               // block bb
}

namespace {

// A random tree: names of 0 to 8 random non-zero bytes (0x5C included), values of 0 to 40
// random bytes (zero bytes included), up to `fanout` children per node.
void grow(COrvelDpData &node, std::mt19937 &random, int depth, int fanout) {
    // Names leave out zero because they are passed as C strings, which a zero byte would cut
    // short.
    std::uniform_int_distribution<int> byte(0, 255), nonZero(1, 255), nameLength(0, 8), valueLength(0, 40),
        children(0, fanout);
    std::string value(static_cast<std::size_t>(valueLength(random)), '\0');
    for (char &c : value) c = static_cast<char>(byte(random));
    node.SetMainValue(static_cast<std::int16_t>(value.size()),
                      reinterpret_cast<const unsigned char *>(value.data()));
    // A node at the last level has its value already and just gets no children.
    if (depth == 0) return;
    const int count = children(random);
    for (int i = 0; i < count; ++i) {
        std::string name(static_cast<std::size_t>(nameLength(random)), '\0');
        for (char &c : name) c = static_cast<char>(nonZero(random));
        // A repeated name, likely with empty ones allowed, returns the existing child, which gets
        // a new value and perhaps more children. The count is therefore an upper bound.
        grow(*node.GetSubValueFromKey(1, name.c_str()), random, depth - 1, fanout);
    }
}

}  // namespace

TEST(Serialise, RandomTreesReadBackEqual) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        COrvelDpData tree;
        // Depth runs from 1 to 5 and fanout from 1 to 7; seed 34 gives 5 and 7. As 5 and 7 share
        // no factor, 35 seeds in a row cover each pairing.
        grow(tree, random, 1 + static_cast<int>(seed % 5), 1 + static_cast<int>(seed % 7));
        ASSERT_TRUE(invariantsHold(tree));
        const Bytes form = serialise(tree);

        // Given old content, so the comparison also shows that the read replaced it.
        COrvelDpData copy;
        set(copy, "stale\\content", "gone");
        EXPECT_EQ(copy.ReadDataFromBuffer(form.data()), 0);
        ASSERT_EQ(dump(copy), dump(tree)) << "seed " << seed;
        EXPECT_TRUE(invariantsHold(copy));
        // Equal bytes show that nothing the dump might leave out was lost.
        EXPECT_EQ(serialise(copy), form) << "seed " << seed;
    }
}

TEST(ReadBuffer, EmptiesTheNodeFirst) {
    COrvelDpData node;
    set(node, "old", "o");
    node.SetMainValue(1, bytes({1}).data());
    EXPECT_EQ(node.ReadDataFromBuffer(bytes({0x01, 0x00, 0x7A, 0x00, 0x00}).data()), 0);
    EXPECT_EQ(dump(node), "<7a>");
    // A null buffer counts as no content: the node is emptied and the result is still 0.
    EXPECT_EQ(node.ReadDataFromBuffer(nullptr), 0);
    EXPECT_TRUE(isEmpty(node));
}

TEST(ReadBuffer, MayReadFromItsOwnValue) {
    COrvelDpData source;
    set(source, "k", "v");
    const Bytes form = serialise(source);
    COrvelDpData node;
    node.SetMainValue(static_cast<std::int16_t>(form.size()), form.data());
    // The bytes to read belong to the node that the read empties. Freeing the old value before
    // they are used would read released memory.
    EXPECT_EQ(node.ReadDataFromBuffer(node.m_pMainValue), 0);
    EXPECT_EQ(dump(node), dump(source));
}

TEST(ReadBuffer, RefusesNegativeCountsAndUnorderedNames) {
    // FF FF is -1 as a signed 16-bit number. The eight zeros that end the last two forms are two
    // complete empty nodes of 4 bytes, so the order of the names is the one thing wrong.
    const Bytes cases[] = {
        bytes({0xFF, 0xFF, 0x00, 0x00}),                                    // value length -1
        bytes({0x00, 0x00, 0xFF, 0xFF}),                                    // child count -1
        bytes({0x00, 0x00, 0x02, 0x00, 0x01, 'b',  0x04, 0x00, 0x00, 0x00,  // b before a
               0x01, 'a',  0x04, 0x00, 0x00, 0x00, 0,    0,    0,    0,    0, 0, 0, 0}),
        bytes({0x00, 0x00, 0x02, 0x00, 0x01, 'a',  0x04, 0x00, 0x00, 0x00,  // a twice
               0x01, 'a',  0x04, 0x00, 0x00, 0x00, 0,    0,    0,    0,    0, 0, 0, 0}),
    };
    for (const Bytes &form : cases) {
        COrvelDpData node;
        set(node, "old", "o");
        EXPECT_EQ(node.ReadDataFromBuffer(form.data()), 0);
        EXPECT_TRUE(isEmpty(node));
    }
}

TEST(DeepCopy, CopyOfTheRootIntoItsOwnNewChild) {
    COrvelDpData root;
    root.SetMainValue(1, bytes({'R'}).data());
    set(root, "a", "A");
    set(root, "b\\x", "X");
    EXPECT_EQ(root.SetValueToSubKey("copy", &root), 1);
    // The child exists before the source is captured, so the copy contains an empty copy of its
    // own and the nesting stops there.
    EXPECT_EQ(dump(root), "<52>{a=<41>,b=<>{x=<58>},copy=<52>{a=<41>,b=<>{x=<58>},copy=<>}}");
}

TEST(DeepCopy, ReplacesTheTargetsContentAndKeepsItsName) {
    COrvelDpData root;
    set(root, "t", "old");
    set(root, "t\\gone", "g");
    COrvelDpData other;
    other.SetMainValue(1, bytes({'S'}).data());
    set(other, "k\\l", "L");
    EXPECT_EQ(root.SetValueToSubKey("t", &other), 1);
    // The name t survives because a name is kept in the parent's directory and not in the
    // serialised node.
    EXPECT_EQ(dump(root), "<>{t=<53>{k=<>{l=<4c>}}}");
    EXPECT_EQ(dump(other), "<53>{k=<>{l=<4c>}}") << "the source is unchanged";
}

TEST(DeepCopy, SourceInsideTheTarget) {
    COrvelDpData root;
    set(root, "t\\inner\\leaf", "L");
    set(root, "t\\other", "O");
    // The source lies below the target and goes away when the target is emptied, so its content
    // has to be captured first.
    EXPECT_EQ(root.SetValueToSubKey("t", root.GetSubValueFromPath(0, "t\\inner")), 1);
    EXPECT_EQ(dump(root), "<>{t=<>{leaf=<4c>}}");
    // A null source is refused before the path is created.
    EXPECT_EQ(root.SetValueToSubKey("new\\place", nullptr), 0);
    EXPECT_EQ(root.GetSubValueFromPath(0, "new"), nullptr);
}

// A source nested deeper than a serialised node may hold is refused, and the target keeps
// what it held.
TEST(DeepCopy, ASourceTooDeepLeavesTheTargetAsItWas) {
    COrvelDpData source;
    COrvelDpData *n = &source;
    // One level more than the 16384 that still read back.
    for (int i = 0; i < 16385; ++i) n = n->GetSubValueFromKey(1, "a");
    COrvelDpData root;
    set(root, "t", "old");
    set(root, "t\\kept", "k");
    EXPECT_EQ(root.SetValueToSubKey("t", &source), 0);
    // 6f6c64 is "old" and 6b is "k": the refusal has to come before the target is emptied.
    EXPECT_EQ(dump(root), "<>{t=<6f6c64>{kept=<6b>}}");
}

TEST(Scramble, TwiceGivesThePlainBytesBack) {
    Bytes data;
    // Covers the 256 byte values, each at a different position.
    for (int i = 0; i < 256; ++i) data.push_back(static_cast<unsigned char>(i));
    Bytes scrambled = data;
    Access::ScrambleBuffer(static_cast<std::int32_t>(scrambled.size()), scrambled.data());
    EXPECT_NE(scrambled, data);
    // The same call scrambles and restores, so no separate inverse exists to keep in step.
    Access::ScrambleBuffer(static_cast<std::int32_t>(scrambled.size()), scrambled.data());
    EXPECT_EQ(scrambled, data);
    Access::ScrambleBuffer(0, scrambled.data());
    // A negative length must do nothing; taken as unsigned it would run far past the buffer.
    Access::ScrambleBuffer(-5, scrambled.data());
    EXPECT_EQ(scrambled, data);
}
