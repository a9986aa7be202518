// Drawing helpers shared by dialogs, bars and printouts: standard fonts, text measuring and
// drawing into rectangles, 3-D frames and fills in system colours, and bitmap copying,
// centring, fitting and stretching. All draw with QPainter on any paint device and leave the
// painter's state as they found it.
//
// Rectangles are QRects whose right and bottom edges are exclusive: a rectangle covers the
// pixels x() .. x() + width() - 1. Colours that may stay unchanged are optional.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace platform {

// Exclusive right and bottom edges, and a rectangle given by its four edges.
inline int rectRight(const QRect& r) {
    return r.x() + r.width();
}
inline int rectBottom(const QRect& r) {
    return r.y() + r.height();
}
inline QRect rectFromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// The colours of the classic three-dimensional look, taken from the application's palette.
enum class SysColor { BtnFace, BtnShadow, BtnHighlight, Light3d, DarkShadow3d, BtnText };
QColor GetSysColor(SysColor color);

// Text drawing formats (the values callers combine).
constexpr int DT_LEFT = 0x0;
constexpr int DT_CENTER = 0x1;
constexpr int DT_RIGHT = 0x2;
constexpr int DT_VCENTER = 0x4;
constexpr int DT_BOTTOM = 0x8;
constexpr int DT_WORDBREAK = 0x10;
constexpr int DT_SINGLELINE = 0x20;
constexpr int DT_CALCRECT = 0x400;
constexpr int DT_NOPREFIX = 0x800;

// Background modes; 0 chooses: opaque with a background colour, transparent without.
constexpr int kBkModeChosen = 0;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// What a standard font name selects. Height and width are pixels, truncated toward zero.
struct StandardFontSpec {
    std::optional<std::string> face; // none: the system's default face
    int height = 0;
    int width = 0;
    int weight = 400;
    int charSet = 1;
    int clipPrecision = 0;
    int pitchAndFamily = 0x22;
};
// "ARIAL", "ARIAL BOLD", "Courier New", "MS Sans Serif Bold" (any case) or any other face;
// null for the default face.
StandardFontSpec standardFontSpec(const char* name, double size);
// A font of that description: pixel height as given, stretched to the given average width.
QFont CreateStandardFont(const char* name, double size);

// The size of the text in the font; a null text measures "C".
QSize MeasureTextExtent(const QFont& font, const char* text);
// The rectangle the text needs in the format (the rectangle's width bounds word breaks); true
// when its height is above 0.
bool MeasureTextRect(const QFont& font, const char* text, int format, QRect& rect);
// The whole text measured in the named standard font, else in the window's font, as
// (0, 0, width, height). False when no window is given and no font is named.
bool MeasureWindowText(const char* text, const QWidget* window, QRect* rect, const char* fontName,
                       double size);

// Multi-line text, lines separated by '\n': the width of the widest line and the sum of the line
// heights, an empty line measured as one blank; (0, 0) for a null text.
QSize MeasureMultilineText(const QFont& font, const char* text);
// Fills the part of `rect` above y with the background colour, then for each line a strip of the
// rectangle's width and the line's height (a blank's for an empty line) is filled and the line
// drawn at (x, strip top), clipped to the strip; the rest of the rectangle below the last line is
// filled. A null text draws no line.
bool DrawMultilineText(QPainter& painter, const QFont& font, int x, int y, const QRect& rect,
                       const char* text, const QColor& textColor, const QColor& backColor);

// Draws the text into the rectangle. Without a font the window's font is used, without a
// window the painter's. An opaque background fills the whole rectangle first; the text is
// clipped to the rectangle. A null text draws "".
bool DrawTextInRect(QPainter& painter, const QWidget* window, const char* text, const QRect& rect,
                    const QFont* font, int format, std::optional<QColor> textColor,
                    std::optional<QColor> backColor, int backgroundMode);
// DrawTextInRect in the window's own font.
inline bool DrawTextInRectDefaultFont(QPainter& painter, const QWidget* window, const char* text,
                                      const QRect& rect, int format,
                                      std::optional<QColor> textColor,
                                      std::optional<QColor> backColor, int backgroundMode) {
    return DrawTextInRect(painter, window, text, rect, nullptr, format, textColor, backColor,
                          backgroundMode);
}
bool DrawTextInRectStdFont(QPainter& painter, const QWidget* window, const char* text,
                           const QRect& rect, const char* fontName, double size, int format,
                           std::optional<QColor> textColor, std::optional<QColor> backColor,
                           int backgroundMode);
// The text (a single blank when null) centred on one line, black on the button face, opaque,
// in the window's font. False for an empty rectangle.
bool DrawCenteredLabel(QPainter& painter, const QWidget* window, const char* text,
                       const QRect& rect);

// A 1-pixel frame just inside the rectangle: top row and left column in the first colour,
// right column and bottom row in the second; shadow/highlight when sunken, the reverse when
// raised.
bool Draw3dRect(QPainter& painter, const QRect& rect, bool sunken);
bool FillRectColor(QPainter& painter, const QRect& rect, const QColor& color);
bool FillRectBrush(QPainter& painter, const QRect& rect, const QColor& color);
bool FrameRectColor(QPainter& painter, const QRect& rect, const QColor& color);
// Fills the four bands of `outer` around `inner` (left and right span the full outer height,
// top and bottom the full outer width), skipping empty bands.
bool FillRectOutside(QPainter& painter, const QRect& inner, const QRect& outer,
                     const QColor& color);
bool DrawLineColor(QPainter& painter, int x1, int y1, int x2, int y2, int width,
                   const QColor& color);

// Edge kinds of a two-pixel 3-D edge around a rectangle.
enum class Edge { Raised, Sunken };
bool DrawEdge(QPainter& painter, const QRect& rect, Edge edge);

// Bitmaps are QImages.
QImage CopyBitmap(const QImage& bitmap);
bool DrawBitmapAt(QPainter& painter, const QImage& bitmap, int x, int y);
// Unscaled and centred (offsets truncated), the rest of the rectangle filled with the colour.
bool DrawBitmapCentered(QPainter& painter, const QImage& bitmap, const QRect& rect,
                        const QColor& color);
// The whole bitmap onto the rectangle, without smoothing.
bool DrawBitmapStretched(QPainter& painter, const QImage& bitmap, const QRect& rect);
// The largest rectangle of the bitmap's aspect inside `rect`, centred (each side at least 1).
QRect fittedBitmapRect(QSize bitmap, const QRect& rect);
bool DrawBitmapFitted(QPainter& painter, const QRect& rect, const QImage& bitmap);
// Draws the bitmap centred and unscaled. The colour of its top-left pixel is its background:
// with `blackBackground` those pixels are turned black in the bitmap itself, else with
// `faceBackground` into the button face colour. Without a clip the rest of the rectangle is
// filled with the (possibly changed) background colour; with a clip only the part of the
// bitmap inside it is drawn and nothing is filled.
bool DrawBitmap(QPainter& painter, QImage& bitmap, const QRect& rect, const QRect* clip,
                bool blackBackground, bool faceBackground);
bool DrawResourceBitmap(QPainter& painter, int bitmapId, const QRect& rect, const QRect* clip,
                        bool blackBackground, bool faceBackground);
bool GetBitmapRect(const QImage& bitmap, QRect* rect);
bool GetResourceBitmapRect(int bitmapId, QRect* rect);

} // namespace platform
