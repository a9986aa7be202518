// The guided mode's pictures (the picture store's TrackWinImages): eight 32 x 32 icons, 0 to 6
// for the step menu's entries (method, microscope, frame scan, stack, time series, save,
// customise) and 7 for a line or z scan; 2, 3, 4 and 7 also stand for the scan types.
#pragma once

#include <user-interface/guided/method_steps.h>

#include <QPixmap>

#include <array>

class QWidget;

namespace platform {
class Label;
} // namespace platform

namespace kyr710 {

inline constexpr int kTrackWinImageCount = 8;

// The icon; a null pixmap for an index outside 0-7.
QPixmap TrackWinImage(int index);

// The icon of a scan type (2 frame, 3 stack, 4 time series, 7 line); null for none.
QPixmap ScanTypeImage(ScanTypeIcon icon);

// A step's three scan-type pictures (ScanTypePic 0 to 2), 480 twips square, `pitch` apart from
// (left, top) of `parent`, hidden until shown.
using ScanTypePictures = std::array<platform::Label*, 3>;
ScanTypePictures AddScanTypePictures(QWidget* parent, int left, int top, int pitch);
// Each picture shows its icon, a line icon on the inactive grey; one without an icon is hidden.
void ShowScanTypePictures(const ScanTypePictures& pictures, const ScanTypeView& view);

} // namespace kyr710
