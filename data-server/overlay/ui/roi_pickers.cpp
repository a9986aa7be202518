// The colour and line-width pickers and the colour sample.
#include <data-server/overlay/ui/roi_pickers.h>

#include <data-server/overlay/overlay_errors.h>
#include <data-server/ui/binding_host.h>

#include <QFont>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {
namespace {

// The lowest byte is red, so 0x0080FF gives red 255, green 128 and blue 0. The top byte is
// ignored: -1 would come out white, so automatic is tested for first.
QColor fromColorRef(std::int32_t color) {
    const auto c = std::uint32_t(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The cells are the sample shrunk by this much on every side.
constexpr int kCellInset = 6;

} // namespace

QImage MakeColorSwatchBitmap(const QRect& rect, std::int32_t color) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return {};
    QImage image(rect.size(), QImage::Format_RGB32);
    const int w = image.width();
    if (color != -1) {
        image.fill(fromColorRef(color));
    } else {
        // Blue … dark red as (red, green, blue).
        static constexpr int kRamp[9][3] = {{0, 0, 255},   {0, 128, 255}, {0, 205, 205},
                                            {0, 230, 0},   {210, 230, 0}, {250, 240, 0},
                                            {255, 120, 0}, {255, 0, 0},   {175, 0, 0}};
        for (int x = 0; x < w; ++x) {
            // Nine ramp colours leave eight gaps, and t says how far along them column x lies. In
            // the picker's 24-pixel samples x = 13 gives t = 4.33, so i = 4 and the mix is two
            // thirds (210, 230, 0) and one third (250, 240, 0): (223, 233, 0).
            const double t = double(x) * 8 / w;
            const int i = std::min(int(t), 7);
            const double next = 1.0 - (t - i), here = t - i;
            int rgb[3];
            for (int k = 0; k < 3; ++k)
                rgb[k] = int(kRamp[i][k] * next + kRamp[i + 1][k] * here);
            const QRgb value = qRgb(rgb[0], rgb[1], rgb[2]);
            for (int y = 0; y < image.height(); ++y)
                image.setPixel(x, y, value);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the given size; without the - 1 the right and
    // bottom edges would fall outside the image.
    painter.drawRect(0, 0, w - 1, image.height() - 1);
    if (color == -1) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(12);
        painter.setFont(font);
        const char* autoText = OverlayText(OverlayStringId::kAuto);
        painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromUtf8(autoText ? autoText : ""));
    }
    return image;
}

CSelectionPopup::CSelectionPopup(QWidget* owner, unsigned commandId, std::int32_t current,
                                 int columns, int rows, QSize cell)
    : QWidget(owner, Qt::Popup), m_owner(owner), m_commandId(commandId), m_value(current),
      m_columns(columns), m_rows(rows), m_cell(cell) {
    // The popup deletes itself once closed, so it has to be created with new, and whoever keeps a
    // pointer to it needs one that goes null, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(m_cell.width() * m_columns, m_cell.height() * m_rows);
}

void CSelectionPopup::Create(const QRect& buttonScreenRect) {
    // bottomLeft() of a QRect lies in its last row of pixels: a button at top 100 with height 20
    // ends at 119, and the popup starts at 120.
    move(buttonScreenRect.bottomLeft() + QPoint(0, 1));
    show();
}

QRect CSelectionPopup::CellRect(int cell) const {
    // Cells run row by row: with five columns of 36 × 24, cell 7 is column 2 of row 1, at (72,
    // 24).
    return QRect(QPoint((cell % m_columns) * m_cell.width(), (cell / m_columns) * m_cell.height()),
                 m_cell);
}

void CSelectionPopup::Pick(int cell) {
    if (cell < 0 || cell >= CellCount())
        return;
    // Stored before the command goes out, so that the handler can ask for Value(); closing comes
    // last because it ends the popup's life. When the owner is gone the command is dropped, but
    // the popup still closes.
    m_value = CellValue(cell);
    if (BindingHost* host = m_owner ? findBindingHost(m_owner) : nullptr)
        host->routeCommand(m_commandId, BN_CLICKED, this);
    close();
}

void CSelectionPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int cell = 0; cell < CellCount(); ++cell)
        DrawCell(painter, cell, CellRect(cell));
}

void CSelectionPopup::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int cell = 0; cell < CellCount(); ++cell)
        if (CellRect(cell).contains(at))
            return Pick(cell);
    close();
}

// The position is the cell number, and the picker's 5 × 4 cells index the list unchecked, so its
// length must stay 20 unless the grid changes with it.
const std::vector<std::int32_t>& CRoiColorPicker::Colors() {
    // Automatic and yellow first; the rest are the standard colours of the tool panels.
    static const std::vector<std::int32_t> colors = {
        -1,       0x00FFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF,
        0xFFFFFF, 0x000000, 0x000080, 0x008000, 0x800000, 0x008080, 0x800080,
        0x808000, 0xC0C0C0, 0x808080, 0x0080FF, 0xFF8000, 0x8000FF};
    return colors;
}

CRoiColorPicker::CRoiColorPicker(QWidget* owner, unsigned commandId, std::int32_t current)
    : CSelectionPopup(owner, commandId, current, 5, 4, QSize(36, 24)) {}

std::int32_t CRoiColorPicker::CellValue(int cell) const {
    return Colors()[std::size_t(cell)];
}

void CRoiColorPicker::DrawCell(QPainter& painter, int cell, const QRect& rect) const {
    const QRect inner = rect.adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset);
    painter.drawImage(inner.topLeft(), MakeColorSwatchBitmap(inner, CellValue(cell)));
}

CLineWidthPicker::CLineWidthPicker(QWidget* owner, unsigned commandId, std::int32_t current)
    : CSelectionPopup(owner, commandId, current, 1, 6, QSize(60, 16)) {}

std::int32_t CLineWidthPicker::CellValue(int cell) const {
    return cell + 1;
}

void CLineWidthPicker::DrawCell(QPainter& painter, int cell, const QRect& rect) const {
    painter.fillRect(rect, Qt::white);
    // The default pen cap adds half the width at each end, 3 pixels for the widest line, which the
    // 6-pixel margins absorb.
    painter.setPen(QPen(Qt::black, CellValue(cell)));
    painter.drawLine(rect.left() + 6, rect.center().y(), rect.right() - 6, rect.center().y());
}

} // namespace ostra
