// The kinds of image operation and what the job knows of each: operand count, title, progress
// caption, messages, history suffix and progress step, in one table; and the kernel table through
// which the operations built in other libraries (renderers, ratio, arithmetic, filters,
// extraction, the 3-D renderer) join the job.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/recording/image_dimensions.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CImageContainer;
class CImageOperationJob;
class CRender3dJobParameters;

enum ImageOperationType : std::int32_t {
    OpDepthCoding = 0,
    OpProjection = 1,
    OpStereoImages = 2,
    OpRatio = 3,
    OpAdd = 4,
    OpSubtract = 5,
    OpMultiply = 6,
    OpDivide = 7,
    OpCopy = 8,
    OpSubregionCopy = 9,
    OpDuplicate = 10,
    OpContrastBrightness = 11,
    OpFilter = 12,
    OpChannelShift = 13,
    OpInterpolateContrastBrightness = 14,
    OpExtractSlices = 15,
    OpExtractRegions = 16,
    OpReconstruction3d = 17,
};
inline constexpr std::int32_t kImageOperationTypeCount = 18;

// How the job's progress step follows from the destination's dimensions (C channels, T stacks,
// Z planes, Y lines, X samples per line), so that the kernels' per-sample advances end at 1.
enum class ProgressStepKind : std::int32_t {
    kPerStackPlane,    // 1 / (T x Y x X): depth coding
    kPerAngle,         // 1 / (C x T x Y x X x angles): projection
    kStereo,           // split: 1 / (C x T x Y x X x n), else 0.5 / (T x Y x X x n)
    kPerBox,           // 1 / the samples of the copied box: sub-region copy
    kPerChannelSample, // 1 / (C x T x Z x Y x X)
    kPerSample,        // 1 / (T x Z x Y x X)
};

struct ImageOperationRow {
    std::int32_t type;
    std::int32_t operands;          // 1 or 2
    std::uint32_t title;            // string id, 0 for none
    std::uint32_t progressCaption;  // string id
    std::uint32_t invalidParameter; // string id of the invalid-parameter message
    std::uint32_t startFailed;      // string id of the start-failed message
    const char* historySuffix;      // appended to the processing summary; null for none
    ProgressStepKind step;
};

// The row of a type; for a type outside 0-17 the row of "any other value" (its type is -1).
const ImageOperationRow& FindImageOperationRow(std::int32_t type);

// What an operation built in another library gives the job. Each member may be null; a type
// whose run is null reports its invalid-parameter message and does not start.
struct ImageOperationKernel {
    // The size of the result when it differs from the source's (renderers and extractions):
    // false after a report. Called on the caller's thread before anything changes.
    bool (*resultDimensions)(const CImageOperationJob& job, CImageContainer& source,
                             ImageDimensions& result) = nullptr;
    // What the operation takes of the source's geometry beyond the voxel sizes, origin, angles,
    // display factors and time interval (slice and region extraction); after the allocation.
    void (*adjustGeometry)(const CImageOperationJob& job, CImageContainer& destination,
                           CImageContainer& source) = nullptr;
    // The operation on the job's thread: a kernel result (1 done, 0 failed, -1 stopped,
    // -2 invalid). The renderers' loops over stacks and angles belong to it.
    std::int32_t (*run)(CImageOperationJob& job, CImageContainer& destination,
                        CImageContainer& source, CImageContainer* secondSource) = nullptr;
};

// Fills the kernel table's entry of `type` (0-17); the copy kernels (8-11) are the job's own and
// are not replaced. False for another type. Registered once at start-up, before any job runs.
bool RegisterImageOperationKernel(std::int32_t type, const ImageOperationKernel& kernel);
// The table's entry of `type`: the one registered, else for the ratio, the arithmetic
// operations (3-7) and the filter (12) the job's own, else empty.
ImageOperationKernel FindImageOperationKernel(std::int32_t type);

// The 3-D volume renderer, as the job calls it for OpReconstruction3d; registered by the
// renderer's library. Without one the reconstruction reports 28931 and does not start.
class IRender3d {
public:
    virtual ~IRender3d() = default;
    // Three 8-bit channels of the block's image size; false (reported 28931) for a bad block.
    virtual bool GetRender3dResultDimensions(const CRender3dJobParameters* block,
                                             const ImageDimensions& source,
                                             ImageDimensions& result) = 0;
    // Makes the job's render target; false on failure.
    virtual bool PrepareRender3d(CRender3dJobParameters* block, void*& renderTarget,
                                 CImageContainer& destination, CImageContainer& source) = 0;
    // A kernel result.
    virtual std::int32_t RenderVolume(CRender3dJobParameters* block, CImageOperationJob& job,
                                      void* renderTarget, CImageContainer& destination,
                                      CImageContainer& source) = 0;
    virtual void DestroyRender3dTarget(void* renderTarget) = 0;
};
// Null takes the renderer away again. The renderer outlives every job that uses it.
void RegisterRender3d(IRender3d* renderer);
IRender3d* FindRender3d();

// The error words of the job.
namespace ImageOperationError {
inline constexpr ErrorCodeWord kNoImageData = 0x1200702E;    // "Action aborted. No image data. "
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;      // "System is low on memory."
inline constexpr ErrorCodeWord kResultTooSmall = 0x1500702C; // 28716
inline constexpr ErrorCodeWord kNotSameSize = 0x1500706F;    // 28783
inline constexpr ErrorCodeWord kEmptyImage = 0x0200702B;     // 28715
// Added to the operation's own message ids.
inline constexpr ErrorCodeWord kInvalidParameterFlags = 0x15000000;
inline constexpr ErrorCodeWord kInvalidParameterQuietFlags = 0x15200000;
inline constexpr ErrorCodeWord kStartFailedFlags = 0x13100000;
} // namespace ImageOperationError

} // namespace ostra
