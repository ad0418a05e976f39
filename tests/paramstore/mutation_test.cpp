// Thousands of corrupted parameter files: flipped bytes, truncations and huge stored lengths.
// Run under AddressSanitizer and UndefinedBehaviorSanitizer, reading them must never fault;
// a failed read leaves the node empty and a successful one a sound tree.
#include "paramstore/orveldpdata.h"
#include "tests/paramstore/helpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace paramstore_test;

namespace {

// Three sets of three groups with nine keys each, as the main program stores them.
void sampleSets(COrvelDpData &root) {
    const std::string zero(1, '\0');
    const char *keys[] = {"\xB6\xEE\xB6\xA8\xB5\xE7\xD1\xB9",
                          "\xC8\xDD\xC1\xBF",
                          "\xD0\xE8\xD2\xAA\xCF\xB5\xCA\xFD",
                          "\xB9\xA6\xC2\xCA\xD2\xF2\xCA\xFD",
                          "\xD3\xC3\xB5\xE7\xC9\xE8\xB1\xB8",
                          "Pjs",
                          "Qjs",
                          "Sjs",
                          "Ijs"};
    for (const char *set : {"A", "\xB2\xE2\xCA\xD4", "zz"}) {
        paramstore_test::set(root, (std::string(set) + "\\\xC9\xE8\xB1\xB8\xD7\xE9\xCA\xFD").c_str(),
                             "3" + zero);
        for (int group = 1; group <= 3; ++group)
            for (const char *key : keys)
                paramstore_test::set(root,
                                     (std::string(set) + "\\" + std::to_string(group) + "\\" + key).c_str(),
                                     std::to_string(group * 7) + ".50" + zero);
    }
}

struct Field {
    std::size_t offset;
    int width;
};

// The positions of every stored length and count in a well-formed body.
void lengthFields(const Bytes &body, std::size_t at, std::vector<Field> &fields) {
    const auto u16 = [&](std::size_t p) { return static_cast<std::size_t>(body[p] | (body[p + 1] << 8)); };
    fields.push_back({at, 2});
    std::size_t pos = at + 2 + u16(at);
    fields.push_back({pos, 2});
    const std::size_t count = u16(pos);
    pos += 2;
    std::vector<std::size_t> blockLengths;
    for (std::size_t i = 0; i < count; ++i) {
        fields.push_back({pos, 1});
        pos += 1 + body[pos];
        fields.push_back({pos, 4});
        blockLengths.push_back(body[pos] | (body[pos + 1] << 8) | (body[pos + 2] << 16) |
                               (static_cast<std::size_t>(body[pos + 3]) << 24));
        pos += 4;
    }
    for (std::size_t length : blockLengths) {
        lengthFields(body, pos, fields);
        pos += length;
    }
}

class Reader {
public:
    explicit Reader(const TempDir &dir) : path_(dir.file("m.Ovp")) {}

    void check(const Bytes &image) {
        writeBytes(path_, image);
        COrvelDpData node;
        set(node, "stale\\content", "s");
        if (node.ReadDataFromOvpFile(path_.c_str()) == 0) {
            ++failed;
            ASSERT_TRUE(isEmpty(node)) << "failed read left content, case " << cases();
            return;
        }
        ++read;
        ASSERT_TRUE(invariantsHold(node)) << "case " << cases();
        COrvelDpData copy;
        copy.ReadDataFromBuffer(serialise(node).data());
        ASSERT_EQ(dump(copy), dump(node)) << "case " << cases();
    }
    int cases() const { return read + failed; }

    int read = 0;
    int failed = 0;

private:
    std::string path_;
};

}  // namespace

TEST(Mutation, CorruptedFilesNeverFaultAndFailuresLeaveTheNodeEmpty) {
    TempDir dir;
    COrvelDpData root;
    sampleSets(root);
    const Bytes body = serialise(root);
    const Bytes image = fileImage(body);
    Reader reader(dir);
    reader.check(image);
    ASSERT_EQ(reader.read, 1);

    // Every truncation, header and version included.
    for (std::size_t n = 0; n < image.size(); ++n) {
        reader.check(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n)));
        if (testing::Test::HasFatalFailure()) return;
    }

    // Every byte of the body set to the values that make lengths and counts extreme.
    for (std::size_t at = 0; at < body.size(); ++at)
        for (unsigned char v : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            if (body[at] == v) continue;
            Bytes mutated = body;
            mutated[at] = v;
            reader.check(fileImage(mutated));
            if (testing::Test::HasFatalFailure()) return;
        }

    // Every stored length and count given huge, negative and off-by-one values.
    std::vector<Field> fields;
    lengthFields(body, 0, fields);
    for (const Field &field : fields) {
        std::uint32_t old = 0;
        for (int i = 0; i < field.width; ++i)
            old |= static_cast<std::uint32_t>(body[field.offset + static_cast<std::size_t>(i)]) << (8 * i);
        for (std::uint32_t v :
             {old + 1, old - 1, 0x7FFFu, 0x8000u, 0xFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
            Bytes mutated = body;
            for (int i = 0; i < field.width; ++i)
                mutated[field.offset + static_cast<std::size_t>(i)] =
                    static_cast<unsigned char>(v >> (8 * i));
            reader.check(fileImage(mutated));
            if (testing::Test::HasFatalFailure()) return;
        }
    }

    // Random flips of one to eight bits anywhere in the file.
    std::mt19937 random(20240613);
    std::uniform_int_distribution<std::size_t> position(0, image.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7), flips(1, 8);
    for (int round = 0; round < 4000; ++round) {
        Bytes mutated = image;
        for (int f = flips(random); f > 0; --f)
            mutated[position(random)] ^= static_cast<unsigned char>(1 << bit(random));
        reader.check(mutated);
        if (testing::Test::HasFatalFailure()) return;
    }

    EXPECT_GT(reader.cases(), 10000);
    EXPECT_GT(reader.failed, 1000);
    EXPECT_GT(reader.read, 100) << "mutated values and names still read";
}
