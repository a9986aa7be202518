// Fuzz entry for the dragged-records block: any bytes are refused with a reason or give a source
// path and 1 ... 100000 identifiers, which written again read back to the same.
#include <data-server/database/document/record_drop_block.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>

namespace ostra::fuzz {

int RecordDropBlockOneInput(const std::uint8_t* data, std::size_t size) {
    DroppedRecords read;
    std::string why;
    if (!ReadRecordDropBlock({data, size}, read, why)) {
        FUZZ_CHECK(!why.empty(), "refused without a reason");
        return 0;
    }
    FUZZ_CHECK(!read.ids.empty() && read.ids.size() <= std::size_t(kMostDroppedRecords),
               std::to_string(read.ids.size()) + " identifiers");
    FUZZ_CHECK(read.sourcePath.size() <= kMostDroppedPathLength,
               std::to_string(read.sourcePath.size()) + " characters of path");
    DroppedRecords again;
    const std::vector<std::uint8_t> written =
        MakeRecordDropBlock(read.sourcePath.c_str(), read.ids);
    FUZZ_CHECK(ReadRecordDropBlock(written, again, why), "the written block was refused: " + why);
    FUZZ_CHECK(again.sourcePath == read.sourcePath && again.ids == read.ids,
               kyrfuzz::escaped(read.sourcePath) + " changed on the way back");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::RecordDropBlockOneInput(data, size);
}
#endif
