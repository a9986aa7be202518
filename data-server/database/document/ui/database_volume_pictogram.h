// The form's pictogram of a record's scanned volume: the box of its extents in proportion,
// turned by its rotation, seen from above at an angle, with three labelled axes.
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

namespace ostra {

class CRecordingInformation;

// The picture of `size` on `background`; null when the recording has no extent (the field then
// stays blank) or the canvas cannot be made.
QImage DrawVolumePictogram(const CRecordingInformation& information, QSize size, QRgb background);

} // namespace ostra
