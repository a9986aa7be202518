// The header control's host over Qt: header views as children of this process's widgets,
// subclassing through the message layer, image lists of the library's table, fonts from
// LOGFONTs, 15 twips to a pixel.
#pragma once

#include <support-library/controls/header_host.h>

#include <memory>

namespace calivox {

std::shared_ptr<HeaderHost> qtHeaderHost();

} // namespace calivox
