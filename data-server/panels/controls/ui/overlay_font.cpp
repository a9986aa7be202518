// Overlay font records and Qt fonts.
#include <data-server/panels/controls/ui/overlay_font.h>

#include <data-server/ui/log_font.h>

#include <cmath>

namespace ostra {

// Translates between the overlay's font record and QFont, so that a font can go into the font
// dialog and come back. The width goes out but is not read back, so a record returning from a
// QFont keeps the width a new LogFont starts with.
QFont FontOfLogFont(const LogFont& font) {
    FontDescription description;
    description.height = font.height;
    description.width = font.width;
    description.weight = font.weight;
    description.italic = font.italic != 0;
    description.underline = font.underline != 0;
    description.strikeOut = font.strikeOut != 0;
    description.faceName = font.face;
    return CreateLogFont(description);
}

LogFont LogFontOfFont(const QFont& font) {
    LogFont record;
    record.face = font.family().left(31).toStdString();
    // A font sized in points reports a pixel size of -1, so its points are converted at 96 dots
    // per inch: 12 points give 16 pixels, stored as -16.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    record.height = -int(std::lround(pixels));
    record.weight = int(font.weight());
    record.italic = font.italic() ? 1 : 0;
    record.underline = font.underline() ? 1 : 0;
    record.strikeOut = font.strikeOut() ? 1 : 0;
    return record;
}

} // namespace ostra
