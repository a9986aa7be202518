// The screens of the display: their names, places on the desktop and colour depths, as the
// graphics devices enumerate them and as texture memory estimates count pixels. Empty (and 0
// pixels) without a graphical application.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::gl {

struct ScreenInfo {
    QString name;
    QRect geometry; // on the virtual desktop, in device-independent pixels
    int depth = 0;  // bits per pixel
    bool primary = false;
};

std::vector<ScreenInfo> Screens();
// The union of every screen's rectangle.
QRect DesktopRect();
// Width x height of the primary screen.
std::uint64_t PrimaryScreenPixels();

} // namespace platform::gl
