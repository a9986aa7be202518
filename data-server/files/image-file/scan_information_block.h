// The scan information block of image files: a recording's acquisition parameters as a flat
// sequence of tagged entries, written from the recording and applied back to a fresh one.
//
// Entry, little-endian:
//   offset  type  field
//   0       u32   tag
//   4       u32   value type: 0 marker, 2 string, 4 int32, 5 f64
//   8       u32   size of the data in bytes
//   12      size  data: text + zero + one pad zero (size = length + 2), int32, or f64
//
// Nesting: 0x10000000 recording { recording entries, 0x30000000 lasers { 0x50000000 ... },
// 0x20000000 tracks { 0x40000000 { track entries, 0x60000000 detection channels { 0x70000000 },
// 0xA0000000 beam splitters { 0xB0000000 }, 0x80000000 illumination channels { 0x90000000 },
// 0xC0000000 data channels { 0xD0000000 } } }, 0x11000000 timers { 0x12000000 },
// 0x13000000 markers { 0x14000000 } }, where every { ... } closes with the end tag 0xFFFFFFFF.
// Empty texts are not written; truth values are the 16-bit property widened with its sign;
// only data channels that acquire are written. The block is padded with zeros to a multiple of
// 256 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Variant;
} // namespace platform

namespace ostra {

class CParameterTreeRoot;

namespace ScanInfo {
inline constexpr std::uint32_t kMarker = 0;
inline constexpr std::uint32_t kString = 2;
inline constexpr std::uint32_t kInteger = 4;
inline constexpr std::uint32_t kReal = 5;
inline constexpr std::uint32_t kEnd = 0xFFFFFFFF;
inline constexpr std::uint32_t kRecording = 0x10000000;
inline constexpr std::uint32_t kProcessingSummary = 0x10000005;
} // namespace ScanInfo

// One entry's value as the block carries it.
struct ScanValue {
    std::uint32_t type = ScanInfo::kInteger;
    std::string text;
    std::int32_t whole = 0;
    double real = 0.0;
};

// The recording as the block sees it: its own entries, reached by tag (the table below names
// the property of each), and the acquisition-parameter tree with its lists.
class IScanInformationRecording {
public:
    virtual ~IScanInformationRecording() = default;
    // The value of a recording entry; false to write none. LinesPerPlane and SamplesPerLine of a
    // "MeanOfRoi" recording give the stored counts, not the property's 1; truth values are
    // -1 or 0.
    virtual bool GetEntry(std::uint32_t tag, ScanValue& value) = 0;
    // Applies an entry read back: through the property's setter, or stored directly for the
    // values that have no setter; the processing summary is appended to the current one.
    virtual void SetEntry(std::uint32_t tag, const ScanValue& value) = 0;
    virtual CParameterTreeRoot* GetParameterTree() = 0;
};

// A property's value as an entry of `type`: reals multiplied by `factor`, truth values (16-bit
// properties) widened with their sign. False when the value does not convert.
bool ScanValueFromVariant(const platform::Variant& v, std::uint32_t type, bool truthValue,
                          double factor, ScanValue& out);

struct ScanRecordingEntry {
    std::uint32_t tag;
    std::uint32_t type;
    const char* property;
};
// The recording entries in the order they are written.
std::span<const ScanRecordingEntry> ScanRecordingEntries();

// The block of the recording; empty for no recording or when memory runs out.
std::vector<std::byte> WriteScanInformation(IScanInformationRecording* recording);

// Applies a block to the recording. True when applied, or when the bytes do not start with the
// recording tag (nothing changes then); false when an entry cannot be read or an item cannot be
// made, with what was read until then applied.
bool ReadScanInformation(std::span<const std::byte> block, IScanInformationRecording& recording);

} // namespace ostra
