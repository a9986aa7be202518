// The configuration window's own pictures: the icon of an acquiring track in the track list and
// its legend, and the arrows of the buttons that move a track up and down.
#pragma once

#include <QPixmap>

namespace kyr710 {

inline constexpr int kActiveTrackIconSize = 14;

QPixmap ActiveTrackIcon();
// A row of a track that does not acquire keeps the icon's room, so that the names stay aligned.
QPixmap InactiveTrackIcon();
QPixmap ArrowPicture(bool up);

} // namespace kyr710
