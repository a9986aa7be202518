// Where a correlation frame goes: the area it is kept in (the MDI client, or a screen tile of
// the desktop), the size and centre stored for a first frame, how the frame grows when a view
// asks for more room and how it keeps a view in place while a bar appears. The tiles, the
// stored centre's rule and the fitting into an area are those of the recording frames.
#pragma once

#include <data-server/panels/controls/control_geometry.h>
#include <data-server/recording/frame_placement.h>

#include <cstdint>
#include <optional>

namespace ostra {

// What the window system reports for a frame.
struct FcsPlacementSurface {
    // An MDI child whose parent is an MDI client: the area is that client's rectangle.
    bool inMdiClient = false;
    FrameRect mdiClient;
    FrameRect desktop;            // the desktop's client rectangle
    std::int32_t screenWidth = 0; // one screen
    std::int32_t screenHeight = 0;
    std::int32_t desktopWidth = 0; // all screens
    std::int32_t desktopHeight = 0;
};

// The area for a frame at `frame` (in the area's coordinates). Without an MDI client the desktop
// is cut into tiles of one screen (counts rounded up; one screen more than twice as wide as high
// that is the whole desktop counts as two side by side): the first placement takes the second
// tile and clears `firstPlacement`, later ones the tile the frame overlaps most.
FrameRect FcsPlacementArea(const FcsPlacementSurface& surface, const FrameRect& frame,
                           bool& firstPlacement);

// The profile's placement of a document's first frame: the size stored under
// "FirstFcsDocument" (0 ... 2000) and a centre (none when a coordinate is -10000 or less): with
// other documents open the last opened frame's ("MROpenedFcsDocument") one caption height right
// and down, else the one stored when the user last moved or sized a frame.
struct FcsStoredPlacement {
    ControlSize size;
    std::optional<FramePoint> centre;
};
FcsStoredPlacement ReadFcsStoredPlacement(bool otherDocumentsOpen, std::int32_t captionHeight);
// The frame enlarged to the stored size and moved onto the stored centre, when there is one.
FrameRect ApplyStoredPlacement(const FrameRect& frame, const FcsStoredPlacement& stored);
// A frame the user moved or sized: its size and centre become the first frame's placement.
void StoreFcsFrameGeometry(const FrameRect& frame);
// The centre of a document's first frame once it was placed.
void StoreFcsOpenedCentre(FramePoint centre);

// The frame after a view switch: moved so that the new view's top right corner lies where the
// old view's did, then grown to the left and downward by what the wanted size lacks.
FrameRect GrowFrameForView(const FrameRect& frame, const FrameRect& oldView,
                           const FrameRect& newView, ControlSize wanted);
// The frame with every edge moved as the pane's edge moved back, so that the pane keeps its
// size and place on the screen.
FrameRect KeepPaneInPlace(const FrameRect& frame, const FrameRect& paneBefore,
                          const FrameRect& paneAfter);
// Shifted up, left, down and right, in this order, where it sticks out of the area.
FrameRect ShiftIntoArea(const FrameRect& frame, const FrameRect& area);

} // namespace ostra
