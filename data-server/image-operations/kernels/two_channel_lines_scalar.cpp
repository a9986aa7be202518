// The plain two-channel line bodies, one sample at a time (built without vectorising and without
// contraction: they are the reference of the vector bodies), and the table of the paths.
#include <data-server/image-operations/kernels/two_channel_lines.h>

#include <data-server/recording/image_dimensions.h>

#include <cstring>

namespace ostra {

namespace {

// Computes a line by turning each pair of source samples into doubles, applying the formula's call
// operator and storing the result in the destination's sample type. A path selects those types at
// run time, and one switch turns it into a template instance whose loop has them fixed. This table
// ties paths to sample types by position: row 3, an 8-bit destination from 12-bit and 8-bit
// sources, is kEightFromTwelveEight, whose value is 3. Rows and enumerators must therefore keep
// the same order.
constexpr TwoChannelPathTypes kPathTypes[kTwoChannelPathCount] = {
    {SampleType::kFloat, SampleType::kFloat, SampleType::kFloat},
    {SampleType::k8Bit, SampleType::k8Bit, SampleType::k8Bit},
    {SampleType::k8Bit, SampleType::k8Bit, SampleType::k12Bit},
    {SampleType::k8Bit, SampleType::k12Bit, SampleType::k8Bit},
    {SampleType::k8Bit, SampleType::k12Bit, SampleType::k12Bit},
    {SampleType::k12Bit, SampleType::k8Bit, SampleType::k8Bit},
    {SampleType::k12Bit, SampleType::k8Bit, SampleType::k12Bit},
    {SampleType::k12Bit, SampleType::k12Bit, SampleType::k8Bit},
    {SampleType::k12Bit, SampleType::k12Bit, SampleType::k12Bit},
};

// Copies the bytes instead of casting the pointer, since a line may start at any alignment. The
// index counts samples, so 16-bit sample 3 starts at byte 6.
template <class T>
T LoadSample(const std::byte* line, std::size_t i) {
    T value;
    std::memcpy(&value, line + i * sizeof(T), sizeof(T));
    return value;
}

// The width of T alone picks the store rule: one byte, two bytes, otherwise float. A new sample
// type of one of these widths would silently take the existing rule.
template <class T>
void StoreSample(std::byte* line, std::size_t i, double v) {
    T value;
    if constexpr (sizeof(T) == 1)
        value = StoredEightBit(v);
    else if constexpr (sizeof(T) == 2)
        value = StoredTwelveBit(v);
    else
        value = StoredFloat(v);
    std::memcpy(line + i * sizeof(T), &value, sizeof(T));
}

template <class TD, class TA, class TB, class Formula>
void PlainLine(const Formula& formula, std::byte* destination, const std::byte* first,
               const std::byte* second, std::size_t samples) {
    // Both samples are read before the store, so a destination that is one of the sources still
    // gives the right result. The vector body also ends here with its remainder: with 4 lanes and
    // 10 samples, this loop handles the last 2.
    for (std::size_t i = 0; i < samples; ++i) {
        const double a = LoadSample<TA>(first, i);
        const double b = LoadSample<TB>(second, i);
        StoreSample<TD>(destination, i, formula(a, b));
    }
}

// The template arguments run destination, first, second, like the enumerator names, with 12-bit
// samples held in 16 bits. Swapping the source types would read a line at the wrong width and
// could run past its end.
template <class Formula>
void PlainLineOfPath(const Formula& formula, TwoChannelPath path, std::byte* d, const std::byte* a,
                     const std::byte* b, std::size_t n) {
    using U8 = std::uint8_t;
    using U16 = std::uint16_t;
    switch (path) {
    case TwoChannelPath::kFloat:
        return PlainLine<float, float, float>(formula, d, a, b, n);
    case TwoChannelPath::kEightFromEightEight:
        return PlainLine<U8, U8, U8>(formula, d, a, b, n);
    case TwoChannelPath::kEightFromEightTwelve:
        return PlainLine<U8, U8, U16>(formula, d, a, b, n);
    case TwoChannelPath::kEightFromTwelveEight:
        return PlainLine<U8, U16, U8>(formula, d, a, b, n);
    case TwoChannelPath::kEightFromTwelveTwelve:
        return PlainLine<U8, U16, U16>(formula, d, a, b, n);
    case TwoChannelPath::kTwelveFromEightEight:
        return PlainLine<U16, U8, U8>(formula, d, a, b, n);
    case TwoChannelPath::kTwelveFromEightTwelve:
        return PlainLine<U16, U8, U16>(formula, d, a, b, n);
    case TwoChannelPath::kTwelveFromTwelveEight:
        return PlainLine<U16, U16, U8>(formula, d, a, b, n);
    case TwoChannelPath::kTwelveFromTwelveTwelve:
        return PlainLine<U16, U16, U16>(formula, d, a, b, n);
    }
}

} // namespace

// All three types must match one row, so a mix such as a float destination from 8-bit sources
// gives nullopt.
std::optional<TwoChannelPath> FindTwoChannelPath(std::int32_t destinationType,
                                                 std::int32_t firstType, std::int32_t secondType) {
    for (std::int32_t i = 0; i < kTwoChannelPathCount; ++i) {
        const TwoChannelPathTypes& types = kPathTypes[i];
        if (types.destination == destinationType && types.first == firstType &&
            types.second == secondType)
            return static_cast<TwoChannelPath>(i);
    }
    return std::nullopt;
}

// Indexes without a range check, so the path must be one of the nine enumerators, as
// FindTwoChannelPath returns.
TwoChannelPathTypes TypesOfTwoChannelPath(TwoChannelPath path) {
    return kPathTypes[static_cast<std::int32_t>(path)];
}

namespace scalar {

// Has the same signature as the dispatched function in the enclosing namespace, so callers must
// qualify the name with scalar to get this body.
void ComputeTwoChannelLine(const LinearFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    PlainLineOfPath(formula, path, destination, first, second, samples);
}
void ComputeTwoChannelLine(const ProductFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    PlainLineOfPath(formula, path, destination, first, second, samples);
}
void ComputeTwoChannelLine(const QuotientFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    PlainLineOfPath(formula, path, destination, first, second, samples);
}
void ComputeTwoChannelLine(const NormalisedDifferenceFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    PlainLineOfPath(formula, path, destination, first, second, samples);
}

} // namespace scalar

} // namespace ostra
