// The sections bars' slider and field columns.
#include <data-server/panels/bars/ui/bar_value_columns.h>

#include <data-server/panels/bars/ui/flat_slider.h>
#include <data-server/panels/bars/ui/flat_slider_style.h>

#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/dialog_control_manager.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QLineEdit>
#include <QSlider>

namespace ostra {

namespace {
// Room around the text of a field: its sunken edge and margins.
constexpr int kValueFieldMargin = 8;
constexpr int kValueFieldExtraHeight = 6;
} // namespace

// Sliders and fields are paired by index up to the shorter span, and finished columns are appended
// to what the vector already holds. On failure the columns appended so far stay in it, so a false
// result does not mean an empty vector.
bool MakeBarValueColumns(CDialogControlManager& manager, std::span<const std::int32_t> sliders,
                         std::span<const std::int32_t> fields, double minimum, double maximum,
                         std::vector<BarValueColumn>& columns, FlatSliderStyle* flat) {
    for (std::size_t i = 0; i < sliders.size() && i < fields.size(); ++i) {
        BarValueColumn column;
        column.label = LoadUiText(unsigned(sliders[i]));
        // Without a flat style the manager is handed no slider. With one, the slider made here is
        // deleted again if the manager returns none.
        QSlider* made = flat ? new FlatSlider : nullptr;
        column.slider = manager.CreateSlider(manager.hostWindow(), made, unsigned(sliders[i]),
                                             minimum, maximum, platform::TBS_VERT);
        if (!column.slider)
            delete made;
        column.field =
            manager.CreateNumericEditInOwner(unsigned(fields[i]), platform::ES_MULTILINE);
        if (column.label.empty() || !column.slider || !column.field)
            return false;
        if (flat) {
            flat->Adopt(*column.slider);
            flat->Adopt(*column.field);
        }
        // Top to bottom: the smallest value at the top, no tick marks.
        column.slider->setInvertedAppearance(true);
        // Inverting matters because an upright QSlider otherwise has its minimum at the bottom.
        column.slider->setTickPosition(QSlider::NoTicks);
        column.field->setAlignment(Qt::AlignCenter);
        columns.push_back(column);
    }
    return true;
}

// The sizes are usable only after a true result: a label that cannot be measured leaves the list
// partly filled. Label sizes keep the order of the columns.
bool MeasureBarValueColumns(const QFont& font, const std::vector<BarValueColumn>& columns,
                            BarValueColumnSizes& sizes) {
    QRect text;
    if (!platform::MeasureTextRect(font, "10000", platform::DT_SINGLELINE, text))
        return false;
    // The margins are added once for both sides together: text of 30 by 13 gives a field of 38 by
    // 19.
    sizes.field = {text.width() + kValueFieldMargin, text.height() + kValueFieldExtraHeight};
    sizes.labels.clear();
    for (const BarValueColumn& column : columns) {
        if (!platform::MeasureTextRect(font, column.label.c_str(), platform::DT_SINGLELINE, text))
            return false;
        sizes.labels.push_back({text.width(), text.height()});
    }
    return true;
}

// Has to be called again when the rectangles change. Columns beyond the shorter rectangle span
// keep their old place and visibility.
void PlaceBarValueColumns(const std::vector<BarValueColumn>& columns,
                          std::span<const ControlRect> sliders,
                          std::span<const ControlRect> fields) {
    for (std::size_t i = 0; i < columns.size() && i < sliders.size() && i < fields.size(); ++i) {
        const ControlRect& s = sliders[i];
        // A 120 by 20 rectangle makes the slider horizontal, 20 by 120 makes it vertical, and a
        // square one counts as vertical.
        columns[i].slider->setOrientation(s.Width() > s.Height() ? Qt::Horizontal : Qt::Vertical);
        // An empty rectangle hides the control, and a later non-empty one shows it again.
        columns[i].slider->setVisible(!s.IsEmpty());
        columns[i].slider->setGeometry(ToQRect(s));
        columns[i].field->setVisible(!fields[i].IsEmpty());
        columns[i].field->setGeometry(ToQRect(fields[i]));
    }
}

} // namespace ostra
