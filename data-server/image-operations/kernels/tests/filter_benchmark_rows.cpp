// The convolution filter's rows of image_operations_benchmark, on 2048 x 2048 8-bit and 12-bit
// planes: the 3 x 3 binomial, general 5 x 5 and 7 x 7 kernels and the median each beside a plain
// loop of the same filter over the plane in memory; the 45 x 45 box mean beside the 3 x 3 one
// and beside its plain loop; and each beside SciPy's same operation timed by a python3 child on
// the same plane in the same run.
#include <data-server/image-operations/kernels/tests/filter_benchmark_rows.h>

#include <data-server/image-operations/kernels/tests/benchmark_turns.h>

#include <data-server/image-operations/kernels/convolution_filter.h>
#include <data-server/image-operations/kernels/filter_parameters.h>
#include <data-server/image-operations/kernels/image_operand.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/python_reference.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace ostra::benchmark {

namespace {

// Also the line stride in the index arithmetic of the plain loops, which expect arrays of exactly
// side * side samples, 4,194,304 of them.
constexpr std::size_t kFilterBenchmarkRowsSide = 2048;
constexpr const char* kTimingsScript =
    KYR_TEST_SOURCE_DIR "/data-server/image-operations/kernels/tests/reference/filter_timings.py";

// Volatile, so the store of an output sample after a plain loop has to be carried out and cannot
// be optimised away.
volatile std::uint32_t g_kept;

// The plane's samples as one array, and the same plane as an image.
struct FilterBenchmarkRowsPlane {
    // Kept in 16 bits for 8-bit planes too, so one set of plain loops serves both sample types.
    // The images hold the samples in their real type.
    std::vector<std::uint16_t> samples;
    // Plain pointers with no destructor behind them: MakePlane creates both images and
    // FilterFigures releases them at the end of each pass, so copies of the struct share the same
    // images.
    CImageContainer* image = nullptr;
    CImageContainer* into = nullptr;
};

FilterBenchmarkRowsPlane MakePlane(std::int32_t type) {
    FilterBenchmarkRowsPlane p;
    p.samples.resize(kFilterBenchmarkRowsSide * kFilterBenchmarkRowsSide);
    // The seed is the same for both types, so each 8-bit sample is the low byte of the 12-bit
    // sample at the same place, and runs can be compared with one another.
    std::mt19937 random(2048);
    const std::uint32_t mask = type == SampleType::k8Bit ? 0xFF : 0xFFF;
    for (std::uint16_t& v : p.samples)
        v = static_cast<std::uint16_t>(random() & mask);
    const std::vector<std::int32_t> types{type};
    p.image = new CImageContainer;
    p.into = new CImageContainer;
    (void)p.image->Allocate(1, 1, 1, kFilterBenchmarkRowsSide, kFilterBenchmarkRowsSide, types,
                            AllocationKind::kCommitted, nullptr);
    (void)p.into->Allocate(1, 1, 1, kFilterBenchmarkRowsSide, kFilterBenchmarkRowsSide, types,
                           AllocationKind::kCommitted, nullptr);
    // One line's worth of bytes, reused for every line. The narrowing loses nothing on an 8-bit
    // plane, where samples are at most 255; on a 12-bit plane the 16-bit line is written instead
    // and these bytes are ignored.
    std::vector<std::uint8_t> bytes(kFilterBenchmarkRowsSide);
    for (std::size_t y = 0; y < kFilterBenchmarkRowsSide; ++y) {
        const std::uint16_t* line = p.samples.data() + y * kFilterBenchmarkRowsSide;
        std::copy(line, line + kFilterBenchmarkRowsSide, bytes.begin());
        (void)p.image->WriteLine(0, 0, 0, std::int64_t(y), kFilterBenchmarkRowsSide, type,
                                 type == SampleType::k8Bit ? static_cast<const void*>(bytes.data())
                                                           : static_cast<const void*>(line));
    }
    return p;
}

// The plain loops: each output sample from its window, with index arithmetic per tap.
void PlainCorrelation(const std::vector<std::uint16_t>& x, std::vector<std::uint16_t>& out,
                      const std::vector<std::int32_t>& k, std::int32_t size, double norm,
                      std::int32_t most) {
    // The reach of the window on each side, for an odd size. Outputs nearer to an edge than this
    // are not written and keep what the array held before.
    const std::int32_t r = size / 2;
    // The bound is y + r < side: with size 5, r is 2 and y runs from 2 to 2045, so every window
    // lies inside the plane.
    for (std::size_t y = r; y + r < kFilterBenchmarkRowsSide; ++y)
        for (std::size_t i = r; i + r < kFilterBenchmarkRowsSide; ++i) {
            // 32 bits are enough: 49 taps of at most 19 on samples of 4095 add up to 3,812,445.
            std::int32_t sum = 0;
            for (std::int32_t dy = -r; dy <= r; ++dy)
                for (std::int32_t dx = -r; dx <= r; ++dx)
                    sum += x[(y + dy) * kFilterBenchmarkRowsSide + i + dx] *
                           k[std::size_t((dy + r) * size + dx + r)];
            // Rounds by the current rounding mode, which by default takes halves to the even
            // neighbour: a binomial sum of 40 gives 2.5 and becomes 2.
            const double v = std::nearbyint(sum * norm);
            // Taps may add up to more than the divisor. With a sum of 450 over 300, a flat area of
            // 200 comes to 300 and is held at 255 on an 8-bit plane.
            out[y * kFilterBenchmarkRowsSide + i] =
                static_cast<std::uint16_t>(std::clamp(v, 0.0, double(most)));
        }
}

// After the second swap c holds the largest value, so the median is the larger of the other two.
// For 9, 4, 6: the first swap gives 4, 9, 6, the second 4, 6, 9, and max(4, 6) is 6.
std::uint16_t MedianOf(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    return std::max(a, b);
}

// Takes medians of three down the columns and then a median of three of those along the line. This
// can differ from the median of all nine: columns 1 2 9, 3 4 8 and 5 6 7 give 2, 4, 6 and so 4,
// while the median of the nine is 5.
void PlainMedian(const std::vector<std::uint16_t>& x, std::vector<std::uint16_t>& vertical,
                 std::vector<std::uint16_t>& out) {
    // Covers the first and last columns too, because the second pass reads the neighbours at i - 1
    // and i + 1. The first and last lines of the work array stay unset, and the second pass does
    // not read them.
    for (std::size_t y = 1; y + 1 < kFilterBenchmarkRowsSide; ++y)
        for (std::size_t i = 0; i < kFilterBenchmarkRowsSide; ++i)
            vertical[y * kFilterBenchmarkRowsSide + i] = MedianOf(
                x[(y - 1) * kFilterBenchmarkRowsSide + i], x[y * kFilterBenchmarkRowsSide + i],
                x[(y + 1) * kFilterBenchmarkRowsSide + i]);
    for (std::size_t y = 1; y + 1 < kFilterBenchmarkRowsSide; ++y)
        for (std::size_t i = 1; i + 1 < kFilterBenchmarkRowsSide; ++i)
            out[y * kFilterBenchmarkRowsSide + i] =
                MedianOf(vertical[y * kFilterBenchmarkRowsSide + i - 1],
                         vertical[y * kFilterBenchmarkRowsSide + i],
                         vertical[y * kFilterBenchmarkRowsSide + i + 1]);
}

void PlainBox(const std::vector<std::uint16_t>& x, std::vector<std::uint16_t>& out,
              std::size_t size) {
    const std::size_t r = size / 2;
    for (std::size_t y = r; y + r < kFilterBenchmarkRowsSide; ++y)
        for (std::size_t i = r; i + r < kFilterBenchmarkRowsSide; ++i) {
            // The largest sum, 45 * 45 samples of 4095, is 8,292,375 and fits easily.
            std::uint32_t sum = 0;
            for (std::size_t dy = 0; dy < size; ++dy)
                for (std::size_t dx = 0; dx < size; ++dx)
                    sum += x[(y - r + dy) * kFilterBenchmarkRowsSide + i - r + dx];
            // Integer division drops the fraction, unlike the rounding in PlainCorrelation: nine
            // samples adding up to 17 give 1.
            out[y * kFilterBenchmarkRowsSide + i] = static_cast<std::uint16_t>(sum / (size * size));
        }
}

// SciPy's milliseconds by operation; empty when python3 or SciPy is missing.
std::map<std::string, double> ScipyTimings(const FilterBenchmarkRowsPlane& plane, std::int32_t type,
                                           int rounds) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X characters in place with a unique ending, so the string must be
    // writable and afterwards holds the real folder name.
    std::string folder = (fs::temp_directory_path() / "filterbench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return {};
    std::vector<std::uint8_t> bytes(plane.samples.begin(), plane.samples.end());
    // The array is stored in the plane's own sample type, so SciPy filters 8-bit data as 8-bit and
    // not as the 16-bit copy.
    const auto array =
        type == SampleType::k8Bit
            ? platform::testing::NpyArray::Of<std::uint8_t>(
                  bytes, {kFilterBenchmarkRowsSide, kFilterBenchmarkRowsSide})
            : platform::testing::NpyArray::Of<std::uint16_t>(
                  plane.samples, {kFilterBenchmarkRowsSide, kFilterBenchmarkRowsSide});
    std::map<std::string, double> timings;
    if (platform::testing::WriteNpy(fs::path(folder) / "x.npy", array)) {
        // The script is given the folder that holds x.npy and the number of rounds, and answers on
        // its standard output with one name and one time in milliseconds per operation.
        const std::string command = "/usr/bin/python3 " + std::string(kTimingsScript) + " " +
                                    folder + " " + std::to_string(rounds);
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char name[32];
            double ms = 0;
            // The width 31 leaves room for the terminating zero in name. Reading stops at the end
            // of the output or at the first text that is not a name and a number, so a child that
            // fails at once leaves the map empty.
            while (std::fscanf(pipe, "%31s %lf", name, &ms) == 2)
                timings[name] = ms;
            (void)::pclose(pipe);
        }
    }
    // Reached whether or not the array was written and the child started, so the folder does not
    // outlive the call.
    fs::remove_all(folder);
    return timings;
}

FilterParameters Kernel(std::int32_t kind, std::int32_t size, const std::vector<std::int32_t>& k) {
    FilterParameters p;
    p.FilterKernelKind = kind;
    p.KernelSizeX = p.KernelSizeY = size;
    // Centres the taps in the kKernelSide square: a kernel two samples smaller than the square
    // starts at row and column 1.
    const std::int32_t first = (kKernelSide - size) / 2;
    // An empty k leaves UserKernel as it was constructed, which the callers use for every kind but
    // kKernelUser.
    for (std::int32_t r = 0; r < size && !k.empty(); ++r)
        for (std::int32_t c = 0; c < size; ++c)
            p.UserKernel[std::size_t(first + r)][std::size_t(first + c)] =
                k[std::size_t(r * size + c)];
    p.Factor = 1;
    // Together with a factor of 1 this is the 1.0 / 300 that FilterFigures gives the plain loop
    // for the general kernels; the two have to change together.
    p.Divisor = 300;
    return p;
}

} // namespace

void FilterFigures(int rounds, CProgressThread& job) {
    // SciPy gets a twentieth of the rounds but at least three: 100 rounds give 5, and 20 rounds
    // give 3.
    const int scipyRounds = std::max(3, rounds / 20);
    for (const std::int32_t type : {SampleType::k8Bit, SampleType::k12Bit}) {
        const bool eight = type == SampleType::k8Bit;
        const std::string bits = eight ? ", 8-bit" : ", 12-bit";
        const std::int32_t most = eight ? 255 : 4095;
        FilterBenchmarkRowsPlane plane = MakePlane(type);
        // Allocated once per sample type, outside the timed functions, and shared by the plain
        // loops.
        std::vector<std::uint16_t> out(kFilterBenchmarkRowsSide * kFilterBenchmarkRowsSide),
            work(kFilterBenchmarkRowsSide * kFilterBenchmarkRowsSide);
        const auto filter = [&](const FilterParameters& p) {
            // The returned function holds its own copy of the parameters but refers to the plane
            // and the job, so it may run only while this pass of the loop lasts.
            return [&, p] {
                (void)FilterImage(p, job, false, OperandOf(*plane.into), OperandOf(*plane.image));
            };
        };
        const auto kept = [&] {
            g_kept = out[kFilterBenchmarkRowsSide * kFilterBenchmarkRowsSide / 2 + 7];
        };
        // All of SciPy's operations are timed here in one child before the filters run, so their
        // turns are not interleaved with the ones below.
        const std::map<std::string, double> scipy = ScipyTimings(plane, type, scipyRounds);
        const auto beside = [&](const std::string& what, const char* name, double ms) {
            // A name that is not in the map, because the child failed or did not print it, gives a
            // line saying so and the other figures still appear.
            const auto it = scipy.find(name);
            if (it == scipy.end())
                std::printf("%-38s SciPy timing missing (python3 with SciPy)\n", what.c_str());
            else
                Print(what.c_str(), "SciPy", ms, it->second);
        };

        // The taps add up to 16, which the factor 1.0 / 16 below cancels, so flat areas keep their
        // value.
        const std::vector<std::int32_t> binomialTaps{1, 2, 1, 2, 4, 2, 1, 2, 1};
        const Pair binomial = BestOfTurns(rounds, filter(Kernel(kKernelLowpass, 3, {})), [&] {
            PlainCorrelation(plane.samples, out, binomialTaps, 3, 1.0 / 16, most);
            kept();
        });
        Print(("binomial 3 x 3" + bits).c_str(), "plain loop", binomial);
        beside("binomial 3 x 3" + bits, "binomial", binomial.measured);

        for (const std::int32_t size : {5, 7}) {
            // Seeded by the size, so the 8-bit and 12-bit planes are filtered with the same taps
            // in every run.
            std::mt19937 random(static_cast<std::uint32_t>(size));
            std::vector<std::int32_t> taps(std::size_t(size * size));
            // Taps run from 1 to 19, so none is zero and no multiplication falls away.
            for (std::int32_t& t : taps)
                t = std::int32_t(random() % 19) + 1;
            const FilterParameters p = Kernel(kKernelUser, size, taps);
            // The larger windows make the plain loop slow, so these take a quarter of the rounds,
            // again at least three.
            const int fewer = std::max(3, rounds / 4);
            const Pair general = BestOfTurns(fewer, filter(p), [&] {
                PlainCorrelation(plane.samples, out, taps, size, 1.0 / 300, most);
                kept();
            });
            const std::string what =
                "general " + std::to_string(size) + " x " + std::to_string(size) + bits;
            Print(what.c_str(), "plain loop", general);
            // The short names are keys into the map and must match what the script prints.
            beside(what, size == 5 ? "general5" : "general7", general.measured);
        }

        const Pair median = BestOfTurns(rounds, filter(Kernel(kKernelMedian, 3, {})), [&] {
            PlainMedian(plane.samples, work, out);
            kept();
        });
        Print(("median" + bits).c_str(), "plain loop", median);
        beside("median" + bits, "median", median.measured);

        // The 3 passed here sets the ordinary kernel size; the box's window is set through the
        // LargeKernelSize fields that follow.
        FilterParameters box45 = Kernel(kKernelBoxMean, 3, {});
        box45.LargeKernelSizeX = box45.LargeKernelSizeY = 45;
        // Copied from box45, so the window is the one thing that differs between the two.
        FilterParameters box3 = box45;
        box3.LargeKernelSizeX = box3.LargeKernelSizeY = 3;
        // The baseline here is the same filter with a small window. The large one covers 2025
        // samples against 9, 225 times as many, so the ratio shows how the cost grows with the
        // window.
        const Pair boxes = BestOfTurns(rounds, filter(box45), filter(box3));
        Print(("box 45 x 45" + bits).c_str(), "box 3 x 3", boxes);
        // The plain loop adds 2025 samples per output sample: one round.
        const Pair plainBox = BestOfTurns(1, filter(box45), [&] {
            PlainBox(plane.samples, out, 45);
            kept();
        });
        // The filter's time comes from the many rounds above and not from the single round taken
        // beside the plain loop, which supplies only the baseline.
        Print(("box 45 x 45" + bits).c_str(), "plain loop", boxes.measured, plainBox.baseline);
        beside("box 45 x 45" + bits, "box45", boxes.measured);

        (void)plane.image->Release();
        (void)plane.into->Release();
    }
}

} // namespace ostra::benchmark
