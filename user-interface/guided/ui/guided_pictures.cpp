// The guided mode's icons, drawn for this program.
#include <user-interface/guided/ui/guided_pictures.h>

#include <user-interface/guided/guided_tracks.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace kyr710 {
namespace {

// The glyph coordinates in DrawGlyph are written out for this size; changing it alone resizes the
// plate but not the drawing on it.
constexpr int kSide = 32;

// The plate behind each glyph.
constexpr std::array<QRgb, kTrackWinImageCount> kPlates{
    0xff3b6ea5, 0xff5a7d3a, 0xff2f8f8f, 0xff6d4f9e, 0xffa5753b, 0xff7a3b3b, 0xff606060, 0xff2f6f8f};

// Draws the glyph in white over the plate already painted. `index` follows the order of kPlates,
// and an index without a case leaves the plate bare.
void DrawGlyph(QPainter& p, int index) {
    const QPen pen(Qt::white, 2);
    p.setPen(pen);
    // The painter arrives with the plate's brush still set. With it, each frame of the stack would
    // paint over the lines of the one before, and the circle of case 6 would cover the middle of
    // the cross.
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // a list of methods
        for (int y : {9, 15, 21}) {
            p.drawPoint(8, y);
            p.drawLine(12, y, 24, y);
        }
        break;
    case 1: // a microscope: base, arm, tube and stage
        p.drawLine(8, 25, 24, 25);
        p.drawLine(20, 25, 20, 10);
        p.drawLine(20, 10, 13, 7);
        p.drawLine(12, 8, 12, 17);
        p.drawLine(9, 19, 19, 19);
        break;
    case 2: // one frame
        p.drawRect(8, 8, 16, 16);
        break;
    case 3: // a stack of frames
        // Gives 12-pixel squares at (6, 14), (10, 10) and (14, 6), each shifted up and to the
        // right.
        for (int d : {0, 4, 8})
            p.drawRect(6 + d, 14 - d, 12, 12);
        break;
    case 4: // a clock
        p.drawEllipse(QPoint(16, 16), 9, 9);
        p.drawLine(16, 16, 16, 10);
        p.drawLine(16, 16, 21, 16);
        break;
    case 5: // a disk
        p.drawRect(8, 8, 16, 16);
        p.drawRect(12, 8, 8, 6);
        p.drawLine(11, 19, 21, 19);
        break;
    case 6: // a wrench-like cross of adjustments
        p.drawLine(9, 9, 23, 23);
        p.drawLine(23, 9, 9, 23);
        p.drawEllipse(QPoint(16, 16), 4, 4);
        break;
    case 7: // a line across a frame
        p.drawRect(8, 8, 16, 16);
        p.drawLine(8, 16, 24, 16);
        break;
    default:
        break;
    }
}

} // namespace

QPixmap TrackWinImage(int index) {
    // Guards the kPlates lookup below as well as giving the null pixmap.
    if (index < 0 || index >= kTrackWinImageCount)
        return {};
    QPixmap picture(kSide, kSide);
    // A new pixmap's content is undefined, and the corners outside the rounded plate are not
    // painted later.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kPlates[static_cast<std::size_t>(index)]));
    // One pixel stays free on each side, a 30 x 30 plate in 32 x 32, so the smoothed edge is not
    // cut off.
    p.drawRoundedRect(QRectF(1, 1, kSide - 2, kSide - 2), 5, 5);
    DrawGlyph(p, index);
    return picture;
}

QPixmap ScanTypeImage(ScanTypeIcon icon) {
    switch (icon) {
    case ScanTypeIcon::None:
        return {};
    case ScanTypeIcon::Frame:
        return TrackWinImage(2);
    case ScanTypeIcon::Stack:
        return TrackWinImage(3);
    case ScanTypeIcon::Time:
        return TrackWinImage(4);
    case ScanTypeIcon::Line:
        return TrackWinImage(7);
    }
    // Reached only by a value that is none of the named icons.
    return {};
}

ScanTypePictures AddScanTypePictures(QWidget* parent, int left, int top, int pitch) {
    constexpr int kPictureSide = 480;
    ScanTypePictures pictures{};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The parent owns the labels; the returned array holds plain pointers that are valid only
        // as long as it lives.
        auto* picture = new platform::Label(parent);
        picture->setObjectName(QString("ScanTypePic%1").arg(i));
        picture->setAlignment(Qt::AlignCenter);
        picture->hide();
        // With a pitch of 600 the three pictures start at left, left + 600 and left + 1200. A
        // pitch below 480 would make them overlap.
        platform::placeTwips(*picture, left + static_cast<int>(i) * pitch, top, kPictureSide,
                             kPictureSide);
        pictures[i] = picture;
    }
    return pictures;
}

void ShowScanTypePictures(const ScanTypePictures& pictures, const ScanTypeView& view) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // `view.icons` is read at the same index as the pictures, so it needs an entry for each of
        // the three.
        const ScanTypeIcon icon = view.icons[i];
        pictures[i]->setVisible(icon != ScanTypeIcon::None);
        // Also run for None, where the null pixmap clears the icon shown before.
        pictures[i]->setPixmap(ScanTypeImage(icon));
        if (icon == ScanTypeIcon::Line)
            platform::setBackColor(*pictures[i], kInactiveChannelColour);
    }
}

} // namespace kyr710
