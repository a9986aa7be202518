// The two colour fields that sit in a bar: a 21-colour field with a preview cell two cells wide
// and high in its top-left corner, and the 20-colour field of the profile colours. Their colour
// tables, natural sizes, cell rectangles and hit tests.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <cstdint>
#include <span>

namespace ostra {

enum class ColorFieldKind { Select, Profile };

// The index the fields select at first (red in both tables).
inline constexpr int kColorFieldInitialIndex = 3;
// The preview cell's index.
inline constexpr int kColorFieldPreview = -1;

// Colours as COLORREF values 0x00BBGGRR, in cell order.
std::span<const std::uint32_t> ColorFieldColors(ColorFieldKind kind);
ControlSize ColorFieldNaturalSize(ColorFieldKind kind);
// The rectangle of colour cell `index` (or the preview cell) in a client area, clipped to the
// area inside the margin.
ControlRect ColorFieldCellRect(ColorFieldKind kind, int index, ControlSize client);
// The first colour cell holding the point; -1 on the preview cell, a gap or outside.
int ColorFieldHit(ColorFieldKind kind, ControlPoint point, ControlSize client);
// The cell of a colour; -1 when the table has none.
int ColorFieldIndexOf(ColorFieldKind kind, std::uint32_t color);

} // namespace ostra
