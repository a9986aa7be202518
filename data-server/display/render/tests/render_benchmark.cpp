// Figures of the renderer's row kernels, each beside a baseline measured in the same run
// (thread CPU time, best of five rounds):
//   - the 4-channel 8-bit colour mix of a 2048 x 2048 image into 32-bit pixels, beside the
//     same mix through the plain loop and beside memcpy of the output bytes;
//   - the vector converters, the mixing kernels (one channel at a time and all in one pass)
//     and the masked copy beside their plain loops, on 2048-pixel rows;
//   - the single-component copy over whole 2048^2 and 4096^2 images beside its plain loop;
//   - an x-t line scan of 512 samples x 4096 time points x 2 channels stretched 4 times
//     vertically (512 x 16,381 pixels), beside memcpy of its output bytes in alternating
//     rounds: pure red and green, the same through display curves, and of 12-bit samples;
//   - paged memory beside whole-file memory, for the in-place plane modes 0..2 and for the
//     gathered modes 3, 6 and 9 (which lock a window per sample).
//   - oblique sections of a 512^3 volume beside a plain loop of their formulas, and paged
//     beside whole-file memory (section_benchmark_figures.cpp).
//   - the image painter's full draw of a 4-channel image at 4x into a 2048 x 2048 image beside
//     memcpy of the output bytes (painter_benchmark_figures.cpp).
//   render_benchmark [mix|linescan|paged|sections|painter]
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/channel_mix_driver.h>
#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/mixed_row_renderer.h>
#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/stretch_mix_kernels.h>
#include <data-server/display/render/tests/benchmark_rate.h>
#include <data-server/display/render/tests/painter_benchmark_figures.h>
#include <data-server/display/render/tests/section_benchmark_figures.h>
#include <data-server/display/render/vector_targets.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

using namespace ostra;

namespace {

// The empty assembly statement claims to read and change the value, so the compiler must have it
// in memory and cannot drop the timed work that led to it.
template <class T>
void keep(T& value) {
    asm volatile("" : "+m"(value));
}

// Counts only the processor time of the calling thread: waiting is left out, and so is any work
// done on another thread.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Best of five rounds, in milliseconds.
double milliseconds(const std::function<void()>& run) {
    // Larger than any real time, so the first round always replaces it. Taking the least of the
    // rounds drops those slowed by cold caches or other load.
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const double start = threadSeconds();
        run();
        best = std::min(best, (threadSeconds() - start) * 1e3);
    }
    return best;
}

// The ratio is the baseline's time over the subject's, so above 1 the subject is faster: 2 ms
// beside 8 ms prints 4.00.
void report(const char* what, double ms, const char* baselineName, double baselineMs) {
    std::printf("%-48s %-8s %9.3f ms   %-22s %9.3f ms   ratio %.2f\n", what,
                benchmark::VectorTarget(), ms, baselineName, baselineMs, baselineMs / ms);
}

CImageContainer* allocate(std::vector<std::int32_t> types, std::uint32_t stacks,
                          std::uint32_t planes, std::uint32_t lines, std::uint32_t samples,
                          std::int32_t kind) {
    // The caller owns the image and must call Release on it. A failed allocation ends the process,
    // so callers need no null check.
    auto* image = new CImageContainer;
    if (!image->Allocate(static_cast<std::uint32_t>(types.size()), stacks, planes, lines, samples,
                         types, kind, nullptr)) {
        std::fprintf(stderr, "cannot allocate the image (kind %d)\n", kind);
        std::exit(1);
    }
    // One buffer serves all the lines. It holds bytes whatever the channels' type, so WriteLine is
    // told type 1 for the 12-bit scans as well.
    std::vector<std::uint8_t> line(samples);
    for (std::uint32_t c = 0; c < types.size(); ++c)
        for (std::uint32_t t = 0; t < stacks; ++t)
            for (std::uint32_t z = 0; z < planes; ++z)
                for (std::uint32_t y = 0; y < lines; ++y) {
                    // Depends only on the coordinates, so images of equal shape hold equal samples
                    // whatever their kind of memory: c = 1, y = 2, x = 3 gives 21 + 26 + 50 = 97.
                    for (std::uint32_t x = 0; x < samples; ++x)
                        line[x] =
                            static_cast<std::uint8_t>((x * 7 + y * 13 + z * 3 + t + c * 50) & 0xFF);
                    image->WriteLine(c, t, z, y, samples, 1, line.data());
                }
    return image;
}

// The channel colours of the mixed renders: three pure colours and a grey.
constexpr std::uint32_t kColours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};

// A render of the whole view of plane mode `mode` with one colour table per channel, built
// through the display table when one is given, ready to be run again and again.
class RowsRender {
public:
    RowsRender(CImageContainer& image, std::int32_t mode, std::int32_t width, std::int32_t height,
               CChannelDisplayTable* display = nullptr)
        : m_image(image), m_surface(static_cast<std::size_t>(width) * height * 4) {
        // Must come before the loop, since locking also fills in the dimensions that give the
        // channel count. The destructor ends the lock.
        m_view.channels = m_image.LockData(&m_dimensions);
        for (std::uint32_t c = 0; c < m_dimensions.channels; ++c) {
            // Building happens once, outside the timing. m_tables owns the table, and m_channels
            // holds only a raw pointer to it.
            m_tables.push_back(
                BuildColorTable8(static_cast<std::int32_t>(c), kColours[c % 4], display));
            m_channels.push_back({static_cast<std::int32_t>(c), 1, m_tables.back().get()});
        }
        // The rows are packed: the stride is exactly width * 4 bytes.
        m_target = {m_surface.data(), width, height, width * 4, 4};
        m_view.planeMode = mode;
        // The view refers to this object's own member, one of the reasons why the object may not
        // be copied.
        m_view.dimensions = &m_dimensions;
    }
    ~RowsRender() { m_image.UnlockData(); }
    // A copy would unlock the image a second time, and its view would still point at the
    // dimensions of the first object.
    RowsRender(const RowsRender&) = delete;
    RowsRender& operator=(const RowsRender&) = delete;

    void Run() {
        // A failure is printed but does not stop the rounds, so a figure that follows this message
        // on the error stream says nothing about speed.
        if (!RenderMixedRows(m_target, m_view, false, m_channels, nullptr))
            std::fprintf(stderr, "render failed in mode %d\n", m_view.planeMode);
        keep(m_surface[0]);
    }

private:
    // Borrowed: the image must outlive this object, because the destructor still unlocks it.
    CImageContainer& m_image;
    ImageDimensions m_dimensions;
    std::vector<ScratchArray<std::uint8_t>> m_tables;
    std::vector<MixChannel> m_channels;
    std::vector<std::uint8_t> m_surface;
    RowRenderTarget m_target;
    RowRenderView m_view;
};

// Times the rows alone: the tables are built before the rounds start, and the image is unlocked
// again on return, so the caller may release it at once.
double renderMilliseconds(CImageContainer& image, std::int32_t mode, std::int32_t width,
                          std::int32_t height) {
    RowsRender render(image, mode, width, height);
    return milliseconds([&] { render.Run(); });
}

// Holds the channel colours for the driver. Nothing here needs to react to a change, so the
// callback is empty.
struct Format : CDisplayFormat {
    void OnFormatChanged(bool) override {}
};

// The whole channel-mixing driver for a 4-channel image: slots, tables, geometry and rows.
class DriverRender {
public:
    // The surface has the size of the image passed in, and the scales and zoom handed over in Run
    // are all 1, so nothing is stretched.
    DriverRender(CImageContainer& image, std::int32_t width, std::int32_t height)
        : m_image(image), m_table(image.LockData(&m_dimensions)) {
        m_surface.Create(32, 0, 0, width, height, width, height);
        // The same colours as in RowsRender, so the two figures describe the same picture.
        for (std::uint32_t c = 0; c < m_dimensions.channels; ++c)
            m_format.SetChannelValue(static_cast<std::int32_t>(c),
                                     static_cast<std::int32_t>(kColours[c % 4]));
    }
    ~DriverRender() { m_image.UnlockData(); }
    DriverRender(const DriverRender&) = delete;
    DriverRender& operator=(const DriverRender&) = delete;

    void Run() {
        // Works from the format on each call, whereas RowsRender reuses tables built beforehand.
        // The difference between their figures therefore includes the setup.
        if (!RenderChannelMix(m_surface, nullptr, m_format, m_dimensions, m_table, nullptr, nullptr,
                              DisplayScales{1.0, 1.0, 1.0, 1.0}, 1.0, true))
            std::fprintf(stderr, "driver render failed\n");
    }

private:
    CImageContainer& m_image;
    // Must stay declared before m_table. Members are initialised in this order, and the LockData
    // call that initialises m_table writes into the dimensions.
    ImageDimensions m_dimensions;
    ImageTable m_table;
    CDisplaySurface m_surface;
    Format m_format;
};

// memcpy of a render's output bytes: the baseline of the mix figures.
class OutputCopy {
public:
    // Filling both buffers here touches their pages before the timing starts.
    explicit OutputCopy(std::size_t bytes) : m_from(bytes, 1), m_to(bytes) {}
    void Run() {
        std::memcpy(m_to.data(), m_from.data(), m_to.size());
        keep(m_to[0]);
    }

private:
    std::vector<std::uint8_t> m_from;
    std::vector<std::uint8_t> m_to;
};

// The 2048 x 2048 x 4 channel mix of plane mode 0 through the plain loop, line by line from
// the image's memory: what the render does without its vector kernels.
double plainMixMilliseconds(CImageContainer& image) {
    ImageDimensions dimensions;
    ImageTable table = image.LockData(&dimensions);
    std::vector<ScratchArray<std::uint8_t>> tables;
    std::vector<ImageTable> lines;
    for (std::size_t c = 0; c < 4; ++c) {
        tables.push_back(BuildColorTable8(static_cast<std::int32_t>(c), kColours[c], nullptr));
        // Steps down from the channel through the first time point and the first plane to the
        // table of lines, so that lines[c][y] is the address of one line.
        lines.push_back(ImageTables::Child(ImageTables::Child(ImageTables::Child(table, c), 0), 0));
    }
    std::vector<std::uint8_t> surface(std::size_t{2048} * 2048 * 4);
    const double ms = milliseconds([&] {
        // Channel by channel within a line. The first flag is false for channel 0, which
        // overwrites the pixels, and true for the others, which add to them. Channel 0 must come
        // first, or the colours would pile up from round to round.
        for (std::size_t y = 0; y < 2048; ++y)
            for (std::size_t c = 0; c < 4; ++c)
                scalar::MixColours({c > 0, 1, 4, false, false}, surface.data() + y * 2048 * 4,
                                   reinterpret_cast<const std::uint8_t*>(lines[c][y]), nullptr,
                                   tables[c].get(), 2048);
        keep(surface[0]);
    });
    // The line pointers lead into the locked image, so the lock is kept until the last round is
    // over.
    image.UnlockData();
    return ms;
}

// Display curves on all four channels: no colour table is a ramp, every plane is looked up.
struct Curves {
    // The display table already exists here, because the initialiser of the member runs before the
    // constructor's body.
    Curves() {
        display->SetChannelCount(4);
        // -1 addresses all the channels at once. A gamma other than 1 bends the curves.
        display->SetGamma(-1, 0.6);
    }
    ~Curves() { display->Release(); }
    // This object owns the display table and releases it, so a copy would release it twice.
    Curves(const Curves&) = delete;
    Curves& operator=(const Curves&) = delete;
    CChannelDisplayTable* display = new CChannelDisplayTable;
};

// A render beside memcpy of its output, in alternating rounds.
template <class Render>
void reportBesideCopy(const char* what, Render& render, OutputCopy& copy) {
    // Alternating the two makes a slow drift of the machine fall on both sides. The results are in
    // seconds and are turned into milliseconds for the report.
    const benchmark::PairedSeconds s = benchmark::Alternating(
        1, 9, [&] { render.Run(); }, [&] { copy.Run(); });
    report(what, s.subject * 1e3, "memcpy of its output", s.baseline * 1e3);
}

void mixFigures() {
    CImageContainer* image = allocate({1, 1, 1, 1}, 1, 1, 2048, 2048, AllocationKind::kCommitted);
    // The two timings may run in either order, as the compiler chooses. Each locks and unlocks the
    // image for itself.
    report("RenderMixedRows 4 x 8-bit 2048^2, 32 bits", renderMilliseconds(*image, 0, 2048, 2048),
           "its plain loop", plainMixMilliseconds(*image));
    const Curves curves;
    OutputCopy copy(std::size_t{2048} * 2048 * 4);
    // Prints one set of lines for each target this machine can run; report adds the name of the
    // current target to each line.
    for (const std::int64_t target : RunnableVectorTargets()) {
        ForceVectorTarget(target);
        {
            // The inner braces end this render's lock on the image before the next render takes
            // its own.
            DriverRender driver(*image, 2048, 2048);
            reportBesideCopy("RenderChannelMix 4 x 8-bit 2048^2, 32 bits", driver, copy);
        }
        {
            RowsRender rows(*image, 0, 2048, 2048);
            reportBesideCopy("RenderMixedRows 4 x 8-bit 2048^2, 32 bits", rows, copy);
        }
        // Its tables are built through the curves in the constructor. It goes away at the end of
        // each pass, so no lock is left when the image is released.
        RowsRender curved(*image, 0, 2048, 2048, curves.display);
        reportBesideCopy("  the same with display curves", curved, copy);
    }
    // The choice of target would outlast the loop, so it is reset before the later groups of
    // figures run.
    ForceVectorTarget(0);
    image->Release();
}

// An x-t line scan of 512 samples x 4096 time points x 2 channels (red and green) stretched 4
// times vertically, ready to be rendered again and again.
class LineScanRender {
public:
    // Four rows for each of the 4095 gaps between time points and one for the last point: 4095 * 4
    // + 1 = 16,381.
    static constexpr std::uint32_t kHeight = 16381;
    // Unlike the other renders, this one allocates its image itself. Its 4096 time points are
    // stacks of a single plane with a single line.
    LineScanRender(std::int32_t sampleType, CChannelDisplayTable* display)
        : m_image(allocate({sampleType, sampleType}, 4096, 1, 1, 512, AllocationKind::kCommitted)),
          m_surface(std::size_t{512} * kHeight * 4) {
        m_table = m_image->LockData(&m_dimensions);
        const bool eightBit = sampleType == SampleType::k8Bit;
        for (std::int32_t c = 0; c < 2; ++c) {
            const std::uint32_t colour = c == 0 ? 0x0000FF : 0x00FF00;
            // The table must match the sample type: one builder serves 8-bit samples, the other
            // 12-bit ones. Both return 16-bit entries, so a single member can hold either.
            m_tables[c] = eightBit ? BuildColorLookupTable8(c, colour, display)
                                   : BuildColorLookupTable12(c, colour, display);
            m_tablePointers[c] = m_tables[c].get();
            // The 12-bit samples take two bytes each.
            m_bytes[c] = eightBit ? 1 : 2;
        }
        // The arguments only borrow: surface, dimensions, tables and byte counts are members of
        // this object, which therefore must not be copied and must outlive each Run.
        m_arguments.bits = m_surface.data();
        m_arguments.width = 512;
        m_arguments.height = kHeight;
        m_arguments.stride = 512 * 4;
        m_arguments.bytesPerPixel = 4;
        // Mode 2 shows x horizontally and t vertically, so the vertical stretch works between time
        // points.
        m_arguments.planeMode = 2;
        m_arguments.scale = 4.0;
        m_arguments.dimensions = &m_dimensions;
        m_arguments.channels = m_table;
        m_arguments.bytesPerSample = m_bytes;
        // Slot i uses entry i of both the channel list and the lookup tables, so the two arrays
        // must keep the same order.
        m_arguments.channelIndex = kChannels;
        m_arguments.slotCount = 2;
        m_arguments.lookupTables = m_tablePointers;
    }
    ~LineScanRender() {
        // Unlocked first, because the release may end the image's life.
        m_image->UnlockData();
        m_image->Release();
    }
    LineScanRender(const LineScanRender&) = delete;
    LineScanRender& operator=(const LineScanRender&) = delete;
    std::size_t Bytes() const { return m_surface.size(); }
    void Run() {
        if (!StretchMixVertical(m_arguments))
            std::fprintf(stderr, "stretched render failed\n");
        keep(m_surface[0]);
    }

private:
    static constexpr std::int32_t kChannels[2] = {0, 1};
    CImageContainer* m_image;
    ImageDimensions m_dimensions;
    ImageTable m_table = nullptr;
    ScratchArray<std::uint16_t> m_tables[2];
    // Raw pointers into m_tables, gathered because the kernel takes an array of pointers.
    const std::uint16_t* m_tablePointers[2] = {};
    std::int32_t m_bytes[2] = {};
    std::vector<std::uint8_t> m_surface;
    StretchKernelArguments m_arguments;
};

void lineScanFigures() {
    // Declared before the loop so that the display table is still there whenever a scan builds its
    // lookup tables.
    const Curves curves;
    const struct {
        const char* name;
        std::int32_t sampleType;
        CChannelDisplayTable* display;
    } scans[] = {
        {"x-t scan 512 x 4096 x 2 stretched to 16381", SampleType::k8Bit, nullptr},
        {"  the same through display curves", SampleType::k8Bit, curves.display},
        {"  the same of 12-bit samples", SampleType::k12Bit, nullptr},
    };
    for (const auto& scan : scans) {
        // Built anew for each scan and freed at the end of the pass, so only one scan image is
        // held at a time.
        LineScanRender render(scan.sampleType, scan.display);
        OutputCopy copy(render.Bytes());
        reportBesideCopy(scan.name, render, copy);
    }
}

void converterFigures() {
    constexpr std::int64_t kPixels = 2048;
    constexpr int kRows = 2000;
    // A fixed seed gives the same samples on every run, so figures from separate runs can be
    // compared.
    std::mt19937 random(1);
    std::vector<std::uint16_t> sums(3 * kPixels);
    std::vector<std::uint32_t> grey(kPixels);
    std::vector<std::uint8_t> bytes(4 * kPixels);
    // Full level is 4095, so the values 4096 to 4999, 904 of the 5000 possible ones, exercise the
    // saturation.
    for (auto& s : sums)
        s = static_cast<std::uint16_t>(random() % 5000);
    // The same idea for grey: 256 to 399 lie above the full level of 255.
    for (auto& g : grey)
        g = random() % 400;
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> out(4 * kPixels + 64);
    // Times the vector form and the plain loop in the same way: 2000 rows a round into the same
    // output buffer. The printed time is for all the rows, and both sides bear the same cost of
    // one indirect call a row.
    const auto figure = [&](const char* what, const std::function<void()>& vector,
                            const std::function<void()>& plain) {
        const double fast = milliseconds([&] {
            for (int r = 0; r < kRows; ++r) {
                vector();
                keep(out[0]);
            }
        });
        const double slow = milliseconds([&] {
            for (int r = 0; r < kRows; ++r) {
                plain();
                keep(out[0]);
            }
        });
        report(what, fast, "its plain loop", slow);
    };
    std::uint8_t* d = out.data();
    figure(
        "WordRgbToPixels32 (2000 x 2048)", [&] { WordRgbToPixels32(d, sums.data(), kPixels); },
        [&] { scalar::WordRgbToPixels(d, 4, sums.data(), kPixels, false); });
    // The reversed converter reads backwards, so both sides are given the end of the sums.
    figure(
        "WordRgbToPixels24Reversed",
        [&] { WordRgbToPixels24Reversed(d, sums.data() + sums.size(), kPixels); },
        [&] { scalar::WordRgbToPixels(d, 3, sums.data() + sums.size(), kPixels, true); });
    figure(
        "IntensityToPixels32 (grey)",
        [&] { IntensityToPixels32(d, grey.data(), nullptr, kPixels); },
        [&] { scalar::IntensityToPixels(d, 4, grey.data(), nullptr, kPixels, false); });
    figure(
        "IntensityToPixels24 (grey)",
        [&] { IntensityToPixels24(d, grey.data(), nullptr, kPixels); },
        [&] { scalar::IntensityToPixels(d, 3, grey.data(), nullptr, kPixels, false); });
    figure(
        "ReversePixels32", [&] { ReversePixels32(d, bytes.data(), kPixels); },
        [&] { scalar::ReversePixels(d, 4, bytes.data(), kPixels); });
    figure(
        "ReversePixels24", [&] { ReversePixels24(d, bytes.data(), kPixels); },
        [&] { scalar::ReversePixels(d, 3, bytes.data(), kPixels); });
    figure(
        "CopyBytesIntoComponent32", [&] { CopyBytesIntoComponent32(d + 2, bytes.data(), kPixels); },
        [&] { scalar::CopyBytesIntoComponent(d + 2, 4, bytes.data(), kPixels); });
    figure(
        "CopyBytesIntoComponent24", [&] { CopyBytesIntoComponent24(d + 1, bytes.data(), kPixels); },
        [&] { scalar::CopyBytesIntoComponent(d + 1, 3, bytes.data(), kPixels); });
    // Random bytes serve as the table. The samples are bytes 0 to 2047, so the table at 4096 does
    // not overlap them.
    const std::uint8_t* byteTable = bytes.data() + 4096;
    figure(
        "LookupBytesIntoComponent32",
        [&] { LookupBytesIntoComponent32(d + 1, bytes.data(), byteTable, kPixels); },
        [&] { scalar::LookupBytesIntoComponent(d + 1, 4, bytes.data(), byteTable, kPixels); });
    figure(
        "LookupBytesIntoComponent24",
        [&] { LookupBytesIntoComponent24(d + 2, bytes.data(), byteTable, kPixels); },
        [&] { scalar::LookupBytesIntoComponent(d + 2, 3, bytes.data(), byteTable, kPixels); });
    // An inverted grey ramp: all four bytes of entry i hold 255 - i, so a lookup cannot be
    // mistaken for a plain copy.
    std::vector<std::uint8_t> palette(4 * 256);
    for (std::size_t e = 0; e < palette.size(); ++e)
        palette[e] = static_cast<std::uint8_t>(255 - e / 4);
    figure(
        "IntensityToPixels32 (through a table)",
        [&] { IntensityToPixels32(d, grey.data(), palette.data(), kPixels); },
        [&] { scalar::IntensityToPixels(d, 4, grey.data(), palette.data(), kPixels, false); });
    figure(
        "MapPixelComponents32 (output palette)",
        [&] { MapPixelComponents32(d, bytes.data(), palette.data(), kPixels); },
        [&] { scalar::MapPixelComponents(d, 4, bytes.data(), palette.data(), kPixels, false); });
    const auto table = BuildColorTable8(0, 0x00FF80, nullptr);
    // Adds to pixels already there. The output is not cleared between rows, so over the 2000 rows
    // the sums run on top of earlier results.
    const MixKernel add{true, 1, 4, false, false};
    figure(
        "mixing kernel, 8-bit add into 32 bits",
        [&] { MixColours(add, d, bytes.data(), nullptr, table.get(), kPixels); },
        [&] { scalar::MixColours(add, d, bytes.data(), nullptr, table.get(), kPixels); });
    // Half size needs a second row of samples. The same bytes shifted by one will do, as both rows
    // are only read.
    const MixKernel half{false, 1, 4, true, true};
    figure(
        "mixing kernel, 8-bit half reversed set",
        [&] { MixColours(half, d, bytes.data(), bytes.data() + 1, table.get(), kPixels); },
        [&] { scalar::MixColours(half, d, bytes.data(), bytes.data() + 1, table.get(), kPixels); });
    std::vector<ScratchArray<std::uint8_t>> tables;
    // Given its full size at once because the channels below keep pointers to its elements;
    // growing it step by step would move them and leave those pointers dangling.
    std::vector<ColourTablePlanes> planes(4);
    std::vector<ByteChannelRow> channels;
    for (int c = 0; c < 4; ++c) {
        tables.push_back(BuildColorTable8(c, kColours[c], nullptr));
        // Splits the table before the channel is added, so each row carries both forms of the same
        // colours.
        SplitColourTable(tables.back().get(), planes[static_cast<std::size_t>(c)]);
        // Channels start 1024 bytes apart and overlap. The last one reads bytes 3072 to 5119,
        // still inside the 8192.
        channels.push_back({bytes.data() + 1024 * c, nullptr, tables.back().get(),
                            &planes[static_cast<std::size_t>(c)]});
    }
    for (const auto& [what, oneShape] :
         {std::pair{"4 channels in one pass into 32 bits", ByteMixShape{4, false, false}},
          {"4 channels in one pass into 24 bits", ByteMixShape{3, false, false}},
          {"4 channels in one pass, half reversed", ByteMixShape{4, true, true}}}) {
        const ByteMixShape shape = oneShape; // a plain variable, so the lambdas can capture it
        // Half size pairs each channel with another stretch of the bytes, channel 0 with the one
        // at 3072. The rows are shared by the three shapes, so full size has to set the pointer to
        // null.
        for (std::size_t c = 0; c < channels.size(); ++c)
            channels[c].secondSamples = shape.half ? bytes.data() + 1024 * (3 - c) : nullptr;
        // Half size uses two samples for each pixel, so half as many pixels read the same 2048
        // samples.
        const std::int64_t pixels = shape.half ? kPixels / 2 : kPixels;
        figure(
            what, [&] { MixByteChannels(shape, d, channels, pixels); },
            [&] { scalar::MixByteChannels(shape, d, channels, pixels); });
    }
    // The random bytes are source and mask at once, so about half of them are copied in short
    // runs. Starting at bit 3 keeps the output out of step with the mask's bytes.
    figure(
        "CopyMaskedBytes (8192 bytes)",
        [&] { CopyMaskedBytes(d, bytes.data(), bytes.data(), 3, 4 * kPixels - 64); },
        [&] { scalar::CopyMaskedBytes(d, bytes.data(), bytes.data(), 3, 4 * kPixels - 64); });
}

// The single-component copy over whole images, each row its own memory: 2048^2 stays within
// a large last-level cache, 4096^2 (16 MB of samples, 64 MB of pixels) does not. The kernel and
// its plain loop walk the same buffers, so both figures share one working set.
void componentCopyImageFigures() {
    for (const std::int64_t side : {2048, 4096}) {
        std::vector<std::uint8_t> samples(static_cast<std::size_t>(side * side));
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(4 * side * side));
        std::mt19937 random(2);
        for (auto& s : samples)
            s = static_cast<std::uint8_t>(random());
        // Takes the row copy as a template argument, so only the pass over the whole image goes
        // through std::function and not each row.
        const auto over = [&](auto copyRow) {
            return milliseconds([&] {
                // Adding 2 selects the third byte of each pixel; the other three are never
                // written.
                for (std::int64_t y = 0; y < side; ++y)
                    copyRow(pixels.data() + 4 * side * y + 2, samples.data() + side * y);
                keep(pixels[0]);
            });
        };
        const double fast = over([&](std::uint8_t* out, const std::uint8_t* in) {
            CopyBytesIntoComponent32(out, in, side);
        });
        const double slow = over([&](std::uint8_t* out, const std::uint8_t* in) {
            scalar::CopyBytesIntoComponent(out, 4, in, side);
        });
        char what[64];
        std::snprintf(what, sizeof what, "CopyBytesIntoComponent32, %lld^2 image",
                      static_cast<long long>(side));
        report(what, fast, "its plain loop", slow);
    }
}

void pagedFigures() {
    // Describes an image and the view of it. Width and height must match the extents of the two
    // axes that the mode shows, as in mode 6, which shows 512 planes across and 2048 samples down.
    struct Shape {
        const char* name;
        std::int32_t mode;
        std::uint32_t stacks, planes, lines, samples;
        std::int32_t width, height;
    };
    // Modes 3, 6 and 9 show the axes of modes 0, 1 and 2 the other way round over images of the
    // same shapes, so each gathered figure has an in-place counterpart.
    const Shape shapes[] = {
        {"mode 0 (x,y) 2048 x 2048", 0, 1, 1, 2048, 2048, 2048, 2048},
        {"mode 1 (x,z) 2048 x 512", 1, 1, 512, 1, 2048, 2048, 512},
        {"mode 2 (x,t) 2048 x 512", 2, 512, 1, 1, 2048, 2048, 512},
        {"mode 3 (y,x) 2048 x 2048, gathered", 3, 1, 1, 2048, 2048, 2048, 2048},
        {"mode 6 (z,x) 512 x 2048, gathered", 6, 1, 512, 1, 2048, 512, 2048},
        {"mode 9 (t,x) 512 x 2048, gathered", 9, 512, 1, 1, 2048, 512, 2048},
    };
    for (const Shape& s : shapes) {
        // Both images hold the same samples and differ only in the kind of memory, so the ratio
        // shows what paging costs.
        CImageContainer* whole =
            allocate({1}, s.stacks, s.planes, s.lines, s.samples, AllocationKind::kWholeFile);
        CImageContainer* paged =
            allocate({1}, s.stacks, s.planes, s.lines, s.samples, AllocationKind::kPaged);
        // Each call has given up its lock by the time it returns, so the images can be released
        // below.
        const double wholeMs = renderMilliseconds(*whole, s.mode, s.width, s.height);
        const double pagedMs = renderMilliseconds(*paged, s.mode, s.width, s.height);
        char what[80];
        std::snprintf(what, sizeof what, "paged %s", s.name);
        report(what, pagedMs, "whole-file memory", wholeMs);
        whole->Release();
        paged->Release();
    }
}

} // namespace

int main(int argc, char** argv) {
    // `render_benchmark mix|linescan|paged|sections|painter` prints that group of figures alone.
    const char* only = argc > 1 ? argv[1] : nullptr;
    // With no argument every group is wanted. A word that matches no group prints nothing, and the
    // program still returns 0.
    const auto wanted = [&](const char* group) {
        return only == nullptr || std::strcmp(only, group) == 0;
    };
    if (wanted("mix"))
        mixFigures();
    if (wanted("linescan"))
        lineScanFigures();
    // These two groups have no name of their own and run only when no argument is given.
    if (only == nullptr) {
        converterFigures();
        componentCopyImageFigures();
    }
    if (wanted("paged"))
        pagedFigures();
    if (wanted("sections"))
        PrintSectionFigures();
    if (wanted("painter"))
        PrintPainterFigures();
    return 0;
}
