// The pictures of the print window's own buttons (bitmap resources 6166 ... 6169), drawn once and
// registered by id beside the tool bars' shared pictures.
#pragma once

namespace ostra {

namespace PrintBarBitmap {
inline constexpr int kPaste = 6166;
inline constexpr int kLandscape = 6167;
inline constexpr int kPortrait = 6168;
inline constexpr int kDelete = 6169;
inline constexpr int kPrint = 6086;
inline constexpr int kSetup = 6087;
} // namespace PrintBarBitmap

// Registers the pictures (and the shared ones) unless that was done.
void EnsurePrintBarPictures();

} // namespace ostra
