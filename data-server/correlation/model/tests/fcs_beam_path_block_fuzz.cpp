// Fuzz entry for the "BeamPath" block of correlation files: any bytes, in either form, read
// without reading past them or growing a list beyond its largest count, and what reads writes
// back into bytes that read to the same block.
#include <data-server/correlation/model/fcs_beam_path.h>

#include "method_block_io.h"

#include <cstdint>

namespace ostra::fuzz {

namespace {

bool ListsWithinBounds(const CFcsBeamPath& path) {
    return path.Detectors().GetCount() <= kFcsMaxElementCount &&
           path.Attenuators().GetCount() <= kFcsMaxElementCount &&
           path.BeamSplitters().GetCount() <= kFcsMaxElementCount &&
           path.Collimators().GetCount() <= kFcsMaxElementCount;
}

} // namespace

int FcsBeamPathBlockOneInput(const std::uint8_t* data, std::size_t size) {
    const auto make = [] { return platform::makeCom<CFcsBeamPath>([] { return 0.0; }); };
    for (const bool text : {false, true}) {
        auto path = make();
        const bool read = testing::LoadBlock(*path, data, size, text);
        FUZZ_CHECK(ListsWithinBounds(*path), "a list grew beyond its largest count");
        if (read)
            testing::CheckBlockSettles(*path, make, text);
    }
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsBeamPathBlockOneInput(data, size);
}
#endif
