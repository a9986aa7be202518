// The region table of the mean-of-regions bars' windows.
#include <data-server/panels/bars/ui/roi_table_drawing.h>

#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QCheckBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdio>

namespace ostra {

namespace {

// The face and size of the numbers in the rows.
constexpr const char* kCellFontFace = "MS Sans Serif";
constexpr double kCellFontSize = 8;
// The picture whose size is the type cell's.
constexpr int kTypeCellBitmap = RoiTypeBitmap::kPolyline;
constexpr int kCentredLine = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE;

} // namespace

// Gives the size of one line in the font, or an empty size when measuring fails; callers get no
// other sign of failure.
ControlSize MeasureText(const QFont& font, const std::string& text) {
    QRect rect;
    if (!platform::MeasureTextRect(font, text.c_str(), platform::DT_SINGLELINE, rect))
        return {};
    return {rect.width(), rect.height()};
}

// Collects the sizes the table's layout needs. The check box is a temporary one that is never
// shown: with the bar's font and a three-digit number, its size hint gives the room a row's box
// takes.
RoiTableMeasures MeasureRoiTable(const QWidget& bar) {
    RoiTableMeasures m;
    QCheckBox box(QStringLiteral("100"));
    box.setFont(bar.font());
    m.checkBox = {box.sizeHint().width(), box.sizeHint().height()};
    const QImage icon = platform::loadBitmapResource(kTypeCellBitmap);
    m.icon = {icon.width(), icon.height() + 2};
    m.numberCell = MeasureText(QFont(kCellFontFace, int(kCellFontSize)), "1000");
    // The pointers follow the order of kRoiTableHeaderIds, and the loop runs over the ids, so a
    // further id needs a further pointer here.
    ControlSize* headers[] = {&m.type, &m.position, &m.dimension, &m.x, &m.y};
    for (std::size_t i = 0; i < std::size(kRoiTableHeaderIds); ++i)
        *headers[i] = MeasureText(bar.font(), LoadUiText(unsigned(kRoiTableHeaderIds[i])));
    m.scrollBarWidth = bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return m;
}

// Brings the check boxes and the scroll bar in line with the rows. The boxes must have consecutive
// ids from firstCheckId on; an id without a check box is skipped.
void ShowRoiRowControls(QWidget& bar, const CRoiRowTable& rows, std::int32_t regions,
                        std::int32_t firstCheckId, std::int32_t scrollBarId) {
    for (int r = 0; r < rows.Rows(); ++r) {
        auto* box = qobject_cast<QCheckBox*>(platform::findControl(&bar, firstCheckId + r));
        if (!box)
            continue;
        // With 3 regions, rows 0 to 2 are used and row 3 is not. The test below asks isHidden, not
        // isVisible, since a box in a bar that is itself hidden is never visible.
        const bool used = regions > r;
        // A control is touched only when its state has to change.
        if (box->isEnabled() != used || box->isHidden() == used) {
            box->setEnabled(used);
            box->setVisible(used);
        }
        if (const RoiRow* row = rows.Visible(r)) {
            box->setChecked(row->checked);
            // Elements count from 0, the numbers shown from 1: element 0 reads "1".
            const QString number = QString::number(row->element + 1);
            if (box->text() != number)
                box->setText(number);
        }
    }
    if (auto* scroll = qobject_cast<QScrollBar*>(platform::findControl(&bar, scrollBarId))) {
        // For a range of 0 to 9 with a page of 4, the last first row is 9 - 4 + 1 = 6, which shows
        // rows 6 to 9. A page larger than the range would give a maximum below the minimum, so the
        // minimum is the floor.
        const RoiScrollBarState state = rows.ScrollBar();
        scroll->setEnabled(state.shown);
        scroll->setVisible(state.shown);
        // Qt's maximum is the last first row: the range's maximum − page + 1.
        scroll->setRange(state.minimum, std::max(state.minimum, state.maximum - state.page + 1));
        scroll->setPageStep(state.page);
        // Set after the range, because Qt clamps a value to the range in force at that moment.
        scroll->setValue(state.position);
    }
}

// Columns 0 to 3 are centre x, centre y, width and height. A row without a region or valid
// geometry, or a column outside that range, gives a single space.
std::string RoiCellText(const CRoiRowTable& rows, int row, int column) {
    const RoiRow* region = rows.Visible(row);
    if (!region || !region->geometryValid || column < 0 || column > 3)
        return " ";
    const double values[] = {region->centerX, region->centerY, region->width, region->height};
    char text[64];
    // Rounds to whole numbers for display, so 12.7 reads "13"; the region's own value stays as it
    // is.
    std::snprintf(text, sizeof text, "%.0f", values[column]);
    return text;
}

void DrawBarLabel(QPainter& painter, const QWidget& bar, const std::string& text,
                  const ControlRect& rect) {
    (void)platform::DrawTextInRectDefaultFont(
        painter, &bar, text.c_str(), ToQRect(rect), kCentredLine,
        platform::GetSysColor(platform::SysColor::BtnText),
        platform::GetSysColor(platform::SysColor::BtnFace), platform::OPAQUE);
}

// Draws the headers, type pictures and numbers; the check boxes and the scroll bar are child
// widgets and are set in ShowRoiRowControls. With headers false, each header is drawn as a space.
void PaintRoiTable(QPainter& painter, const QWidget& bar, const RoiTableLayout& t,
                   const CRoiRowTable& rows, bool headers) {
    const auto text = [headers](std::size_t header) {
        return headers ? LoadUiText(unsigned(kRoiTableHeaderIds[header])) : std::string(" ");
    };
    DrawBarLabel(painter, bar, text(0), t.type);
    DrawBarLabel(painter, bar, text(1), t.position);
    DrawBarLabel(painter, bar, text(2), t.dimension);
    DrawBarLabel(painter, bar, text(3), t.positionX);
    DrawBarLabel(painter, bar, text(4), t.positionY);
    // The x and y texts serve twice, so a region's width stands under x and its height under y.
    DrawBarLabel(painter, bar, text(3), t.dimensionX);
    DrawBarLabel(painter, bar, text(4), t.dimensionY);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    for (int r = 0; r < RoiTableLayout::kRows; ++r) {
        const QRect icon = ToQRect(t.icons[std::size_t(r)]);
        // Clears the cell first, so no earlier picture remains when the row has no region or its
        // type has no bitmap.
        painter.fillRect(icon, face);
        if (const RoiRow* row = rows.Visible(r); row && row->typeBitmap != 0) {
            const QImage picture = platform::loadBitmapResource(row->typeBitmap);
            // Centres the picture by its own size: one of 16 by 14 starts 8 left of and 7 above
            // the cell's centre.
            painter.drawImage(icon.center() - QPoint(picture.width() / 2, picture.height() / 2),
                              picture);
        }
        for (int c = 0; c < 4; ++c)
            (void)platform::DrawTextInRectStdFont(
                painter, &bar, RoiCellText(rows, r, c).c_str(),
                ToQRect(t.cells[std::size_t(r)][std::size_t(c)]), kCellFontFace, kCellFontSize,
                kCentredLine, platform::GetSysColor(platform::SysColor::BtnText), face,
                platform::OPAQUE);
    }
}

} // namespace ostra
