// The one-channel TIFF files of the ratio-imaging exports (the folder export and the file set):
// the rows from offset 8 in strips of 8192 / width rows (at least 1, at most all), then a tail
// of values (the strip arrays with several strips, the resolutions, texts) and the directory,
// written through a temporary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostra {

class CProgressThread;

// How the rows of a file fall into strips.
struct GreyTiffStrips {
    std::uint32_t rowsPerStrip = 0;
    std::uint32_t strips = 0;

    // For sides of at least 1.
    static GreyTiffStrips Of(std::uint32_t width, std::uint32_t rows);
};

// The tail of a file from `start` (behind its rows) to `end`: values put one after another from
// the start, then the directory at its place, its entries in order.
class GreyTiffTail {
public:
    GreyTiffTail(std::uint64_t start, std::uint64_t end);

    // Where the next value goes.
    std::uint64_t Here() const { return m_at; }
    void Skip(std::uint64_t bytes) { m_at += bytes; }
    // `strips` strips of `rowBytes` rows from offset 8 with `rowsPerStrip` rows each, the last
    // the rest: with several, StripByteCounts then StripOffsets are put. Sets the values of the
    // entries of both, the one strip's offset and size when there is one.
    void PutStrips(const GreyTiffStrips& strips, std::uint64_t rowBytes, std::uint32_t rows);
    // XResolution and YResolution as value/1; their offset.
    std::uint64_t PutResolutions(std::uint32_t value);
    // A text and its zero; its offset.
    std::uint64_t PutText(const std::string& text);

    void BeginDirectory(std::uint64_t at, std::uint16_t entries);
    void Add(std::uint16_t type, std::uint16_t tag, std::uint64_t count, std::uint64_t value);
    // NewSubfileType, the sides, BitsPerSample, no compression and black as zero.
    void AddImage(std::uint32_t width, std::uint32_t rows, std::uint32_t bits);
    void AddStripOffsets(std::uint32_t strips);
    void AddStripByteCounts(std::uint32_t strips);
    // The resolutions at `at` and their unit, the inch.
    void AddResolutions(std::uint64_t at);

    const std::vector<std::byte>& Bytes() const { return m_bytes; }

private:
    std::byte* at(std::uint64_t offset) { return m_bytes.data() + (offset - m_start); }

    std::uint64_t m_start;
    std::uint64_t m_at;
    std::vector<std::byte> m_bytes;
    std::size_t m_directoryAt = 0;
    std::size_t m_cursor = 0;
    std::uint64_t m_offsetsValue = 8;
    std::uint64_t m_countsValue = 0;
};

// Writes the file of `rows` rows of `rowBytes` from 8 and `tail` from `tailAt` to `fileSize`,
// its directory at `directoryAt`: `fill` puts row `row` at `bytes` (false ends the write with 0,
// reported by it); each row advances the progress by `unitsPerRow`. 1 written, -1 stopped, 0
// failed (reported, no file left behind).
int WriteGreyTiff(const char* path, std::uint64_t directoryAt, std::uint64_t fileSize,
                  std::uint32_t rows, std::uint64_t rowBytes, const GreyTiffTail& tail,
                  double unitsPerRow, CProgressThread* progress,
                  const std::function<bool(std::uint32_t row, std::uint8_t* bytes)>& fill);

} // namespace ostra
