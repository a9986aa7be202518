// The conversion of a packed bitmap (bottom-up or top-down, 8 bits with a colour table or 24
// bits) into the shared bitmap the dialogs draw.
#pragma once

#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/formats/table/export_settings.h>

#include <QList>
#include <QRgb>

namespace ostra {

// The 256 colours of an 8-bit bitmap: its colour table, then the grey ramp for the entries it
// does not hold.
QList<QRgb> ColourTableOf(const PackedBitmap& bitmap);

// Copies `width` 3-byte pixels with the first and third byte swapped: bitmap rows hold blue,
// green, red, images and kit rows red, green, blue.
void CopySwappingRedBlue(std::uint8_t* target, const std::uint8_t* source, std::int64_t width);

// Null for other depths, compressed bitmaps or a block that does not hold its rows.
SharedBitmap SharedBitmapFromPacked(const PackedBitmap* bitmap);

} // namespace ostra
