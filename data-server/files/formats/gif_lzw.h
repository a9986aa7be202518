// The LZW coder of GIF image data: codes packed least significant bit first, the width growing
// when the next free code reaches 2^width (at most 12 bits), data carried in sub-blocks of at
// most 255 bytes ended by an empty one.
#pragma once

#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/input_file.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace ostra {

inline constexpr int kGifMaxCodes = 4096;

// Codes pixels (one byte each, below 2^codeSize) into sub-blocks appended to `out`, the empty
// block included. One encoder per image.
class GifLzwEncoder {
public:
    GifLzwEncoder(int codeSize, std::string& out);
    ~GifLzwEncoder();
    GifLzwEncoder(const GifLzwEncoder&) = delete;
    GifLzwEncoder& operator=(const GifLzwEncoder&) = delete;

    void Add(std::span<const std::uint8_t> pixels);
    // The last string, the end code and the remaining blocks.
    void Finish();

private:
    struct Tables;
    void Emit(int code);
    void Clear();
    int Find(int prefix, std::uint8_t suffix) const;
    void AddEntry(int prefix, std::uint8_t suffix);

    int m_codeSize;
    int m_clear;
    int m_free = 0;
    int m_width = 0;
    int m_current = -1;
    std::uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    std::string m_block;
    std::string& m_out;
    std::unique_ptr<Tables> m_tables;
};

// One sub-block at the file's position: its length (0 for the empty block that ends a run of
// them) and its bytes. False when the file ends first.
bool ReadGifSubBlock(InputFile& in, std::uint8_t (&block)[255], std::uint8_t& length);
// Reads up to and including the empty block.
bool SkipGifSubBlocks(InputFile& in);

// Reads the minimum code size and the sub-blocks that follow from the file's position and decodes
// them into `pixels` (extra pixels are dropped; missing ones stay as they are). Leaves the file
// behind the empty block. 1 done, -1 stopped, 0 malformed data.
int DecodeGifLzw(InputFile& in, std::span<std::uint8_t> pixels, const CodecProgress& job);

} // namespace ostra
