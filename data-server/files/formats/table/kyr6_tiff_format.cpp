// The previous generation's image file entries: export of a recording's images with their
// information block, import of a file or numbered set, and the file's description.
#include <data-server/files/formats/table/kyr6_tiff_format.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/formats/table/kyr6_tiff_file.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/kyr_image_format.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <QImage>
#include <QList>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <vector>

namespace ostra {
namespace {

// The import entry answers with the first name. The two export names are also what
// GetNameForExportId hands out for its ids.
constexpr const char* kImportName = "Kyr 6 - TIFF (*.tif)";
constexpr const char* kPlanarName = "Kyr 6 - TIFF RGB Planar (*.tif)";
constexpr const char* kChunkyName = "Kyr 6 - TIFF Chunky (*.tif)";

// Texts of the description's kind line.
constexpr std::uint32_t kTextPalette = 235;
constexpr std::uint32_t kTextChunky = 236;
constexpr std::uint32_t kTextPlanar = 237;
constexpr std::uint32_t kTextNoPalette = 238;

// This value belongs to the container's m_dataType, while the two below belong to its m_scanType,
// so the equal 2s do not clash.
constexpr std::int32_t kDataAnimation = 2;
constexpr std::int32_t kScanLine = 2;
constexpr std::int32_t kScanTimeSeries = 3;

// True when a bit of `flag` is set in the header; the callers here pass one bit at a time.
bool Has(const Kyr6Header& h, std::uint32_t flag) {
    return (h.flags & flag) != 0;
}

// Decides whether two files may form one set. The flags count because they choose the placement: a
// frame of a time series must not be mixed with a plane of the same size. Voxel sizes and colour
// maps may differ.
bool SameImage(const Kyr6Header& a, const Kyr6Header& b) {
    return a.width == b.width && a.height == b.height && a.kind == b.kind && a.flags == b.flags;
}

// How a file's pixels land in the container.
enum class Placement { kPlane, kStack, kStackPerRow, kSamples };

// The time-series flag is asked first: without it the file is one plane, whatever the line-scan
// and single-sample flags say. With it, single samples win over line scan, and a series with
// neither flag gives one stack per file.
Placement PlacementOf(const Kyr6Header& h) {
    if (!Has(h, Kyr6Flag::kTimeSeries))
        return Placement::kPlane;
    if (Has(h, Kyr6Flag::kSingleSamples))
        return Placement::kSamples;
    return Has(h, Kyr6Flag::kLineScan) ? Placement::kStackPerRow : Placement::kStack;
}

// The display table's palette as a colour map when it changes any channel.
bool ColourMapOf(CImageContainer& container, std::uint32_t channels,
                 std::vector<std::uint16_t>& map) {
    // A false result leaves `map` as it was, and the caller then asks for a layout without a
    // colour map. That happens without a table, when the table changes none of the channels, or
    // when the palette cannot be fetched.
    CChannelDisplayTable* table = container.GetChannelDisplayTable();
    if (table == nullptr)
        return false;
    // One channel that is not the identity is enough to make the palette worth storing; with zero
    // channels the flag stays true and no map is made.
    bool identity = true;
    for (std::uint32_t c = 0; c < channels; ++c)
        identity = identity && table->IsIdentity(static_cast<std::int32_t>(c));
    std::array<std::array<std::uint8_t, 256>, 3> palette{};
    if (identity || !table->GetPalette(palette[0].data(), palette[1].data(), palette[2].data()))
        return false;
    // The three colours lie one after the other, not interleaved: red at 0 to 255, green at 256 to
    // 511, blue at 512 to 767. The factor 257 spreads 8 bits over the full 16-bit range, so 0
    // stays 0, 128 becomes 32896 and 255 becomes 65535, and both bytes of a value equal the
    // palette value.
    map.resize(KyrFile::kColorMapCount);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            map[256 * k + i] = static_cast<std::uint16_t>(257 * palette[k][i]);
    return true;
}

// Writes a file of layout `l` from its frame, strip by strip: `fill` puts row `row` of strip
// `strip` at `bytes`; false from it ends the write with 0 (it reports why).
int WriteKyr6File(
    const Kyr6WriteLayout& l, const std::vector<std::byte>& frame, const char* path,
    CProgressThread* progress,
    const std::function<bool(std::uint32_t strip, std::uint32_t row, std::uint8_t* bytes)>& fill) {
    TiffFileWriter out(path);
    // The final size is handed over together with the frame, before a row is produced, so the rows
    // below can be put at computed offsets.
    if (!out.Begin(l.fileSize, frame.data(), frame.size()))
        return kFormatFailed;
    // A strip's bytes divided by its rows give the bytes of one stored row: with 100 pixels that
    // is 300 for chunky RGB, but 100 for a planar or one-sample file. The division needs a layout
    // from Of or OfBitmap, which give none for a side of 0.
    std::vector<std::uint8_t> row(l.planeBytes / l.rows);
    for (std::uint32_t strip = 0; strip < l.Strips(); ++strip)
        for (std::uint32_t r = 0; r < l.rows; ++r) {
            // `fill` must set the whole buffer, since the buffer is reused and would otherwise
            // carry bytes of the previous row into the file.
            if (!fill(strip, r, row.data()))
                return kFormatFailed;
            // The offset is worked out afresh for each row. For a planar file of 100 x 50 with
            // dataAt 600, row 10 of strip 2 goes to 600 + 2 * 5000 + 10 * 100 = 11600.
            if (!out.Put(l.dataAt + strip * l.planeBytes + r * row.size(), row.data(), row.size()))
                return kFormatFailed;
            // Export progress is counted in bytes written, unlike the import below, which counts
            // rows.
            JobAdvance(progress, double(row.size()));
            // The stop is looked at after the row has been put, and a stopped job returns without
            // reaching Finish.
            if (JobStopRequested(progress))
                return kFormatStopped;
        }
    // The rows have filled the data area by now, so there are no further bytes to hand to Finish.
    return out.Finish(l.fileSize, nullptr, 0) ? kFormatDone : kFormatFailed;
}

} // namespace

// The same class serves three format entries, and m_role tells them apart.
const char* CKyr6TiffFormat::GetName() const {
    switch (m_role) {
    case Role::kImport:
        return kImportName;
    case Role::kPlanarExport:
        return kPlanarName;
    case Role::kChunkyExport:
        return kChunkyName;
    }
    // Reached only if m_role holds a value outside the three enumerators; the switch has no
    // default, so a compiler can warn when a role is added.
    return kImportName;
}

// An entry claims an id only for its own export role, so the import entry matches none. `name` is
// left alone when the result is false, which lets a caller ask one format after another.
bool CKyr6TiffFormat::GetNameForExportId(std::string& name, std::int32_t value) {
    const bool mine = (m_role == Role::kPlanarExport && value == eExportKyr6Planar) ||
                      (m_role == Role::kChunkyExport && value == eExportKyr6Chunky);
    if (mine)
        name = GetName();
    return mine;
}

// Fills `header` through the shared file-reading step, which gets kNotValidKyrTiff as the error
// for a bad file. Callers that merely probe, preview or describe pass `quiet` as true; import and
// dimension queries pass false.
bool CKyr6TiffFormat::ReadHeader(const char* path, Kyr6Header& header, bool quiet,
                                 bool* notThisFormat) {
    return ReadHeaderFile(path, quiet, notThisFormat, FormatError::kNotValidKyrTiff,
                          [&](InputFile& file) { return ReadKyr6Header(file, header); });
}

// A probe uses the same header check as the import and throws the header away, so the pixel data
// and the colour map have not been checked when a file is found to be of this format.
bool CKyr6TiffFormat::IsFileOfFormat(const char* path, bool* found) {
    Kyr6Header header;
    return ProbeHeaderFile(path, found, [&](bool* notThisFormat) {
        return ReadHeader(path, header, true, notThisFormat);
    });
}

// Besides filling `dimensions`, this writes voxel size, time interval, data type and scan type
// into `container` when there is one; importSet relies on that. `container` and the three voxel
// pointers may be null. The file is taken as a single image set, number 0.
bool CKyr6TiffFormat::GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                                         std::int32_t imageSet, VoxelSizes voxel,
                                         const char* path) {
    if (imageSet != 0 || path == nullptr)
        return false;
    try {
        Kyr6Header h;
        if (!ReadHeader(path, h, false, nullptr))
            return false;
        dimensions.Clear();
        dimensions.SetNumberChannels(h.Channels());
        for (std::uint32_t c = 0; c < h.Channels(); ++c)
            dimensions.SetSampleType(c, SampleType::k8Bit);
        dimensions.stacks = 1;
        dimensions.planes = 1;
        dimensions.lines = h.height;
        dimensions.samples = h.width;
        const Placement placement = PlacementOf(h);
        // Here the picture's sides are not lines and samples: a 200 x 30 file becomes 200 stacks
        // of 30 planes with one sample each.
        if (placement == Placement::kSamples) {
            dimensions.stacks = h.width;
            dimensions.planes = h.height;
            dimensions.lines = 1;
            dimensions.samples = 1;
        } else if (placement == Placement::kStackPerRow) {
            // Rows become stacks of one line, so a 512 x 100 file gives 100 stacks of 512 samples;
            // `samples` keeps the width set above.
            dimensions.stacks = h.height;
            dimensions.lines = 1;
        }
        // In a time series the z value is a time, not a length. The product undoes the scaling
        // from micrometres to metres, so a stored 0.5 seconds, held as 0.5e-6, gives an interval
        // of 0.5. The voxel depth then becomes a nominal 1e-6 m, so that the time is not taken for
        // a distance.
        double z = h.voxelZ;
        if (Has(h, Kyr6Flag::kTimeSeries)) {
            z = 1e-6;
            if (container != nullptr)
                container->SetTimeInterval(h.voxelZ * 1e6);
        }
        if (voxel.x != nullptr)
            *voxel.x = h.voxelX;
        if (voxel.y != nullptr)
            *voxel.y = h.voxelY;
        if (voxel.z != nullptr)
            *voxel.z = z;
        if (container != nullptr) {
            container->SetVoxelSize(h.voxelX, h.voxelY, z);
            if (Has(h, Kyr6Flag::kAnimation))
                container->m_dataType = kDataAnimation;
            // Without the time-series flag the scan type is left as the container has it, even if
            // the line-scan flag is set.
            if (Has(h, Kyr6Flag::kTimeSeries))
                container->m_scanType = Has(h, Kyr6Flag::kLineScan) ? kScanLine : kScanTimeSeries;
        }
        // A file of single samples stands alone; other sets grow by a plane, a stack or the
        // file's rows of stacks per further file of the same image.
        if (placement == Placement::kSamples)
            return true;
        // A candidate counts only if its header reads well and SameImage accepts it. The header is
        // read directly here rather than through ReadHeader, because a neighbour that does not fit
        // is no error.
        const std::int64_t further = CountFurtherFiles(path, [&](InputFile& file) {
            Kyr6Header other;
            return ReadKyr6Header(file, other) == TiffRead::kOk && SameImage(h, other);
        });
        // A negative count means that the counting failed, which is not the same as 0, a file
        // without followers.
        if (further < 0)
            return false;
        const auto added = static_cast<std::uint32_t>(further);
        // Two further files add 2 planes or 2 stacks. For line scans of 100 rows they add 200
        // stacks, 300 in all with the first file.
        if (placement == Placement::kPlane)
            dimensions.planes += added;
        else if (placement == Placement::kStack)
            dimensions.stacks += added;
        else
            dimensions.stacks += added * h.height;
        return true;
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
}

// The first file settles the size, kind and flags of the set. importFile then gets the running
// number of each file and uses it to find the place of its pixels.
int CKyr6TiffFormat::importSet(CImageContainer& first, const char* path,
                               const ExportSettings& settings, CProgressThread* progress) {
    Kyr6Header header;
    ImageDimensions d;
    // GetImageDimensions is called for its effect on the container as well as for `d`: it stores
    // the voxel sizes and types that the import would otherwise lack.
    if (!ReadHeader(path, header, false, nullptr) || !GetImageDimensions(d, &first, 0, {}, path))
        return kFormatFailed;
    // The number of files is recovered from the total sample count, which works for each placement
    // because a file adds width x height samples per channel. Three line scans of 512 x 100 give
    // 300 stacks of 512 samples: 153600 / 51200 = 3. Without `series` just the given file is read.
    const std::uint64_t perFile = std::uint64_t{header.width} * header.height;
    const std::uint64_t all = std::uint64_t{d.stacks} * d.planes * d.lines * d.samples;
    const std::uint64_t files = settings.series ? std::max<std::uint64_t>(all / perFile, 1) : 1;
    // One step is one row of one channel, matching the advance of 1 in importFile: 3 files with 3
    // channels and 100 rows make 900 steps.
    JobSetStep(progress, double(files) * d.channels * header.height);
    return ImportNumberedFiles(path, files, [&](const char* file, std::uint64_t n) {
        Kyr6Header fileHeader;
        if (!ReadHeader(file, fileHeader, false, nullptr))
            return kFormatFailed;
        // The header is read again for each file and compared anew, because a different size or
        // kind would break the offsets and the container size derived from the first one.
        if (!SameImage(header, fileHeader))
            return ReportFormatError(FormatError::kUnableToImportTiff, file), kFormatFailed;
        return importFile(first, file, static_cast<std::uint32_t>(n), fileHeader, progress);
    });
}

// Copies one file into the container at the place given by `index`, its number in the set from 0.
// The pixel range is checked before Resize, so a truncated file is refused before it has changed
// the container.
int CKyr6TiffFormat::importFile(CImageContainer& container, const char* path, std::uint32_t index,
                                const Kyr6Header& h, CProgressThread* progress) {
    InputFile file{std::filesystem::path(path)};
    const auto size = static_cast<std::uint64_t>(file.Size());
    const auto refuse = [&] {
        ReportFormatError(FormatError::kUnableToImportTiff, path);
        return kFormatFailed;
    };
    if (!file.IsOpen() || !h.PixelsWithin(size))
        return refuse();
    // No colour map is fine, but one that is too short or runs past the file's end refuses the
    // import. The end is summed in 64 bits, since a 32-bit offset near its limit would wrap and
    // pass the check. A longer map is accepted and just its first part read.
    if (h.colorMapCount != 0 && (h.colorMapCount < KyrFile::kColorMapCount ||
                                 h.colorMapOffset + std::uint64_t{KyrFile::kColorMapBytes} > size))
        return refuse();
    const std::uint32_t channels = h.Channels();
    const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
    const Placement placement = PlacementOf(h);
    // Resize takes the last index for channel, stack and plane, but counts for lines and samples;
    // hence the -1 here and in the cases below, and the bare height and width.
    const std::int64_t last = channels - 1;
    bool sized = false;
    switch (placement) {
    case Placement::kPlane:
        // The container grows file by file: file 4 of the set needs planes 0 to 4.
        sized = container.Resize(last, 0, index, h.height, h.width, types, -1, nullptr);
        break;
    case Placement::kStack:
        sized = container.Resize(last, index, 0, h.height, h.width, types, -1, nullptr);
        break;
    case Placement::kStackPerRow:
        // Each file brings as many stacks as it has rows: with 100 rows, file 2 ends at stack 3 *
        // 100 - 1 = 299. The product is taken in 64 bits.
        sized = container.Resize(last, std::int64_t{index + 1} * h.height - 1, 0, 1, h.width, types,
                                 -1, nullptr);
        break;
    case Placement::kSamples:
        sized = container.Resize(last, h.width - 1, h.height - 1, 1, 1, types, -1, nullptr);
        break;
    }
    if (!sized)
        return kFormatFailed;
    // The palette goes in once the table knows the channels.
    if (h.colorMapCount != 0) {
        // The map is fetched as bytes and put together by ReadU16. In a set, a later file with a
        // map replaces the palette set by an earlier one.
        std::vector<std::uint8_t> bytes(KyrFile::kColorMapBytes);
        if (!file.ReadAt(h.colorMapOffset, bytes.data(), bytes.size()))
            return refuse();
        std::array<std::array<std::uint16_t, 256>, 3> map{};
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < 256; ++i)
                map[k][i] = ReadU16(&bytes[2 * (256 * k + i)]);
        if (CChannelDisplayTable* table = container.GetChannelDisplayTable())
            table->SetPalette16(map[0].data(), map[1].data(), map[2].data());
    }

    // A chunky row holds three bytes per pixel and is read once for each channel, which picks its
    // own byte; planar and one-sample rows hold one channel already.
    const bool chunky = h.kind == Kyr6Kind::kChunkyRgb;
    std::vector<std::uint8_t> row(std::size_t{h.width} * (chunky ? 3 : 1));
    std::vector<std::uint8_t> line(h.width);
    for (std::uint32_t c = 0; c < channels; ++c)
        for (std::uint32_t r = 0; r < h.height; ++r) {
            // In a chunky file 100 pixels wide, row 2 starts 600 bytes behind the first strip for
            // all three channels. In a planar one it starts 200 bytes into the channel's own
            // plane.
            const std::uint64_t at = chunky ? h.firstStrip + r * row.size()
                                            : h.ChannelStart(c) + std::uint64_t{r} * h.width;
            if (!file.ReadAt(static_cast<std::int64_t>(at), row.data(), row.size())) {
                ReportFormatError(FormatError::kUnableToReadImageFile, path);
                return kFormatFailed;
            }
            for (std::uint32_t x = 0; x < h.width; ++x)
                line[x] = chunky ? row[3 * std::size_t{x} + c] : row[x];
            bool written = true;
            switch (placement) {
            case Placement::kPlane:
                written =
                    container.WriteLine(c, 0, index, r, h.width, SampleType::k8Bit, line.data());
                break;
            case Placement::kStack:
                written =
                    container.WriteLine(c, index, 0, r, h.width, SampleType::k8Bit, line.data());
                break;
            case Placement::kStackPerRow:
                // Row 5 of file 2 with 100 rows per file goes to stack 2 * 100 + 5 = 205, which
                // lies within the range sized above.
                written = container.WriteLine(c, std::int64_t{index} * h.height + r, 0, 0, h.width,
                                              SampleType::k8Bit, line.data());
                break;
            case Placement::kSamples:
                // Row r is plane r; column x is stack x.
                for (std::uint32_t x = 0; x < h.width && written; ++x)
                    written = container.WriteLine(c, x, r, 0, 1, SampleType::k8Bit, &line[x]);
                break;
            }
            if (!written)
                return kFormatFailed;
            // Rows already written stay in the container when the job is stopped or a later row
            // fails.
            JobAdvance(progress, 1);
            if (JobStopRequested(progress))
                return kFormatStopped;
        }
    return kFormatDone;
}

// Builds the information block from the container's settings and leaves the pixels to WriteImage.
// The role decides between chunky and planar order.
int CKyr6TiffFormat::exportImage(CImageContainer& container, std::uint32_t image, const char* path,
                                 const ExportSettings& settings, CProgressThread* progress,
                                 bool inSet) {
    const ImageDimensions d = container.GetDimensions();
    const BitmapImageLayout layout = BitmapImageLayout::Of(d);
    const std::uint32_t outputs = settings.mono ? 1 : std::min<std::uint32_t>(d.channels, 3);
    Kyr6Block block;
    // 5 times the count keeps to the four channel bits: 5 for one channel, 10 for two, 15 for
    // three. The cap at three outputs matters, as a fourth would give 20 and spill into the
    // animation bit.
    block.flags = 5 * outputs;
    if (container.m_dataType == kDataAnimation)
        block.flags |= Kyr6Flag::kAnimation;
    const bool timeSeries = container.m_scanType == kScanTimeSeries;
    if (timeSeries)
        block.flags |= Kyr6Flag::kTimeSeries;
    if (d.planes > 1)
        block.flags |= Kyr6Flag::kPlanes;
    block.samples = static_cast<std::uint16_t>(d.samples);
    // The line count comes from the bitmap layout of the image, not from d.lines, so that the
    // block is given the layout's row count.
    block.lines = static_cast<std::uint16_t>(layout.rows);
    double x = 0, y = 0, z = 0;
    container.GetVoxelSize(x, y, z);
    // The container keeps metres and the block micrometres: 2.5e-7 m is stored as 0.25.
    block.voxelX = static_cast<float>(x * 1e6);
    block.voxelY = static_cast<float>(y * 1e6);
    block.voxelZ = static_cast<float>(z * 1e6);
    if (inSet) {
        // In a set of a time series, z carries the time of stack 1 instead of the depth. With a
        // single stack there is no such time and the depth stays.
        if (timeSeries && d.stacks > 1)
            block.voxelZ = static_cast<float>(container.GetStackTime(1));
        block.imageNumber = image;
    }
    const auto bytes = block.ToBytes();
    return WriteImage(&container, image,
                      {settings.channelForRed, settings.channelForGreen, settings.channelForBlue},
                      path, bytes, progress, m_role == Role::kChunkyExport, settings.mono);
}

// Turns container rows into file rows. The sources decide which channels are read and whether the
// file is RGB; the layout decides where the bytes go. Running out of memory anywhere in here is
// reported and ends as a failure.
int CKyr6TiffFormat::WriteImage(CImageContainer* container, std::uint32_t image,
                                const std::array<std::int32_t, 3>& channels, const char* path,
                                std::span<const std::byte> block, CProgressThread* progress,
                                bool chunky, bool mono) {
    try {
        const std::optional<TiffImageSources> sources =
            TiffImageSources::Of(container, path, image, channels, mono);
        if (!sources)
            return kFormatFailed;
        const TiffImageSources& s = *sources;
        std::vector<std::uint16_t> map;
        const bool colourMap = ColourMapOf(*container, s.dimensions.channels, map);
        const std::optional<Kyr6WriteLayout> layout = Kyr6WriteLayout::Of(
            s.dimensions.samples, s.images.rows, s.rgb, chunky, colourMap, block.size());
        if (!layout)
            return WriteParameterFault();
        const Kyr6WriteLayout& l = *layout;
        // The number of bytes per pixel within one strip: 3 for chunky RGB, 1 for a planar strip
        // or a one-sample file. In the planar case the strip number, not `k`, tells the channels
        // apart.
        const std::uint32_t components = s.rgb && !l.planar ? 3 : 1;
        std::vector<std::uint8_t> line(l.width);
        return WriteKyr6File(l, MakeKyr6Frame(l, map, block), path, progress,
                             [&](std::uint32_t strip, std::uint32_t r, std::uint8_t* row) {
                                 // The channels are read one at a time and interleaved: with three
                                 // components, component 1 of pixel 2 lands at byte 2 * 3 + 1 = 7.
                                 for (std::uint32_t k = 0; k < components; ++k) {
                                     if (!s.ReadRow(*container, image, r,
                                                    s.ChannelOf(components, k, strip),
                                                    SampleType::k8Bit, line))
                                         return false;
                                     for (std::uint32_t x = 0; x < l.width; ++x)
                                         row[std::size_t{x} * components + k] = line[x];
                                 }
                                 return true;
                             });
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

// The image must have three bytes per pixel, because WriteBitmapRows copies its rows as such.
// Without a container the voxel sizes in the block stay 0.
int CKyr6TiffFormat::exportWindowRows(CImageContainer* container, const QImage& image,
                                      const char* path, CProgressThread* progress) {
    Kyr6Block block;
    // 5 x 3 channels: a window bitmap is RGB whatever the recording holds, and no time or
    // animation bit is set.
    block.flags = 15;
    block.samples = static_cast<std::uint16_t>(image.width());
    block.lines = static_cast<std::uint16_t>(image.height());
    if (container != nullptr) {
        double x = 0, y = 0, z = 0;
        container->GetVoxelSize(x, y, z);
        block.voxelX = static_cast<float>(x * 1e6);
        block.voxelY = static_cast<float>(y * 1e6);
        block.voxelZ = static_cast<float>(z * 1e6);
    }
    const auto bytes = block.ToBytes();
    // The row distance is passed along because QImage pads its rows to multiples of four bytes: 5
    // pixels take 15 bytes but lie 16 apart.
    return WriteBitmapRows(image.constBits(), static_cast<std::uint32_t>(image.width()),
                           image.bytesPerLine(), static_cast<std::uint32_t>(image.height()), path,
                           bytes, progress, m_role == Role::kChunkyExport);
}

int CKyr6TiffFormat::WriteBitmapRows(const std::uint8_t* rows, std::uint32_t width,
                                     std::int64_t bytesPerRow, std::uint32_t height,
                                     const char* path, std::span<const std::byte> block,
                                     CProgressThread* progress, bool chunky) {
    try {
        if (!BitmapRowsValid(rows, width, bytesPerRow, height, path))
            return kFormatFailed;
        const std::optional<Kyr6WriteLayout> layout =
            Kyr6WriteLayout::OfBitmap(width, height, chunky, block.size());
        if (!layout)
            return WriteParameterFault();
        const Kyr6WriteLayout& l = *layout;
        // Chunky rows are the bitmap's rows; a planar strip takes one component of every pixel.
        return WriteKyr6File(l, MakeKyr6Frame(l, {}, block), path, progress,
                             [&](std::uint32_t strip, std::uint32_t r, std::uint8_t* row) {
                                 // Steps by the bitmap's row distance, while the copy below takes
                                 // 3 x width bytes, so the padding does not reach the file.
                                 const std::uint8_t* source = rows + r * bytesPerRow;
                                 if (!l.planar)
                                     std::copy_n(source, 3 * std::size_t{width}, row);
                                 else
                                     for (std::uint32_t x = 0; x < width; ++x)
                                         row[x] = source[3 * std::size_t{x} + strip];
                                 return true;
                             });
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

// Shows a failure by an empty bitmap and reads the header quietly. It reads just the rows the grid
// picks, so a large file is not loaded whole.
SharedBitmap CKyr6TiffFormat::CreatePreview(const char* path, CWorkerThread* stopSource,
                                            std::int32_t width, std::int32_t height) {
    try {
        Kyr6Header h;
        if (path == nullptr || width <= 0 || height <= 0 || !ReadHeader(path, h, true, nullptr))
            return {};
        InputFile file{std::filesystem::path(path)};
        const auto size = static_cast<std::uint64_t>(file.Size());
        if (!file.IsOpen() || !h.PixelsWithin(size))
            return {};
        const PreviewGrid grid = PreviewGrid::Of(h.width, h.height, width, height);
        const bool rgb = h.kind != Kyr6Kind::kOneSample;
        QImage image(static_cast<int>(grid.width), static_cast<int>(grid.height),
                     rgb ? QImage::Format_RGB888 : QImage::Format_Indexed8);
        // QImage gives a null image when it cannot allocate its pixels, rather than throwing.
        if (image.isNull())
            return {};
        if (!rgb) {
            // The colour map's low bytes when the file has one inside it, else a grey ramp.
            std::vector<std::uint8_t> map;
            // Unlike the import, a map that is too short or lies outside the file is passed over,
            // and the preview falls back to grey.
            if (h.colorMapCount >= KyrFile::kColorMapCount &&
                h.colorMapOffset + std::uint64_t{KyrFile::kColorMapBytes} <= size) {
                map.resize(KyrFile::kColorMapBytes);
                if (!file.ReadAt(h.colorMapOffset, map.data(), map.size()))
                    return {};
            }
            // Entry i takes the low byte of values i, 256 + i and 512 + i of the little-endian
            // map. In a map written by ColourMapOf the low byte equals the palette value, as 257 *
            // 128 = 0x8080 shows.
            QList<QRgb> colours(256);
            for (int i = 0; i < 256; ++i)
                colours[i] = map.empty() ? qRgb(i, i, i)
                                         : qRgb(map[2 * i], map[2 * (256 + i)], map[2 * (512 + i)]);
            image.setColorTable(colours);
        }
        // One stored row of the file (all three planes of it when planar).
        const bool chunky = h.kind == Kyr6Kind::kChunkyRgb;
        // For a planar file the three plane rows are put side by side in this buffer, so channel k
        // of column x is at k * width + x; in chunky order it is at 3 * x + k.
        std::vector<std::uint8_t> row(std::size_t{h.width} * h.Channels());
        for (std::int64_t i = 0; i < grid.height; ++i) {
            const auto y = static_cast<std::uint64_t>(grid.Row(i));
            const bool read =
                chunky || !rgb
                    ? file.ReadAt(h.firstStrip + y * row.size(), row.data(), row.size())
                    : file.ReadAt(h.ChannelStart(0) + y * h.width, row.data(), h.width) &&
                          file.ReadAt(h.ChannelStart(1) + y * h.width, row.data() + h.width,
                                      h.width) &&
                          file.ReadAt(h.ChannelStart(2) + y * h.width, row.data() + 2 * h.width,
                                      h.width);
            if (!read || (stopSource != nullptr && stopSource->WaitForStopRequest(0)))
                return {};
            // The target row is fetched through scanLine because the rows of a QImage may be
            // padded.
            std::uint8_t* target = image.scanLine(static_cast<int>(i));
            for (std::int64_t j = 0; j < grid.width; ++j) {
                const auto x = static_cast<std::size_t>(grid.Column(j));
                if (!rgb)
                    target[j] = row[x];
                else
                    for (std::size_t k = 0; k < 3; ++k)
                        target[3 * j + k] = chunky ? row[3 * x + k] : row[k * h.width + x];
            }
        }
        return SharedBitmap(std::move(image));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CKyr6TiffFormat::GetDescription(std::string& text, const char* path) {
    Kyr6Header header;
    if (!ReadHeader(path, header, true, nullptr))
        return false;
    // The palette texts apply to one-sample files alone; for RGB the order of the samples replaces
    // them, even if the file lists a colour map.
    std::uint32_t kind = header.colorMapCount != 0 ? kTextPalette : kTextNoPalette;
    if (header.kind == Kyr6Kind::kChunkyRgb)
        kind = kTextChunky;
    else if (header.kind == Kyr6Kind::kPlanarRgb)
        kind = kTextPlanar;
    return Describe(text, path, header.width, header.height, kind);
}

} // namespace ostra
