// Seconds to write and to read one 3-channel 12-bit stack (512 x 512 x 172 planes, 270 MB) as
// our own image file, beside the same stack as a planar multi-page TIFF through libtiff in the
// same run, uncompressed and LZW with horizontal differencing. Both sides take their rows from
// and put them into an image container line by line, and both writes end with the file synced
// to disk, as our save does before its rename (libtiff's time without the sync is shown too).
// Best of the rounds, wall clock.
// Then one 3-channel 12-bit image (4096 x 4096, 100 MB as 16-bit samples) written and read as a
// 16-bit chunky TIFF by our own writer and reader, beside libtiff writing and reading the same
// strips with the same scaling.
//   image_file_benchmark [folder] [rounds] [tiff16]
// With "tiff16" only the 16-bit TIFF part runs.
#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/tiff16_format.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace ostra;

namespace {

// Times saving and loading of synthetic images by our formats and by libtiff, and prints seconds,
// sizes and ratios. main builds the stack once and hands bestSeconds one closure per direction and
// library; the closures return whether the run worked. Writes run before reads, since the reads
// take the files the writes left in the folder, and both files are removed when a part has
// finished. Containers are counted objects that are given up with Release. The verdict is only
// printed: the exit code is 0 even when ours is slower, and 1 when a run or the building of a
// source image fails.
constexpr std::uint32_t kChannels = 3;
constexpr std::uint32_t kSide = 512;
constexpr std::uint32_t kPlanes = 172;

// The fastest round is kept, since other load on the machine can only add time. The round count
// must be at least 1, which main sees to; with 0 the start value 1e300 would come back.
template <class F>
double bestSeconds(int rounds, F&& run) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // A run that failed early would look fast, so a false result ends the program instead of
        // entering the minimum.
        if (!run()) {
            std::fprintf(stderr, "a run failed\n");
            std::exit(1);
        }
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Hands back a container the caller must Release. The fixed seed gives the same samples in each
// program run, so the LZW file sizes can be compared.
CImageContainer* makeStack() {
    auto* c = new CImageContainer;
    const std::vector<std::int32_t> types(kChannels, SampleType::k12Bit);
    if (!c->Allocate(kChannels, 1, kPlanes, kSide, kSide, types, AllocationKind::kCommitted,
                     nullptr))
        std::exit(1);
    // Smooth structures with a little noise, as a stained specimen looks.
    std::mt19937 gen(1);
    std::vector<std::uint16_t> line(kSide);
    for (std::uint32_t ch = 0; ch < kChannels; ++ch)
        for (std::uint32_t z = 0; z < kPlanes; ++z)
            for (std::uint32_t y = 0; y < kSide; ++y) {
                // At most 199 * 16 + 15 = 3199, so the mask cuts nothing here. For x = 7, y = 5 in
                // the first plane of channel 0 the sum is 2, the sample 32 plus a noise of 0 to
                // 15.
                for (std::uint32_t x = 0; x < kSide; ++x)
                    line[x] = static_cast<std::uint16_t>(
                        (((x / 7 + y / 5 + z + ch * 50) % 200) * 16 + (gen() & 15)) & 0xFFF);
                c->WriteLine(ch, 0, z, y, kSide, SampleType::k12Bit, line.data());
            }
    return c;
}

bool writeTiff(const std::string& file, CImageContainer& c, bool lzw) {
    TIFF* tif = TIFFOpen(file.c_str(), "w");
    if (tif == nullptr)
        return false;
    std::vector<std::uint16_t> strip(std::size_t{kSide} * kSide);
    for (std::uint32_t z = 0; z < kPlanes; ++z) {
        // Set anew for each plane, because TIFFWriteDirectory starts the next directory without
        // the earlier one's tags.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kSide);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kSide);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, kChannels);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kSide);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
        // The predictor tag belongs to the LZW codec and is known to libtiff only once that
        // compression is set, so the order counts.
        if (lzw)
            TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        for (std::uint32_t ch = 0; ch < kChannels; ++ch) {
            for (std::uint32_t y = 0; y < kSide; ++y)
                c.ReadLine(ch, 0, z, y, kSide, SampleType::k12Bit, strip.data() + y * kSide);
            // With separate planes and one strip of 512 rows per channel, the strip number equals
            // the channel.
            if (TIFFWriteEncodedStrip(tif, ch, strip.data(),
                                      static_cast<tmsize_t>(strip.size() * 2)) < 0)
                return false;
        }
        if (!TIFFWriteDirectory(tif))
            return false;
    }
    TIFFClose(tif);
    return true;
}

// Our save ends with the file on disk (fsync before the rename); the same for libtiff's file.
bool syncFile(const std::string& file) {
    // fsync acts on the file, not on what this descriptor wrote, so a fresh read-only one opened
    // after libtiff closed its own is enough.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

bool readTiff(const std::string& file, CImageContainer& c) {
    TIFF* tif = TIFFOpen(file.c_str(), "r");
    if (tif == nullptr)
        return false;
    const std::vector<std::int32_t> types(kChannels, SampleType::k12Bit);
    // The container is allocated inside the timed run, as it is when our own file is loaded into a
    // fresh container.
    if (!c.Allocate(kChannels, 1, kPlanes, kSide, kSide, types, AllocationKind::kCommitted,
                    nullptr))
        return false;
    std::vector<std::uint16_t> strip(std::size_t{kSide} * kSide);
    std::uint32_t z = 0;
    // TIFFOpen has already read the first directory, so the strips come before the first
    // TIFFReadDirectory, which returns 0 behind the last plane.
    do {
        for (std::uint32_t ch = 0; ch < kChannels; ++ch) {
            if (TIFFReadEncodedStrip(tif, ch, strip.data(),
                                     static_cast<tmsize_t>(strip.size() * 2)) < 0)
                return false;
            for (std::uint32_t y = 0; y < kSide; ++y)
                c.WriteLine(ch, 0, z, y, kSide, SampleType::k12Bit, strip.data() + y * kSide);
        }
        ++z;
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    // A file with fewer planes than the stack counts as a failed run.
    return z == kPlanes;
}

constexpr std::uint32_t kImageSide = 4096;

CImageContainer* makeImage() {
    auto* c = new CImageContainer;
    const std::vector<std::int32_t> types(kChannels, SampleType::k12Bit);
    if (!c->Allocate(kChannels, 1, 1, kImageSide, kImageSide, types, AllocationKind::kCommitted,
                     nullptr))
        std::exit(1);
    std::vector<std::uint16_t> line(kImageSide);
    for (std::uint32_t ch = 0; ch < kChannels; ++ch)
        for (std::uint32_t y = 0; y < kImageSide; ++y) {
            // No noise here, and the mask does cut: at x = 1792, y = 0, channel 0, 256 * 16 = 4096
            // becomes 0, so the ramp starts over.
            for (std::uint32_t x = 0; x < kImageSide; ++x)
                line[x] = static_cast<std::uint16_t>(((x / 7 + y / 5 + ch * 50) * 16) & 0xFFF);
            c->WriteLine(ch, 0, 0, y, kImageSide, SampleType::k12Bit, line.data());
        }
    return c;
}

// The same file through libtiff: chunky 16-bit samples x 16 in strips of 8192 / width rows.
bool writeTiff16(const std::string& file, CImageContainer& c) {
    TIFF* tif = TIFFOpen(file.c_str(), "w");
    if (tif == nullptr)
        return false;
    // 8192 / 4096 gives 2 rows; the lower bound of 1 matters only for a side above 8192, where the
    // quotient is 0.
    const std::uint32_t rowsPerStrip = std::max<std::uint32_t>(8192 / kImageSide, 1);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kImageSide);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kImageSide);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, kChannels);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    std::vector<std::uint16_t> line(kImageSide), row(std::size_t{kImageSide} * kChannels);
    for (std::uint32_t y = 0; y < kImageSide; ++y) {
        for (std::uint32_t ch = 0; ch < kChannels; ++ch) {
            c.ReadLine(ch, 0, 0, y, kImageSide, SampleType::k12Bit, line.data());
            // Shifted by 4 bits, 4095 becomes 65520, and the three channels of a pixel lie side by
            // side at x * 3 + ch.
            for (std::uint32_t x = 0; x < kImageSide; ++x)
                row[std::size_t{x} * kChannels + ch] = static_cast<std::uint16_t>(line[x] << 4);
        }
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0)
            return false;
    }
    TIFFClose(tif);
    return true;
}

// libtiff's read of that file into a container, the values scaled back to 12 bits.
bool readTiff16(const std::string& file, CImageContainer& c) {
    TIFF* tif = TIFFOpen(file.c_str(), "r");
    if (tif == nullptr)
        return false;
    const std::vector<std::int32_t> types(kChannels, SampleType::k12Bit);
    if (!c.Allocate(kChannels, 1, 1, kImageSide, kImageSide, types, AllocationKind::kCommitted,
                    nullptr))
        return false;
    std::vector<std::uint16_t> row(std::size_t{kImageSide} * kChannels), line(kImageSide);
    for (std::uint32_t y = 0; y < kImageSide; ++y) {
        if (TIFFReadScanline(tif, row.data(), y, 0) < 0)
            return false;
        for (std::uint32_t ch = 0; ch < kChannels; ++ch) {
            for (std::uint32_t x = 0; x < kImageSide; ++x)
                line[x] = static_cast<std::uint16_t>(row[std::size_t{x} * kChannels + ch] >> 4);
            c.WriteLine(ch, 0, 0, y, kImageSide, SampleType::k12Bit, line.data());
        }
    }
    TIFFClose(tif);
    return true;
}

// True when ours is slower than 1.2 x libtiff either way.
bool benchmarkTiff16(const std::filesystem::path& folder, int rounds) {
    CImageContainer* image = makeImage();
    const std::string ours = (folder / "bench16.tif").string();
    const std::string theirs = (folder / "bench16-libtiff.tif").string();
    CTiff16Format entry(false);
    const double ourWrite = bestSeconds(rounds, [&] {
        return entry.WriteImage(image, 0, {0, 1, 2}, ours.c_str(), nullptr, true, false) == 1;
    });
    const double tiffWrite =
        bestSeconds(rounds, [&] { return writeTiff16(theirs, *image) && syncFile(theirs); });
    // Reads the file that the last write round left, so the write timing must come first and the
    // files may go only after both reads.
    const double ourRead = bestSeconds(rounds, [&] {
        CImageContainer* back = new CImageContainer;
        const bool ok = entry.ImportImages(back, nullptr, nullptr, ours.c_str(), ExportSettings{},
                                           nullptr) == 1;
        // Released whether or not the import worked; with several rounds just one copy at a time
        // stands beside the source image.
        back->Release();
        return ok;
    });
    const double tiffRead = bestSeconds(rounds, [&] {
        CImageContainer* back = new CImageContainer;
        const bool ok = readTiff16(theirs, *back);
        back->Release();
        return ok;
    });
    std::printf("16-bit TIFF, 3 x %u x %u chunky: %.1f MB\n", kImageSide, kImageSide,
                std::filesystem::file_size(ours) / 1e6);
    std::printf("%-13s write  ours %.3f s  libtiff %.3f s  ratio %.2f\n", "", ourWrite, tiffWrite,
                ourWrite / tiffWrite);
    std::printf("%-13s read   ours %.3f s  libtiff %.3f s  ratio %.2f\n", "", ourRead, tiffRead,
                ourRead / tiffRead);
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
    image->Release();
    // Write and read are judged apart: 0.6 s against 0.45 s is a ratio of 1.33 and counts as
    // slower even if the other direction is faster.
    return ourWrite > 1.2 * tiffWrite || ourRead > 1.2 * tiffRead;
}

void printVerdict(bool slower) {
    std::printf(slower ? "ours is slower than 1.2 x libtiff somewhere\n"
                       : "ours within 1.2 x libtiff each way\n");
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    // Text that is no number gives 0 from atoi and is raised to one round; no argument means
    // three. The word tiff16 is read only as the third argument, so folder and rounds have to
    // precede it.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    TIFFSetWarningHandler(nullptr);
    // Leaves before makeStack, so the large stack is not built for this part.
    if (argc > 3 && std::string(argv[3]) == "tiff16") {
        printVerdict(benchmarkTiff16(folder, rounds));
        return 0;
    }
    CImageContainer* stack = makeStack();
    const std::string ours = (folder / "bench.kyr").string();
    const std::string theirs = (folder / "bench.tif").string();
    std::printf("3 x 12-bit, %u x %u x %u planes: %.1f MB\n", kSide, kSide, kPlanes,
                kChannels * 2.0 * kSide * kSide * kPlanes / 1e6);
    bool slower = false;
    for (const bool lzw : {false, true}) {
        CKyrImageFile file;
        const double ourWrite = bestSeconds(rounds, [&] {
            return file.Save(ours.c_str(), stack, nullptr, nullptr, nullptr, lzw) == 1;
        });
        // The unsynced time is only printed. The verdict uses the synced one, and that run comes
        // last, so the file read below is one that was synced.
        const double tiffWrite =
            bestSeconds(rounds, [&] { return writeTiff(theirs, *stack, lzw); });
        const double tiffWriteSynced =
            bestSeconds(rounds, [&] { return writeTiff(theirs, *stack, lzw) && syncFile(theirs); });
        const double ourRead = bestSeconds(rounds, [&] {
            CImageContainer* back = new CImageContainer;
            const bool ok =
                file.LoadImages(ours.c_str(), back, nullptr, nullptr, nullptr, true) == 1;
            back->Release();
            return ok;
        });
        const double tiffRead = bestSeconds(rounds, [&] {
            CImageContainer* back = new CImageContainer;
            const bool ok = readTiff(theirs, *back);
            back->Release();
            return ok;
        });
        const auto size = [](const std::string& f) { return std::filesystem::file_size(f) / 1e6; };
        std::printf("%-13s write  ours %.3f s  libtiff %.3f s (%.3f s unsynced)  ratio %.2f   "
                    "(%.1f MB / %.1f MB)\n",
                    lzw ? "LZW+predictor" : "uncompressed", ourWrite, tiffWriteSynced, tiffWrite,
                    ourWrite / tiffWriteSynced, size(ours), size(theirs));
        std::printf("%-13s read   ours %.3f s  libtiff %.3f s  ratio %.2f\n", "", ourRead, tiffRead,
                    ourRead / tiffRead);
        // Carries a slow result of the uncompressed pass over into the LZW pass.
        slower = slower || ourWrite > 1.2 * tiffWriteSynced || ourRead > 1.2 * tiffRead;
    }
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
    // Given back before the second part allocates its own images.
    stack->Release();
    // The call stands on the left of ||, because with slower already true the right side would not
    // be evaluated and the 16-bit part would not run.
    printVerdict(benchmarkTiff16(folder, rounds) || slower);
    return 0;
}
