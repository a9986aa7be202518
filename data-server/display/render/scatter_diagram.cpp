// Counts the value pairs of two channels over a section and paints their density.
#include <data-server/display/render/scatter_diagram.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/sample_line_access.h>
#include <data-server/display/render/scratch_buffer_pool.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// Table entries are bytes, so each axis needs 256 cells and y * 256 + x stays inside the 65536
// counters. The pair (10, 3) lands in cell 3 * 256 + 10 = 778.
constexpr std::size_t kDiagramSide = 256;

// The result indexes a display table without a further range check, so the mask is what bounds it:
// a stored word 0x1ABC is looked up as 0xABC = 2748, and no word gives more than 4095. The copy
// through memcpy avoids reading the byte row through a 16-bit pointer.
std::uint32_t SampleAt(const std::uint8_t* samples, std::int32_t type, std::size_t i) {
    if (type == SampleType::k8Bit)
        return samples[i];
    std::uint16_t word = 0;
    std::memcpy(&word, samples + 2 * i, sizeof word);
    return word & 0xFFFu;
}

// Section line r of one channel: in place for plane modes 0..2 (a paged line stays locked until
// the next line or the end), gathered along y, z or t for the others.
class SectionLineReader {
public:
    // The section is kept by reference and the gather buffer is borrowed, so both must outlive the
    // reader. The buffer has to hold the longest row at two bytes per sample.
    SectionLineReader(const ScatterSection& s, std::uint8_t* gather) : m_s(s), m_gather(gather) {}
    SectionLineReader(const SectionLineReader&) = delete;
    SectionLineReader& operator=(const SectionLineReader&) = delete;
    // Unlocks the line that the last Read in modes 0..2 left locked, also when counting stops
    // early.
    ~SectionLineReader() { CImageContainer::ReleaseLine(m_line); }

    // Null when a line cannot be mapped.
    const std::uint8_t* Read(std::int32_t channel, std::int64_t r, std::int64_t count) {
        // The quotient of mode by 3 picks the axis along the row (x, y, z, t) and the remainder
        // picks the axis that r walks among the other three. Mode 7 gives 2 and 1: the row runs
        // along z and r is the line y, with t and x fixed. The returned pointer holds only until
        // the next Read on this reader.
        const ScatterSection& s = m_s;
        const std::int32_t type = s.dimensions->GetSampleType(channel);
        const ImageTable stacks = ImageTables::Child(s.channels, static_cast<std::size_t>(channel));
        // The cast would turn a negative index into a huge one; ScatterIndicesInside has ruled
        // that out for the fixed indices, and r counts up from 0.
        const auto child = [](ImageTable t, std::int64_t i) {
            return ImageTables::Child(t, static_cast<std::size_t>(i));
        };
        switch (s.planeMode) {
        case 0:
            return locate(channel, s.timeIndex, s.planeIndex, r);
        case 1:
            return locate(channel, s.timeIndex, r, s.lineIndex);
        case 2:
            return locate(channel, r, s.planeIndex, s.lineIndex);
        // From here on the samples of a row are not adjacent in memory, so they are copied
        // together into the gather buffer and the counting loop sees the same layout in all modes.
        case 3:
            ReadSamplesAlongY(m_gather, child(child(stacks, s.timeIndex), s.planeIndex), type, r, 0,
                              count);
            break;
        case 4:
            ReadSamplesAlongY(m_gather, child(child(stacks, s.timeIndex), r), type, s.columnIndex,
                              0, count);
            break;
        case 5:
            ReadSamplesAlongY(m_gather, child(child(stacks, r), s.planeIndex), type, s.columnIndex,
                              0, count);
            break;
        case 6:
            ReadSamplesAlongZ(m_gather, child(stacks, s.timeIndex), type, r, s.lineIndex, 0, count);
            break;
        case 7:
            ReadSamplesAlongZ(m_gather, child(stacks, s.timeIndex), type, s.columnIndex, r, 0,
                              count);
            break;
        case 8:
            ReadSamplesAlongZ(m_gather, child(stacks, r), type, s.columnIndex, s.lineIndex, 0,
                              count);
            break;
        case 9:
            ReadSamplesAlongT(m_gather, stacks, type, r, s.lineIndex, s.planeIndex, 0, count);
            break;
        case 10:
            ReadSamplesAlongT(m_gather, stacks, type, s.columnIndex, r, s.planeIndex, 0, count);
            break;
        // Takes whatever mode passed the range check above 10, with r as the plane; a mode outside
        // the range must be refused before Read.
        default:
            ReadSamplesAlongT(m_gather, stacks, type, s.columnIndex, s.lineIndex, r, 0, count);
            break;
        }
        return m_gather;
    }

private:
    const std::uint8_t* locate(std::int32_t channel, std::int64_t stack, std::int64_t plane,
                               std::int64_t line) {
        // Releasing first means a reader holds at most one locked line, however many rows the
        // section has.
        CImageContainer::ReleaseLine(m_line);
        if (CImageContainer::LocateLine(m_s.channels, *m_s.dimensions, channel, stack, plane, line,
                                        false, m_line) != CImageContainer::Locate::kFound)
            return nullptr;
        return reinterpret_cast<const std::uint8_t*>(m_line.address);
    }

    const ScatterSection& m_s;
    std::uint8_t* m_gather;
    CImageContainer::LineRef m_line;
};

// Checks every index, even one the plane mode does not use: mode 0 never reads columnIndex, yet a
// bad one still refuses the section. Dimensions must not be null here.
bool ScatterIndicesInside(const ScatterSection& s) {
    const ImageDimensions& d = *s.dimensions;
    // The sign test comes before the cast, because -1 as an unsigned value is 4294967295 and only
    // a signed test names it plainly as below the range.
    const auto below = [](std::int32_t i, std::uint32_t n) {
        return i >= 0 && static_cast<std::uint32_t>(i) < n;
    };
    return s.planeMode >= 0 && s.planeMode <= kLastPlaneMode && below(s.first, d.channels) &&
           below(s.second, d.channels) && below(s.timeIndex, d.stacks) &&
           below(s.planeIndex, d.planes) && below(s.lineIndex, d.lines) &&
           below(s.columnIndex, d.samples);
}

// Adds to the histogram without clearing it, so the caller passes it zeroed. After false it may
// hold the counts of the rows read so far and is not to be painted.
bool CountPairs(std::uint8_t* histogram, const ScatterSection& s,
                const std::array<const std::uint8_t*, 2>& tables) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    GetViewExtents(*s.dimensions, s.planeMode, w, h);
    const std::int32_t typeA = s.dimensions->GetSampleType(s.first);
    const std::int32_t typeB = s.dimensions->GetSampleType(s.second);
    // True with an untouched histogram: the diagram is then painted wholly in palette entry 0,
    // with the mask still drawn over it.
    if (!IsDrawableSampleType(typeA) || !IsDrawableSampleType(typeB))
        return true; // such pairs are never counted
    // Two bytes per sample fit both sample widths; 8-bit channels use the first half only.
    const std::size_t gatherBytes = static_cast<std::size_t>(w) * 2;
    CScratchBuffer gatherA(gatherBytes);
    CScratchBuffer gatherB(gatherBytes);
    if (!gatherA || !gatherB)
        return false;
    // Each channel has its own reader and buffer, since both rows must stay valid together while
    // they are compared. Declared after the buffers, the readers are destroyed before them.
    SectionLineReader readerA(s, gatherA.As());
    SectionLineReader readerB(s, gatherB.As());
    for (std::int32_t r = 0; r < h; ++r) {
        const std::uint8_t* a = readerA.Read(s.first, r, w);
        const std::uint8_t* b = readerB.Read(s.second, r, w);
        if (a == nullptr || b == nullptr)
            return false;
        for (std::size_t i = 0; i < static_cast<std::size_t>(w); ++i) {
            const std::uint32_t x = tables[0][SampleAt(a, typeA, i)];
            const std::uint32_t y = tables[1][SampleAt(b, typeB, i)];
            // The first channel selects the column and the second the row of the histogram, with
            // row 0 for value 0.
            std::uint8_t& count = histogram[y * kDiagramSide + x];
            // Without the stop, the 256th equal pair would wrap the byte to 0 and the densest cell
            // would look empty.
            if (count != 255)
                ++count;
        }
    }
    return true;
}

} // namespace

// Works in three passes: count all pairs, paint the densities, then overlay the mask. Every
// failure returns before the first pixel is written, so on false the surface keeps its old
// picture.
bool PaintScatterDiagram(std::uint8_t* bits, std::int32_t width, std::int32_t height,
                         std::int32_t stride, std::int32_t bytesPerPixel,
                         const ScatterSection& section,
                         const std::array<const std::uint8_t*, 2>& tables,
                         const std::uint8_t* densityPalette, const ScatterMask* mask) {
    // ScatterIndicesInside dereferences the dimensions, so it has to stand after the null tests.
    if (section.channels == nullptr || section.dimensions == nullptr || tables[0] == nullptr ||
        tables[1] == nullptr || densityPalette == nullptr || !ScatterIndicesInside(section))
        return false;
    CScratchBuffer histogramBuffer(kDiagramSide * kDiagramSide);
    if (!histogramBuffer)
        return false;
    std::uint8_t* histogram = histogramBuffer.As();
    // Pool buffers come with the contents of their last use, which would otherwise show up as
    // counts.
    std::fill_n(histogram, kDiagramSide * kDiagramSide, std::uint8_t{0});
    if (!CountPairs(histogram, section, tables))
        return false;

    // A surface smaller than 256 crops the diagram rather than scaling it; a zero or negative size
    // leaves the loops with nothing to do.
    const std::int32_t columns = std::min<std::int32_t>(width, kDiagramSide);
    const std::int32_t rows = std::min<std::int32_t>(height, kDiagramSide);
    for (std::int32_t k = 0; k < rows; ++k) {
        std::uint8_t* pixel = bits + static_cast<std::int64_t>(k) * stride;
        // Flips the picture so that value 0 is on the lowest painted row. With 100 rows, k = 0
        // shows second-channel value 99 and k = 99 shows value 0; values from 100 up are cropped.
        const std::uint8_t* counts =
            histogram + static_cast<std::size_t>(rows - 1 - k) * kDiagramSide;
        for (std::int32_t i = 0; i < columns; ++i, pixel += bytesPerPixel)
            std::memcpy(pixel, densityPalette + 4 * counts[i], 3);
    }
    // Having no mask is a success: the density picture stands alone.
    if (mask == nullptr || mask->bytes == nullptr)
        return true;
    // A mask smaller than the diagram covers only its own rows and columns.
    const std::int32_t maskColumns = std::min(columns, mask->width);
    const std::int32_t maskRows = std::min(rows, mask->height);
    // A COLORREF holds red in its low byte while the pixels are stored blue first, so 0x00FF8040
    // becomes the bytes FF, 80, 40.
    const std::uint8_t colour[3] = {static_cast<std::uint8_t>(mask->colour >> 16),
                                    static_cast<std::uint8_t>(mask->colour >> 8),
                                    static_cast<std::uint8_t>(mask->colour)};
    for (std::int32_t k = 0; k < maskRows; ++k) {
        std::uint8_t* pixel = bits + static_cast<std::int64_t>(k) * stride;
        // Mask rows are stepped by the full mask width, not by the cropped maskColumns, or a mask
        // wider than the diagram would shear.
        const std::uint8_t* marks = mask->bytes + static_cast<std::int64_t>(k) * mask->width;
        // Comparing the mark with the inverted flag acts as an exclusive or: a mark of 0 paints
        // only when inverted, and any nonzero mark only when not.
        for (std::int32_t i = 0; i < maskColumns; ++i, pixel += bytesPerPixel)
            if ((marks[i] != 0) != mask->inverted)
                std::memcpy(pixel, colour, 3);
    }
    return true;
}

bool RenderScatterDiagram(const CDisplaySurface& surface, CRowBuffer* workBuffer,
                          const CDisplayFormat& format, const ImageDimensions& dimensions,
                          ImageTable channels, CChannelDisplayTable* display, bool probing) {
    // The channels are checked here, before the byte tables are built from the format;
    // PaintScatterDiagram checks them again only later.
    const auto inRange = [&](std::int32_t c) {
        return c >= 0 && static_cast<std::uint32_t>(c) < dimensions.channels;
    };
    if (!inRange(format.m_firstChannel) || !inRange(format.m_secondChannel) ||
        workBuffer == nullptr)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    ScatterByteTables tables;
    if (!BuildScatterByteTables(tables, format, dimensions, display, probing))
        return false;
    // Owned by a ScratchArray, so the buffer goes back to the pool on every return below.
    ScratchArray<std::uint8_t> palette = BuildScatterDensityPalette();
    if (!palette)
        return ReportRenderFailure(probing, RenderError::kLowMemory);
    ScatterMask mask;
    // The mask borrows the work buffer's rows without a copy, so that buffer must stay unchanged
    // until the painting ends.
    const bool masked = workBuffer->m_shown != 0 && workBuffer->m_rows != nullptr;
    if (masked)
        mask = {workBuffer->GetData(), workBuffer->m_width, workBuffer->m_height,
                format.m_scatterMaskInverted != 0, format.m_pairMaskColor};
    // Filled by position: the order must follow the members of ScatterSection, where swapping two
    // of the integer indices would still compile.
    ScatterSection section{format.GetPlaneMode(),
                           channels,
                           &dimensions,
                           format.m_firstChannel,
                           format.m_secondChannel,
                           format.GetTimeIndex(),
                           format.GetPlaneIndex(),
                           format.GetLineIndex(),
                           format.GetColumnIndex()};
    // Any false is reported under the same code, whether memory ran out, an index was outside the
    // image or a paged line could not be mapped.
    if (!PaintScatterDiagram(surface.GetBits(), surface.GetWidth(), surface.GetHeight(),
                             surface.GetStride(), surface.GetBytesPerPixel(), section,
                             tables.tables, palette.get(), masked ? &mask : nullptr))
        return ReportRenderFailure(probing, RenderError::kLowMemory);
    return true;
}

} // namespace ostra
