// Pixmap handles and colour conversions.
#include <support-library/windows/ui/pixmaps.h>

#include <platform/ui/ole_color.h>

namespace calivox {

namespace {

// Keeps pixmaps in the handle table under a kind that must match on lookup, and converts colours
// between Qt, COLORREF and OLE forms.
constexpr std::uint32_t kSystemFlag = 0x80000000u;
constexpr std::uint32_t kLastSystemIndex = 30; // COLOR_MENUBAR

} // namespace

std::int32_t addPixmap(HandleKind kind, QPixmap pixmap) {
    if (pixmap.isNull() || (kind != HandleKind::Bitmap && kind != HandleKind::Icon))
        return 0;
    return handleTable().add(kind, std::make_shared<QPixmap>(std::move(pixmap)));
}

std::shared_ptr<QPixmap> pixmapOf(std::int32_t handle, HandleKind kind) {
    return handleTable().find<QPixmap>(handle, kind);
}

QColor colourOfRef(std::int32_t colorRef) {
    const auto value = static_cast<std::uint32_t>(colorRef);
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // ignored.
    return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF)};
}

std::int32_t refOfColour(const QColor& colour) {
    return static_cast<std::int32_t>(platform::oleFromColor(colour));
}

std::int32_t translateColour(std::int32_t oleColour) {
    const auto value = static_cast<std::uint32_t>(oleColour);
    if ((value & 0xFF000000u) == 0)
        return oleColour;
    // 0x80000005 is index 5 and comes from the palette; 0x8000001F is index 31, past the last, and
    // gives -1.
    if ((value & 0xFF000000u) == kSystemFlag && (value & 0x00FFFFFFu) <= kLastSystemIndex)
        return refOfColour(platform::colorFromOle(value));
    return -1;
}

} // namespace calivox
