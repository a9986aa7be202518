// The overlay's stored font record (LogFont) as a Qt font, and back.
#pragma once

#include <data-server/overlay/overlay_painter.h>

#include <QFont>

namespace ostra {

// A height or face of 0 or "" keeps Qt's default.
QFont FontOfLogFont(const LogFont& font);
// The record of a chosen font: the character height in pixels as a negative height, the face cut
// to the record's 31 characters.
LogFont LogFontOfFont(const QFont& font);

} // namespace ostra
