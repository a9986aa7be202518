// The configuration window's own pictures: the icon of an acquiring track in the track list and
// its legend, the arrows of the buttons that move a track up and down, and the beam-path
// diagram's splitters and filters.
#pragma once

#include <QPixmap>

namespace kyr710 {

inline constexpr int kActiveTrackIconSize = 14;

QPixmap ActiveTrackIcon();
// A row of a track that does not acquire keeps the icon's room, so that the names stay aligned.
QPixmap InactiveTrackIcon();
QPixmap ArrowPicture(bool up);
// A beam splitter's plate across `size`: the main splitter's rises to the right (it turns the
// excitation up to the sample), the others' fall (they turn the emission to their detectors).
QPixmap SplitterPicture(QSize size, bool mainSplitter);
// An emission filter seen edge on.
QPixmap FilterPicture(QSize size);

} // namespace kyr710
