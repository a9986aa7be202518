// Shared pieces of the TIFF-family tests: whole files as bytes, little-endian byte builders for
// expected files, and a recording with a fixed start time.
#pragma once

#include <data-server/files/formats/table/export_settings.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace ostra::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// The little-endian words at `at` of a file read back.
inline std::uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

inline std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 |
           static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}

// One directory entry: tag, type, count, value.
struct TiffEntry {
    std::uint32_t tag, type, count, value;
};

// The entry count, the entries and a next-directory offset 0.
inline void PutDirectory(Bytes& b, std::initializer_list<TiffEntry> entries) {
    Put16(b, static_cast<std::uint16_t>(entries.size()));
    for (const TiffEntry& e : entries) {
        Put16(b, static_cast<std::uint16_t>(e.tag));
        Put16(b, static_cast<std::uint16_t>(e.type));
        Put32(b, e.count);
        Put32(b, e.value);
    }
    Put32(b, 0);
}

// A recording that started on Thursday 17 December 2026 at 10:11:12.
class FixedRecording : public IExportRecordingInfo {
public:
    std::string GetDescription() const override { return description; }
    bool GetSample0Time(std::tm& time) const override {
        time = std::tm{};
        time.tm_year = 2026 - 1900;
        time.tm_mon = 11;
        time.tm_mday = 17;
        time.tm_wday = 4;
        time.tm_hour = 10;
        time.tm_min = 11;
        time.tm_sec = 12;
        return true;
    }
    std::string description = "ab";
};

} // namespace ostra::testing
