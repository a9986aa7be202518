// Brightness and contrast written into an image: every sample through its channel's display
// mapping, line by line through the kernels' line loop.
#include <data-server/image-operations/kernels/copy_kernels.h>

#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>

#include <data-server/core/error_report.h>
#include <data-server/display/channel_display_table.h>

#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace ostra {

namespace {

// Writes the display's brightness and contrast into sample values. ApplyContrastBrightness checks
// the operands, has FillTable fetch one table per channel from the display settings, then walks
// stacks, planes and channels and passes runs of lines to MapLine. All tables are complete before
// the first line is mapped, so a table that cannot be had leaves the destination untouched, and a
// change of the settings during the walk has no effect on it.
constexpr std::size_t kTableEntries = 4096;
// One less than kTableEntries, so a masked index cannot leave the table.
constexpr unsigned kTwelveBits = 0xFFF;

// How one channel is mapped: the destination and source types choose the table and the index.
enum class Mapping { kEightFromEight, kEightFromTwelve, kTwelveFromTwelve, kTwelveFromEight };

// Only one array is used per channel, bytes for an 8-bit destination and words for a 12-bit one;
// MapLine relies on mapping to tell which was filled.
struct ChannelTable {
    Mapping mapping = Mapping::kEightFromEight;
    std::array<std::uint8_t, kTableEntries> bytes{};
    std::array<std::uint16_t, kTableEntries> words{};
};

// Copying the bytes makes no demand on the alignment of the line.
std::uint16_t LoadWord(const std::byte* line, std::size_t i) {
    std::uint16_t word;
    std::memcpy(&word, line + 2 * i, sizeof word);
    return word;
}

void StoreWord(std::byte* line, std::size_t i, std::uint16_t word) {
    std::memcpy(line + 2 * i, &word, sizeof word);
}

void MapLine(const ChannelTable& table, std::byte* to, const std::byte* from, std::size_t n) {
    switch (table.mapping) {
    case Mapping::kEightFromEight: {
        auto* out = reinterpret_cast<std::uint8_t*>(to);
        const auto* in = reinterpret_cast<const std::uint8_t*>(from);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = table.bytes[in[i]];
        return;
    }
    case Mapping::kEightFromTwelve: {
        auto* out = reinterpret_cast<std::uint8_t*>(to);
        // A stored word can exceed 12 bits; the mask drops the upper four, so 4101 reads entry 5.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = table.bytes[LoadWord(from, i) & kTwelveBits];
        return;
    }
    case Mapping::kTwelveFromTwelve:
        for (std::size_t i = 0; i < n; ++i)
            StoreWord(to, i, table.words[LoadWord(from, i) & kTwelveBits]);
        return;
    case Mapping::kTwelveFromEight: {
        const auto* in = reinterpret_cast<const std::uint8_t*>(from);
        // The words table is indexed in 12-bit values, so bytes are scaled up: 255 reads entry
        // 4080, and the entries between multiples of 16 stay unread.
        for (std::size_t i = 0; i < n; ++i)
            StoreWord(to, i, table.words[in[i] * 16u]);
        return;
    }
    }
}

// The channel's table from the display settings; false, reported there, when it cannot be had.
bool FillTable(ChannelTable& table, CChannelDisplayTable& display, std::int32_t channel,
               std::int32_t destinationType, std::int32_t sourceType) {
    const bool eightBitSource = sourceType == SampleType::k8Bit;
    if (destinationType == SampleType::k8Bit) {
        table.mapping = eightBitSource ? Mapping::kEightFromEight : Mapping::kEightFromTwelve;
        return eightBitSource ? display.GetOutputLut(channel, table.bytes.data(), false)
                              : display.GetOutputLut12(channel, table.bytes.data(), false);
    }
    // Both 12-bit mappings get the same table; the source type changes only how MapLine indexes
    // it.
    table.mapping = eightBitSource ? Mapping::kTwelveFromEight : Mapping::kTwelveFromTwelve;
    return display.GetInputLut12(channel, table.words.data());
}

} // namespace

std::int32_t ApplyContrastBrightness(CProgressThread& job, const ImageOperand& destination,
                                     const ImageOperand& source, CChannelDisplayTable& display) {
    const ImageDimensions& d = destination.dimensions;
    CKernelLineLoop loop(job, KernelError::kInvalidContrastBrightness, d.samples);
    // Float samples cannot index a table, and each destination channel is read from the source
    // channel of the same number, so the counts must agree.
    if (!CheckTwoOperands(destination, source) || d.channels != source.dimensions.channels ||
        HasFloatChannel(d) || HasFloatChannel(source.dimensions))
        return loop.Refuse();
    std::vector<ChannelTable> tables;
    try {
        tables.resize(d.channels);
    } catch (const std::bad_alloc&) {
        (void)ReportError(KernelError::kLowMemory);
        return KernelResult::kFailed;
    }
    // The display settings are read once, under their own lock, before the lines are written.
    for (std::uint32_t c = 0; c < d.channels; ++c)
        if (!FillTable(tables[c], display, static_cast<std::int32_t>(c), d.GetSampleType(c),
                       source.dimensions.GetSampleType(c)))
            return KernelResult::kFailed;
    // The destination's counts alone drive the walk through both images.
    for (std::uint32_t t = 0; t < d.stacks; ++t)
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t c = 0; c < d.channels; ++c) {
                loop.AtChannel(c);
                for (std::uint32_t y = 0; y < d.lines;) {
                    loop.At(t, z, y);
                    const std::array<LinePlace, 2> places{LinePlace{&destination, c, t, z, y},
                                                          LinePlace{&source, c, t, z, y}};
                    std::uint32_t done = 0;
                    // The held lines are mapped as one run, which needs lines of equal length in
                    // both images. done tells how many were taken, and y moves by that number.
                    const std::int32_t step = loop.StepBlock(
                        places, d.lines - y, done, [&](const CHeldLines& lines, std::uint32_t n) {
                            MapLine(tables[c], lines.Address(0), lines.Address(1),
                                    std::size_t(d.samples) * n);
                        });
                    if (step != KernelStep::kGoOn)
                        return step;
                    y += done;
                }
            }
    return KernelResult::kDone;
}

} // namespace ostra
