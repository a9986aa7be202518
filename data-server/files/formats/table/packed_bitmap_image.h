// The conversion of a packed bitmap (bottom-up or top-down, 8 bits with a colour table or 24
// bits) into the shared bitmap the dialogs draw.
#pragma once

#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/formats/table/export_settings.h>

namespace ostra {

// Null for other depths, compressed bitmaps or a block that does not hold its rows.
SharedBitmap SharedBitmapFromPacked(const PackedBitmap* bitmap);

} // namespace ostra
