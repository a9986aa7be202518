// Bitmaps and icons by handle: ids of the library's handle table for Qt pixmaps (an icon is a
// pixmap with its mask in the alpha channel), held until freed; and the colours as Windows gives
// them to the drawing code.
#pragma once

#include <support-library/windows/handle_table.h>

#include <QColor>
#include <QPixmap>

#include <cstdint>
#include <memory>

namespace calivox {

// A new id of `kind` (Bitmap or Icon) for the pixmap; 0 for a null one.
std::int32_t addPixmap(HandleKind kind, QPixmap pixmap);
// The pixmap `handle` names when it is of `kind`; null otherwise.
std::shared_ptr<QPixmap> pixmapOf(std::int32_t handle, HandleKind kind);

// A COLORREF (0x00BBGGRR) as Qt's colour, and back.
QColor colourOfRef(std::int32_t colorRef);
std::int32_t refOfColour(const QColor& colour);

// OleTranslateColor: an RGB value as it is, a system colour (&H80000000 + index, index 0 to 30)
// as the palette's colour; -1 for anything else.
std::int32_t translateColour(std::int32_t oleColour);

} // namespace calivox
