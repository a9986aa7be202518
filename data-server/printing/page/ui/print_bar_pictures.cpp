// The print window's button pictures: small line drawings on the transparent button grey.
#include <data-server/printing/page/ui/print_bar_pictures.h>

#include <data-server/panels/resources/panel_bitmaps.h>

#include <platform/ui/ui_resources.h>

#include <QImage>
#include <QPainter>

#include <mutex>

namespace ostra {

namespace {

// The strokes below use fixed coordinates for this side, so a new size means drawing them anew.
constexpr int kPrintPictureSide = 20;
// The strips show pixels of this grey as the button face.
constexpr QRgb kPrintPictureFace = qRgb(192, 192, 192);
constexpr QRgb kPrintPictureInk = qRgb(0, 0, 0);
constexpr QRgb kPrintPicturePaper = qRgb(255, 255, 255);

// The image has no alpha channel; whatever the strokes leave untouched stays face grey and so
// counts as button face.
QImage PrintPicture(void (*strokes)(QPainter&)) {
    QImage image(kPrintPictureSide, kPrintPictureSide, QImage::Format_RGB32);
    image.fill(QColor(kPrintPictureFace));
    QPainter painter(&image);
    painter.setPen(QColor(kPrintPictureInk));
    strokes(painter);
    return image;
}

void Sheet(QPainter& p, int x, int y, int w, int h) {
    p.fillRect(x, y, w, h, QColor(kPrintPicturePaper));
    // A one-pixel outline reaches one pixel beyond the given size, hence the - 1: for x 2 and
    // width 16, paper and outline both cover columns 2 to 17.
    p.drawRect(x, y, w - 1, h - 1);
}

const struct {
    int id;
    void (*strokes)(QPainter&);
} kPrintPictures[] = {
    {PrintBarBitmap::kPaste,
     [](QPainter& p) {
         p.fillRect(3, 4, 10, 13, QColor(160, 110, 40));
         Sheet(p, 8, 7, 9, 11);
         p.drawLine(10, 10, 15, 10);
         p.drawLine(10, 13, 15, 13);
     }},
    {PrintBarBitmap::kLandscape, [](QPainter& p) { Sheet(p, 2, 5, 16, 11); }},
    {PrintBarBitmap::kPortrait, [](QPainter& p) { Sheet(p, 5, 2, 11, 16); }},
    {PrintBarBitmap::kDelete,
     [](QPainter& p) {
         p.setPen(QPen(QColor(192, 0, 0), 2));
         p.drawLine(5, 5, 15, 15);
         p.drawLine(15, 5, 5, 15);
     }},
};

} // namespace

// Has to run before the bar loads its pictures. Repeated calls are fine, as the four drawn here
// are registered once; kPrint and kSetup are not among them.
void EnsurePrintBarPictures() {
    EnsurePanelBitmaps();
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& picture : kPrintPictures)
            platform::registerBitmapResource(picture.id, PrintPicture(picture.strokes));
    });
}

} // namespace ostra
