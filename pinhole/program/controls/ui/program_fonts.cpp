// The form's fonts.
#include <pinhole/program/controls/ui/program_fonts.h>

namespace irisett {

namespace {
constexpr const char* kPackagedSans = "Liberation Sans";
} // namespace

QFont FormFont() {
    QFont font(kPackagedSans);
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont CaptionFont() {
    QFont font(kPackagedSans);
    font.setPixelSize(8);
    font.setBold(true);
    // Drawn twice, one pixel apart: unblended pixels keep white text over its black shadow.
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    return font;
}

} // namespace irisett
