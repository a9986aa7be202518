// Overlay font records and Qt fonts.
#include <data-server/panels/controls/ui/overlay_font.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ostra {

QFont FontOfLogFont(const LogFont& font) {
    QFont q;
    if (!font.face.empty())
        q.setFamily(QString::fromStdString(font.face));
    if (font.height != 0)
        q.setPixelSize(std::max(1, std::abs(font.height)));
    q.setWeight(QFont::Weight(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    q.setItalic(font.italic != 0);
    q.setUnderline(font.underline != 0);
    q.setStrikeOut(font.strikeOut != 0);
    return q;
}

LogFont LogFontOfFont(const QFont& font) {
    LogFont record;
    record.face = font.family().left(31).toStdString();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    record.height = -int(std::lround(pixels));
    record.weight = int(font.weight());
    record.italic = font.italic() ? 1 : 0;
    record.underline = font.underline() ? 1 : 0;
    record.strikeOut = font.strikeOut() ? 1 : 0;
    return record;
}

} // namespace ostra
