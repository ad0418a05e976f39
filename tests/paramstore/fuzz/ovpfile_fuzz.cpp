// Reads every input as the content of a parameter file. A read that fails must leave the
// root empty; a tree that reads must be sound and read back equal from its own serialised form.
#include "paramstore/internal.h"
#include "paramstore/orveldpdata.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

bool sound(const COrvelDpData &node) {
    if (node.m_nMainValueLength < 0 || (node.m_nMainValueLength > 0) != (node.m_pMainValue != nullptr))
        return false;
    if (static_cast<std::size_t>(node.m_nSubKeyCount) != node.m_SubKeyNames.size() ||
        node.m_SubKeyNames.size() != node.m_SubValues.size())
        return false;
    for (std::size_t i = 0; i < node.m_SubValues.size(); ++i) {
        if (node.m_SubKeyNames[i].size() > 255) return false;
        if (i > 0 && !(node.m_SubKeyNames[i - 1] < node.m_SubKeyNames[i])) return false;
        if (!sound(*node.m_SubValues[i])) return false;
    }
    return true;
}

std::vector<unsigned char> serialise(const COrvelDpData &node) {
    unsigned char *buffer = nullptr;
    const std::int32_t length = node.WriteDataToBuffer(buffer);
    const std::unique_ptr<unsigned char[]> owned(buffer);
    return {buffer, buffer + length};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::vector<unsigned char> image(data, data + size);
    COrvelDpData root;
    if (!paramstore::readFileImage(root, image.data(), image.size())) {
        if (root.m_nMainValueLength != 0 || root.m_nSubKeyCount != 0 || !root.m_SubValues.empty())
            std::abort();
        return 0;
    }
    if (!sound(root)) std::abort();
    const std::vector<unsigned char> form = serialise(root);
    COrvelDpData copy;
    copy.ReadDataFromBuffer(form.data());
    if (serialise(copy) != form) std::abort();
    return 0;
}
