// Fuzz entry for what reaches a sample carrier from outside: the first byte chooses the form
// (bit 0: text), the rest is read as its "SampleCarrier" block and, on a 2 x 3 grid, put as a
// client's SampleDistribution. Whatever the bytes, the grid and the positions keep their sizes
// within the carrier's limits, no length read is NaN or infinite, what reads writes back into
// bytes that read to the same block, and a distribution changes only the cells it holds whole.
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include "method_block_io.h"

#include <platform/automation/safe_array.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostra::fuzz {

namespace {

void CheckSizes(const CFcsSampleCarrier& carrier) {
    const std::int64_t product = std::int64_t{carrier.HeldRows()} * carrier.HeldColumns();
    FUZZ_CHECK(std::abs(carrier.HeldRows()) <= kFcsCarrierMaxCount &&
                   std::abs(carrier.HeldColumns()) <= kFcsCarrierMaxCount,
               "a grid size beyond the limit");
    FUZZ_CHECK(carrier.Cells().size() == static_cast<std::size_t>(product > 0 ? product : 0),
               "the cells do not match the grid");
    const std::int32_t n = carrier.HeldNumberSamplePositions();
    FUZZ_CHECK(n <= kFcsCarrierMaxCount &&
                   carrier.Positions().size() == static_cast<std::size_t>(n > 0 ? n : 0),
               "the positions do not match their number");
}

void CheckRead(const CFcsSampleCarrier& carrier) {
    for (const auto length :
         {CFcsSampleCarrier::Length::ReferenceX, CFcsSampleCarrier::Length::ReferenceY,
          CFcsSampleCarrier::Length::RowGap, CFcsSampleCarrier::Length::ColumnGap})
        FUZZ_CHECK(std::isfinite(carrier.HeldLength(length)), "a length read is not finite");
    for (const FcsSamplePosition& position : carrier.Positions())
        FUZZ_CHECK(std::isfinite(position.x) && std::isfinite(position.y) &&
                       std::isfinite(position.z),
                   "a position read is not finite");
}

void CheckDistribution(const std::uint8_t* data, std::size_t size) {
    auto carrier = platform::makeCom<CFcsSampleCarrier>();
    FUZZ_CHECK(carrier->ResizeGrid(2, 3), "a 2 x 3 grid could not be made");
    carrier->PutSampleDistribution(
        platform::Variant(platform::SafeArray::fromBytes({data, data + size})));
    const std::size_t replaced = size <= 24 ? size / 4 : 0;
    for (std::size_t i = 0; i < carrier->Cells().size(); ++i) {
        std::int32_t expected = 0;
        if (i < replaced)
            std::memcpy(&expected, data + 4 * i, 4);
        FUZZ_CHECK(carrier->Cells()[i] == expected, "cell " + std::to_string(i) + " changed");
    }
}

} // namespace

int FcsSampleCarrierInputOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool text = (data[0] & 1) != 0;
    const std::uint8_t* block = data + 1;
    const std::size_t length = size - 1;
    CheckDistribution(block, length);

    const auto make = [] { return platform::makeCom<CFcsSampleCarrier>(); };
    auto carrier = make();
    const bool read = testing::LoadBlock(*carrier, block, length, text);
    CheckSizes(*carrier);
    if (!read)
        return 0;
    CheckRead(*carrier);
    testing::CheckBlockSettles(*carrier, make, text);
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsSampleCarrierInputOneInput(data, size);
}
#endif
