// CTopographyJob: the topography display's worker. A surface pass finds, for every pixel of one
// channel and time point of a z-stack, the height of the sample's surface (raw height map) and
// the intensity there (surface intensity image), then filters the raw height map into the height
// map; a re-filter pass only filters. Every pass, also one that found nothing to do or was
// stopped, ends by telling the owner window command 1327.
//
// One job per topography view, reused for every pass. Start* and the destructor run on the
// user-interface thread; Run on the worker, below normal priority. A start stops the running
// pass first (5000 ms). Each pass holds its images by counted reference for as long as it runs,
// so a pass that outlives its stop still works on live images. The kernels take the job as their
// progress and poll its stop request; a stop ends the pass at the next poll.
//
// States: idle --StartSurface--> surface pass --Run ends--> idle; idle --StartRefilter-->
// re-filter pass --Run ends--> idle; either pass --stop request--> ends early --> idle.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/kernels/filter_parameters.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ostra {

class CImageContainer;

namespace TopographyCommand {
inline constexpr std::int32_t kPassDone = 1327;
// Filter kinds of the bar.
inline constexpr std::int32_t kNoFilter = 1328;
inline constexpr std::int32_t kMedian = 1304;
inline constexpr std::int32_t kGaussOrAverage = 1331;
} // namespace TopographyCommand

// The owner window: posts the command (lParam 0) to the window when it still exists. Called on
// the worker.
using TopographyOwnerWindow = std::function<void(std::int32_t command)>;

// The filter block of a filter kind and size index; none for a plain copy (1328 or anything
// unknown). 1304 is the median with the stored filter settings; 1331 is Gauss 3, 5 or 7 for the
// indices 0 .. 2, the average 9, 11, 15, 25, 35 or 45 for 3 .. 8 and Gauss 7 for any other.
std::optional<FilterParameters> TopographyFilter(std::int32_t filterKind, std::int32_t sizeIndex);

struct TopographySurfaceRequest {
    CImageContainer* source = nullptr;
    CImageContainer* heightMap = nullptr;
    CImageContainer* rawHeightMap = nullptr;
    CImageContainer* surfaceIntensity = nullptr;
    std::int32_t channel = 0;
    std::int32_t timeIndex = 0;
    double lowThreshold = 0.0; // fractions of full scale
    double highThreshold = 1.0;
    bool centreOfGravity = false;
    bool phase = false;
    std::int32_t filterKind = TopographyCommand::kNoFilter;
    std::int32_t filterSizeIndex = 0;
    TopographyOwnerWindow owner;
};

class CTopographyJob final : public CSharedObjectThread {
public:
    static constexpr double kPhasePeriod = 1.3e-5;         // metres
    static constexpr double kPhaseZVoxel = 1.3e-5 / 254.0; // the z voxel size of a phase map
    static constexpr std::int32_t kHeightsPerPlaneSpan = 0xFE0000; // 254.0 in 16.16

    CTopographyJob() = default;

    // Sizes the maps to the source's plane (the height map and the surface intensity image
    // cleared) and starts a surface pass. False when an image is missing, the source has no
    // line or sample, an image cannot be sized or no worker can be had.
    bool StartSurface(TopographySurfaceRequest request);
    // Sizes the height map to the raw height map and starts a re-filter pass. False as above.
    bool StartRefilter(CImageContainer* heightMap, CImageContainer* rawHeightMap,
                       std::int32_t filterKind, std::int32_t filterSizeIndex,
                       TopographyOwnerWindow owner);

protected:
    ~CTopographyJob() override;
    std::uint32_t Run() override;

private:
    // Holds one reference to an image for as long as the pass keeps it.
    struct ImageRef {
        ImageRef() = default;
        ImageRef(const ImageRef&) = delete;
        ImageRef& operator=(const ImageRef&) = delete;
        ~ImageRef();
        void Hold(CImageContainer* image);
        CImageContainer* get() const { return m_image; }

    private:
        CImageContainer* m_image = nullptr;
    };
    struct Pass {
        ImageRef source, heightMap, rawHeightMap, surfaceIntensity;
        std::int32_t channel = 0;
        std::int32_t timeIndex = 0;
        double lowThreshold = 0.0;
        double highThreshold = 1.0;
        bool centreOfGravity = false;
        bool phase = false;
        bool refilter = false;
        std::int32_t filterKind = TopographyCommand::kNoFilter;
        std::int32_t filterSizeIndex = 0;
        TopographyOwnerWindow owner;
    };
    bool startPass(std::shared_ptr<Pass> pass);
    // Steps 3 to 5: the surface method into the raw height map; false when the pass must end.
    bool findSurface(const Pass& pass);
    void filter(const Pass& pass);

    mutable std::mutex m_passLock; // guards m_pass
    std::shared_ptr<Pass> m_pass;  // the inputs of the pass started last
};

} // namespace ostra
