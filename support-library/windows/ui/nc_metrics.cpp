// The style's metrics and the platform's fonts.
#include <support-library/windows/ui/nc_metrics.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/gdi.h>

#include <platform/base/vb.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <cmath>

namespace calivox {

namespace {

// Collects frame and menu sizes from the Qt style and describes the platform's fonts as LogFont
// records, from which font handles are made on request. GetMetrics has to run first, as until then
// the sizes are zero and the records blank. FontHandle caches one handle per kind and ClearUp
// frees them, while the bolder and smaller variants are made anew on each call and never cached.
int screenDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

bool isKind(std::int32_t kind) {
    return kind >= ecnmIconTitleFont && kind <= ecnmMessageFont;
}

} // namespace

LogFont logFontOf(const QFont& font, int logPixelsY) {
    LogFont logFont;
    const std::string face = font.family().toStdString();
    // Stops at 31 bytes so that a zero still ends the name, which CreateFontIndirect reads as a C
    // string.
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), logFont.faceName.begin());
    // A font sized in points reports no pixel size and is converted at 72 points to the inch: 9
    // points at 96 dpi give 12 pixels, stored as height -12.
    const int pixels = font.pixelSize() > 0
                           ? font.pixelSize()
                           : static_cast<int>(std::lround(font.pointSizeF() * logPixelsY / 72.0));
    logFont.height = -pixels;
    logFont.weight = static_cast<std::int32_t>(font.weight());
    logFont.italic = font.italic() ? 255 : 0;
    logFont.underline = font.underline() ? 255 : 0;
    logFont.strikeOut = font.strikeOut() ? 255 : 0;
    return logFont;
}

cNCMetrics::~cNCMetrics() {
    ClearUp();
}

bool cNCMetrics::GetMetrics() {
    // The cached handles were made from the old records, so they go before new ones are read, even
    // if the call then returns false. Handles fetched earlier from FontHandle are no longer valid.
    ClearUp();
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
                              ? QApplication::style()
                              : nullptr;
    if (style == nullptr)
        return false;
    const int dpi = screenDpiY();
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont menu = QApplication::font("QMenu");
    // The order must follow eCNMFont, because a kind is looked up at index kind - 1.
    m_records = {logFontOf(general, dpi),
                 logFontOf(QFontDatabase::systemFont(QFontDatabase::TitleFont), dpi),
                 logFontOf(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont), dpi),
                 logFontOf(menu, dpi),
                 logFontOf(general, dpi),
                 logFontOf(general, dpi)};
    QStyleOptionTitleBar title;
    title.titleBarFlags = Qt::Window;
    m_captionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &title);
    QStyleOptionTitleBar tool;
    tool.titleBarFlags = Qt::Tool;
    m_smallCaptionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &tool);
    m_scrollSize = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_borderWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_menuHeight = QFontMetrics(menu).height() + 2 * style->pixelMetric(QStyle::PM_MenuVMargin);
    return true;
}

LogFont cNCMetrics::recordOf(std::int32_t kind) const {
    return isKind(kind) ? m_records[static_cast<std::size_t>(kind) - 1] : LogFont{};
}

std::int32_t cNCMetrics::FontHandle(std::int32_t kind) {
    if (!isKind(kind))
        raiseRunTimeError(runtime_error::kSubscript);
    // Zero marks a handle not made yet; the kind check above keeps the index within 0 to 5.
    std::int32_t& cached = m_fonts[static_cast<std::size_t>(kind) - 1];
    if (cached == 0)
        cached = mWinAPI::CreateFontIndirect(recordOf(kind));
    return cached;
}

std::int32_t cNCMetrics::BoldenedFontHandle(std::int32_t kind) const {
    LogFont logFont = recordOf(kind);
    // A font that is already bold still gets heavier: 400 becomes 700, and 700 becomes 900.
    logFont.weight = logFont.weight >= 700 ? 900 : 700;
    return mWinAPI::CreateFontIndirect(logFont);
}

std::int32_t cNCMetrics::SmallerFontHandle(std::int32_t kind) const {
    LogFont logFont = recordOf(kind);
    // Five sixths of the height, sign kept: -12 gives -10. Halves go to the even number, so -15
    // gives -12.5 and then -12.
    logFont.height = static_cast<std::int32_t>(
        platform::vb::bankersRound(static_cast<double>(logFont.height) * 5.0 / 6.0));
    return mWinAPI::CreateFontIndirect(logFont);
}

void cNCMetrics::ClearUp() {
    for (std::int32_t& font : m_fonts) {
        if (font != 0)
            (void)handleTable().free(font);
        // Zeroing makes a second ClearUp harmless and lets FontHandle create the font again.
        font = 0;
    }
}

} // namespace calivox
