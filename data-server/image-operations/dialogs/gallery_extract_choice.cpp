// The rules of the gallery's "Subset" dialog.
#include <data-server/image-operations/dialogs/gallery_extract_choice.h>

#include <data-server/image-operations/parameter_persistence.h>

#include <algorithm>

namespace ostra {

// Edits a working copy of the caller's block so that its time and plane ranges, counted from 1,
// stay ordered and inside the recording. The constructor fixes the limits that the setters clamp
// to and Pick() tests against. A setter moves one end and drags the other along when they cross,
// while Pick() sets an end of both dimensions from one tile. The caller sees none of this until
// Finish() copies the block back on OK.
GalleryExtractChoice::Rows GalleryExtractChoice::RowsOf(int templateId) {
    switch (templateId) {
    case kTimeTemplate:
        return {true, false};
    case kPlaneTemplate:
        return {false, true};
    case kTimeAndPlaneTemplate:
        return {true, true};
    default:
        return {};
    }
}

GalleryExtractChoice::GalleryExtractChoice(const GalleryExtractParameters& caller)
    : Block(caller), m_times(std::max(caller.NumberTimePoints, 1)),
      m_planes(std::max(caller.NumberPlanes, 1)) {
    // The caller's ranges are dropped in favour of the whole recording, but its steps are kept,
    // limited to 1 to kMaximumStep. Counts below 1 were raised to 1, which keeps the later clamps
    // valid.
    Block.FirstTime = 1;
    Block.LastTime = m_times;
    Block.FirstZ = 1;
    Block.LastZ = m_planes;
    Block.EveryNthTime = std::clamp(Block.EveryNthTime, 1, kMaximumStep);
    Block.EveryNthZ = std::clamp(Block.EveryNthZ, 1, kMaximumStep);
}

void GalleryExtractChoice::SetFirstTime(std::int32_t value) {
    Block.FirstTime = std::clamp(value, 1, m_times);
    // With the range 2 to 4 of 10 times, a first time of 7 gives 7 to 7.
    Block.LastTime = std::max(Block.LastTime, Block.FirstTime);
}

void GalleryExtractChoice::SetLastTime(std::int32_t value) {
    Block.LastTime = std::clamp(value, 1, m_times);
    Block.FirstTime = std::min(Block.FirstTime, Block.LastTime);
}

void GalleryExtractChoice::SetFirstZ(std::int32_t value) {
    Block.FirstZ = std::clamp(value, 1, m_planes);
    Block.LastZ = std::max(Block.LastZ, Block.FirstZ);
}

void GalleryExtractChoice::SetLastZ(std::int32_t value) {
    Block.LastZ = std::clamp(value, 1, m_planes);
    Block.FirstZ = std::min(Block.FirstZ, Block.LastZ);
}

bool GalleryExtractChoice::Pick(unsigned button, std::int32_t time, std::int32_t plane) {
    if (button != kClickFirst && button != kClickLast)
        return false;
    const bool first = button == kClickFirst;
    // Tiles count from 0, the block from 1. A dimension not shown (-1) takes its outermost value:
    // 1 for the first button, the last time or plane for the other.
    const std::int32_t t = time >= 0 ? time + 1 : first ? 1 : m_times;
    const std::int32_t z = plane >= 0 ? plane + 1 : first ? 1 : m_planes;
    // Tested before anything is written, so a refused tile leaves both ranges untouched.
    if (t > m_times || z > m_planes)
        return false;
    if (first) {
        Block.FirstTime = t;
        Block.FirstZ = z;
        Block.LastTime = std::max(Block.LastTime, t);
        Block.LastZ = std::max(Block.LastZ, z);
    } else {
        Block.LastTime = t;
        Block.LastZ = z;
        Block.FirstTime = std::min(Block.FirstTime, t);
        Block.FirstZ = std::min(Block.FirstZ, z);
    }
    return true;
}

void GalleryExtractChoice::Finish(bool ok, GalleryExtractParameters& caller,
                                  ParameterProfile& profile) const {
    if (ok)
        caller = Block;
    SaveParameters(caller, profile);
}

} // namespace ostra
