// Fuzz entry for the "BeamPath" block of correlation files: any bytes, in either form, read
// without reading past them or growing a list beyond its largest count, and what reads writes
// back into bytes that read to the same block.
#include <data-server/core/property_archive.h>
#include <data-server/correlation/model/fcs_beam_path.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::fuzz {

namespace {

std::vector<std::uint8_t> Stored(CFcsBeamPath& path, bool text) {
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetStoring();
    FUZZ_CHECK(path.Exchange(archive), "a beam path that was read could not be written");
    return archive.GetBufferCopy();
}

bool Read(CFcsBeamPath& path, const std::uint8_t* data, std::size_t size, bool text) {
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetLoading();
    return archive.AttachCopy(data, size) && path.Exchange(archive);
}

bool ListsWithinBounds(const CFcsBeamPath& path) {
    return path.Detectors().GetCount() <= kFcsMaxElementCount &&
           path.Attenuators().GetCount() <= kFcsMaxElementCount &&
           path.BeamSplitters().GetCount() <= kFcsMaxElementCount &&
           path.Collimators().GetCount() <= kFcsMaxElementCount;
}

} // namespace

int FcsBeamPathBlockOneInput(const std::uint8_t* data, std::size_t size) {
    for (const bool text : {false, true}) {
        auto path = platform::makeCom<CFcsBeamPath>([] { return 0.0; });
        const bool read = Read(*path, data, size, text);
        FUZZ_CHECK(ListsWithinBounds(*path), "a list grew beyond its largest count");
        if (!read)
            continue;
        // The text form keeps the decimals it writes: one round settles the values.
        const auto written = Stored(*path, text);
        auto again = platform::makeCom<CFcsBeamPath>([] { return 0.0; });
        FUZZ_CHECK(Read(*again, written.data(), written.size(), text),
                   "the written block did not read back: " +
                       kyrfuzz::escaped(kyrfuzz::asText(written.data(), written.size())));
        const auto rewritten = Stored(*again, text);
        auto third = platform::makeCom<CFcsBeamPath>([] { return 0.0; });
        FUZZ_CHECK(Read(*third, rewritten.data(), rewritten.size(), text),
                   "the block written again did not read back");
        FUZZ_CHECK(Stored(*third, text) == rewritten, "the block changed on a second round");
    }
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsBeamPathBlockOneInput(data, size);
}
#endif
