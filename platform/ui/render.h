// Rendering a window to a PNG file, also offscreen: for tests and for looking at a window.
#pragma once

#include <platform/base/result.h>

#include <QString>

class QImage;
class QWidget;

namespace platform {

// The widget as it would appear on screen, at its current size (laid out first, so that a
// window never shown still renders its controls).
QImage renderWidget(QWidget& widget);
Status renderToPng(QWidget& widget, const QString& path);

} // namespace platform
