// The convolution filter against SciPy's ndimage on random 8-bit and 12-bit planes, on every
// vector target the processor runs; its closed forms (constant planes, a lone bright sample, an
// all-zero kernel, kernels larger than the section); x-z slices against NumPy's slices of the
// stack; the preview sections; the conversions between sample types; and a stop.
#include <data-server/image-operations/kernels/convolution_filter.h>

#include <data-server/image-operations/kernels/filter_parameters.h>
#include <data-server/image-operations/kernels/filter_rows.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;
using testing::k12;
using testing::k8;
using testing::kF;

constexpr const char* kFilterScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/kernels/tests/reference/convolution_filter.py";

// Both sides exceed the largest window used against SciPy, 9 x 9, so each filter has an inside to
// compare. 67 is 64 + 3, which leaves a tail after whole groups of 8, 16 or 32 samples.
constexpr std::uint32_t kLines = 70;
constexpr std::uint32_t kSamples = 67;

// The reference's operations.
enum Operation : std::int32_t { kCorrelate = 0, kBinomial = 1, kMedian = 2, kBox = 3 };

struct NamedFilter {
    std::string name;
    FilterParameters block;
};

// Sets the kind and a square window only; all other fields keep the defaults of FilterParameters,
// so callers change factor, offset, channel or orientation afterwards.
FilterParameters Kind(std::int32_t kind, std::int32_t size) {
    FilterParameters p;
    p.FilterKernelKind = kind;
    p.KernelSizeX = p.KernelSizeY = size;
    return p;
}

// The box mean reads its window from the LargeKernelSize fields, not from the KernelSize fields
// that Kind fills.
FilterParameters Box(std::int32_t width, std::int32_t height) {
    FilterParameters p;
    p.FilterKernelKind = kKernelBoxMean;
    p.LargeKernelSizeX = width;
    p.LargeKernelSizeY = height;
    return p;
}

// A user kernel of random coefficients (a third of them 0) centred in the grid.
FilterParameters User(std::mt19937& random, std::int32_t size, std::int32_t factor,
                      std::int32_t divisor, std::int32_t offset, std::int32_t subtract) {
    FilterParameters p = Kind(kKernelUser, size);
    p.Factor = factor;
    p.Divisor = divisor;
    p.Offset = offset;
    p.Subtract = subtract;
    // The kernel sits in the middle of the fixed grid: on a side of 7, a size of 3 fills rows and
    // columns 2 to 4, and a size of 7 starts at 0.
    const std::int32_t first = (kKernelSide - size) / 2;
    // The standard does not fix the sequence this distribution produces, so the coefficients may
    // differ between standard libraries. The tests hold all the same, because the reference is
    // computed from the very kernel that was drawn.
    std::uniform_int_distribution<std::int32_t> value(-40, 40);
    for (std::int32_t r = 0; r < size; ++r)
        for (std::int32_t c = 0; c < size; ++c)
            p.UserKernel[std::size_t(first + r)][std::size_t(first + c)] =
                random() % 3 == 0 ? 0 : value(random);
    return p;
}

std::vector<NamedFilter> FiltersAgainstScipy() {
    // One generator feeds all the user kernels in list order, so adding or moving one changes the
    // coefficients of those after it.
    std::mt19937 random(192);
    std::vector<NamedFilter> filters = {
        {"binomial 3 x 3", Kind(kKernelLowpass, 3)},
        {"lowpass 5", Kind(kKernelLowpass, 5)},
        {"lowpass 7", Kind(kKernelLowpass, 7)},
        {"sharpness 3", Kind(kKernelSharpness, 3)},
        {"sharpness 5, divisor 4", Kind(kKernelSharpness, 5)},
        {"sharpness 7, divisor 78", Kind(kKernelSharpness, 7)},
        // A divisor of 2 makes halves: the ties round to even.
        {"user 3, 1/2", User(random, 3, 1, 2, 0, 0)},
        {"user 5, 3/7 + 10", User(random, 5, 3, 7, 10, 0)},
        {"user 7, -1/3 + 200", User(random, 7, -1, 3, 200, 0)},
        {"user 3, subtract 1/9 - 5", User(random, 3, 1, 9, -5, 1)},
        {"user 5, subtract 1/2 + 3", User(random, 5, 1, 2, 3, 1)},
        {"median", Kind(kKernelMedian, 3)},
        {"box 3 x 3", Box(3, 3)},
        {"box 9 x 9", Box(9, 9)},
        {"box 7 x 5", Box(7, 5)},
    };
    // These two indices point at the 5 x 5 and 7 x 7 sharpness entries of the list above. An entry
    // inserted before them would move the divisors onto other filters, so the indices have to
    // follow the list.
    filters[4].block.SharpnessDivisor = 4;
    filters[5].block.SharpnessDivisor = 78;
    // A file kernel: a 5 x 5 user kernel with its own factor, offset and subtract flag, chosen.
    FilterParameters fromFile = User(random, 5, 2, 5, -7, 1);
    FilterParameters file = Kind(kKernelLowpass, 3);
    // A gtest ASSERT cannot be used in a function that returns a value, so a failure here is
    // recorded and the list is still built.
    EXPECT_TRUE(file.SelectFileKernel(&fromFile));
    file.Factor = 99; // the user kernel's values do not count for a file kernel
    file.Offset = 99;
    filters.push_back({"file 5, subtract 2/5 - 7", file});
    return filters;
}

// The reference's row of a block: operation, window, largest value, subtract; its kernel and
// its normalisation and offset.
struct ReferenceCase {
    // The window is given as rows, then columns, the reverse of the width-first argument order of
    // Box.
    std::array<std::int32_t, 5> spec{};
    // A 7 x 7 matrix by rows. Smaller kernels occupy its top left corner and the rest stays 0.
    std::array<std::int32_t, 49> kernel{};
    std::array<double, 2> coef{};
};

// Translates a filter block into what the script needs, with `most` as the largest value of the
// sample type. The median and the box mean return early with kernel and coefficients left at 0,
// since their window alone describes them. The 3 x 3 lowpass is an operation of its own, while
// lowpass 5 and 7, sharpness, user and file kernels go through the general correlation.
ReferenceCase ReferenceOf(const FilterParameters& p, std::int32_t most) {
    ReferenceCase c;
    const bool file = p.FilterKernelKind == kKernelFile;
    switch (p.FilterKernelKind) {
    case kKernelMedian:
        c.spec = {kMedian, 3, 3, most, 0};
        return c;
    case kKernelBoxMean:
        c.spec = {kBox, p.LargeKernelSizeY, p.LargeKernelSizeX, most, 0};
        return c;
    default:
        break;
    }
    if (p.FilterKernelKind == kKernelLowpass && p.KernelSizeX == 3) {
        c.spec = {kBinomial, 3, 3, most, 0};
        return c;
    }
    // The height comes from KernelSizeY for a file kernel too; only the width has a field of its
    // own. InsideOf reads the same fields, and the two must agree, or the zero edges would not fit
    // the window of the reference.
    const std::int32_t h = p.KernelSizeY;
    const std::int32_t w = file ? p.FileKernelSizeX : p.KernelSizeX;
    c.spec = {kCorrelate, h, w, most, (file ? p.FileKernelSubtract : p.Subtract) != 0 ? 1 : 0};
    // Moves the kernel from the middle of the parameter grid to the corner of the 7-wide matrix.
    // With a grid side of 7 and a 3 x 3 kernel, the coefficient at grid (2, 2) goes to index 0 and
    // the one at (3, 3) to index 8.
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t col = 0; col < w; ++col)
            c.kernel[std::size_t(r * 7 + col)] =
                p.GetCoefficient((kKernelSide - h) / 2 + r, (kKernelSide - w) / 2 + col);
    // A file kernel brings its own offset, which is why the 99 put into Offset for the file case
    // must not reach the reference.
    c.coef = {p.GetNormalisation(), double(file ? p.FileKernelOffset : p.Offset)};
    return c;
}

// The rows and columns a block's window covers whole: the others are 0.
struct Inside {
    // These are counts, not coordinates: the first inside row is `top`, and the last is the number
    // of rows minus `bottom` minus 1.
    std::uint32_t top, bottom, left, right; // rows and columns of zeros at each edge
};
Inside InsideOf(const FilterParameters& p) {
    switch (p.FilterKernelKind) {
    case kKernelMedian:
        return {1, 1, 1, 1};
    case kKernelBoxMean: {
        const auto h = std::uint32_t(p.LargeKernelSizeY);
        const auto w = std::uint32_t(p.LargeKernelSizeX);
        // Top and bottom add up to h - 1, left and right to w - 1, so a window of h rows leaves
        // rows - h + 1 inside. A height of 5 gives 2 and 2; an even height of 4 would give 1 above
        // and 2 below. For 9 x 9 on 70 rows, 62 rows are inside.
        return {(h + 1) / 2 - 1, h - (h + 1) / 2, (w - 1) / 2, w - 1 - (w - 1) / 2};
    }
    default: {
        const auto h = std::uint32_t(p.KernelSizeY);
        const auto w =
            std::uint32_t(p.FilterKernelKind == kKernelFile ? p.FileKernelSizeX : p.KernelSizeX);
        return {(h + 1) / 2 - 1, h - (h + 1) / 2, (w - 1) / 2, w - 1 - (w - 1) / 2};
    }
    }
}

// The reference of every block on every plane of `planes` (planes x rows x samples).
std::vector<std::int64_t> Reference(const std::vector<std::uint16_t>& planes, std::size_t count,
                                    std::size_t rows, std::size_t samples,
                                    const std::vector<FilterParameters>& blocks,
                                    std::int32_t most) {
    // The blocks are flattened into three parallel arrays with a fixed 49, 5 and 2 values each, so
    // that one run of the script serves all blocks and planes. The entries of block i must stay at
    // the same position in all three.
    std::vector<std::int32_t> kernels;
    std::vector<std::int32_t> spec;
    std::vector<double> coef;
    for (const FilterParameters& p : blocks) {
        const ReferenceCase c = ReferenceOf(p, most);
        kernels.insert(kernels.end(), c.kernel.begin(), c.kernel.end());
        spec.insert(spec.end(), c.spec.begin(), c.spec.end());
        coef.insert(coef.end(), c.coef.begin(), c.coef.end());
    }
    const std::size_t n = blocks.size();
    const auto reference =
        RunPythonReference(kFilterScript,
                           {{"x", NpyArray::Of<std::uint16_t>(planes, {count, rows, samples})},
                            {"kernels", NpyArray::Of<std::int32_t>(kernels, {n, 7, 7})},
                            {"spec", NpyArray::Of<std::int32_t>(spec, {n, 5})},
                            {"coef", NpyArray::Of<double>(coef, {n, 2})}},
                           {"out"});
    EXPECT_TRUE(reference.ok) << reference.error;
    // An empty result tells the caller that the script failed. Callers must check for it before
    // they index into the data, which they do with an ASSERT_FALSE on empty().
    if (!reference.ok)
        return {};
    // The callers index this flat result by block, then plane, row and sample: plane k of block i
    // starts at (i * count + k) * rows * samples.
    return reference.outputs.at("out").As<std::int64_t>();
}

// The reference plane with the filter's zero edges: what the destination must hold.
std::vector<std::int64_t> Expected(const std::int64_t* reference, std::uint32_t rows,
                                   std::uint32_t samples, const Inside& in) {
    std::vector<std::int64_t> out(std::size_t(rows) * samples, 0);
    // The edge is added to y instead of being subtracted from `rows`, because the numbers are
    // unsigned and a window larger than the plane would wrap. With 5 rows and edges of 3 and 3, y
    // starts at 3, 3 + 3 < 5 is false, and no row is copied.
    for (std::uint32_t y = in.top; y + in.bottom < rows; ++y)
        for (std::uint32_t x = in.left; x + in.right < samples; ++x)
            out[std::size_t(y) * samples + x] = reference[std::size_t(y) * samples + x];
    return out;
}

class ConvolutionFilter : public testing::KernelImagesTest {
protected:
    // The forced target is set through a free function and so outlives the fixture. Resetting it
    // here also covers a test body that an ASSERT left early; without it the next test would run
    // on the target of the last one.
    void TearDown() override {
        ForceKernelTarget(0);
        KernelImagesTest::TearDown();
    }
    // Brings stored samples to the 64-bit type of the reference, so that both vectors compare
    // directly whatever the sample type was.
    template <class T>
    static std::vector<std::int64_t> Wide(const std::vector<T>& values) {
        return {values.begin(), values.end()};
    }
    // Filters channel 0 of the source into a new one-channel image of the given type with the same
    // dimensions, and returns all its samples in the order stack, plane, line, sample. It takes
    // blocks that succeed: any result but kDone is a test failure.
    std::vector<std::int64_t> Filtered(const FilterParameters& p, CImageContainer& source,
                                       std::int32_t type) {
        const ImageDimensions d = source.GetDimensions();
        // Filled with 1, not 0, so the zero edges the tests expect have to be written by the
        // filter.
        auto& destination =
            Image({type}, d.stacks, d.planes, d.lines, d.samples, [](auto...) { return 1; });
        testing::KernelProgressHold progress;
        EXPECT_EQ(FilterImage(p, *progress.job, false, OperandOf(destination), OperandOf(source)),
                  KernelResult::kDone);
        // Each type other than k8 is read back as 16-bit words, so a float destination does not
        // belong here.
        return type == k8 ? Wide(ChannelValues<std::uint8_t>(destination, 0))
                          : Wide(ChannelValues<std::uint16_t>(destination, 0));
    }
};

TEST_F(ConvolutionFilter, EveryKindEqualsScipyInsideAndIsZeroAtTheEdgesOnEveryTarget) {
    const std::vector<NamedFilter> filters = FiltersAgainstScipy();
    std::vector<FilterParameters> blocks;
    for (const NamedFilter& f : filters)
        blocks.push_back(f.block);
    std::mt19937 random(1920);
    for (const std::int32_t type : {k8, k12}) {
        const std::int32_t most = type == k8 ? 255 : 4095;
        std::vector<std::uint16_t> plane(std::size_t(kLines) * kSamples);
        for (std::uint16_t& v : plane)
            v = static_cast<std::uint16_t>(random() % std::uint32_t(most + 1));
        auto& source = Image({type}, 1, 1, kLines, kSamples, [&](auto, auto, auto, auto y, auto x) {
            return plane[std::size_t(y) * kSamples + x];
        });
        // One reference per sample type serves all targets, since each of them must give the same
        // integers exactly, with no tolerance.
        const std::vector<std::int64_t> reference =
            Reference(plane, 1, kLines, kSamples, blocks, most);
        ASSERT_FALSE(reference.empty());
        const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledFilterRowTargets());
        // Without this check an empty list of targets would let the test pass with nothing
        // compared.
        ASSERT_FALSE(targets.empty());
        for (const std::int64_t target : targets) {
            ForceKernelTarget(target);
            for (std::size_t c = 0; c < filters.size(); ++c) {
                SCOPED_TRACE(filters[c].name + (type == k8 ? ", 8-bit, " : ", 12-bit, ") +
                             KernelTargetName(target));
                // There is one plane, so the result of filter c starts c * 4690 values in (70 x 67
                // samples).
                const std::vector<std::int64_t> expected =
                    Expected(reference.data() + c * plane.size(), kLines, kSamples,
                             InsideOf(filters[c].block));
                EXPECT_EQ(Filtered(filters[c].block, source, type), expected);
            }
        }
    }
}

TEST_F(ConvolutionFilter, ClosedForms) {
    struct Case {
        const char* name;
        FilterParameters block;
        std::int32_t type;
        double value;  // of the constant source
        double inside; // of the result within the edges
    };
    // No coefficient is set, so the weighted sum is 0 and the offset alone is left: 77 as it is,
    // 300 clamped to 255 in an 8-bit sample.
    FilterParameters zeroKernel = Kind(kKernelUser, 5);
    zeroKernel.Offset = 77;
    FilterParameters zeroKernelBeyond = zeroKernel;
    zeroKernelBeyond.Offset = 300; // more than an 8-bit sample holds
    FilterParameters identity = Kind(kKernelUser, 3);
    // For a 3 x 3 kernel the centre is still the centre of the whole grid, index [3][3], not
    // [1][1].
    identity.UserKernel[3][3] = 1;
    FilterParameters subtracted = identity;
    subtracted.Subtract = 1;
    subtracted.Offset = -10;
    // The box mean multiplies by a truncated reciprocal, so a constant plane loses one: 81 x 200 =
    // 16200 comes out as 199, and 9 x 100 = 900 as 99. In the subtracting case the offset belongs
    // to the filtered value that is taken from the source: 3000 - (3000 - 10) = 10, not -10.
    const Case cases[] = {
        {"lowpass 3 x 3 of 12-bit 1000", Kind(kKernelLowpass, 3), k12, 1000, 1000},
        {"box 9 x 9 of 200: the reciprocal is truncated", Box(9, 9), k8, 200, 199},
        {"box 3 x 3 of 100", Box(3, 3), k8, 100, 99},
        {"a kernel of zeros gives the offset", zeroKernel, k8, 50, 77},
        {"... clamped", zeroKernelBeyond, k8, 50, 255},
        {"the centre alone reproduces the source", identity, k12, 3000, 3000},
        {"subtracted from itself with offset -10", subtracted, k12, 3000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On 12 x 13 samples even the 9 x 9 box keeps an inside, rows 4 to 7 and columns 4 to 8,
        // so each case checks both the result and the zero edge.
        auto& source = Image({c.type}, 1, 1, 12, 13, [&](auto...) { return c.value; });
        const Inside in = InsideOf(c.block);
        const std::vector<std::int64_t> got = Filtered(c.block, source, c.type);
        for (std::uint32_t y = 0; y < 12; ++y)
            for (std::uint32_t x = 0; x < 13; ++x) {
                const bool inside =
                    y >= in.top && y + in.bottom < 12 && x >= in.left && x + in.right < 13;
                ASSERT_EQ(got[y * 13 + x], inside ? c.inside : 0) << y << ", " << x;
            }
    }
}

TEST_F(ConvolutionFilter, PagedImagesAreFilteredAsImagesInMemory) {
    std::mt19937 random(3);
    // Each call draws a new number, so this function cannot fill a second image with the same
    // content. The samples are therefore read back from the first image and looked up by position
    // for the paged one.
    const auto value = [&](auto...) { return double(random() % 4096); };
    auto& memory = Image({k12}, 1, 2, 9, 11, value);
    const std::vector<std::uint16_t> samples = ChannelValues<std::uint16_t>(memory, 0);
    const auto same = [&](auto, auto, auto z, auto y, auto x) {
        return samples[(std::size_t(z) * 9 + y) * 11 + x];
    };
    auto& paged = Image({k12}, 1, 2, 9, 11, same, AllocationKind::kPaged);
    // The same destination serves all three filters and still holds the previous result when the
    // next one starts. The comparison holds only if each run writes every sample, its zero edges
    // included.
    auto& pagedInto = Image(
        {k12}, 1, 2, 9, 11, [](auto...) { return 0; }, AllocationKind::kPaged);
    for (const FilterParameters& p : {Kind(kKernelLowpass, 5), Kind(kKernelMedian, 3), Box(3, 5)}) {
        testing::KernelProgressHold progress;
        ASSERT_EQ(FilterImage(p, *progress.job, false, OperandOf(pagedInto), OperandOf(paged)),
                  KernelResult::kDone);
        EXPECT_EQ(Wide(ChannelValues<std::uint16_t>(pagedInto, 0)), Filtered(p, memory, k12));
    }
}

TEST_F(ConvolutionFilter, TheMedianRemovesALoneBrightSample) {
    // A 3 x 3 window holds the bright sample at most once among nine, so the fifth value in order
    // is 10 wherever the window is complete, even at (3, 3) itself.
    auto& source = Image({k8}, 1, 1, 6, 7, [](auto, auto, auto, auto y, auto x) {
        return y == 3 && x == 3 ? 255 : 10;
    });
    const std::vector<std::int64_t> got = Filtered(Kind(kKernelMedian, 3), source, k8);
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 7; ++x)
            EXPECT_EQ(got[y * 7 + x], y == 0 || y == 5 || x == 0 || x == 6 ? 0 : 10)
                << y << ", " << x;
}

TEST_F(ConvolutionFilter, AKernelLargerThanTheSectionLeavesItAsItWas) {
    struct Case {
        const char* name;
        FilterParameters block;
        std::uint32_t planes, lines;
    };
    FilterParameters slices = Kind(kKernelLowpass, 5);
    // In this orientation the height of the window runs through the planes. Three planes are too
    // few for five rows, although nine lines would be enough within a plane.
    slices.FilterOrientation = 1;
    const Case cases[] = {
        {"7 x 7 on five rows", Kind(kKernelLowpass, 7), 1, 5},
        {"x-z slices of three planes, 5 x 5", slices, 3, 9},
        {"box wider than the row", Box(15, 3), 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& source = Image({k8}, 1, c.planes, c.lines, 11, [](auto...) { return 90; });
        auto& destination = Image({k8}, 1, c.planes, c.lines, 11, [](auto...) { return 5; });
        testing::KernelProgressHold progress;
        EXPECT_EQ(
            FilterImage(c.block, *progress.job, false, OperandOf(destination), OperandOf(source)),
            KernelResult::kDone);
        // When no window fits, not even the zero edges are written: the destination keeps its 5
        // throughout, and the result is still kDone.
        EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 0),
                  std::vector<std::uint8_t>(std::size_t(c.planes) * c.lines * 11, 5));
    }
}

TEST_F(ConvolutionFilter, XzSlicesEqualTheFilterOfNumpysSlicesOfTheStack) {
    constexpr std::uint32_t kPlanes = 9, kRows = 4, kWidth = 23;
    std::mt19937 random(7);
    std::vector<std::uint16_t> stack(std::size_t(kPlanes) * kRows * kWidth);
    for (std::uint16_t& v : stack)
        v = static_cast<std::uint16_t>(random() % 4096);
    const auto at = [&](std::uint32_t z, std::uint32_t y, std::uint32_t x) {
        return stack[(std::size_t(z) * kRows + y) * kWidth + x];
    };
    // The slices of line y, as planes of kPlanes rows.
    std::vector<std::uint16_t> slices;
    // The line number becomes the outermost index, so each run of 9 x 23 values is one x-z slice
    // that the reference can treat as an ordinary plane.
    for (std::uint32_t y = 0; y < kRows; ++y)
        for (std::uint32_t z = 0; z < kPlanes; ++z)
            for (std::uint32_t x = 0; x < kWidth; ++x)
                slices.push_back(at(z, y, x));
    std::mt19937 kernels(8);
    std::vector<FilterParameters> blocks = {User(kernels, 5, 1, 3, 4, 0), Kind(kKernelMedian, 3),
                                            Box(5, 3)};
    // ReferenceOf does not read the orientation. It matters to the filter alone, while the
    // reference has its slices already turned.
    for (FilterParameters& p : blocks)
        p.FilterOrientation = 1;
    // Here the count of planes is the number of lines, 4, and the rows of each are the 9 planes of
    // the stack.
    const std::vector<std::int64_t> reference =
        Reference(slices, kRows, kPlanes, kWidth, blocks, 4095);
    ASSERT_FALSE(reference.empty());
    // Both stacks hold the same samples, so one reference serves both. A window that ran on from
    // the last plane of one stack into the next would put values where the zero edge is expected.
    auto& source = Image({k12}, 2, kPlanes, kRows, kWidth,
                         [&](auto, auto, auto z, auto y, auto x) { return at(z, y, x); });
    for (std::size_t c = 0; c < blocks.size(); ++c) {
        SCOPED_TRACE(c);
        const std::vector<std::int64_t> got = Filtered(blocks[c], source, k12);
        const std::size_t slice = std::size_t(kPlanes) * kWidth;
        for (std::uint32_t t = 0; t < 2; ++t)
            for (std::uint32_t y = 0; y < kRows; ++y) {
                const std::vector<std::int64_t> expected =
                    Expected(reference.data() + (c * kRows + y) * slice, kPlanes, kWidth,
                             InsideOf(blocks[c]));
                // The result is in image order, with the line inside the plane, while the expected
                // slice has only plane and sample. The index therefore steps by whole planes for z
                // and keeps y fixed.
                for (std::uint32_t z = 0; z < kPlanes; ++z)
                    for (std::uint32_t x = 0; x < kWidth; ++x)
                        ASSERT_EQ(got[((std::size_t(t) * kPlanes + z) * kRows + y) * kWidth + x],
                                  expected[std::size_t(z) * kWidth + x])
                            << t << " " << y << " " << z << " " << x;
            }
    }
}

TEST_F(ConvolutionFilter, APreviewFiltersTheNamedSectionIntoTheFirstOne) {
    // Sample (t, z, y, x) = 100 t + 10 z + y: the median of a plane keeps its value inside, so
    // the value tells which section was filtered.
    auto& source = Image({k8, k8}, 3, 4, 5, 6, [](auto c, auto t, auto z, auto y, auto) {
        return c == 1 ? 100 * t + 10 * z + y : 0;
    });
    struct Case {
        std::int32_t orientation, plane, stack;
        double centre; // of the destination's sample (plane 0, line 2, x 2)
    };
    const Case cases[] = {
        {0, 3, 2, 232}, // plane 3 of stack 2
        {1, 2, 0, 0},   // line 0 of stack 2, through the planes: (z 0 row: edge) stays 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        // The destination has one channel and one stack although the source has two and three: the
        // selected section goes to the front of it, whatever its position in the source.
        auto& destination = Image({k8}, 1, 4, 5, 6, [](auto...) { return 7; });
        FilterParameters p = Kind(kKernelMedian, 3);
        p.Channel = 1;
        p.FilterOrientation = c.orientation;
        p.PreviewPlane = c.plane;
        p.PreviewStack = c.stack;
        testing::KernelProgressHold progress;
        ASSERT_EQ(FilterImage(p, *progress.job, true, OperandOf(destination), OperandOf(source)),
                  KernelResult::kDone);
        const auto got = ChannelValues<std::uint8_t>(destination, 0);
        if (c.orientation == 0) {
            EXPECT_EQ(got[2 * 6 + 2], c.centre);
            EXPECT_EQ(got[1 * 6 + 3], 231) << "line 1 of that plane";
            EXPECT_EQ(got[30 + 2 * 6 + 2], 7) << "plane 1 as it was";
        } else {
            // Line 0 of every plane of stack 2 (value 200 + 10 z) lands in line 0 of the planes;
            // the inside of that slice is plane 1 .. 2, samples 1 .. 4.
            for (std::uint32_t z = 0; z < 4; ++z)
                EXPECT_EQ(got[z * 30 + 2], z == 0 || z == 3 ? 0 : 200 + 10 * z) << z;
            EXPECT_EQ(got[30 + 6 + 2], 7) << "line 1 as it was";
        }
    }
}

TEST_F(ConvolutionFilter, InvalidParametersAreRefusedWith28808) {
    auto& source = Image({k8}, 2, 3, 5, 6, [](auto...) { return 1; });
    auto& floats = Image({kF}, 2, 3, 5, 6, [](auto...) { return 1; });
    struct Case {
        const char* name;
        std::int32_t channel, orientation, plane, stack;
        bool preview, floatSource;
        std::int32_t kind;
    };
    // The numbers out of range are one past the end: channel 1 of one, plane 3 of three, stack 2
    // of two. For the x-z preview it is the plane field that carries the stack, hence 2 there.
    // Everything else in each row is valid, so one cause accounts for each refusal.
    const Case cases[] = {
        {"channel beyond the source", 1, 0, 0, 0, false, false, kKernelMedian},
        {"preview plane beyond", 0, 0, 3, 0, true, false, kKernelMedian},
        {"preview stack beyond", 0, 0, 0, 2, true, false, kKernelMedian},
        {"x-z preview of a stack beyond", 0, 1, 2, 0, true, false, kKernelMedian},
        {"a float source", 0, 0, 0, 0, false, true, kKernelMedian},
        {"no such kind", 0, 0, 0, 0, false, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& destination = Image({k8}, 2, 3, 5, 6, [](auto...) { return 4; });
        FilterParameters p = Kind(c.kind, 3);
        p.Channel = c.channel;
        p.FilterOrientation = c.orientation;
        p.PreviewPlane = c.plane;
        p.PreviewStack = c.stack;
        testing::KernelProgressHold progress;
        // The texts add up over the cases, so each case counts from what was there before it and
        // expects exactly one more.
        const std::size_t shown = Texts().size();
        EXPECT_EQ(FilterImage(p, *progress.job, c.preview, OperandOf(destination),
                              OperandOf(c.floatSource ? floats : source)),
                  KernelResult::kInvalid);
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), "Invalid parameter for filter operation.");
        // 2 x 3 x 5 x 6 = 180 samples keep their fill, so the parameters are checked before the
        // first write.
        EXPECT_EQ(ChannelValues<std::uint8_t>(destination, 0), std::vector<std::uint8_t>(180, 4));
    }
}

TEST_F(ConvolutionFilter, ResultsTakeTheDestinationsSampleType) {
    struct Case {
        std::int32_t from, into;
        double value, stored;
    };
    // Going from 12 to 8 bits divides by 16, 4000 / 16 = 250, and the way back multiplies, 200 x
    // 16 = 3200. The median of a constant plane is that constant, so any difference comes from the
    // conversion.
    const Case cases[] = {{k12, k8, 4000, 250}, {k8, k12, 200, 3200}, {k12, k12, 4000, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.into);
        auto& source = Image({c.from}, 1, 1, 4, 5, [&](auto...) { return c.value; });
        const std::vector<std::int64_t> got = Filtered(Kind(kKernelMedian, 3), source, c.into);
        EXPECT_EQ(got[1 * 5 + 2], c.stored);
        EXPECT_EQ(got[0], 0);
    }
}

TEST_F(ConvolutionFilter, AStopEndsTheSectionWithItsTopRowsWritten) {
    auto& source = Image({k8}, 1, 2, 8, 5, [](auto...) { return 60; });
    auto& destination = Image({k8}, 1, 2, 8, 5, [](auto...) { return 9; });
    testing::KernelProgressHold progress;
    // The stop is already pending when the filter starts, and two rows are written even so: the
    // filter notices it after its first rows, not before them.
    ASSERT_TRUE(progress.job->Create());
    ASSERT_TRUE(progress.job->RequestStop());
    EXPECT_EQ(FilterImage(Kind(kKernelLowpass, 3), *progress.job, false, OperandOf(destination),
                          OperandOf(source)),
              KernelResult::kStopped);
    // The first plane's rows 0 and 1 were written (zero: row 1's window was not complete), the
    // rest of it and the second plane are as they were.
    const auto got = ChannelValues<std::uint8_t>(destination, 0);
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], i < 2 * 5 ? 0 : 9) << i;
}

// The vector rows against the plain ones on rows of every length up to a few vectors, on every
// target, with sums that reach both ends of the clamp and halves that round to even.
TEST_F(ConvolutionFilter, VectorRowsEqualThePlainRowsOnEveryTarget) {
    std::mt19937 random(1921);
    constexpr std::size_t kN = 77;
    constexpr std::uint32_t kRing = 5;
    // Five rows of 77 samples one after the other, enough for a 5 x 5 window; kN is also the
    // distance between rows that the calls below pass on.
    std::vector<std::uint16_t> ring(kRing * kN);
    for (std::uint16_t& v : ring)
        v = static_cast<std::uint16_t>(random() % 4096);
    std::vector<std::uint8_t> bytes(kN);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    std::vector<std::uint32_t> sums(kN), accumulator(kN);
    for (std::size_t k = 0; k < kN; ++k) {
        sums[k] = random() % 100000;
        // Every entry is at least 100000 and so above every entry of `sums`, which keeps the
        // unsigned subtraction of one such entry from wrapping. The upper bound, 100000 + 45 * 45
        // * 4095, is about 8.4 million and far within 32 bits.
        accumulator[k] = 100000 + random() % (45 * 45 * 4095);
    }
    // Tap lists over a 5 x 5 window at phase 2, coefficients big enough to leave 0 .. 4095 both
    // ways, with and without the step to the centre.
    FilterParameters p = User(random, 5, 1, 2, 0, 0);
    // The drawn values of -40 to 40 become -800 to 800, so the weighted sums of 12-bit samples go
    // well past both ends of the clamp.
    for (auto& row : p.UserKernel)
        for (std::int32_t& v : row)
            v *= 20;
    const std::int32_t taps = p.CountCoefficients();
    const TapList list = MakeTapList(p, 2, std::int32_t(kN));
    // The flag has to change between the two lists: the first is made without subtraction and the
    // second with it, and each is used only with the row function of its own kind.
    p.Subtract = 1;
    const TapList subtracting = MakeTapList(p, 2, std::int32_t(kN));

    for (const std::int64_t target : RunnableTargetsOf(CompiledFilterRowTargets())) {
        ForceKernelTarget(target);
        SCOPED_TRACE(KernelTargetName(target));
        // The lengths are 5, 12, 19 and so on to 68. Steps of 7 run through every remainder of a
        // division by 8, so tails of all sizes behind groups of 8 occur.
        for (std::size_t n = 5; n <= kN - 4; n += 7) {
            SCOPED_TRACE(n);
            // Both vectors start equal and are compared over all 77 entries, not just the length
            // asked for, so a vector row that writes past its end is caught. After each comparison
            // they are equal again and can be reused by the next function.
            std::vector<std::uint16_t> a(kN, 1), b(kN, 1);
            // A window five wide reads four samples more than it produces, so the row is shortened
            // by 4 to lengths of 1 to 64. The 3 x 3 binomial is shortened by 2 for the same
            // reason.
            const std::size_t m = n - 4;
            ConvolveRow(ring.data(), a.data(), m, taps, 0.5, 0.5, list, 4095);
            scalar::ConvolveRow(ring.data(), b.data(), m, taps, 0.5, 0.5, list, 4095);
            ASSERT_EQ(a, b);
            ConvolveRowSubtract(ring.data(), a.data(), m, taps, 0.25, -3, subtracting, 255);
            scalar::ConvolveRowSubtract(ring.data(), b.data(), m, taps, 0.25, -3, subtracting, 255);
            ASSERT_EQ(a, b);
            Binomial3x3Row(a.data(), ring.data(), ring.data() + kN, ring.data() + 2 * kN, n - 2);
            scalar::Binomial3x3Row(b.data(), ring.data(), ring.data() + kN, ring.data() + 2 * kN,
                                   n - 2);
            ASSERT_EQ(a, b);
            Median3(a.data(), ring.data(), n, kN);
            scalar::Median3(b.data(), ring.data(), n, kN);
            ASSERT_EQ(a, b);
            DivideBoxSums(a.data(), accumulator.data(), n, 3, 45);
            scalar::DivideBoxSums(b.data(), accumulator.data(), n, 3, 45);
            ASSERT_EQ(a, b);
            // Fresh copies for each length, since both functions work in place and the original
            // has to stay as it was for the following lengths.
            std::vector<std::uint32_t> added = accumulator, plain = accumulator;
            AddRowSums(added.data(), sums.data(), n, 2);
            scalar::AddRowSums(plain.data(), sums.data(), n, 2);
            ASSERT_EQ(added, plain);
            SubtractRowSums(added.data(), sums.data(), n, 3);
            scalar::SubtractRowSums(plain.data(), sums.data(), n, 3);
            ASSERT_EQ(added, plain);
            WidenBytes(a.data(), bytes.data(), n);
            scalar::WidenBytes(b.data(), bytes.data(), n);
            ASSERT_EQ(a, b);
            std::vector<std::uint8_t> narrow(kN), plainNarrow(kN);
            // The first n entries of `a` are the bytes just widened above, and both versions
            // narrow from the same input.
            NarrowToBytes(narrow.data(), a.data(), n);
            scalar::NarrowToBytes(plainNarrow.data(), a.data(), n);
            ASSERT_EQ(narrow, plainNarrow);
        }
    }
}

} // namespace
} // namespace ostra
