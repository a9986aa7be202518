// One button of a tool bar strip or one item of its drop-down, with its picture and label and
// the three-dimensional looks it renders: raised, pressed, checked (dithered on strips, plain
// sunken in drop-downs) and the embossed disabled look. The five looks are cached, so a strip
// paints one image per button; they are made again when the button's size, the device's pixel
// ratio or depth, or one of the button colours of the palette changes.
#pragma once

#include <data-server/panels/controls/button_look_layout.h>
#include <data-server/panels/controls/toolbar_button_record.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>
#include <optional>
#include <string>

class QFont;
class QPainter;
class QPaintDevice;

namespace ostra {

// What the cached looks were made for, apart from their size.
struct ButtonLookKey {
    qreal devicePixelRatio = 1.0;
    int depth = 0;
    QRgb face = 0;
    QRgb shadow = 0;
    QRgb light = 0;
    QRgb highlight = 0;
    friend bool operator==(const ButtonLookKey&, const ButtonLookKey&) = default;

    // The key for drawing on `device` with the application's current palette.
    static ButtonLookKey ForDevice(const QPaintDevice& device);
};

// The key colour of pictures and of the composed content: pixels of this colour are transparent.
inline constexpr QRgb kPictureKeyColor = 0xFFC0C0C0;

class CToolbarButton final : public ToolbarButtonRecord {
public:
    CToolbarButton();
    ~CToolbarButton() override;

    // Takes the picture (a null image for none); the looks must be dropped by the caller.
    void SetBitmap(const QImage& picture);
    const QImage& Bitmap() const { return m_picture; }
    // A copy of the picture; a null image when there is none.
    QImage CopyBitmap() const;
    void SetLabel(std::string label) { m_label = std::move(label); }
    const std::string& Label() const { return m_label; }

    bool Measure(ControlRect& size) override;
    void FreeLooks() override;

    // Draws the look of the current state into `rect`; a hidden button draws nothing. False when
    // the look cannot be rendered (nothing is drawn; the next draw tries again).
    bool Draw(QPainter& painter, const QRect& rect);
    bool Draw(QPainter& painter, const QRect& rect, const ButtonLookKey& key);

    // The cached look of a kind, null when not rendered yet (for tests and benchmarks).
    const QImage& CachedLook(ButtonLook look) const { return m_looks[std::size_t(look)]; }

private:
    QImage RenderLook(ButtonLook look, QSize size, const ButtonLookKey& key) const;
    QImage RenderContent(QSize size, qreal ratio, bool shifted) const;
    QSize LabelSize() const;
    void DropLookImages();

    QImage m_picture;
    std::string m_label;
    std::optional<ButtonLookKey> m_lookKey;
    QSize m_lookSize;
    std::array<QImage, kButtonLookCount> m_looks;
    std::optional<ControlRect> m_measured;
};

// The picture (bitmap resource id) and label (string-table id) of a button or item; an id of 0
// gives none. False when a picture or text with a non-zero id cannot be had.
bool LoadButtonContent(int bitmapId, unsigned labelId, QImage& picture, std::string& label);

// The font of button labels: the standard "MS Sans Serif" of size 8, drawn without smoothing so
// that a label keeps the exact colours its look gives it.
const QFont& ButtonLabelFont();

} // namespace ostra
