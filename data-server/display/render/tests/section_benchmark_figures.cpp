// Oblique-section figures: the renderer beside a plain loop of its formulas over one array.
#include <data-server/display/render/tests/section_benchmark_figures.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/oblique_section.h>
#include <data-server/display/render/tests/benchmark_rate.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace ostra {

namespace {

// Times the oblique-section renderer against a hand-written loop and prints both rates with their
// ratio. Volume writes the Voxel pattern into an image container, and PlainLoop fills its own
// array with the same pattern, so both sides read equal samples. A Section keeps its container
// locked for as long as it lives and therefore has to be destroyed before the container is
// released. ReportPair runs the two sides in alternation; only their times are compared, not their
// pixels.
constexpr std::uint32_t kSide = 512;
constexpr std::int32_t kSurface = 1024;
constexpr double kTilt = 30.0;
constexpr double kScale = 2.0;
constexpr int kRenders = 20;

struct Format : CDisplayFormat {
    void OnFormatChanged(bool) override {}
};

// The sum is cut to its low byte: x = 100, y = 10, z = 5 gives 845, stored as 77.
std::uint8_t Voxel(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return static_cast<std::uint8_t>((x * 7 + y * 13 + z * 3) & 0xFF);
}

CImageContainer* Volume(std::int32_t kind) {
    auto* image = new CImageContainer;
    const std::int32_t type = SampleType::k8Bit;
    // A failed allocation ends the process, so a caller gets only a filled volume, which it must
    // give back with Release.
    if (!image->Allocate(1, 1, kSide, kSide, kSide, std::span(&type, 1), kind, nullptr)) {
        std::fprintf(stderr, "cannot allocate the volume (kind %d)\n", kind);
        std::exit(1);
    }
    std::vector<std::uint8_t> line(kSide);
    for (std::uint32_t z = 0; z < kSide; ++z)
        for (std::uint32_t y = 0; y < kSide; ++y) {
            for (std::uint32_t x = 0; x < kSide; ++x)
                line[x] = Voxel(x, y, z);
            image->WriteLine(0, 0, z, y, kSide, type, line.data());
        }
    return image;
}

// A section of the volume, ready to be rendered again and again.
class Section {
public:
    Section(CImageContainer& image, bool interpolate, std::uint32_t colour) : m_image(image) {
        // 32 bits per pixel, the same four bytes per pixel that PlainLoop steps over.
        m_surface.Create(32, 0, 0, kSurface, kSurface, kSurface, kSurface);
        m_format.m_formatWord = FormatWord::kCutPlane;
        m_format.SetChannelValue(0, static_cast<std::int32_t>(colour));
        m_format.SetCutCentreColumn(kSide / 2);
        m_format.SetCutCentreLine(kSide / 2);
        m_format.SetCutCentrePlane(kSide / 2);
        m_format.SetCutPlane(kTilt, 0.0);
        m_format.SetInterpolation(interpolate);
        // The lock also fills m_dimensions; Run needs both it and the table, and they are used
        // until the destructor unlocks.
        m_table = m_image.LockData(&m_dimensions);
    }
    ~Section() { m_image.UnlockData(); }
    // A copy would unlock the same container a second time.
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    void Run() {
        const DisplayScales scales{kScale, kScale, kScale, 1.0};
        if (!RenderObliqueSection(m_surface, m_format, m_dimensions, m_table, nullptr, nullptr,
                                  scales, true))
            std::fprintf(stderr, "section failed\n");
    }

private:
    CImageContainer& m_image;
    CDisplaySurface m_surface;
    Format m_format;
    ImageDimensions m_dimensions;
    ImageTable m_table = nullptr;
};

// The formulas of the section as one plain loop over a contiguous volume: the baseline.
class PlainLoop {
public:
    // The 128 MiB array is filled here, outside the timed Run.
    explicit PlainLoop(bool interpolate)
        : m_interpolate(interpolate), m_volume(static_cast<std::size_t>(kSide) * kSide * kSide),
          m_pixels(static_cast<std::size_t>(kSurface) * kSurface * 4) {
        for (std::uint32_t z = 0; z < kSide; ++z)
            for (std::uint32_t y = 0; y < kSide; ++y)
                for (std::uint32_t x = 0; x < kSide; ++x)
                    m_volume[(static_cast<std::size_t>(z) * kSide + y) * kSide + x] =
                        Voxel(x, y, z);
    }

    void Run() {
        const double t = kTilt * std::acos(-1.0) / 180.0;
        // Samples are widened to 64 bits because differences can be negative and the products of
        // two 16-bit fractions with a sample exceed 32 bits.
        const auto at = [&](std::int64_t x, std::int64_t y, std::int64_t z) -> std::int64_t {
            return m_volume[(static_cast<std::size_t>(z) * kSide + static_cast<std::size_t>(y)) *
                                kSide +
                            static_cast<std::size_t>(x)];
        };
        for (std::int32_t row = 0; row < kSurface; ++row) {
            const double dy = row - kSurface / 2;
            const double cx = kSide / 2 - (kSurface / 2) / kScale;
            const double cy = kSide / 2 + std::cos(t) * dy / kScale;
            const double cz = kSide / 2 - std::sin(t) * dy / kScale;
            // Positions are fixed-point with 16 fraction bits. At scale 2 a step is 32768, half a
            // sample, so 1024 pixels cover 512 columns.
            const auto step = static_cast<std::int64_t>(65536.0 / kScale);
            std::int64_t x = static_cast<std::int64_t>(65536.0 * cx);
            const auto y = static_cast<std::int64_t>(65536.0 * cy);
            const auto z = static_cast<std::int64_t>(65536.0 * cz);
            // Only x changes along a row, so the plane pair p and p + 1 is settled once per row.
            const std::int64_t p = z >> 16;
            std::uint8_t* out = m_pixels.data() + static_cast<std::size_t>(row) * kSurface * 4;
            for (std::int32_t i = 0; i < kSurface; ++i, x += step, out += 4) {
                std::int64_t v = 0;
                if (!m_interpolate) {
                    const std::int64_t s0 = at(x >> 16, y >> 16, p);
                    const std::int64_t s1 = at(x >> 16, y >> 16, p + 1);
                    // Nearest applies within a plane only; the two planes are still blended, by
                    // the top 8 bits of the fraction. Samples 100 and 200 at a quarter of the way
                    // have weight 64 and give 100 + 25 = 125.
                    v = (s0 + (((s1 - s0) * ((z >> 8) & 0xFF)) >> 8)) & 0xFF;
                } else {
                    const std::int64_t fx = x & 0xFFFF, fy = y & 0xFFFF;
                    const double fz = static_cast<double>(z & 0xFFFF) / 65536.0;
                    double b[2];
                    for (int q = 0; q < 2; ++q) {
                        const std::int64_t X = x >> 16, Y = y >> 16;
                        // The four corner weights add up to 65536 * 65536, which the division
                        // takes out again; halfway in x and y, corners 10, 20, 30 and 40 give 25.
                        b[q] =
                            static_cast<double>(fy * (at(X + 1, Y + 1, p + q) * fx +
                                                      at(X, Y + 1, p + q) * (65536 - fx)) +
                                                (65536 - fy) * (at(X + 1, Y, p + q) * fx +
                                                                at(X, Y, p + q) * (65536 - fx))) /
                            4294967296.0;
                    }
                    // Adding 0.5 makes the cast round: planes 25 and 28 with fz = 0.25 give 25.75,
                    // stored as 26.
                    v = static_cast<std::int64_t>(fz * b[1] + (1 - fz) * b[0] + 0.5) & 0xFF;
                }
                out[0] = out[1] = out[2] = static_cast<std::uint8_t>(v);
            }
        }
        // Tells the compiler that the pixels are read, so it cannot drop the loop as having no
        // effect.
        asm volatile("" : : "r"(m_pixels.data()) : "memory");
    }

private:
    bool m_interpolate;
    std::vector<std::uint8_t> m_volume;
    std::vector<std::uint8_t> m_pixels;
};

void ReportRate(const char* what, double rate, const char* baseline, double baselineRate) {
    std::printf("%-48s %-8s %9.1f /s   %-22s %9.1f /s   ratio %.2f\n", what,
                benchmark::VectorTarget(), rate, baseline, baselineRate, rate / baselineRate);
}

// A subject beside its baseline, in alternating rounds.
template <class Subject, class Baseline>
void ReportPair(const char* what, Subject& subject, const char* baselineName, Baseline& baseline) {
    const benchmark::PairedSeconds s = benchmark::Alternating(
        kRenders, 5, [&] { subject.Run(); }, [&] { baseline.Run(); });
    // The seconds count as the time of one render, so 0.005 s prints as 200 per second; a ratio
    // above 1 means the subject is faster.
    ReportRate(what, 1.0 / s.subject, baselineName, 1.0 / s.baseline);
}

} // namespace

void PrintSectionFigures() {
    CImageContainer* whole = Volume(AllocationKind::kWholeFile);
    CImageContainer* paged = Volume(AllocationKind::kPaged);
    {
        Section nearest(*whole, false, 0xFFFFFF);
        PlainLoop plain(false);
        ReportPair("section 1024^2 nearest (primary)", nearest, "plain loop", plain);
    }
    {
        Section trilinear(*whole, true, 0xFFFFFF);
        PlainLoop plain(true);
        ReportPair("section 1024^2 trilinear (mix)", trilinear, "plain loop", plain);
    }
    {
        // Here both sides are the renderer with equal settings, so the ratio shows what paged
        // storage costs against whole-file memory.
        Section pagedMix(*paged, false, 0x0080FF);
        Section wholeMix(*whole, false, 0x0080FF);
        ReportPair("section 1024^2 nearest, paged (mix)", pagedMix, "whole-file memory", wholeMix);
    }
    // The blocks above have ended by now, so no Section still holds a lock on either volume.
    paged->Release();
    whole->Release();
}

} // namespace ostra
