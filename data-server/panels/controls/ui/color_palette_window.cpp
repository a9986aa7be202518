// Colour palettes.
#include <data-server/panels/controls/ui/color_palette_window.h>

#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include <platform/ui/button_painters.h>

#include <QPainter>

namespace ostra {
namespace {

// Supplies fixed colour tables to a drop-down picker. ItemValue and DrawItem both go through the
// virtual Colors(), so a derived class changes values and pictures together by returning another
// table. A cell's index is its position in that table, so reordering a table reorders the cells.
// In the 0x00BBGGRR values 0x00FFFF is yellow: red and green full, blue zero.
constexpr std::int32_t kPaletteColors[] = {
    0x00FFFF, 0x00C0C0, 0x00FF00, 0x00C000, 0x008000, 0x0000FF, 0x0000C0,
    0x000080, 0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0xFF0000, 0xC00000,
    0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
};

// The palette with the automatic colour first and yellow second.
constexpr std::int32_t kRegionColors[] = {
    kAutomaticColor, 0x00FFFF, 0x00FF00, 0x00C000, 0x008000, 0x0000FF, 0x0000C0,
    0x000080,        0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0xFF0000, 0xC00000,
    0x800000,        0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
};

constexpr int kPaletteSwatchInset = 6;

} // namespace

CColorPaletteWindow::CColorPaletteWindow(QWidget* owner) : CDropDownPicker(owner) {}

std::span<const std::int32_t> CColorPaletteWindow::Colors() const {
    // The span refers to a constant array that lives as long as the program, so callers may keep
    // it.
    return kPaletteColors;
}

std::int32_t CColorPaletteWindow::ItemValue(int index) const {
    const auto colors = Colors();
    // An index outside the table gives -1, the same value as the automatic colour; a caller that
    // must tell them apart checks the index first.
    return index >= 0 && index < int(colors.size()) ? colors[std::size_t(index)] : -1;
}

void CColorPaletteWindow::DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) {
    const QRect inner = rect.adjusted(kPaletteSwatchInset, kPaletteSwatchInset,
                                      -kPaletteSwatchInset, -kPaletteSwatchInset);
    const QImage swatch = CreateColorSwatchBitmap(inner, ItemValue(index));
    platform::DrawButtonFace(nullptr, &painter, rect, "", std::nullopt, &swatch, 0, 0, false, hot,
                             platform::kButtonBorderEdge);
}

std::span<const std::int32_t> CRoiColorPicker::Colors() const {
    return kRegionColors;
}

} // namespace ostra
