// The pictures of the server's dialogs, drawn by the program and registered as its bitmap and
// icon resources on first use: the server's icon, the About box's program icon, the message
// icons and the background pattern; and the background painting every dialog of the server
// shares.
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;
class QWidget;

namespace kyr7vba {

// The scanner calibration's status: running, failed, and every other state.
inline constexpr int kCalibrationErrorIconId = 214;
inline constexpr int kCalibrationRunningIconId = 216;
inline constexpr int kCalibrationIdleIconId = 235;

// Registers what is not registered yet; UI thread.
void EnsureDialogResources();
// The registered icon (registered first when needed) at its own size.
QImage DialogIconImage(int iconId);
QIcon DialogIcon(int iconId);

// Fills the window's client area with the tiled background pattern (the window colour when the
// pattern is missing).
void PaintDialogBackground(QWidget& window, QPainter& painter);

} // namespace kyr7vba
