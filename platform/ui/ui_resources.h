// Bitmaps and icons addressed by number or name, as programs register them at start, so that
// drawing code can name a picture by the id its dialog description uses.
#pragma once

#include <QImage>

#include <string_view>

namespace platform {

// Registration and lookup are for the UI thread. Registering an id again replaces the picture.
void registerBitmapResource(int id, const QImage& image);
void registerBitmapResource(std::string_view name, const QImage& image);
void registerIconResource(int id, const QImage& image);

// A copy of the registered picture; a null image when none is registered.
QImage loadBitmapResource(int id);
QImage loadBitmapResource(std::string_view name);
QImage loadIconResource(int id);

} // namespace platform
