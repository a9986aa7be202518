// The extraction of one rectangular slice of a volume into texels.
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

namespace ostra {

namespace {

// Where a slice's runs, rows and fixed coordinate lie: the axis (0 x, 1 y, 2 z) of each.
struct SliceAxes {
    // Texels along this axis form one output row; successive rows step along the row axis. A Z
    // slice has x, y and z here in that order, a Y slice x, z and y, an X slice y, z and x.
    int run;
    int row;
    int fixed;
};

// The extent of an axis in samples.
std::int64_t extentOf(const ImageDimensions& d, int axis) {
    return axis == 0 ? d.samples : axis == 1 ? d.lines : d.planes;
}

// Every sample origin + k x factor, k < count, lies inside the extent.
bool inside(std::int64_t origin, std::int64_t count, int factor, std::int64_t extent) {
    // The last sample read is tested, not the bare count, since the extent need not divide by the
    // factor. With extent 10 and factor 3, origin 1 and count 3 end at sample 9 and pass; count 4
    // would end at 12 and fails. A count of 0 passes for an origin from 0 up.
    return origin >= 0 && count >= 0 && (count == 0 || (origin + count - 1) * factor < extent);
}

} // namespace

// One run of a channel: a line's samples from a first one, or a column of a plane's lines.
struct CTextureBrickRenderer::SampleRun {
    // One of the two pointers is set by fetch; a null line table marks a direct run.
    const std::byte* line = nullptr;  // direct runs
    const TableWord* lines = nullptr; // line-table runs
    int first = 0;                    // sample (direct) or line (line table) of the run's start
    int column = 0;                   // line-table runs
    int step = 1;
};

// Sample width and texel size pick one of the conversion slots. A size other than 1 or 2 falls
// through to the 4-byte routines, so extractSlice turns away size 0 beforehand. The table may be
// null here, which stands for an identity channel.
void CTextureBrickRenderer::convertRun(std::uint8_t* out, const SampleRun& run, bool wide,
                                       int bytes, const std::uint8_t* table, int n) {
    const int c = run.column, k = run.step;
    if (run.lines) {
        // For a line table the run starts at a line, so the offset moves through table entries,
        // while the column stays the same sample in every line.
        const TableWord* lines = run.lines + run.first;
        if (bytes == 1)
            wide ? Convert8From16Lines(out, lines, table, c, n, k)
                 : Convert8From8Lines(out, lines, table, c, n, k);
        else if (bytes == 2)
            wide ? Convert16From16Lines(out, lines, table, c, n, k)
                 : Convert16From8Lines(out, lines, table, c, n, k);
        else
            wide ? Convert32From16Lines(out, lines, table, c, n, k)
                 : Convert32From8Lines(out, lines, table, c, n, k);
        return;
    }
    // The offset is added after the cast and so counts samples: first = 10 lies 10 bytes into an
    // 8-bit line and 20 bytes into a 16-bit one. Both pointers are formed, but only the one that
    // matches the sample width is passed on.
    const auto* s8 = reinterpret_cast<const std::uint8_t*>(run.line) + run.first;
    const auto* s16 = reinterpret_cast<const std::uint16_t*>(run.line) + run.first;
    if (bytes == 1)
        wide ? Convert8From16(out, s16, table, n, k) : Convert8From8(out, s8, table, n, k);
    else if (bytes == 2)
        wide ? Convert16From16(out, s16, table, n, k) : Convert16From8(out, s8, table, n, k);
    else
        wide ? Convert32From16(out, s16, table, n, k) : Convert32From8(out, s8, table, n, k);
}

// Adds one channel's run to the row's records. The row's first channel takes the First routines
// and later ones the Next routines. extractSlice does not clear the records between rows, so the
// First routines must set them and not add to them.
void CTextureBrickRenderer::accumulateRun(std::int32_t* records, const SampleRun& run, bool wide,
                                          bool first, const std::uint8_t* table, int n) {
    const int c = run.column, k = run.step;
    if (run.lines) {
        const TableWord* lines = run.lines + run.first;
        if (first)
            wide ? AccumulateFirstFrom16Lines(records, lines, table, c, n, k)
                 : AccumulateFirstFrom8Lines(records, lines, table, c, n, k);
        else
            wide ? AccumulateNextFrom16Lines(records, lines, table, c, n, k)
                 : AccumulateNextFrom8Lines(records, lines, table, c, n, k);
        return;
    }
    const auto* s8 = reinterpret_cast<const std::uint8_t*>(run.line) + run.first;
    const auto* s16 = reinterpret_cast<const std::uint16_t*>(run.line) + run.first;
    if (first)
        wide ? AccumulateFirstFrom16(records, s16, table, n, k)
             : AccumulateFirstFrom8(records, s8, table, n, k);
    else
        wide ? AccumulateNextFrom16(records, s16, table, n, k)
             : AccumulateNextFrom8(records, s8, table, n, k);
}

bool CTextureBrickRenderer::ExtractZSlice(std::uint8_t* destination, int stride, int texelType,
                                          int runOrigin, int runLength, int rowOrigin, int rowCount,
                                          int fixed, int stack, CImageContainer* container) {
    return extractSlice(SliceAxis::kZ, destination, stride, texelType, runOrigin, runLength,
                        rowOrigin, rowCount, fixed, stack, container);
}

bool CTextureBrickRenderer::ExtractYSlice(std::uint8_t* destination, int stride, int texelType,
                                          int runOrigin, int runLength, int rowOrigin, int rowCount,
                                          int fixed, int stack, CImageContainer* container) {
    return extractSlice(SliceAxis::kY, destination, stride, texelType, runOrigin, runLength,
                        rowOrigin, rowCount, fixed, stack, container);
}

bool CTextureBrickRenderer::ExtractXSlice(std::uint8_t* destination, int stride, int texelType,
                                          int runOrigin, int runLength, int rowOrigin, int rowCount,
                                          int fixed, int stack, CImageContainer* container) {
    return extractSlice(SliceAxis::kX, destination, stride, texelType, runOrigin, runLength,
                        rowOrigin, rowCount, fixed, stack, container);
}

// Checks that hold for the whole slice come first, then each row is fetched, converted and written
// stride bytes after the last. Origins, lengths and the fixed coordinate count subsampled
// positions and are multiplied by the axis factors here. A false result can come after earlier
// rows were already written to the destination.
bool CTextureBrickRenderer::extractSlice(SliceAxis axis, std::uint8_t* destination, int stride,
                                         int texelType, int runOrigin, int runLength, int rowOrigin,
                                         int rowCount, int fixed, int stack,
                                         CImageContainer* container) {
    if (container == nullptr || destination == nullptr)
        return false;
    const SliceAxes axes = axis == SliceAxis::kZ   ? SliceAxes{0, 1, 2}
                           : axis == SliceAxis::kY ? SliceAxes{0, 2, 1}
                                                   : SliceAxes{1, 2, 0};
    const int runFactor = m_subsample[axes.run];
    const int rowFactor = m_subsample[axes.row];
    const int fixedFactor = m_subsample[axes.fixed];
    const int bytes = TexelBytes(texelType);
    if (runFactor < 1 || rowFactor < 1 || bytes == 0 || stride < 0)
        return false;
    // Stride 0 asks for rows without gaps: 64 texels of 4 bytes give 256.
    if (stride == 0)
        stride = runLength * bytes;
    const ImageDimensions dims = container->GetDimensions();
    // Runs and columns outside the volume would read outside its lines: refused before any row.
    // A row beyond it is a line that cannot be had, which ends the slice there.
    if (!inside(runOrigin, runLength, runFactor, extentOf(dims, axes.run)) ||
        !inside(fixed, 1, fixedFactor, extentOf(dims, axes.fixed)) || rowOrigin < 0)
        return false;
    const auto channels = static_cast<int>(dims.channels);
    const bool mixed = channels > 1;
    if (mixed) {
        // The accumulation row holds sums for four texel bytes, so mixed channels can only go to
        // the two 4-byte orders.
        if (texelType != kTexelRgba && texelType != kTexelBgra)
            return false;
        // The row buffer is a member that this code only enlarges, so a later slice with runs no
        // longer than before allocates nothing.
        const int values = runLength * kAccumulationValues;
        if (m_accumulation.GetCount() < values && !m_accumulation.Resize(values))
            return false;
    }
    // The reciprocals are optional. They are handed on only if there are 256 entries for each
    // channel: 512 entries serve two channels but not three, which need 768. Otherwise the
    // resolving routine gets null.
    const std::int32_t* reciprocal =
        m_reciprocal.GetCount() >= channels * 256 ? m_reciprocal.GetData() : nullptr;

    // Pointers obtained from this object are used up before the next fetch, so no row depends on
    // an earlier line staying available.
    CPlaneLineAccess access(container);
    // The run of channel j in row i; false when its line or plane cannot be had.
    const auto fetch = [&](int j, int i, SampleRun& run) {
        // Widened before the multiplication, so the product is formed in 64 bits.
        const std::int64_t row = static_cast<std::int64_t>(rowOrigin + i) * rowFactor;
        const std::int64_t at = static_cast<std::int64_t>(fixed) * fixedFactor;
        run.step = runFactor;
        // The run of an X slice crosses the lines of one plane, so it needs the plane's line
        // table: the row gives the plane, the run gives the lines and the fixed coordinate the
        // sample. With fixed 5 and factor 2, sample 10 of every visited line is read.
        if (axis == SliceAxis::kX) {
            run.lines = access.GetPlaneLines(j, stack, row, false);
            run.first = runOrigin * runFactor;
            run.column = static_cast<int>(at);
            return run.lines != nullptr;
        }
        // Plane comes before line in the arguments. A Z slice fixes the plane and walks the lines,
        // a Y slice fixes the line and walks the planes, hence the swapped order.
        run.line = axis == SliceAxis::kZ ? access.GetLinePointer(j, stack, at, row, false)
                                         : access.GetLinePointer(j, stack, row, at, false);
        run.first = runOrigin * runFactor;
        return run.line != nullptr;
    };
    std::uint8_t* out = destination;
    for (int i = 0; i < rowCount; ++i, out += stride) {
        if (!mixed) {
            SampleRun run;
            if (!fetch(0, i, run))
                return false;
            // Null is the sign for identity, so a table that is missing for any other channel must
            // end the slice here; passed on, it would be taken for identity.
            const bool identity = IsIdentityChannel(0);
            const std::uint8_t* table = identity ? nullptr : GetChannelTable(0);
            if (!identity && table == nullptr)
                return false;
            const std::int32_t type = dims.GetSampleType(0);
            if (type != SampleType::k8Bit && type != SampleType::k12Bit)
                return false;
            // 12-bit samples are stored in 16-bit words, so they take the wide routines.
            convertRun(out, run, type == SampleType::k12Bit, bytes, table, runLength);
            continue;
        }
        std::int32_t* records = m_accumulation.GetData();
        // The channels of a row are added one after another over the same records. Unlike the
        // single-channel path, this one needs a table for each channel, even an identity one.
        for (int j = 0; j < channels; ++j) {
            SampleRun run;
            const std::int32_t type = dims.GetSampleType(j);
            const std::uint8_t* table = GetChannelTable(j);
            if ((type != SampleType::k8Bit && type != SampleType::k12Bit) || table == nullptr ||
                !fetch(j, i, run))
                return false;
            accumulateRun(records, run, type == SampleType::k12Bit, j == 0, table, runLength);
        }
        // Resolving waits until the last channel is in, and must be done before the next row
        // reuses the records.
        if (!ResolveAccumulated(out, records, reciprocal, runLength))
            return false;
    }
    return true;
}

} // namespace ostra
