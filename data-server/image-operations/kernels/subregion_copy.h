// The copy of a sub-region of one image channel into another image's channel: a start, a stride
// and a size per axis (x, y, z, t) on each side, samples converted between 8- and 12-bit
// channels (12 to 8 shifted right by 4, 8 to 12 times 16); float channels only between images
// whose channels are all float.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/recording/document_session.h>

#include <cstdint>

namespace ostra {

class CImageContainer;
class CProgressThread;
struct ImageDimensions;

namespace SubregionCopyResult {
inline constexpr std::int32_t kDone = 1;
inline constexpr std::int32_t kStopped = -1; // the lines written so far stay
inline constexpr std::int32_t kInvalid = -2; // reported ("Invalid parameter for image copy")
} // namespace SubregionCopyResult

// Whether a copy is taken as it stands: both images valid, both channels theirs, no start or
// stride below 0, and float channels only between images whose channels are all float. The
// copy refuses any other ("Invalid parameter for image copy").
bool IsValidSubregionCopy(const SubregionCopy& copy, const ImageDimensions& destination,
                          const ImageDimensions& source);

// The copy's sizes once defaulted and clipped: a size below 0 is the source's whole extent, a
// stride of 0 is 1, and each size is cut so that the box fits the source and then the
// destination. Strides and starts below 0 fit nothing (all sizes 0).
SubregionCopy ClipSubregionCopy(const SubregionCopy& copy, const ImageDimensions& destination,
                                const ImageDimensions& source);

// The bytes a valid copy writes into the destination once clipped.
std::uint64_t SubregionCopyBytes(const SubregionCopy& copy, const ImageDimensions& destination,
                                 const ImageDimensions& source);

// Copies on the calling thread, polling `job`'s stop request after every line and advancing
// its progress by the samples of a line. `copy` names the channels.
std::int32_t CopySubregion(CProgressThread& job, const SubregionCopy& copy,
                           CImageContainer& destination, CImageContainer& source);
// Copies on the calling thread, at once and without a job: no progress and no stop.
std::int32_t CopySubregion(const SubregionCopy& copy, CImageContainer& destination,
                           CImageContainer& source);

} // namespace ostra
