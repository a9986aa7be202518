// Lays a view-shaped mask out as one more image channel.
#include <data-server/display/render/mask_channel_data.h>

#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>

#include <cstring>

namespace ostra {

namespace {

// Carves tables with their five header words out of one zeroed block.
class TableCarver {
public:
    explicit TableCarver(TableWord* words) : m_next(words) {}
    // A table of `entries` words; `childEntries` goes into the header for the readers that
    // look there. Line tables are marked and name no paged mapping: the mask is plain memory.
    ImageTable Take(std::size_t entries, std::size_t childEntries, bool lineTable) {
        TableWord* header = m_next;
        header[0] = lineTable ? kLineTableFlag : 0;
        header[1] = entries;
        header[2] = childEntries;
        m_next += kTableHeaderWords + entries;
        return header + kTableHeaderWords;
    }

private:
    TableWord* m_next;
};

constexpr std::size_t TableWords(std::size_t entries) {
    return kTableHeaderWords + entries;
}

TableWord Word(const void* p) {
    return reinterpret_cast<TableWord>(p);
}

} // namespace

MaskChannelData BuildMaskChannelData(ImageTable channels, const std::uint8_t* const* maskRows,
                                     const ImageDimensions& dimensions, std::int32_t planeMode,
                                     std::int32_t timeIndex, std::int32_t planeIndex,
                                     std::int32_t lineIndex, std::int32_t columnIndex,
                                     bool probing) {
    static_cast<void>(columnIndex); // the x axis is always shown: its index fixes nothing
    MaskChannelData out;
    const bool transposed = planeMode == 3 || planeMode == 6 || planeMode == 9;
    std::size_t imageLines = 0; // mask rows that become image lines
    switch (planeMode) {
    case 0:
    case 3:
        imageLines = dimensions.lines;
        break;
    case 1:
    case 6:
        imageLines = dimensions.planes;
        break;
    case 2:
    case 9:
        imageLines = dimensions.stacks;
        break;
    default:
        ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        return out;
    }
    if (timeIndex < 0 || planeIndex < 0 || lineIndex < 0) {
        ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        return out;
    }
    const auto t = static_cast<std::size_t>(timeIndex);
    const auto z = static_cast<std::size_t>(planeIndex);
    const auto y = static_cast<std::size_t>(lineIndex);
    const std::size_t samples = dimensions.samples;
    const std::size_t channelCount = dimensions.channels;

    // Tables are only as long as the fixed index needs: the renderers never reach past it.
    std::size_t words = TableWords(channelCount + 1);
    switch (planeMode) {
    case 0:
    case 3:
        words += TableWords(t + 1) + TableWords(z + 1) + TableWords(dimensions.lines);
        break;
    case 1:
    case 6:
        words += TableWords(t + 1) + TableWords(imageLines) + imageLines * TableWords(y + 1);
        break;
    default:
        words += TableWords(imageLines) + imageLines * (TableWords(z + 1) + TableWords(y + 1));
        break;
    }
    const std::size_t tableBytes = words * sizeof(TableWord);
    const std::size_t lineBytes = transposed ? imageLines * samples : 0;
    void* block = std::calloc(tableBytes + lineBytes, 1);
    if (block == nullptr) {
        ReportRenderFailure(probing, RenderError::kLowMemory);
        return out;
    }
    out.m_block.reset(block);
    auto* tableWords = static_cast<TableWord*>(block);

    // The image lines of the mask: its own rows, or its columns copied into rows.
    std::uint8_t* turned = static_cast<std::uint8_t*>(block) + tableBytes;
    const auto line = [&](std::size_t i) -> const std::uint8_t* {
        return transposed ? turned + i * samples : maskRows[i];
    };
    if (transposed) {
        // Mask row r is sample r; its column i belongs to image line i.
        for (std::size_t r = 0; r < samples; ++r)
            for (std::size_t i = 0; i < imageLines; ++i)
                turned[i * samples + r] = maskRows[r][i];
    }

    TableCarver carve(tableWords);
    ImageTable top = carve.Take(channelCount + 1, dimensions.stacks, false);
    std::memcpy(top, channels, channelCount * sizeof(TableWord));
    switch (planeMode) {
    case 0:
    case 3: {
        ImageTable stacks = carve.Take(t + 1, dimensions.planes, false);
        ImageTable planes = carve.Take(z + 1, dimensions.lines, false);
        ImageTable lines = carve.Take(dimensions.lines, samples, true);
        for (std::size_t i = 0; i < dimensions.lines; ++i)
            lines[i] = Word(line(i));
        planes[z] = Word(lines);
        stacks[t] = Word(planes);
        top[channelCount] = Word(stacks);
        break;
    }
    case 1:
    case 6: {
        ImageTable stacks = carve.Take(t + 1, dimensions.planes, false);
        ImageTable planes = carve.Take(imageLines, dimensions.lines, false);
        for (std::size_t j = 0; j < imageLines; ++j) {
            ImageTable lines = carve.Take(y + 1, samples, true);
            lines[y] = Word(line(j));
            planes[j] = Word(lines);
        }
        stacks[t] = Word(planes);
        top[channelCount] = Word(stacks);
        break;
    }
    default: {
        ImageTable stacks = carve.Take(imageLines, dimensions.planes, false);
        for (std::size_t i = 0; i < imageLines; ++i) {
            ImageTable planes = carve.Take(z + 1, dimensions.lines, false);
            ImageTable lines = carve.Take(y + 1, samples, true);
            lines[y] = Word(line(i));
            planes[z] = Word(lines);
            stacks[i] = Word(planes);
        }
        top[channelCount] = Word(stacks);
        break;
    }
    }
    out.m_table = top;
    out.m_dimensions = dimensions;
    out.m_dimensions.SetNumberChannels(dimensions.channels + 1);
    out.m_dimensions.SetSampleType(dimensions.channels, SampleType::k8Bit);
    return out;
}

} // namespace ostra
