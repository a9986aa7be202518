/*
 * Turns a recording and its regions of interest into what a mean-of-ROIs job consumes.
 * MakeMeanOfRoiSource wraps the image container and a private copy of the display format in one
 * object, whose Measure passes both to ComputeRoiMean. MakeMeanOfRoiMasks rasterises the overlay
 * regions beforehand, and the job hands those masks back to Measure one at a time. Later changes
 * to the caller's format do not reach a running job, while the pixels are still read from the
 * shared container.
 */
#include <data-server/analysis/mean_of_roi_source.h>

#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/display_format.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <span>

namespace ostra {

namespace {

// The change notification is overridden to do nothing, so filling the copy in the constructor sets
// off no reaction.
class FrozenFormat final : public CDisplayFormat {
public:
    void OnFormatChanged(bool /*changed*/) override {}
};

class ContainerSource final : public IMeanOfRoiSource {
public:
    ContainerSource(CImageContainer* container, const CDisplayFormat& format,
                    std::int32_t timePoints)
        : m_container(container), m_timePoints(timePoints) {
        // This reference is paired with the Release in the destructor. Copying is deleted because
        // a copied object would release the same reference a second time.
        m_container->AddRef();
        (void)m_format.CopyFrom(&format);
        // The thresholds are carried over channel by channel after CopyFrom, so the copy measures
        // with the limits in force at construction.
        for (std::int32_t c = 0; c < format.GetChannelThresholdCount(); ++c) {
            (void)m_format.SetChannelLowerThreshold(c, format.GetChannelLowerThreshold(c));
            (void)m_format.SetChannelUpperThreshold(c, format.GetChannelUpperThreshold(c));
        }
    }
    ~ContainerSource() override { m_container->Release(); }
    ContainerSource(const ContainerSource&) = delete;
    ContainerSource& operator=(const ContainerSource&) = delete;

    std::int32_t ChannelCount() override {
        return std::int32_t(m_container->GetDimensions().channels);
    }
    std::int32_t TimePointCount() override {
        const auto stacks = std::int32_t(m_container->GetDimensions().stacks);
        // With 100 stacks a limit of 30 gives 30, a limit of 0 gives 0, and a negative limit gives
        // the full 100.
        return m_timePoints >= 0 ? std::min(stacks, m_timePoints) : stacks;
    }
    std::uint64_t ImageIdentity() override { return m_container->GetImageReplacementCount(); }
    bool Measure(std::int32_t channel, std::int32_t time, std::int32_t plane,
                 const MeanOfRoiMask& mask, bool area, double* value) override {
        RoiMean result;
        const RoiRect rect{mask.rect.left, mask.rect.top, mask.rect.right, mask.rect.bottom};
        // On failure `*value` is left untouched, so the caller must look at the return value
        // before reading it.
        if (!ComputeRoiMean(&m_format, m_container, channel, time, plane,
                            std::span<const std::uint8_t>(mask.bits), rect, &result, true))
            return false;
        *value = area ? result.area : result.mean;
        return true;
    }

private:
    CImageContainer* m_container;
    std::int32_t m_timePoints;
    FrozenFormat m_format;
};

} // namespace

std::shared_ptr<IMeanOfRoiSource> MakeMeanOfRoiSource(CImageContainer* container,
                                                      const CDisplayFormat& format,
                                                      std::int32_t timePoints) {
    if (container == nullptr)
        return nullptr;
    return std::make_shared<ContainerSource>(container, format, timePoints);
}

std::vector<MeanOfRoiMask> MakeMeanOfRoiMasks(CVectorOverlayModel& regions,
                                              const MeanOfRoiRaster& raster) {
    const std::int32_t count = regions.GetNumberElements();
    // A negative count is raised to 0 first; cast straight to size_t it would ask for a huge
    // vector.
    std::vector<MeanOfRoiMask> masks(std::size_t(std::max(count, 0)));
    const OverlayRect frame{raster.frame.left, raster.frame.top, raster.frame.right,
                            raster.frame.bottom};
    for (std::int32_t i = 0; i < count; ++i) {
        MeanOfRoiMask& mask = masks[std::size_t(i)];
        OverlayRect rect;
        if (!regions.MakeMask(&mask.bits, rect, frame, i, raster.scaleY, true) ||
            rect.right <= rect.left || rect.bottom <= rect.top) {
            // The slot is emptied rather than removed, so masks[i] still belongs to region i and
            // whatever MakeMask had written is dropped.
            mask = {};
            continue;
        }
        mask.rect = {rect.left, rect.top, rect.right, rect.bottom};
    }
    return masks;
}

} // namespace ostra
