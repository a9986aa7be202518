// The mean-of-line bar's window.
#include <data-server/panels/bars/ui/mean_of_line_dialog_bar_window.h>

#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/dialog_template.h>

#include <QLineEdit>
#include <QPainter>
#include <QSlider>

namespace ostra {

namespace {

namespace LineId = MeanOfLineBarId;
namespace LineRow = MeanOfLineRow;

// Shows the state's line range, time range and thresholds as bound slider-and-field rows, and its
// width and colours as button pictures. RowVariable and RowRange map a row number to the state's
// variable and its current limits; both the first binding and each later refresh go through them.
// User edits reach the state through the value-changed hook and picker answers through OnCommand,
// while OnStateChanged brings changes back, skipping what is already shown. Placement and label
// drawing use the state's layout, recalculated for the window's current size.
constexpr std::uint32_t kLineChildStyle = platform::WS_CHILD | platform::WS_VISIBLE;
constexpr int kLineFieldExtraWidth = 12;
constexpr int kLineFieldExtraHeight = 8;

} // namespace

// Base and m_bar share one state object, held by reference, so it has to live longer than the
// window.
CMeanOfLineDialogBarWindow::CMeanOfLineDialogBarWindow(CMeanOfLineDialogBar& state)
    : CDialogBarWithPipesWindow(state), m_bar(state) {}

// Empties the hook that CreateRows installed with a captured this, so no value change can reach
// the window once it is gone.
CMeanOfLineDialogBarWindow::~CMeanOfLineDialogBarWindow() {
    barControlManager().SetValueChangedHook({});
}

// Returns an address inside the state, not a copy, so bindings and ShowRows write straight to the
// state's value. Any row not named in the switch gets the high threshold, so a new row needs its
// own case here and in RowRange.
std::int32_t* CMeanOfLineDialogBarWindow::RowVariable(int row) {
    CLineTimeRanges& ranges = m_bar.Ranges();
    switch (row) {
    case LineRow::kLineStart:
        return ranges.StartVariable(RangeAxis::kLine);
    case LineRow::kLineEnd:
        return ranges.EndVariable(RangeAxis::kLine);
    case LineRow::kFirstTime:
        return ranges.StartVariable(RangeAxis::kTime);
    case LineRow::kLastTime:
        return ranges.EndVariable(RangeAxis::kTime);
    case LineRow::kLow:
        return &m_bar.Thresholds().Low();
    default:
        return &m_bar.Thresholds().High();
    }
}

// Line and time rows count from 1, threshold rows from 0: with 512 lines, both line rows get {1,
// 512}. The maxima are read afresh on each call, so the result is good only until the state
// changes. The method can be const because m_bar is a reference.
std::pair<std::int32_t, std::int32_t> CMeanOfLineDialogBarWindow::RowRange(int row) const {
    CLineTimeRanges& ranges = m_bar.Ranges();
    if (row == LineRow::kLineStart || row == LineRow::kLineEnd)
        return {1, ranges.Maximum(RangeAxis::kLine)};
    if (row == LineRow::kFirstTime || row == LineRow::kLastTime)
        return {1, ranges.Maximum(RangeAxis::kTime)};
    return {0, m_bar.Thresholds().RangeMaximum()};
}

// The base makes the strips first, then the rows are bound and measured; the pickers are added and
// the state's OnCreated runs only once all of that has succeeded.
bool CMeanOfLineDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId) || !CreateRows() || !Measure())
        return false;
    using Kind = CBarPickerButtons::Kind;
    m_pickers.Add(LineId::kLineWidth, Kind::kLineWidth, LineId::kLineWidthChosen);
    m_pickers.Add(LineId::kLineColor, Kind::kColor, LineId::kLineColorChosen);
    m_pickers.Add(LineId::kLowColor, Kind::kColor, LineId::kLowColorChosen);
    m_pickers.Add(LineId::kHighColor, Kind::kColor, LineId::kHighColorChosen);
    m_bar.OnCreated();
    // Shows the initial values, width and colours without depending on a notification from
    // OnCreated.
    OnStateChanged();
    ResendSize();
    return true;
}

// Fails at the first control or binding that cannot be made. Slider and field come before the
// binding, which refers to them by id.
bool CMeanOfLineDialogBarWindow::CreateRows() {
    CDialogControlManager& controls = controlManager();
    for (int r = 0; r < LineRow::kCount; ++r) {
        const auto edit = unsigned(CMeanOfLineDialogBar::kRowEdits[std::size_t(r)]);
        const auto sliderId = unsigned(CMeanOfLineDialogBar::kRowSliders[std::size_t(r)]);
        const auto [minimum, maximum] = RowRange(r);
        // The range sliders run over the counts, the threshold ones over 12-bit levels.
        QSlider* slider = controls.CreateSliderInOwner(sliderId, minimum, maximum, kLineChildStyle);
        QLineEdit* field =
            controls.CreateNumericEditInOwner(edit, kLineChildStyle | platform::ES_MULTILINE);
        if (!slider || !field)
            return false;
        slider->setOrientation(Qt::Horizontal);
        slider->setTickPosition(QSlider::NoTicks);
        field->setAlignment(Qt::AlignCenter);
        m_sliders[std::size_t(r)] = slider;
        m_edits[std::size_t(r)] = field;
        // The limits match those just given to the slider, so slider and field start with the same
        // range.
        if (!controls.BindLongToOwner(RowVariable(r), edit, sliderId, 0, 1, 1, minimum, maximum, 1,
                                      10))
            return false;
    }
    // The bar couples the values and tells the display, a range first, then the field.
    barControlManager().SetValueChangedHook([this](unsigned id) {
        m_bar.OnValueChanged(std::int32_t(id));
        return false;
    });
    return true;
}

// Field sizes come from two sample texts, a seven-digit one for the range rows and a four-digit
// one for the thresholds, so fields do not change size with their values. The state receives the
// measures only after every label was loaded and measured.
bool CMeanOfLineDialogBarWindow::Measure() {
    MeanOfLineMeasures m;
    ControlSize range, threshold;
    if (!MeasureLabel("1000000", range) || !MeasureLabel("1000", threshold))
        return false;
    // A sample measured at 49 by 13 gives a field of 61 by 21.
    m.rangeEdit = {range.width + kLineFieldExtraWidth, range.height + kLineFieldExtraHeight};
    m.thresholdEdit = {threshold.width + kLineFieldExtraWidth,
                       threshold.height + kLineFieldExtraHeight};
    // A temporary slider supplies the style's preferred size, and the width is kept at 60 or more:
    // a hint of 40 becomes 60, while 84 stays.
    const QSize slider = QSlider(Qt::Horizontal).sizeHint();
    m.slider = {std::max(slider.width(), 60), slider.height()};
    for (int i = 0; i < MeanOfLineLabel::kCount; ++i) {
        const auto index = std::size_t(i);
        m_labels[index] = LoadUiText(unsigned(MeanOfLineLabel::kTextIds[index]));
        if (m_labels[index].empty() || !MeasureLabel(m_labels[index], m.labels[index]))
            return false;
    }
    m_bar.SetMeasures(m);
    return true;
}

QSize CMeanOfLineDialogBarWindow::CalcLayoutSize(int width, int height) {
    // The size is taken before the state is laid out again for the window itself, so the caller
    // still gets the answer to its own request.
    const QSize size = CDialogBarWithPipesWindow::CalcLayoutSize(width, height);
    // A size asked for another height leaves the state's layout elsewhere: the bar's own size
    // is laid out again.
    (void)m_bar.CalcLayout(this->width(), this->height());
    return size;
}

// The layout is recalculated before the controls are placed, since ControlLayout holds the
// rectangles of the last size asked for.
void CMeanOfLineDialogBarWindow::resizeEvent(QResizeEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    CDialogBarWithPipesWindow::resizeEvent(event);
    const MeanOfLineLayout& layout = m_bar.ControlLayout();
    for (int r = 0; r < LineRow::kCount; ++r) {
        PlaceControl(m_edits[std::size_t(r)], layout.edits[std::size_t(r)]);
        PlaceControl(m_sliders[std::size_t(r)], layout.sliders[std::size_t(r)]);
    }
}

// --- Following the state ----------------------------------------------------------------------

void CMeanOfLineDialogBarWindow::OnStateChanged() {
    // While an update is running, m_updating turns away nested notifications, so showing a value
    // cannot start another round.
    if (!m_edits[0] || m_updating)
        return; // the controls are not made yet
    m_updating = true;
    ShowRows();
    ShowPictures();
    m_updating = false;
    update();
}

void CMeanOfLineDialogBarWindow::ShowRows() {
    if (m_shownRevision == m_bar.ValueRevision())
        return;
    // Marked as shown before the bindings are changed; a further change in the state has to raise
    // the revision to be shown.
    m_shownRevision = m_bar.ValueRevision();
    CDialogControlManager& controls = controlManager();
    for (int r = 0; r < LineRow::kCount; ++r) {
        const auto edit = unsigned(CMeanOfLineDialogBar::kRowEdits[std::size_t(r)]);
        const auto [minimum, maximum] = RowRange(r);
        // The binding keeps a copy of its value, which a new range would clamp and write back
        // over the state's: the state's value is put back and shown.
        std::int32_t* variable = RowVariable(r);
        // Saved before the range is set: if the binding's copy is 300 and the new maximum 200, the
        // variable would be left at 200 even when the state had already chosen 150.
        const std::int32_t value = *variable;
        (void)controls.SetBindingRange(this, edit, minimum, maximum);
        *variable = value;
        (void)controls.RefreshBinding(this, edit);
    }
}

void CMeanOfLineDialogBarWindow::ShowPictures() {
    if (m_shownWidth != m_bar.LineWidth()) {
        m_shownWidth = m_bar.LineWidth();
        if (CKyrToolbarControl* strip = StripWindowHolding(*this, LineId::kLineWidth))
            (void)strip->SetButtonBitmapId(LineId::kLineWidth, m_bar.LineWidthBitmap());
    }
    struct Swatch {
        std::int32_t id;
        std::uint32_t color;
        int width, height;
    };
    // The order must match m_shownColors, which is indexed by the same i: line, low, high.
    const Swatch swatches[] = {
        {LineId::kLineColor, m_bar.LineColor(), kLineSwatchWidth, kLineSwatchHeight},
        {LineId::kLowColor, m_bar.ThresholdLowColor(), kThresholdSwatchWidth,
         kThresholdSwatchHeight},
        {LineId::kHighColor, m_bar.ThresholdHighColor(), kThresholdSwatchWidth,
         kThresholdSwatchHeight}};
    bool resized = false;
    for (std::size_t i = 0; i < std::size(swatches); ++i) {
        const Swatch& s = swatches[i];
        // The remembered colours are 64-bit, so the initial -1 differs from every 32-bit colour
        // and each swatch is drawn on the first pass.
        if (m_shownColors[i] == std::int64_t(s.color))
            continue;
        m_shownColors[i] = std::int64_t(s.color);
        if (CKyrToolbarControl* strip = StripWindowHolding(*this, s.id))
            (void)strip->SetButtonBitmap(
                s.id, CreateSwatchBitmap(s.width, s.height, std::int32_t(s.color), false));
        resized = true;
    }
    // Measured once after the loop, so three changed colours cause one new measurement and one
    // resize request, and unchanged colours cause none.
    if (resized && MeasureStrips()) {
        updateGeometry();
        ResendSize();
    }
}

// --- The user's actions ---------------------------------------------------------------------

bool CMeanOfLineDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The base handles the command before any picker does; its result serves as the answer for ids
    // that have nothing to do with the pickers.
    const bool strip = CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    const auto command = std::int32_t(id);
    switch (command) {
    case LineId::kLineWidth:
        // The picker is opened with the state's current value; the choice itself comes later, as a
        // separate command that Answer recognises.
        return m_pickers.Open(command, m_bar.LineWidth());
    case LineId::kLineColor:
        return m_pickers.Open(command, std::int32_t(m_bar.LineColor()));
    case LineId::kLowColor:
        return m_pickers.Open(command, std::int32_t(m_bar.ThresholdLowColor()));
    case LineId::kHighColor:
        return m_pickers.Open(command, std::int32_t(m_bar.ThresholdHighColor()));
    default:
        break;
    }
    std::int32_t button = 0;
    std::optional<std::int32_t> value;
    if (!m_pickers.Answer(command, button, value))
        return strip;
    // The command was a picker's but brought no value, so it counts as handled and the state stays
    // as it was.
    if (!value)
        return true;
    switch (button) {
    case LineId::kLineWidth:
        m_bar.SetLineWidth(*value);
        break;
    case LineId::kLineColor:
        m_bar.SetLineColor(std::uint32_t(*value));
        break;
    case LineId::kLowColor:
        m_bar.SetThresholdLowColor(std::uint32_t(*value));
        break;
    // Four pickers are registered and three have cases above, so what remains is the high
    // threshold colour.
    default:
        m_bar.SetThresholdHighColor(std::uint32_t(*value));
        break;
    }
    return true;
}

// --- Drawing ----------------------------------------------------------------------------------

void CMeanOfLineDialogBarWindow::paintEvent(QPaintEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    CDialogBarWithPipesWindow::paintEvent(event);
    // Created only after the base's painting has returned, as two painters cannot be active on one
    // widget.
    QPainter painter(this);
    const MeanOfLineLayout& layout = m_bar.ControlLayout();
    // Labels have their own count and layout entries, apart from the rows, so this loop must not
    // run over LineRow::kCount.
    for (int i = 0; i < MeanOfLineLabel::kCount; ++i)
        DrawLabel(painter, m_labels[std::size_t(i)], layout.labels[std::size_t(i)]);
}

} // namespace ostra
