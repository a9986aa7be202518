// The pictures of the shell's windows by their names (switchboard.h lists those of the
// switchboard's look): the instrument in each of its kinds, as a large picture and as a radio
// icon, the start picture, the logo and the program's icon, and the windows' background tiles.
// They are drawn for this program and registered as bitmap resources (platform/ui/ui_resources.h)
// under their names.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <string_view>

namespace kyr710 {

// The store's pictures beyond those the switchboard's look names (switchboard.h).
namespace picture {
inline constexpr const char* kLogo = "ImageLogo";
inline constexpr const char* kSelectArrow = "SelectArrow";
inline constexpr const char* kFormIcon = "KyrFormIcon";
// The background tile of most windows, and that of the background image.
inline constexpr const char* kImgBack = "ImgBack";
inline constexpr const char* kImgFormBack = "ImgFormBack";
// The splash window's pictures: the first one and the one revealed over it on a system with a
// scanning head, and the picture of a correlation-only system.
inline constexpr const char* kHalmoLogo = "ImageHalmoLogo";
inline constexpr const char* kHalmoReveal = "ImageHalmoReveal";
inline constexpr const char* kHalmoLogoFcs = "ImageHalmoLogoFcs";
// The busy indicators' pictures: a device that is ready, and one that is busy.
inline constexpr const char* kReady = "Image1";
inline constexpr const char* kBusy = "Image2";
} // namespace picture

// Registers every picture; registering again draws them anew.
void RegisterShellPictures();
// The registered picture, registered first when needed; null for a name the store does not hold.
QImage ShellPicture(std::string_view name);
// The picture scaled to fit `size`, centred; a null pixmap for an unknown name.
QPixmap StorePicture(std::string_view name, QSize size);

} // namespace kyr710
