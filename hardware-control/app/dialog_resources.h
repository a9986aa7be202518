// The pictures and measures the program's dialogs share: background pattern, icons, dialog units.
#pragma once

#include <QIcon>
#include <QRect>

class QWidget;

namespace mavik {

// Dialog units of the dialog font in pixels: a quarter of the average character width
// horizontally and an eighth of the character height vertically.
struct DialogUnits {
    double x = 1.5;   // 8-point dialogs
    double y = 1.625; // 8-point dialogs
};

// The units of dialogs laid out for an 8-point or a 10-point font.
DialogUnits dialogUnitsForPointSize(int pointSize);
QRect dialogRect(const DialogUnits& units, int x, int y, int width, int height);

// Fills the whole client area with the program's background pattern.
void paintDialogBackground(QWidget& widget);

// The program icon, used as the big and small icon of every window.
QIcon programIcon();
// The warning picture of the laser-cooling dialog.
QIcon warningIcon();

} // namespace mavik
