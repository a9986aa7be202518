// Fuzz entry for the scan set-up records: any bytes read as each of the eight records must
// write back to bytes that read as the same record, and never read past the record.
#include <hardware-control/interface/scan_setup_records.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace mavik::fuzz {

namespace {
template <class R>
void checkRecord(std::span<const std::byte> bytes) {
    R first;
    if (!wire::readRecord(bytes, first)) {
        if (bytes.size() >= wire::RecordLayout<R>::kSize)
            std::abort();
        return;
    }
    const std::vector<std::byte> written = wire::writeRecord(first);
    R second;
    if (written.size() != wire::RecordLayout<R>::kSize ||
        !wire::readRecord(std::span<const std::byte>(written), second))
        std::abort();
    // Texts longer than 49 characters are cut once; after that the record is stable.
    if (wire::writeRecord(second) != written)
        std::abort();
}
} // namespace

int ScanSetupRecordsOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    checkRecord<wire::ScanRecordingRecord>(bytes);
    checkRecord<wire::ScanTrackRecord>(bytes);
    checkRecord<wire::ScanDetectionChannelRecord>(bytes);
    checkRecord<wire::ScanDataChannelRecord>(bytes);
    checkRecord<wire::ScanBeamSplitterRecord>(bytes);
    checkRecord<wire::ScanIlluminationChannelRecord>(bytes);
    checkRecord<wire::ScanTimerRecord>(bytes);
    checkRecord<wire::ScanMarkerRecord>(bytes);
    return 0;
}

} // namespace mavik::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return mavik::fuzz::ScanSetupRecordsOneInput(data, size);
}
#endif
