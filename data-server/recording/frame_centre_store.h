// The stored centres of recording frames in the user's settings: where the user last moved a
// frame ("FirstRecordingDocument") and where the last first window of a document went while
// others were open ("MROpenedRecordingDocument").
#pragma once

#include <data-server/recording/frame_placement.h>

#include <optional>

namespace ostra {

inline constexpr const char* kMovedFrameSection = "FirstRecordingDocument";
inline constexpr const char* kOpenedFrameSection = "MROpenedRecordingDocument";

// The centre for a document's first frame: with other recording documents open the last opened
// one's, moved down and right by a caption height so that the frames cascade; otherwise where
// the user last moved a frame. None when nothing is stored.
std::optional<FramePoint> StoredFrameCentre(bool otherDocumentsOpen, std::int32_t captionHeight);

// Remembers the centre of a document's first frame once it was placed.
void StoreOpenedFrameCentre(FramePoint centre);
// Remembers the centre of a frame the user is moving.
void StoreMovedFrameCentre(const FrameRect& frame);

} // namespace ostra
