// One line of a two-channel formula: every sample of a destination line from the samples at the
// same places of two source lines, for each of the nine combinations of sample types. The vector
// bodies are compiled for every instruction set (AVX-512 with its byte and word extensions
// among them) and chosen at run time; the plain bodies, one sample at a time, are their
// reference and finish each vector line.
#pragma once

#include <data-server/image-operations/kernels/two_channel_formulas.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ostra {

// The sample types of destination, first and second source a line body is written for: all
// float, or an 8-bit or 12-bit destination from each pair of 8-bit and 12-bit sources.
enum class TwoChannelPath : std::int32_t {
    kFloat,
    kEightFromEightEight,
    kEightFromEightTwelve,
    kEightFromTwelveEight,
    kEightFromTwelveTwelve,
    kTwelveFromEightEight,
    kTwelveFromEightTwelve,
    kTwelveFromTwelveEight,
    kTwelveFromTwelveTwelve,
};
inline constexpr std::int32_t kTwoChannelPathCount = 9;

// The path of three channels' sample types; none for another combination.
std::optional<TwoChannelPath> FindTwoChannelPath(std::int32_t destinationType,
                                                 std::int32_t firstType, std::int32_t secondType);
// The sample types of a path: destination, first, second.
struct TwoChannelPathTypes {
    std::int32_t destination;
    std::int32_t first;
    std::int32_t second;
};
TwoChannelPathTypes TypesOfTwoChannelPath(TwoChannelPath path);

// `samples` samples of `destination` from `first` and `second` (lines of any alignment; the
// destination may be one of the sources, never partly overlapping one), on the vector target
// the dispatch picks.
void ComputeTwoChannelLine(const LinearFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
void ComputeTwoChannelLine(const ProductFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
void ComputeTwoChannelLine(const QuotientFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
void ComputeTwoChannelLine(const NormalisedDifferenceFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);

// The plain bodies the vector ones are checked and measured against.
namespace scalar {
void ComputeTwoChannelLine(const LinearFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
void ComputeTwoChannelLine(const ProductFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
void ComputeTwoChannelLine(const QuotientFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
void ComputeTwoChannelLine(const NormalisedDifferenceFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples);
} // namespace scalar

} // namespace ostra
