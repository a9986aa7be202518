// The image looks.
#include <support-library/controls/ui/image_looks.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace calivox {

// The cell blended with `amount` of `colour` where it is not transparent.
QPixmap blended(const QPixmap& cell, const QColor& colour, double amount) {
    QImage image = cell.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Source-atop keeps the cell's own alpha, so transparent pixels stay transparent while the
    // others move towards the colour: at 0.5 an opaque black pixel under white comes out mid grey.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(amount);
    painter.fillRect(image.rect(), colour);
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

QPixmap disabledLook(const QPixmap& cell) {
    // The palette and style below belong to QApplication, so a plain QGuiApplication, or no
    // application at all, takes the grey path.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, cell, &option);
    }
    QImage grey = cell.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            // The format is not premultiplied, so halving alpha leaves the grey level alone:
            // opaque 255 becomes 127.
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(std::move(grey));
}

} // namespace calivox
