// Fuzz entry for the recording information's stored block: any bytes unpack without reading
// outside the block, and a block that reads packs into one that reads back to the same texts,
// numbers and a stable second pack.
#include <data-server/database/image-database/recording_information.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::fuzz {

namespace {

// The scalars survive a pack; cells do only where a column's cells start at row 0 (the
// packed form holds no others), which the stable second pack checks.
bool SameScalars(const CRecordingInformation& a, const CRecordingInformation& b) {
    const auto sameDouble = [](double x, double y) { return x == y || (x != x && y != y); };
    return std::string_view(a.m_name) == std::string_view(b.m_name) &&
           std::string_view(a.m_formSize) == std::string_view(b.m_formSize) &&
           std::string_view(a.m_formScaling) == std::string_view(b.m_formScaling) &&
           std::string_view(a.m_processingSummary) == std::string_view(b.m_processingSummary) &&
           a.m_width == b.m_width && a.m_channels == b.m_channels &&
           sameDouble(a.m_extentZ, b.m_extentZ) && sameDouble(a.m_rotation, b.m_rotation);
}

} // namespace

int FastViewBlockOneInput(const std::uint8_t* data, std::size_t size) {
    CRecordingInformation first;
    first.SetPacked(std::vector<std::uint8_t>(data, data + size));
    if (!first.Unpack("/fuzz/Images.mdb"))
        return 0;
    const std::vector<std::uint8_t> packed = first.CopyPacked();
    FUZZ_CHECK(!packed.empty(), "a block that read was not packed again");
    // What a block unpacks to stays a small multiple of it, however its entries point.
    FUZZ_CHECK(packed.size() <= 16 * size + 65536,
               std::to_string(size) + " bytes unpacked to " + std::to_string(packed.size()));
    CRecordingInformation second;
    second.SetPacked(packed);
    FUZZ_CHECK(second.Unpack("/fuzz/Images.mdb"), "a packed block did not read back");
    FUZZ_CHECK(SameScalars(first, second), "a packed block read back differently");
    FUZZ_CHECK(second.CopyPacked() == packed, "packing is not stable");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FastViewBlockOneInput(data, size);
}
#endif
