// The pictures of the database window's buttons (bitmap resources 6032 ... 6046 and 6099), drawn
// once and registered by id, so that the strips load them like every other button picture.
#pragma once

namespace ostra {

namespace DatabaseBitmap {
inline constexpr int kFirst = 6032;
inline constexpr int kPrevious = 6033;
inline constexpr int kNext = 6034;
inline constexpr int kLast = 6035;
inline constexpr int kLoad = 6036;
inline constexpr int kDelete = 6037;
inline constexpr int kTable = 6038;
inline constexpr int kGallery = 6039;
inline constexpr int kForm = 6040;
inline constexpr int kRefresh = 6041;
inline constexpr int kCopy = 6042;
inline constexpr int kPaste = 6043;
inline constexpr int kEditFilter = 6044;
inline constexpr int kFilterSwitch = 6045;
inline constexpr int kSubset = 6046;
inline constexpr int kReuse = 6099;
} // namespace DatabaseBitmap

// Registers the pictures unless that was done; called before a database window makes its bars.
void EnsureDatabaseButtonPictures();

} // namespace ostra
