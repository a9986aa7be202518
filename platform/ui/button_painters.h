// Painters of button faces: an owner-drawn push button with text, bitmap or icon, and the
// classic push-button frame with its raised, sunken and latched looks.
#pragma once

#include <QColor>
#include <QRect>

#include <optional>

class QImage;
class QPainter;
class QWidget;

namespace platform {

// Border styles of DrawButtonFace: 2 is the two-pixel raised (sunken when pressed) edge; any
// other n draws n nested one-pixel frames (0: no border).
constexpr int kButtonBorderEdge = 2;

// Paints a button face into `rect`. Without a painter the face goes onto the button window
// itself, which must then be an OwnerDrawButton (it keeps showing that face). Without a text the
// window's own text is used. An icon (resource id) fills the centre and hides the text; a bitmap
// (given, else by resource id) sits centred above the text. The face is composed off-screen and
// copied in one piece.
bool DrawButtonFace(QWidget* button, QPainter* painter, const QRect& rect, const char* text,
                    std::optional<QColor> textColor, const QImage* bitmap, int bitmapId, int iconId,
                    bool focused, bool pressed, int borderStyle);

// The classic push-button frame: two rings (raised, or sunken when pressed or latched) and the
// face inside; a latched, unpressed button with `ditherWhenLatched` gets the checked dither.
bool DrawPushButtonFrame(QPainter& painter, QRect rect, bool pressed, bool latched,
                         bool ditherWhenLatched);

} // namespace platform
