// Stored frame centres.
#include <data-server/recording/frame_centre_store.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {

// Keeps frame centres in two profile sections, one for opened and one for moved frames, and reads
// back the one that fits.
constexpr const char* kCentreX = "WindowCenterX";
constexpr const char* kCentreY = "WindowCenterY";
// Lies below the -9999 limit of StoredCentre, so a missing key reads as no centre.
constexpr std::int32_t kNotStored = -30000;

std::int32_t ReadCoordinate(const char* section, const char* key) {
    return GetProfileLong(section, key, kNotStored, -100000, 100000);
}

void WriteCentre(const char* section, FramePoint centre) {
    WriteProfileLong(section, kCentreX, centre.x);
    WriteProfileLong(section, kCentreY, centre.y);
}

} // namespace

std::optional<FramePoint> StoredFrameCentre(bool otherDocumentsOpen, std::int32_t captionHeight) {
    const char* section = otherDocumentsOpen ? kOpenedFrameSection : kMovedFrameSection;
    auto centre =
        StoredCentre(ReadCoordinate(section, kCentreX), ReadCoordinate(section, kCentreY));
    // Only cascades off another frame: a stored (400, 300) with a caption height of 20 gives (420,
    // 320).
    if (centre && otherDocumentsOpen) {
        centre->x += captionHeight;
        centre->y += captionHeight;
    }
    return centre;
}

void StoreOpenedFrameCentre(FramePoint centre) {
    WriteCentre(kOpenedFrameSection, centre);
}

void StoreMovedFrameCentre(const FrameRect& frame) {
    WriteCentre(kMovedFrameSection, frame.Centre());
}

} // namespace ostra
