// GalleryExtractChoice: the rules of the "Subset" dialog of a gallery, without its window: which
// planes and time points of the recording are extracted into a new recording. The window binds
// the block's fields with the ranges given here, feeds the user's edits and "Click" picks back,
// and ends with Finish.
//
// Invariants:
//  1. FirstTime <= LastTime and FirstZ <= LastZ after every change made here.
#pragma once

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/parameter_profile.h>

#include <cstdint>

namespace ostra {

class GalleryExtractChoice {
public:
    // The dialog's templates by the gallery's layout, and its "Click" buttons.
    static constexpr int kTimeTemplate = 4083;
    static constexpr int kPlaneTemplate = 4084;
    static constexpr int kTimeAndPlaneTemplate = 4085;
    static constexpr unsigned kClickFirst = 9096;
    static constexpr unsigned kClickLast = 9100;
    static constexpr std::int32_t kMaximumStep = 16;

    struct Range {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        bool operator==(const Range&) const = default;
    };

    // Which rows of controls a template has: the time rows (start, end, every n-th time index)
    // and the plane rows.
    struct Rows {
        bool time = false;
        bool planes = false;
    };
    static Rows RowsOf(int templateId);

    // A working copy of `caller` over the recording of its NumberTimePoints time points and
    // NumberPlanes planes (each taken as at least 1): the whole recording chosen at first.
    explicit GalleryExtractChoice(const GalleryExtractParameters& caller);

    Range TimeRange() const { return {1, m_times}; }
    Range PlaneRange() const { return {1, m_planes}; }
    static Range StepRange() { return {1, kMaximumStep}; }
    // "Use current time index only" is offered with several time points, "Use current z-slice
    // only" with several planes.
    bool OffersCurrentTimeOnly() const { return m_times > 1; }
    bool OffersCurrentPlaneOnly() const { return m_planes > 1; }

    // An edit changed: the other end of its range follows when they cross.
    void SetFirstTime(std::int32_t value);
    void SetLastTime(std::int32_t value);
    void SetFirstZ(std::int32_t value);
    void SetLastZ(std::int32_t value);
    // A "Click" released over a tile of `time` and `plane` (from 0, -1 for the dimension the
    // gallery does not show). False, changing nothing, for another button or a tile beyond the
    // recording.
    bool Pick(unsigned button, std::int32_t time, std::int32_t plane);

    // The dialog ends: on OK the working copy goes back to `caller`; either way the caller's
    // block is stored in the profile.
    void Finish(bool ok, GalleryExtractParameters& caller,
                ParameterProfile& profile = ApplicationParameterProfile()) const;

    GalleryExtractParameters Block;

private:
    std::int32_t m_times;
    std::int32_t m_planes;
};

} // namespace ostra
