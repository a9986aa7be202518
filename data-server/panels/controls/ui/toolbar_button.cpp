// Tool bar button looks: measuring, rendering and the look cache.
#include <data-server/panels/controls/ui/toolbar_button.h>

#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace ostra {
namespace {

// DisabledChecked is true here and in IsCheckedLook as well, so that look gets both the checked
// frame and the embossed content.
bool IsDisabledLook(ButtonLook look) {
    return look == ButtonLook::DisabledChecked || look == ButtonLook::Disabled;
}

bool IsCheckedLook(ButtonLook look) {
    return look == ButtonLook::EnabledChecked || look == ButtonLook::DisabledChecked;
}

// Lays the content's opaque pixels (those not of the key colour) over the face.
void OverlayContent(QImage& face, const QImage& content) {
    // Rows are read by the face's width and height without a check, so both images must have the
    // same pixel size and 32-bit format. RenderLook makes them so.
    for (int y = 0; y < face.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(face.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(content.constScanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (in[x] != kPictureKeyColor)
                out[x] = in[x];
        }
    }
}

// The embossed silhouette of the content's opaque pixels: highlight shifted right and down by
// one pixel, then shadow in place.
void EmbossContent(QImage& face, const QImage& content, int shift, QRgb highlight, QRgb shadow) {
    const int w = face.width();
    const int h = face.height();
    // With a shift of 1, an opaque pixel at (5, 5) puts highlight at (6, 6). The loop bounds keep
    // the shifted copy inside the face.
    for (int y = 0; y + shift < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(content.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(face.scanLine(y + shift));
        for (int x = 0; x + shift < w; ++x) {
            if (in[x] != kPictureKeyColor)
                out[x + shift] = highlight;
        }
    }
    // A second full pass, because the shadow must win where both fall on one pixel: if (6, 6) is
    // opaque too, its highlight from above is replaced here.
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(content.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (in[x] != kPictureKeyColor)
                out[x] = shadow;
        }
    }
}

} // namespace

// Gathers what a look depends on besides the button itself and its size. A changed system colour
// or another pixel ratio gives an unequal key, and Draw then renders anew.
ButtonLookKey ButtonLookKey::ForDevice(const QPaintDevice& device) {
    using platform::GetSysColor;
    using platform::SysColor;
    ButtonLookKey key;
    key.devicePixelRatio = device.devicePixelRatioF();
    key.depth = device.depth();
    key.face = GetSysColor(SysColor::BtnFace).rgb();
    key.shadow = GetSysColor(SysColor::BtnShadow).rgb();
    key.light = GetSysColor(SysColor::Light3d).rgb();
    key.highlight = GetSysColor(SysColor::BtnHighlight).rgb();
    return key;
}

const QFont& ButtonLabelFont() {
    // Made once, on first use (a font needs the application), and kept to the end.
    static const QFont* font = [] {
        auto* f = new QFont(platform::CreateStandardFont("MS Sans Serif", 8));
        // Smoothed letter edges would mix black with the key colour. Such pixels differ from the
        // key, so they would be laid over the face as a coloured fringe or embossed as solid.
        f->setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return *font;
}

// An id of 0 means that the part is not wanted and is no failure, so (0, 0) returns true with both
// empty. If one wanted part fails the result is false, but the other is still filled in.
bool LoadButtonContent(int bitmapId, unsigned labelId, QImage& picture, std::string& label) {
    picture = bitmapId != 0 ? platform::loadBitmapResource(bitmapId) : QImage();
    label = labelId != 0 ? LoadUiText(labelId) : std::string();
    return (bitmapId == 0 || !picture.isNull()) && (labelId == 0 || !label.empty());
}

CToolbarButton::CToolbarButton() = default;

CToolbarButton::~CToolbarButton() = default;

void CToolbarButton::SetBitmap(const QImage& picture) {
    // Cached looks and the measured size stay as they are; after a first Draw or Measure, a new
    // picture needs FreeLooks to show.
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

QImage CToolbarButton::CopyBitmap() const {
    return m_picture.copy();
}

QSize CToolbarButton::LabelSize() const {
    if (m_label.empty())
        return QSize(0, 0);
    QRect rect;
    platform::MeasureTextRect(ButtonLabelFont(), m_label.c_str(), platform::DT_LEFT, rect);
    return rect.size();
}

bool CToolbarButton::Measure(ControlRect& size) {
    // Tested before the cache and without touching it, so a button shown again still has its
    // measured size.
    if (IsHidden()) {
        size = {};
        return true;
    }
    if (!m_measured) {
        // A static button has a fixed cell size whatever its content. Otherwise a 40 x 10 picture
        // over a narrower label gives 47 wide and 10 + label height + 7 high.
        if (IsStatic()) {
            m_measured = ControlRect::FromSize({}, kStaticCellSize);
        } else {
            const QSize label = LabelSize();
            const QSize picture = m_picture.isNull() ? QSize(0, 0) : m_picture.size();
            m_measured =
                ControlRect::FromSize({}, ButtonContentSize({picture.width(), picture.height()},
                                                            {label.width(), label.height()}));
        }
    }
    size = *m_measured;
    return true;
}

void CToolbarButton::DropLookImages() {
    for (QImage& look : m_looks)
        look = QImage();
}

// For changes the look key does not cover, such as style, content or ditherChecked. Draw drops
// only the images when size or key changes, because the natural size does not depend on those.
void CToolbarButton::FreeLooks() {
    DropLookImages();
    m_measured.reset();
}

bool CToolbarButton::Draw(QPainter& painter, const QRect& rect) {
    return Draw(painter, rect, ButtonLookKey::ForDevice(*painter.device()));
}

bool CToolbarButton::Draw(QPainter& painter, const QRect& rect, const ButtonLookKey& key) {
    // Nothing to draw counts as success; false is kept for a look that could not be made.
    if (IsHidden() || rect.isEmpty())
        return true;
    // All looks share one key and one size, so a mismatch drops every one of them. Drawing the
    // same button at two sizes in turn would render each time.
    if (!m_lookKey || *m_lookKey != key || m_lookSize != rect.size()) {
        DropLookImages();
        m_lookKey = key;
        m_lookSize = rect.size();
    }
    // Each kind has its own slot, rendered when first needed, so a change of state needs no
    // dropping.
    const ButtonLook kind = ChooseButtonLook(state);
    QImage& look = m_looks[std::size_t(kind)];
    if (look.isNull())
        look = RenderLook(kind, rect.size(), key);
    if (look.isNull())
        return false;
    painter.drawImage(rect.topLeft(), look);
    return true;
}

QImage CToolbarButton::RenderContent(QSize size, qreal ratio, bool shifted) const {
    const QSize label = LabelSize();
    const QSize picture = m_picture.isNull() ? QSize(0, 0) : m_picture.size();
    const ButtonContentPlace place =
        PlaceButtonContent({size.width(), size.height()}, {picture.width(), picture.height()},
                           {label.width(), label.height()}, shifted);
    // A null result tells RenderLook to leave the bare frame.
    if (place.pictureClip.IsEmpty() && place.label.IsEmpty())
        return {};
    QImage content(size * ratio, QImage::Format_RGB32);
    if (content.isNull())
        return {};
    // Set before the painter starts, so that it works in logical units: a 20 x 20 button at ratio
    // 2 has 40 x 40 pixels but is still drawn as 20 x 20.
    content.setDevicePixelRatio(ratio);
    content.fill(kPictureKeyColor);
    QPainter painter(&content);
    if (!place.pictureClip.IsEmpty()) {
        // Keeps a large picture inside the border: 40 x 40 on a 20 x 24 button shows only 13 x 17
        // pixels from (3, 3). The clip is lifted again because the label has its own place.
        painter.setClipRect(ToQRect(place.pictureClip));
        painter.drawImage(QPoint(place.pictureAt.x, place.pictureAt.y), m_picture);
        painter.setClipping(false);
    }
    if (!place.label.IsEmpty())
        platform::DrawTextInRect(painter, nullptr, m_label.c_str(), ToQRect(place.label),
                                 &ButtonLabelFont(), platform::DT_LEFT, QColor(Qt::black),
                                 std::nullopt, platform::TRANSPARENT);
    return content;
}

QImage CToolbarButton::RenderLook(ButtonLook kind, QSize size, const ButtonLookKey& key) const {
    const qreal ratio = key.devicePixelRatio > 0 ? key.devicePixelRatio : 1.0;
    QImage look(size * ratio, QImage::Format_RGB32);
    if (look.isNull())
        return {};
    look.setDevicePixelRatio(ratio);
    if (IsStatic()) {
        look.fill(key.face);
        return look;
    }
    const bool pressed = kind == ButtonLook::EnabledPressed;
    const bool checked = IsCheckedLook(kind);
    {
        // The block ends the painter before the pixels are written directly below.
        QPainter painter(&look);
        platform::DrawPushButtonFrame(painter, QRect(QPoint(0, 0), size), pressed, checked,
                                      ditherChecked);
    }
    const QImage content = RenderContent(size, ratio, pressed || checked);
    if (content.isNull())
        return look;
    // The emboss shift counts device pixels, so it follows the ratio: 1 at ratio 1, 2 at 1.5 or 2.
    // The lower limit keeps it from rounding to 0 at small ratios.
    if (IsDisabledLook(kind))
        EmbossContent(look, content, std::max(1, int(std::lround(ratio))), key.highlight,
                      key.shadow);
    else
        OverlayContent(look, content);
    return look;
}

} // namespace ostra
