// The kernel side of the filter block: the built-in lowpass and sharpness kernels, the coefficient
// lookup in the 7 x 7 grid, the normalisation and the enumeration of the non-zero taps.
#include <data-server/image-operations/kernels/filter_parameters.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

// The lowpass kernels, each centred in the 7 x 7 grid (sums 16, 90 and 80).
constexpr KernelGrid kLowpass3 = {{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 2, 1, 0, 0},
    {0, 0, 2, 4, 2, 0, 0},
    {0, 0, 1, 2, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};
// The 5 x 5 window starts at row and column 1; its row sums 14, 19, 24, 19 and 14 give the 90.
constexpr KernelGrid kLowpass5 = {{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 2, 3, 4, 3, 2, 0},
    {0, 3, 4, 5, 4, 3, 0},
    {0, 4, 5, 6, 5, 4, 0},
    {0, 3, 4, 5, 4, 3, 0},
    {0, 2, 3, 4, 3, 2, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};
// The row sums 7, 10, 15, 16, 15, 10 and 7 give the 80.
constexpr KernelGrid kLowpass7 = {{
    {1, 1, 1, 1, 1, 1, 1},
    {1, 1, 2, 2, 2, 1, 1},
    {1, 2, 3, 3, 3, 2, 1},
    {1, 2, 3, 4, 3, 2, 1},
    {1, 2, 3, 3, 3, 2, 1},
    {1, 1, 2, 2, 2, 1, 1},
    {1, 1, 1, 1, 1, 1, 1},
}};

// 7 / 2 = 3 is the middle cell for each built-in size, since all of them lie centred in the grid.
constexpr std::int32_t kCentre = kKernelSide / 2;
// The sharpness kernels: the centre 49, every other cell of the window this (each sums to 1).
constexpr std::int32_t kSharpnessCentre = 49;
// The surround adds up to -48 at each size: 8 cells of -6, 24 of -2 or 48 of -1, which with the
// centre 49 leaves 1. Sizes other than 3 and 5 fall to -1, so the caller rules out unsupported
// ones first.
constexpr std::int32_t SharpnessSurround(std::int32_t size) {
    return size == 3 ? -6 : size == 5 ? -2 : -1;
}

// 3, 5 or 7 when both window sizes are that, else 0: the built-in kernels have no other size.
std::int32_t BuiltInSize(const FilterParameters& p) {
    const std::int32_t size = p.KernelSizeX;
    return size == p.KernelSizeY && (size == 3 || size == 5 || size == 7) ? size : 0;
}

// The 0 that BuiltInSize gives for an unsupported window ends in null here, which GetCoefficient
// turns into a coefficient of 0.
const KernelGrid* LowpassOfSize(std::int32_t size) {
    switch (size) {
    case 3:
        return &kLowpass3;
    case 5:
        return &kLowpass5;
    case 7:
        return &kLowpass7;
    default:
        return nullptr;
    }
}

// The extra centre weight of the sharpness kernel: SharpnessDivisor - 1 within 0 .. 77.
std::int32_t SharpnessExtra(const FilterParameters& p) {
    // A divisor of 1 or 0 adds nothing, 10 adds 9, and from 78 upward the addition stays at 77, so
    // the centre weight runs from 49 to 126.
    return std::clamp(p.SharpnessDivisor - 1, 0, 77);
}

std::int32_t SharpnessCoefficient(const FilterParameters& p, std::int32_t row,
                                  std::int32_t column) {
    const std::int32_t size = BuiltInSize(p);
    if (size == 0)
        return 0;
    // Size 3 starts at (7 - 3) / 2 = 2 and covers rows and columns 2 to 4; size 7 starts at 0 and
    // fills the grid.
    const std::int32_t first = (kKernelSide - size) / 2;
    const bool inside =
        row >= first && row < first + size && column >= first && column < first + size;
    if (!inside)
        return 0;
    if (row == kCentre && column == kCentre)
        return kSharpnessCentre + SharpnessExtra(p);
    return SharpnessSurround(size);
}

// Sums what GetCoefficient returns for the current kind over the whole grid, so an adjusted
// sharpness centre is already included.
std::int32_t GridSum(const FilterParameters& p) {
    std::int32_t sum = 0;
    for (std::int32_t row = 0; row < kKernelSide; ++row)
        for (std::int32_t column = 0; column < kKernelSide; ++column)
            sum += p.GetCoefficient(row, column);
    return sum;
}

// A sum of 0, as an unsupported lowpass size gives, must not be divided by; the factor is then 1.
double InverseOrOne(std::int32_t sum) {
    return sum == 0 ? 1.0 : 1.0 / sum;
}

// Both values become double before the division, so 1 / 3 is not cut to 0. A divisor of 0 leaves
// the factor alone as the result.
double Ratio(std::int32_t factor, std::int32_t divisor) {
    return divisor == 0 ? double(factor) : double(factor) / double(divisor);
}

// Where the window lies in the grid: its first column and row.
struct WindowPlace {
    // Column comes before row, the reverse of GetCoefficient's arguments; the braced return in
    // WindowOf depends on this order.
    std::int32_t column;
    std::int32_t row;
};
// A 5 x 3 window (X by Y) starts at column 1 and row 2. `fileCentring` takes the start from the
// file kernel's sizes instead of the block's.
WindowPlace WindowOf(const FilterParameters& p, bool fileCentring) {
    const std::int32_t sizeX = fileCentring ? p.FileKernelSizeX : p.KernelSizeX;
    const std::int32_t sizeY = fileCentring ? p.FileKernelSizeY : p.KernelSizeY;
    return {(kKernelSide - sizeX) / 2, (kKernelSide - sizeY) / 2};
}

// Window sizes limited to the grid, so that no lookup leaves it.
std::int32_t WindowExtent(std::int32_t size) {
    return std::clamp(size, 0, kKernelSide);
}

} // namespace

std::int32_t FilterParameters::GetCoefficient(std::int32_t row, std::int32_t column) const {
    // Tested while the indices are still signed, before the casts below. An oversized window,
    // whose start can be negative, therefore reads 0 instead of leaving the grid.
    if (row < 0 || row >= kKernelSide || column < 0 || column >= kKernelSide)
        return 0;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    switch (FilterKernelKind) {
    case kKernelLowpass: {
        const KernelGrid* grid = LowpassOfSize(BuiltInSize(*this));
        return grid != nullptr ? (*grid)[r][c] : 0;
    }
    case kKernelSharpness:
        return SharpnessCoefficient(*this, row, column);
    case kKernelUser:
        // User and file cells are returned as stored, whatever the window sizes; only the built-in
        // kinds check those here.
        return UserKernel[r][c];
    case kKernelFile:
        return FileKernel[r][c];
    default:
        return 0;
    }
}

double FilterParameters::GetNormalisation() const {
    switch (FilterKernelKind) {
    case kKernelLowpass:
        return InverseOrOne(GridSum(*this));
    case kKernelSharpness:
        return InverseOrOne(SharpnessExtra(*this) + GridSum(*this));
    case kKernelUser:
        return Ratio(Factor, Divisor);
    case kKernelFile:
        return Ratio(FileKernelFactor, FileKernelDivisor);
    default:
        return 1.0;
    }
}

std::int32_t FilterParameters::CountCoefficients() const {
    // Centred by KernelSizeX and KernelSizeY even for a file kernel, whereas FindCoefficient
    // centres by the file sizes. The two see the same cells as long as both pairs are equal, as
    // SelectFileKernel leaves them.
    const WindowPlace at = WindowOf(*this, false);
    std::int32_t count = 0;
    for (std::int32_t row = 0; row < WindowExtent(KernelSizeY); ++row)
        for (std::int32_t column = 0; column < WindowExtent(KernelSizeX); ++column)
            count += GetCoefficient(at.row + row, at.column + column) != 0 ? 1 : 0;
    // An all-zero window still counts one tap. FindCoefficient(0) then fails and the getters give
    // value, column and row 0, so the single tap contributes nothing.
    return count == 0 ? 1 : count;
}

// Scans from the window's start on each call. For the 3 x 3 lowpass, n = 4 passes the four cells
// before the centre and gives column 1, row 1; n = 9 finds nothing and returns false.
bool FilterParameters::FindCoefficient(std::int32_t n, std::int32_t& column,
                                       std::int32_t& row) const {
    column = 0;
    row = 0;
    if (n < 0)
        return false;
    const WindowPlace at = WindowOf(*this, FilterKernelKind == kKernelFile);
    std::int32_t seen = 0;
    for (std::int32_t y = 0; y < WindowExtent(KernelSizeY); ++y)
        for (std::int32_t x = 0; x < WindowExtent(KernelSizeX); ++x) {
            if (GetCoefficient(at.row + y, at.column + x) == 0)
                continue;
            // The comparison uses the count before it is raised, which makes n zero-based.
            if (seen++ == n) {
                column = x;
                row = y;
                return true;
            }
        }
    return false;
}

std::int32_t FilterParameters::GetCoefficientAt(std::int32_t n) const {
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!FindCoefficient(n, column, row))
        return 0;
    // FindCoefficient answers in window coordinates, so the same start, with the same centring,
    // must be added back: column 1, row 1 of a 3 x 3 window is grid cell 3, 3.
    const WindowPlace at = WindowOf(*this, FilterKernelKind == kKernelFile);
    return GetCoefficient(at.row + row, at.column + column);
}

// 0 is also a genuine column, so only FindCoefficient's return value tells a missing tap from one
// in the first column; the same holds for GetRowAt.
std::int32_t FilterParameters::GetColumnAt(std::int32_t n) const {
    std::int32_t column = 0;
    std::int32_t row = 0;
    return FindCoefficient(n, column, row) ? column : 0;
}

std::int32_t FilterParameters::GetRowAt(std::int32_t n) const {
    std::int32_t column = 0;
    std::int32_t row = 0;
    return FindCoefficient(n, column, row) ? row : 0;
}

// The kernel is taken from the source's user fields, not its file fields. This block's own
// UserKernel, Factor and Divisor stay as they are, and a null source changes nothing.
bool FilterParameters::SelectFileKernel(const FilterParameters* source) {
    if (source == nullptr)
        return false;
    FileKernelSizeX = source->KernelSizeX;
    FileKernelSizeY = source->KernelSizeY;
    FileKernelFactor = source->Factor;
    FileKernelDivisor = source->Divisor;
    FileKernelOffset = source->Offset;
    FileKernelSubtract = source->Subtract;
    FileKernel = source->UserKernel;
    // The window follows the file kernel, so that the enumeration of the taps and the filter's
    // geometry agree.
    KernelSizeX = source->KernelSizeX;
    KernelSizeY = source->KernelSizeY;
    // Switches GetCoefficient to FileKernel and GetNormalisation to the file factor and divisor
    // copied above.
    FilterKernelKind = kKernelFile;
    return true;
}

} // namespace ostra
