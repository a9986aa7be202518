// The pictures of the shell's windows by their names (switchboard.h lists them): the
// instrument in each of its kinds, as a large picture and as a radio icon, and the start
// picture. They are drawn, at the size asked for.
#pragma once

#include <QPixmap>
#include <QSize>

#include <string_view>

namespace kyr710 {

// The store's pictures beyond those the switchboard's look names (switchboard.h).
namespace picture {
inline constexpr const char* kLogo = "ImageLogo";
inline constexpr const char* kSelectArrow = "SelectArrow";
} // namespace picture

// A null pixmap for a name the store does not hold.
QPixmap StorePicture(std::string_view name, QSize size);

} // namespace kyr710
