// Fuzz target: scan information blocks inside image files.
//
// Input: the block's bytes. Applying it never reads past the block; a block that applied
// completely, written again from the recording it made and applied to a fresh one, writes the
// same bytes a second time.
#include "fuzz_check.h"

#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/files/image-file/scan_information_block.h>

#include <map>
#include <string>
#include <vector>

namespace {

class Recording : public ostra::IScanInformationRecording {
public:
    bool GetEntry(std::uint32_t tag, ostra::ScanValue& value) override {
        const auto it = m_values.find(tag);
        if (it == m_values.end())
            return false;
        value = it->second;
        return true;
    }
    void SetEntry(std::uint32_t tag, const ostra::ScanValue& value) override {
        m_values[tag] = value;
    }
    ostra::CParameterTreeRoot* GetParameterTree() override { return m_tree.get(); }

private:
    std::map<std::uint32_t, ostra::ScanValue> m_values;
    platform::ComPtr<ostra::CParameterTreeRoot> m_tree =
        platform::makeCom<ostra::CParameterTreeRoot>();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::byte> block(reinterpret_cast<const std::byte*>(data),
                                       reinterpret_cast<const std::byte*>(data) + size);
    Recording first;
    if (!ostra::ReadScanInformation(block, first))
        return 0;
    const std::vector<std::byte> written = ostra::WriteScanInformation(&first);
    Recording second;
    FUZZ_CHECK(ostra::ReadScanInformation(written, second), std::to_string(written.size()));
    FUZZ_CHECK(ostra::WriteScanInformation(&second) == written, std::to_string(written.size()));
    return 0;
}
