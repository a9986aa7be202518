// The 16-bit TIFF entries: export of a recording's images, import of a file or numbered set,
// and the file's description.
#include <data-server/files/formats/table/tiff16_format.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/tiff16_file.h>
#include <data-server/files/formats/table/tiff16_samples.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/plane_line_access.h>

#include <QImage>
#include <QList>

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <functional>
#include <new>
#include <vector>

namespace ostra {
namespace {

// Writes recordings and window pictures as 16-bit TIFF files, and reads such files back as 12-bit
// images, previews or descriptions. One class serves two entries, and m_twelveBit picks the name,
// the export id and how far samples are shifted on writing. Both exports hand a row-filling
// callback to WriteTiff16File, which puts the pixel strips first and the directory last. Import
// goes from importSet to importFile once per file, each file with its own header and its own
// brightness shift. Reading starts with ReadHeader, whose checks the later row reads rely on.
constexpr const char* kTwelveBitName = "TIFF 12-bit (*.tif)";
constexpr const char* kSixteenBitName = "TIFF 16-bit (*.tif)";

// Texts of the description's kind line.
constexpr std::uint32_t kText16BitChunky = 435;
constexpr std::uint32_t kText16BitPlanar = 436;
constexpr std::uint32_t kText16BitPalette = 437;
constexpr std::uint32_t kText16BitNoPalette = 438;

// Strip sizes, strip positions and colour maps may differ between the files of a set, because each
// file is read through its own header.
bool SameTiff16Image(const Tiff16Header& a, const Tiff16Header& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb && a.chunky == b.chunky;
}

// Rows are read in blocks of about this many bytes: few reads, and a buffer that stays in cache
// between the read and the scaling.
constexpr std::uint64_t kBlockBytes = 64 * 1024;

// Stores `width` samples shifted left by `shift` as little-endian u16 every `step` samples from
// `out`. The arguments are values, so the loop keeps them in registers while it stores bytes.
void PutSamples(const std::uint16_t* line, std::uint32_t width, std::uint32_t step, int shift,
                std::uint8_t* out) {
    // With step 3 the samples land 6 bytes apart, and the caller moves the start by 2 bytes per
    // channel to interleave them.
    for (std::uint32_t x = 0; x < width; ++x)
        WriteU16(out + 2 * std::size_t{x} * step, static_cast<std::uint16_t>(line[x] << shift));
}

// Writes a file of layout `l` strip by strip: `fill` puts row `row` of stored plane `plane` as
// little-endian samples at `bytes`; false from it ends the write with 0 (it reports why).
int WriteTiff16File(
    const Tiff16Layout& l, const char* path, CProgressThread* progress,
    const std::function<bool(std::uint32_t plane, std::uint32_t row, std::uint8_t* bytes)>& fill) {
    const Tiff16Frame frame = MakeTiff16Frame(l);
    TiffFileWriter out(path);
    // The final size is known from the layout before any pixel is produced, so it is handed over
    // together with the header.
    if (!out.Begin(l.fileSize, frame.header.data(), frame.header.size()))
        return kFormatFailed;
    // Holds one full strip and is reused. A shorter last strip fills only its front, and only
    // rowCount rows of it are written.
    std::vector<std::uint8_t> strip(l.rowBytes * l.rowsPerStrip);
    for (std::uint32_t plane = 0; plane < l.StoredPlanes(); ++plane)
        for (std::uint32_t firstRow = 0; firstRow < l.rows; firstRow += l.rowsPerStrip) {
            const std::uint32_t rowCount = std::min(l.rowsPerStrip, l.rows - firstRow);
            for (std::uint32_t i = 0; i < rowCount; ++i) {
                if (!fill(plane, firstRow + i, strip.data() + i * l.rowBytes))
                    return kFormatFailed;
                // Progress counts samples, not bytes, hence the division by 2. A chunky row counts
                // all three channels.
                JobAdvance(progress, double(l.rowBytes) / 2);
                // A stop is noticed after each row and leaves without Finish, so the directory is
                // not written.
                if (JobStopRequested(progress))
                    return kFormatStopped;
            }
            // RowAt places the strips back to back from byte 8, which must match the strip offsets
            // that MakeTiff16Frame wrote into the tail.
            if (!out.Put(l.RowAt(plane, firstRow), strip.data(), rowCount * l.rowBytes))
                return kFormatFailed;
        }
    // The strip arrays, bits and directory go in last, after every strip has been put
    // successfully.
    return out.Finish(l.arraysAt, frame.tail.data(), frame.tail.size()) ? kFormatDone
                                                                        : kFormatFailed;
}

} // namespace

const char* CTiff16Format::GetName() const {
    return m_twelveBit ? kTwelveBitName : kSixteenBitName;
}

// For another export id the name is left untouched.
bool CTiff16Format::GetNameForExportId(std::string& name, std::int32_t value) {
    if (value != (m_twelveBit ? eExportTiff12Bit : eExportTiff16Bit))
        return false;
    name = GetName();
    return true;
}

// Passes the format's own checks to the shared header step. The header's contents count only when
// this returns true.
bool CTiff16Format::ReadHeader(const char* path, Tiff16Header& header, bool quiet,
                               bool* notThisFormat) {
    return ReadHeaderFile(path, quiet, notThisFormat, FormatError::kNotValid16BitTiff,
                          [&](InputFile& file) { return ReadTiff16Header(file, header); });
}

// Runs the full header check, strips included, and drops the header; only the verdict is kept.
bool CTiff16Format::IsFileOfFormat(const char* path, bool* found) {
    Tiff16Header header;
    return ProbeHeaderFile(path, found, [&](bool* notThisFormat) {
        return ReadHeader(path, header, true, notThisFormat);
    });
}

bool CTiff16Format::GetImageDimensions(ImageDimensions& dimensions, CImageContainer*,
                                       std::int32_t imageSet, VoxelSizes, const char* path) {
    // A TIFF file is treated as one image set, so any index but 0 is refused.
    if (imageSet != 0 || path == nullptr)
        return false;
    try {
        Tiff16Header header;
        if (!ReadHeader(path, header, false, nullptr))
            return false;
        dimensions.Clear();
        dimensions.SetNumberChannels(header.Channels());
        // The type is 12-bit although the file holds 16-bit samples, because importFile shifts the
        // values into that range.
        for (std::uint32_t c = 0; c < header.Channels(); ++c)
            dimensions.SetSampleType(c, SampleType::k12Bit);
        dimensions.stacks = 1;
        dimensions.planes = 1;
        dimensions.lines = header.height;
        dimensions.samples = header.width;
        // Further files of a numbered set with the same image become planes.
        const std::int64_t further = CountFurtherFiles(path, [&](InputFile& file) {
            Tiff16Header other;
            // A further file counts only if it passes the full header check and has the same sides
            // and channel arrangement as the first.
            return ReadTiff16Header(file, other) == TiffRead::kOk && SameTiff16Image(header, other);
        });
        // A negative count is a failure, not an empty set, and must not reach the unsigned sum
        // below.
        if (further < 0)
            return false;
        dimensions.planes += static_cast<std::uint32_t>(further);
        return true;
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
}

int CTiff16Format::importSet(CImageContainer& first, const char* path,
                             const ExportSettings& settings, CProgressThread* progress) {
    Tiff16Header header;
    ImageDimensions d;
    // The header is read here as well as inside GetImageDimensions, because the comparison with
    // each file below needs its channel arrangement.
    if (!ReadHeader(path, header, false, nullptr) || !GetImageDimensions(d, nullptr, 0, {}, path))
        return kFormatFailed;
    // Without the series setting only the named file is imported, even if further numbered files
    // exist.
    const std::uint32_t planes = settings.series ? d.planes : 1;
    // The total is in samples and matches what the first pass of importFile reports: width times
    // channels times rows per file.
    JobSetStep(progress, double(planes) * d.channels * d.lines * d.samples);
    return ImportNumberedFiles(path, planes, [&](const char* file, std::uint64_t plane) {
        Tiff16Header fileHeader;
        if (!ReadHeader(file, fileHeader, false, nullptr))
            return kFormatFailed;
        // Each file is compared again when its turn comes, since it is opened anew after the count
        // and may have changed meanwhile.
        if (!SameTiff16Image(header, fileHeader))
            return ReportFormatError(FormatError::kUnableToImportTiff, file), kFormatFailed;
        return importFile(first, file, static_cast<std::uint32_t>(plane), fileHeader, progress);
    });
}

// Reads the file in blocks and writes them as one plane of the container. Because the shift is
// found from this file alone, planes from different files of a set can be scaled by different
// factors.
int CTiff16Format::importFile(CImageContainer& container, const char* path, std::uint32_t plane,
                              const Tiff16Header& header, CProgressThread* progress) {
    InputFile file{std::filesystem::path(path)};
    const std::uint32_t channels = header.Channels();
    const bool interleaved = header.rgb && header.chunky;
    // Chunky data are one stored plane with samples 3 apart, planar data one stored plane per
    // channel with samples side by side. The loops below depend on this pair.
    const std::uint32_t stored = interleaved ? 1 : channels;
    const std::uint32_t step = interleaved ? 3 : 1;
    const std::uint64_t rowBytes = header.RowBytes();
    // A grey row of 1000 samples takes 2000 bytes, so a block holds 32 rows. A row longer than the
    // block size still gets a block of one row.
    const auto blockRows = static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(kBlockBytes / rowBytes, 1, header.height));
    std::vector<std::uint8_t> block(rowBytes * blockRows);
    // The first `count` blocks in stored-plane order; every row was checked to lie inside the
    // file.
    const auto forEachBlock = [&](std::uint64_t count, const auto& use) {
        // The index runs on across the planes, so a count names the same leading blocks in both
        // passes. A count of 0 reads nothing and returns kFormatDone.
        std::uint64_t index = 0;
        for (std::uint32_t c = 0; c < stored; ++c)
            for (std::uint32_t firstRow = 0; firstRow < header.height && index < count;
                 firstRow += blockRows, ++index) {
                const std::uint32_t rows = std::min(blockRows, header.height - firstRow);
                if (!ReadTiff16Rows(file, header, c, firstRow, rows, block.data())) {
                    ReportFormatError(FormatError::kUnableToReadImageFile, path);
                    return kFormatFailed;
                }
                // Any result but kFormatDone, a stop included, ends the walk at once and is passed
                // on.
                const int result = use(index, c, firstRow, rows);
                if (result != kFormatDone)
                    return result;
            }
        return kFormatDone;
    };

    const std::vector<std::int32_t> types(channels, SampleType::k12Bit);
    // The container must have room for this plane before line pointers are asked for below.
    if (!container.Resize(channels - 1, 0, plane, header.height, header.width, types, -1, nullptr))
        return kFormatFailed;
    // Scales a block straight into the container's lines, ORing its samples into `any`. A chunky
    // block holds all three channels of its rows, a planar one the channel it belongs to. The
    // container stays locked for the block only, so that views can draw between blocks.
    CPlaneLineAccess lines(&container);
    const auto scaleBlock = [&](std::uint32_t c, std::uint32_t firstRow, std::uint32_t rows,
                                int shift, bool advance, std::uint16_t& any) {
        for (std::uint32_t i = 0; i < rows; ++i) {
            const std::uint8_t* row = block.data() + i * rowBytes;
            // For chunky rows k selects both the channel's line and the sample within the pixel.
            // For planar rows the loop runs once and c names the channel.
            for (std::uint32_t k = 0; k < step; ++k) {
                std::byte* const line =
                    lines.GetLinePointer(interleaved ? k : c, 0, plane, firstRow + i, true);
                if (line == nullptr) {
                    // The lines are let go before the error is reported, so the container is not
                    // held locked meanwhile.
                    lines.Release();
                    ReportFormatError(FormatError::kUnableToImportTiff, path);
                    return kFormatFailed;
                }
                any |= ScaleTiff16Samples(row + 2 * k, step, header.width, shift, line);
            }
        }
        lines.Release();
        // The repeat pass does not advance, because its blocks were already counted and the total
        // would be exceeded.
        if (advance)
            JobAdvance(progress, double(header.width) * step * rows);
        return JobStopRequested(progress) ? kFormatStopped : kFormatDone;
    };

    // The shift depends on every sample of the file, so that all channels keep their ratio. It
    // only grows with the OR of the samples seen, which usually reaches its highest bit in the
    // first blocks: each block is scaled with the shift known before it, and the blocks up to
    // the last that changed the shift are read and scaled again.
    std::uint16_t orOfSamples = 0;
    // Starts at -4, the shift for values below 256. A file that stays below 256 never changes it
    // and needs no second pass.
    int shift = Tiff16ImportShift(0);
    std::uint64_t stale = 0;
    const int read = forEachBlock(UINT64_MAX, [&](std::uint64_t index, std::uint32_t c,
                                                  std::uint32_t firstRow, std::uint32_t rows) {
        // The block is scaled with the old shift while its samples are added to orOfSamples, so
        // the test below can find this very block out of date.
        const int result = scaleBlock(c, firstRow, rows, shift, true, orOfSamples);
        if (const int now = Tiff16ImportShift(orOfSamples); now != shift) {
            shift = now;
            // The current block is stale too, hence the + 1. If block 0 brings the OR to 0x0FFF
            // the shift becomes 0, and if block 3 brings it to 0x1FFF it becomes 1, so blocks 0 to
            // 3 are done again.
            stale = index + 1;
        }
        return result;
    });
    if (read != kFormatDone)
        return read;
    // The repeated samples are already part of orOfSamples, so their OR is dropped and the shift
    // stays fixed during this pass.
    std::uint16_t unused = 0;
    return forEachBlock(
        stale, [&](std::uint64_t, std::uint32_t c, std::uint32_t firstRow, std::uint32_t rows) {
            return scaleBlock(c, firstRow, rows, shift, false, unused);
        });
}

int CTiff16Format::exportImage(CImageContainer& container, std::uint32_t image, const char* path,
                               const ExportSettings& settings, CProgressThread* progress, bool) {
    // Both entries interleave the channels of a colour image.
    return WriteImage(&container, image,
                      {settings.channelForRed, settings.channelForGreen, settings.channelForBlue},
                      path, progress, true, settings.mono);
}

// Writes one image of a recording, fetching each stored row from the container as the strip writer
// asks for it. Callers choose chunky or planar; for a single channel the choice has no effect.
int CTiff16Format::WriteImage(CImageContainer* container, std::uint32_t image,
                              const std::array<std::int32_t, 3>& channels, const char* path,
                              CProgressThread* progress, bool chunky, bool mono) {
    try {
        const std::optional<TiffImageSources> sources =
            TiffImageSources::Of(container, path, image, channels, mono);
        if (!sources)
            return kFormatFailed;
        const TiffImageSources& s = *sources;
        const std::optional<Tiff16Layout> layout =
            Tiff16Layout::Of(s.dimensions.samples, s.images.rows, s.rgb, chunky);
        // There is no layout when a side is 0 or the file would outgrow 32-bit offsets.
        if (!layout)
            return WriteParameterFault();
        const Tiff16Layout& l = *layout;
        // Container samples are 12-bit. The 12-bit entry stores them unchanged, the 16-bit entry
        // multiplies by 16, so 4095 becomes 65520.
        const int shift = m_twelveBit ? 0 : 4;
        const std::uint32_t components = s.rgb && l.chunky ? 3 : 1;
        std::vector<std::uint16_t> line(l.width);
        return WriteTiff16File(
            l, path, progress, [&](std::uint32_t plane, std::uint32_t r, std::uint8_t* row) {
                // A chunky row is gathered from three channel reads, each placed 2 bytes further
                // on. A planar row takes one read, and the plane number picks the channel.
                for (std::uint32_t k = 0; k < components; ++k) {
                    if (!s.ReadRow(*container, image, r, s.ChannelOf(components, k, plane),
                                   SampleType::k12Bit, line))
                        return false;
                    PutSamples(line.data(), l.width, components, shift, row + 2 * k);
                }
                return true;
            });
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

// Hands on the image's own line length, since Qt may pad rows. The pixels are read as 3 bytes
// each, so the image must be in such a format; this is not tested here.
int CTiff16Format::exportWindowRows(CImageContainer*, const QImage& image, const char* path,
                                    CProgressThread* progress) {
    return WriteBitmapRows(image.constBits(), static_cast<std::uint32_t>(image.width()),
                           image.bytesPerLine(), static_cast<std::uint32_t>(image.height()), path,
                           progress, true);
}

// Writes 8-bit colour rows as RGB in either arrangement. The source must stay valid until the
// return, because rows are read from it during the write.
int CTiff16Format::WriteBitmapRows(const std::uint8_t* rows, std::uint32_t width,
                                   std::int64_t bytesPerRow, std::uint32_t height, const char* path,
                                   CProgressThread* progress, bool chunky) {
    try {
        if (!BitmapRowsValid(rows, width, bytesPerRow, height, path))
            return kFormatFailed;
        const std::optional<Tiff16Layout> layout = Tiff16Layout::Of(width, height, true, chunky);
        if (!layout)
            return WriteParameterFault();
        const Tiff16Layout& l = *layout;
        // The 8-bit values are widened to the entry's range: 255 becomes 4080 with the 12-bit
        // entry and 65280 with the 16-bit one.
        const int shift = m_twelveBit ? 4 : 8;
        const std::uint32_t components = l.chunky ? 3 : 1;
        return WriteTiff16File(
            l, path, progress, [&](std::uint32_t plane, std::uint32_t r, std::uint8_t* row) {
                // Steps by the given row length rather than 3 * width, so padded rows work.
                const std::uint8_t* source = rows + r * bytesPerRow;
                // The source is interleaved in both cases. For pixel 5, planar plane 2 takes
                // source byte 17 into sample 5, while chunky with k = 2 takes the same byte into
                // sample 17.
                for (std::uint32_t x = 0; x < l.width; ++x)
                    for (std::uint32_t k = 0; k < components; ++k)
                        WriteU16(row + 2 * (std::size_t{x} * components + k),
                                 static_cast<std::uint16_t>(
                                     source[3 * std::size_t{x} + (components == 3 ? k : plane)]
                                     << shift));
                return true;
            });
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

// Samples the file on a coarse grid in two passes, values first and pixels second, because the
// shift needs every sampled value. Bad arguments, a failed read, a stop or lack of memory all give
// an empty bitmap.
SharedBitmap CTiff16Format::CreatePreview(const char* path, CWorkerThread* stopSource,
                                          std::int32_t width, std::int32_t height) {
    try {
        Tiff16Header h;
        if (path == nullptr || width <= 0 || height <= 0 || !ReadHeader(path, h, true, nullptr))
            return {};
        InputFile file{std::filesystem::path(path)};
        const PreviewGrid grid = PreviewGrid::Of(h.width, h.height, width, height);
        const std::uint32_t channels = h.Channels();
        const bool interleaved = h.rgb && h.chunky;
        // The sampled values first: their OR sets the shift that brings them to 8 bits.
        std::vector<std::uint16_t> values(static_cast<std::size_t>(grid.width * grid.height) *
                                          channels);
        std::vector<std::uint8_t> row(h.RowBytes());
        unsigned any = 0;
        for (std::int64_t i = 0; i < grid.height; ++i) {
            const auto y = static_cast<std::uint32_t>(grid.Row(i));
            for (std::uint32_t c = 0; c < channels; ++c) {
                // A chunky row holds all channels, so it is read once for c = 0 and reused for the
                // other two. Planar rows are read once per channel.
                if ((c == 0 || !interleaved) &&
                    !ReadTiff16Rows(file, h, interleaved ? 0 : c, y, 1, row.data()))
                    return {};
                for (std::int64_t j = 0; j < grid.width; ++j) {
                    const auto x = static_cast<std::size_t>(grid.Column(j));
                    const std::uint16_t value =
                        ReadU16(row.data() + 2 * (interleaved ? 3 * x + c : x));
                    values[static_cast<std::size_t>(i * grid.width + j) * channels + c] = value;
                    any |= value;
                }
            }
            // Asked once per preview row with a wait of 0, so the preview does not pause here.
            if (stopSource != nullptr && stopSource->WaitForStopRequest(0))
                return {};
        }
        // The OR covers the sampled values only, so a bright pixel between grid points does not
        // darken the preview.
        const int highest = any == 0 ? 0 : std::bit_width(any) - 1;
        // Brings the highest bit down to bit 7. An OR of 0x0FFF has highest bit 11, so the shift
        // is 4 and 4095 becomes 255. Values that already fit in 8 bits are not brightened.
        const int shift = highest >= 8 ? highest - 7 : 0;
        QImage image(static_cast<int>(grid.width), static_cast<int>(grid.height),
                     h.rgb ? QImage::Format_RGB888 : QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        // An indexed image needs a colour table; this ramp makes each index its own grey level.
        if (!h.rgb) {
            QList<QRgb> grey(256);
            for (int i = 0; i < 256; ++i)
                grey[i] = qRgb(i, i, i);
            image.setColorTable(grey);
        }
        const std::size_t perRow = static_cast<std::size_t>(grid.width) * channels;
        for (std::int64_t i = 0; i < grid.height; ++i) {
            // Each row is fetched through scanLine because Qt pads rows to 32-bit boundaries,
            // while values is packed without gaps.
            std::uint8_t* target = image.scanLine(static_cast<int>(i));
            for (std::size_t k = 0; k < perRow; ++k)
                target[k] = static_cast<std::uint8_t>(values[i * perRow + k] >> shift);
        }
        return SharedBitmap(std::move(image));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CTiff16Format::GetDescription(std::string& text, const char* path) {
    Tiff16Header header;
    if (!ReadHeader(path, header, true, nullptr))
        return false;
    // The palette is looked at only for one-channel files, so an RGB file that carries a colour
    // map is still described by its chunky or planar arrangement.
    std::uint32_t kind = kText16BitNoPalette;
    if (header.rgb)
        kind = header.chunky ? kText16BitChunky : kText16BitPlanar;
    else if (header.hasColorMap)
        kind = kText16BitPalette;
    return Describe(text, path, header.width, header.height, kind);
}

} // namespace ostra
