// Fuzz target: the scan set-up records as a client sends them. The entries live beside the
// tests that replay them: the records' layouts and their carriage through the Set rows
// (interface), and the geometry a recording record accepted by the reader computes (scan).
#include <cstddef>
#include <cstdint>

namespace mavik::fuzz {
int ScanSetupRecordsOneInput(const std::uint8_t* data, std::size_t size);
int RecordingGeometryOneInput(const std::uint8_t* data, std::size_t size);
} // namespace mavik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mavik::fuzz::ScanSetupRecordsOneInput(data, size);
    mavik::fuzz::RecordingGeometryOneInput(data, size);
    return 0;
}
