// Tiled backgrounds, the gradient and the reveal, painted with Qt.
#include <user-interface/shell/ui/bmp_fill_functions.h>

#include <user-interface/shell/ui/picture_store.h>

#include <platform/ui/forms/picture_box.h>
#include <platform/ui/twips.h>

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace kyr710 {
namespace {

// Each block is cut from the source's top left corner at its own size, so a tile that is narrower
// or lower than the source is cropped, not scaled.
void DrawTiles(QPainter& painter, const QImage& source, QSize size) {
    for (const PixelBlock& block :
         TileBlocks(source.width(), source.height(), size.width(), size.height()))
        painter.drawImage(QPoint(block.x, block.y), source, QRect(0, 0, block.width, block.height));
}

// Keeps a widget's background tiled with its picture: drawn anew whenever the widget's size
// changes.
class TiledBackground : public QObject {
public:
    // The target is the parent, so the filter is destroyed with the widget it refers to and needs
    // no other owner.
    TiledBackground(QWidget& target, QImage source)
        : QObject(&target), m_target(target), m_source(std::move(source)) {
        setObjectName(kName);
        target.installEventFilter(this);
        Apply();
    }
    // TileBackground finds the filter by this name. The class declares no Q_OBJECT, so findChild's
    // type check goes no further than QObject, and no other direct child of the widget may carry
    // the name.
    static constexpr const char* kName = "TiledBackground";
    void SetSource(QImage source) {
        m_source = std::move(source);
        Apply();
    }

protected:
    // The widget already has its new size when the resize event arrives. Returning false passes
    // the event on, so the widget still does its own resize handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_target && event->type() == QEvent::Resize)
            Apply();
        return false;
    }

private:
    // The brush picture is as large as the widget and therefore appears once, without the brush
    // repeating it. Auto-fill is needed because a child widget does not paint its Window brush by
    // itself.
    void Apply() {
        QPalette palette = m_target.palette();
        palette.setBrush(QPalette::Window,
                         QBrush(QPixmap::fromImage(TiledPicture(m_source, m_target.size()))));
        m_target.setPalette(palette);
        m_target.setAutoFillBackground(true);
    }

    QWidget& m_target;
    QImage m_source;
};

void TileBackground(QWidget& target, const QImage& source) {
    // One filter per widget: a second call swaps the picture instead of stacking another filter.
    // The search stays with direct children because a nested control may have a filter of the same
    // name.
    if (auto* tiled = target.findChild<TiledBackground*>(TiledBackground::kName,
                                                         Qt::FindDirectChildrenOnly)) {
        tiled->SetSource(source);
        return;
    }
    new TiledBackground(target, source);
}

} // namespace

QImage TiledPicture(const QImage& source, QSize size) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the parts no tile covers must be cleared.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    DrawTiles(painter, source, size);
    return target;
}

void TilePictureOnForm(QWidget& form, const QImage& source) {
    TileBackground(form, source);
}

void TilePictureOnObject(QWidget& target, const QImage& source) {
    auto* box = qobject_cast<platform::PictureBox*>(&target);
    if (box == nullptr) {
        TileBackground(target, source);
        return;
    }
    // A picture box is drawn once, over the size of its image rather than of the widget, and no
    // resize filter is installed for it.
    QPainter painter(&box->image());
    DrawTiles(painter, source, box->image().size());
    painter.end();
    box->update();
}

// The grid is planned in twips and each cell turned back into pixels, the image being stretched to
// the cell. At 96 dpi an image 100 pixels wide gives cells of 1500 twips.
void TileFormBackground(QPainter& painter, const QWidget& form, bool paint) {
    if (!paint)
        return;
    const QImage image = ShellPicture(picture::kImgFormBack);
    const int width = platform::pixelsToTwips(image.width());
    const int height = platform::pixelsToTwips(image.height());
    for (const PixelBlock& block :
         BackgroundGrid(platform::pixelsToTwips(form.width()),
                        platform::pixelsToTwips(form.height()), width, height))
        painter.drawImage(platform::twipsToPixelRect(block.x, block.y, block.width, block.height),
                          image);
}

void PaintGradient(QImage& target) {
    QPainter painter(&target);
    painter.setPen(Qt::NoPen);
    // Bands are given in units of the whole height, so the gradient fits any image: with half as
    // many pixels as units, a unit is half a pixel high.
    const double pixelsPerUnit = static_cast<double>(target.height()) / kGradientUnits;
    for (const GradientBand& band : GradientBands()) {
        // Stopping here instead of skipping relies on the bands coming in order from top to
        // bottom.
        if (band.top >= kGradientUnits)
            break;
        const QRectF area(0, band.top * pixelsPerUnit, target.width(),
                          kGradientBandHeight * pixelsPerUnit);
        painter.fillRect(area, QColor(0, 0, band.blue));
    }
}

void RevealPicture(QImage& destination, const QImage& source, const RevealParameters& parameters,
                   const std::function<void(const QRect&)>& shown) {
    RevealPicture(parameters, [&](const PixelBlock& block) {
        const QRect area(block.x, block.y, block.width, block.height);
        {
            // The painter lives in its own block so that it has finished with the image before
            // `shown` is called and may read it.
            QPainter painter(&destination);
            // Source mode replaces the pixels, transparency included, instead of blending the new
            // picture with the old one.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(area.topLeft(), source, area);
        }
        if (shown)
            shown(area);
    });
}

} // namespace kyr710
