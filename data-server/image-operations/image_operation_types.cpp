// The table of image-operation types and the kernel table the other libraries fill.
#include <data-server/image-operations/image_operation_types.h>

#include <data-server/core/string_table.h>
#include <data-server/image-operations/filter_job_kernel.h>
#include <data-server/image-operations/plane_operation_job_kernels.h>
#include <data-server/image-operations/two_channel_job_kernels.h>

#include <array>
#include <atomic>
#include <mutex>

namespace ostra {

namespace {

using S = ProgressStepKind;
namespace Id = StringId;

// Indexed directly by type, so row n must describe the enumerator with value n: OpFilter is 12 and
// sits in the thirteenth row. The compiler does not check that order, and a row left out would
// shift the later ones and leave a zero-filled row at the end. The step kind must match how often
// the kernel advances: with 2 channels, 1 stack, 10 planes and 100 x 100 samples, kPerSample gives
// 1/100000 and kPerChannelSample 1/200000.
constexpr ImageOperationRow kRows[kImageOperationTypeCount] = {
    {OpDepthCoding, 1, Id::kDepthCodingTitle, Id::kCalculatingDepthCoding,
     Id::kInvalidDepthCodingParameter, Id::kCannotStartDepthCoding, " -> Depth code",
     S::kPerStackPlane},
    {OpProjection, 1, Id::kProjectionTitle, Id::kCalculatingProjection,
     Id::kInvalidProjectionParameter, Id::kCannotStartProjection, " -> Projection", S::kPerAngle},
    {OpStereoImages, 1, Id::kStereoImagesTitle, Id::kCalculatingStereoImages,
     Id::kInvalidStereoParameter, Id::kCannotStartStereo, " -> Stereo", S::kStereo},
    {OpRatio, 2, Id::kRatioTitle, Id::kCalculatingRatio, Id::kInvalidRatioParameter,
     Id::kCannotStartRatio, " -> Ratio", S::kPerSample},
    {OpAdd, 2, Id::kAddTitle, Id::kCalculatingCaption, Id::kInvalidArithmeticParameter,
     Id::kCannotStartCalculation, " -> Add", S::kPerSample},
    {OpSubtract, 2, Id::kSubtractTitle, Id::kCalculatingCaption, Id::kInvalidArithmeticParameter,
     Id::kCannotStartCalculation, " -> Subtract", S::kPerSample},
    {OpMultiply, 2, Id::kMultiplyTitle, Id::kCalculatingCaption, Id::kInvalidArithmeticParameter,
     Id::kCannotStartCalculation, " -> Multiply", S::kPerSample},
    {OpDivide, 2, Id::kDivideTitle, Id::kCalculatingCaption, Id::kInvalidArithmeticParameter,
     Id::kCannotStartCalculation, " -> Divide", S::kPerSample},
    {OpCopy, 1, 0, Id::kImageCopyCaption, Id::kInvalidImageCopy, Id::kCannotStartCopy, " -> Copy",
     S::kPerSample},
    {OpSubregionCopy, 1, 0, Id::kImageCopyCaption, Id::kInvalidImageCopy, Id::kCannotStartCopy,
     nullptr, S::kPerBox},
    {OpDuplicate, 1, 0, Id::kDuplicatingImage, Id::kInvalidImageDuplicate,
     Id::kCannotStartDuplicate, " -> Duplicate", S::kPerChannelSample},
    {OpContrastBrightness, 1, 0, Id::kWritingContrastBrightness,
     Id::kInvalidContrastBrightnessParameter, Id::kCannotStartWrite, " -> Contrast+Brightness",
     S::kPerChannelSample},
    {OpFilter, 1, Id::kFilterTitle, Id::kCalculatingFilter, Id::kInvalidFilterParameter,
     Id::kCannotStartCalculation, " -> Filter", S::kPerSample},
    {OpChannelShift, 1, Id::kPlaneShiftTitle, Id::kShiftingCaption, Id::kInvalidPlaneShiftParameter,
     Id::kCannotStartCalculation, " -> Channel Shift", S::kPerChannelSample},
    {OpInterpolateContrastBrightness, 1, Id::kInterpolateTitle, Id::kInterpolatingCaption,
     Id::kInvalidInterpolationParameters, Id::kCannotStartCalculation, " -> Interpolate C&B",
     S::kPerSample},
    {OpExtractSlices, 1, 0, Id::kExtractingCaption, Id::kInvalidSubsetExtractionParameters,
     Id::kCannotStartCalculation, " -> Extract Slices", S::kPerChannelSample},
    {OpExtractRegions, 1, 0, Id::kExtractingCaption, Id::kInvalidCutStackParameters,
     Id::kCannotStartCalculation, " -> Extract Regions", S::kPerChannelSample},
    {OpReconstruction3d, 1, 0, Id::kRenderingCaption, Id::kInvalidRenderSeriesParameters,
     Id::kCannotStartCalculation, " -> 3D Reconstruction", S::kPerChannelSample},
};

// Stands in for a type outside the table, so lookups of captions and messages need no null check.
// Its type of -1 matches no enumerator, which lets a caller tell it from a real row.
constexpr ImageOperationRow kOtherRow = {-1,
                                         1,
                                         0,
                                         Id::kCalculatingCaption,
                                         Id::kInvalidCalculationParameters,
                                         Id::kCannotStartCalculation,
                                         nullptr,
                                         S::kPerSample};

bool ImageOperationTypesIsType(std::int32_t type) {
    return type >= 0 && type < kImageOperationTypeCount;
}

// The copy kernels are the job's own.
bool IsOwnKernel(std::int32_t type) {
    // A range test, so it holds only while the enumerators from OpCopy (8) to OpContrastBrightness
    // (11) stay adjacent.
    return type >= OpCopy && type <= OpContrastBrightness;
}

// Entries start with null members, and a null run marks an entry as not registered.
struct KernelTable {
    std::mutex lock;
    std::array<ImageOperationKernel, kImageOperationTypeCount> kernels{};
};

// Built on the first call, so a library may register from its own static initialiser, whatever
// order the initialisers run in.
KernelTable& Kernels() {
    static KernelTable table;
    return table;
}

std::atomic<IRender3d*> g_render3d{nullptr};

} // namespace

// The reference is to static constant data and stays valid for the whole run. The range check
// comes before the indexing: 17 gives the last row, 18 and -1 give kOtherRow.
const ImageOperationRow& FindImageOperationRow(std::int32_t type) {
    return ImageOperationTypesIsType(type) ? kRows[type] : kOtherRow;
}

bool RegisterImageOperationKernel(std::int32_t type, const ImageOperationKernel& kernel) {
    if (!ImageOperationTypesIsType(type) || IsOwnKernel(type))
        return false;
    KernelTable& table = Kernels();
    std::lock_guard guard(table.lock);
    // The whole entry is replaced, so a second registration of a type drops all three functions of
    // the first.
    table.kernels[static_cast<std::size_t>(type)] = kernel;
    return true;
}

// Returns a copy made under the lock, so the caller can use the functions later without holding
// it.
ImageOperationKernel FindImageOperationKernel(std::int32_t type) {
    if (!ImageOperationTypesIsType(type))
        return {};
    KernelTable& table = Kernels();
    std::lock_guard guard(table.lock);
    const ImageOperationKernel& registered = table.kernels[static_cast<std::size_t>(type)];
    // Only run decides: an entry registered without it is passed over as a whole, its
    // resultDimensions and adjustGeometry included.
    if (registered.run != nullptr)
        return registered;
    // The lock is still held during these fallbacks, and std::mutex is not recursive, so they must
    // not call back into the kernel table.
    if (IsPlaneOperationType(type))
        return FindPlaneOperationJobKernel(type);
    return type == OpFilter ? FindFilterJobKernel() : FindTwoChannelJobKernel(type);
}

void RegisterRender3d(IRender3d* renderer) {
    g_render3d.store(renderer);
}

// Each call loads the pointer afresh, so a caller should test and use one result rather than call
// twice.
IRender3d* FindRender3d() {
    return g_render3d.load();
}

} // namespace ostra
