// The intensity profile bar's window.
#include <data-server/panels/bars/ui/intensity_profile_dialog_bar_window.h>

#include <data-server/panels/bars/ui/palette_bitmap.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/dialog_template.h>

#include <QLineEdit>
#include <QPainter>
#include <QSlider>

namespace ostra {

namespace {

namespace ProfileId = IntensityProfileBarId;
namespace ProfileRow = IntensityProfileRow;

// Ties seven-row slider-and-field controls and the picture buttons to the state, in both
// directions. A typed or slid value goes through its binding and the value-changed hook to the
// state's OnValueChanged; a change in the state comes back through OnStateChanged, which touches
// rows and pictures only where the remembered revision, width or colour differs. A click on the
// width or colour button opens a picker, and its answer returns as another command. Geometry
// belongs to the state too: Measure hands it text sizes during Create, and ControlLayout is read
// after a CalcLayout for the window's current size.
constexpr std::uint32_t kProfileChildStyle = platform::WS_CHILD | platform::WS_VISIBLE;
// The nominal slider of a row.
constexpr ControlSize kProfileSlider{100, 27};
// A field is its measure text plus 4 wide, and as tall as a line plus its frame.
constexpr int kProfileFieldExtraWidth = 4;
constexpr int kProfileFieldExtraHeight = 8;

} // namespace

// The base and m_bar refer to the same state object, which must outlive the window. No control
// exists until Create has run.
CIntensityProfileDialogBarWindow::CIntensityProfileDialogBarWindow(
    CIntensityProfileDialogBar& state)
    : CDialogBarWithPipesWindow(state), m_bar(state) {}

// The hook set in CreateRows captures this, so it is emptied here; a later value change would
// otherwise call into a destroyed window.
CIntensityProfileDialogBarWindow::~CIntensityProfileDialogBarWindow() {
    barControlManager().SetValueChangedHook({});
}

// The order matters: the base makes the strips that SetPalettePictures searches, and the rows are
// made and measured before the state's OnCreated runs. The chain of tests stops at the first
// failure, so later steps can rely on earlier ones.
bool CIntensityProfileDialogBarWindow::Create(QWidget* parent, std::uint32_t style,
                                              unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId) || !CreateRows() ||
        !SetPalettePictures() || !Measure())
        return false;
    m_pickers.Add(ProfileId::kLineColor, CBarPickerButtons::Kind::kColor,
                  ProfileId::kLineColorChosen);
    m_pickers.Add(ProfileId::kLineWidth, CBarPickerButtons::Kind::kLineWidth,
                  ProfileId::kLineWidthChosen);
    if (!m_bar.OnCreated())
        return false;
    // Called directly, so the first values, width and colour appear whether or not OnCreated
    // announced a change. A second pass costs little because what is shown is remembered.
    OnStateChanged();
    ResendSize();
    return true;
}

// Makes each row's slider and field, then binds them, in that order because the binding finds both
// by their ids. The ranges are those the state has now; ShowRows renews them when the state's
// revision moves on.
bool CIntensityProfileDialogBarWindow::CreateRows() {
    CDialogControlManager& controls = controlManager();
    for (int r = 0; r < ProfileRow::kCount; ++r) {
        const IntensityProfileRowSpec& row = CIntensityProfileDialogBar::kRows[std::size_t(r)];
        QSlider* slider = controls.CreateSliderInOwner(unsigned(row.sliderId), m_bar.RowMinimum(r),
                                                       m_bar.RowMaximum(r), kProfileChildStyle);
        QLineEdit* edit = controls.CreateNumericEditInOwner(
            unsigned(row.editId), kProfileChildStyle | platform::ES_MULTILINE);
        if (!slider || !edit)
            return false;
        slider->setOrientation(Qt::Horizontal);
        slider->setTickPosition(QSlider::NoTicks);
        edit->setAlignment(Qt::AlignCenter);
        m_sliders[std::size_t(r)] = slider;
        m_edits[std::size_t(r)] = edit;
        // The state's variable is passed by address, so it must stay in place for as long as the
        // binding is used.
        if (!controls.BindLongToOwner(m_bar.RowVariable(r), unsigned(row.editId),
                                      unsigned(row.sliderId), 0, 1, 1, m_bar.RowMinimum(r),
                                      m_bar.RowMaximum(r), 1, 10))
            return false;
    }
    // The bar couples the values and tells the display, the range first, then the field.
    barControlManager().SetValueChangedHook([this](unsigned id) {
        m_bar.OnValueChanged(std::int32_t(id));
        return false;
    });
    return true;
}

bool CIntensityProfileDialogBarWindow::SetPalettePictures() {
    const QRect size(0, 0, kPaletteWidth, kPaletteHeight);
    for (std::int32_t id :
         {ProfileId::kMonoPalette, ProfileId::kRainbowPalette, ProfileId::kSixStepPalette}) {
        // The button's id also selects the palette to draw, so one id decides both the picture and
        // where it goes.
        const QImage picture = CreatePaletteBitmap(size, id);
        CKyrToolbarControl* strip = StripWindowHolding(*this, id);
        if (picture.isNull() || !strip || !strip->SetButtonBitmap(id, picture))
            return false;
    }
    // The buttons have just received new pictures, so the strips are measured again before any
    // layout uses their sizes.
    return MeasureStrips();
}

// Collects label, slider and field sizes for all rows and hands them over only when every text was
// loaded and measured, so the state gets no partial set. An empty label text counts as a failure.
bool CIntensityProfileDialogBarWindow::Measure() {
    IntensityProfileMeasures m;
    for (int r = 0; r < ProfileRow::kCount; ++r) {
        const auto i = std::size_t(r);
        const IntensityProfileRowSpec& row = CIntensityProfileDialogBar::kRows[i];
        m_labels[i] = LoadUiText(unsigned(row.labelId));
        ControlSize text;
        if (m_labels[i].empty() || !MeasureLabel(m_labels[i], m.labels[i]) ||
            !MeasureLabel(row.measureText, text))
            return false;
        m.sliders[i] = kProfileSlider;
        // A sample text measured at 30 by 13 gives a field of 34 by 21.
        m.edits[i] = {text.width + kProfileFieldExtraWidth, text.height + kProfileFieldExtraHeight};
    }
    m_bar.SetMeasures(m);
    return true;
}

// The answer for the requested size is kept before the state is laid out again. The parameters
// hide the widget's own width() and height(), hence the explicit this.
QSize CIntensityProfileDialogBarWindow::CalcLayoutSize(int width, int height) {
    const QSize size = CDialogBarWithPipesWindow::CalcLayoutSize(width, height);
    // A size asked for another height leaves the state's layout elsewhere: the bar's own size
    // is laid out again.
    (void)m_bar.CalcLayout(this->width(), this->height());
    return size;
}

// The state is laid out for the new size first; otherwise the controls would be placed by the
// rectangles of an earlier size.
void CIntensityProfileDialogBarWindow::resizeEvent(QResizeEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    CDialogBarWithPipesWindow::resizeEvent(event);
    const IntensityProfileLayout& layout = m_bar.ControlLayout();
    for (int r = 0; r < ProfileRow::kCount; ++r) {
        const auto i = std::size_t(r);
        PlaceControl(m_edits[i], layout.edits[i]);
        PlaceControl(m_sliders[i], layout.sliders[i]);
        const ControlRect& slider = layout.sliders[i];
        // The longer side decides: a 100 by 27 rectangle gives a horizontal slider, 27 by 100 a
        // vertical one, and a square stays horizontal.
        m_sliders[i]->setOrientation(slider.Width() >= slider.Height() ? Qt::Horizontal
                                                                       : Qt::Vertical);
    }
}

// --- Following the state ----------------------------------------------------------------------

void CIntensityProfileDialogBarWindow::OnStateChanged() {
    // The second test stops re-entry: a notification that arrives while rows or pictures are being
    // shown is dropped, not queued.
    if (!m_edits[0] || m_updating)
        return; // the controls are not made yet
    m_updating = true;
    ShowRows();
    ShowPictures();
    m_updating = false;
    update();
}

void CIntensityProfileDialogBarWindow::ShowRows() {
    if (m_shownRevision == m_bar.ValueRevision())
        return;
    // Recorded before the controls are touched, so the revision already counts as shown during the
    // work. The starting value of -1 lets the first call through for any revision from 0 up.
    m_shownRevision = m_bar.ValueRevision();
    CDialogControlManager& controls = controlManager();
    for (int r = 0; r < ProfileRow::kCount; ++r) {
        const auto editId = unsigned(CIntensityProfileDialogBar::kRows[std::size_t(r)].editId);
        // The binding keeps a copy of its value, which a new range would clamp and write back
        // over the state's: the state's value is put back and shown.
        std::int32_t* variable = m_bar.RowVariable(r);
        // With a binding copy of 900, a state value of 400 and a new maximum of 500, setting the
        // range would write 500 to the variable. The saved 400 is then put back, and the refresh
        // shows it.
        const std::int32_t value = *variable;
        (void)controls.SetBindingRange(this, editId, m_bar.RowMinimum(r), m_bar.RowMaximum(r));
        *variable = value;
        (void)controls.RefreshBinding(this, editId);
        // This sits behind the revision test, so a changed IsRowEnabled reaches the controls only
        // together with a new ValueRevision.
        const bool enabled = m_bar.IsRowEnabled(r);
        m_edits[std::size_t(r)]->setEnabled(enabled);
        m_sliders[std::size_t(r)]->setEnabled(enabled);
    }
}

void CIntensityProfileDialogBarWindow::ShowPictures() {
    if (m_shownWidth != m_bar.LineWidth()) {
        m_shownWidth = m_bar.LineWidth();
        if (CKyrToolbarControl* strip = StripWindowHolding(*this, ProfileId::kLineWidth))
            (void)strip->SetButtonBitmapId(ProfileId::kLineWidth, m_bar.LineWidthBitmap());
    }
    // The comparison is made in 64 bits so that the initial -1 matches no colour: 0xFFFFFFFF
    // becomes 4294967295, not -1.
    if (m_shownColor != std::int64_t(m_bar.LineColor())) {
        m_shownColor = std::int64_t(m_bar.LineColor());
        if (CKyrToolbarControl* strip = StripWindowHolding(*this, ProfileId::kLineColor))
            (void)strip->SetButtonBitmap(
                ProfileId::kLineColor, CreateSwatchBitmap(kSwatchWidth, kSwatchHeight,
                                                          std::int32_t(m_bar.LineColor()), false));
        if (MeasureStrips()) {
            updateGeometry();
            ResendSize();
        }
    }
}

// --- The user's actions ---------------------------------------------------------------------

bool CIntensityProfileDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The base sees every command first. Its result is returned only for ids that neither open a
    // picker nor come from one.
    const bool strip = CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    const auto command = std::int32_t(id);
    if (command == ProfileId::kLineColor)
        return m_pickers.Open(command, std::int32_t(m_bar.LineColor()));
    if (command == ProfileId::kLineWidth)
        return m_pickers.Open(command, m_bar.LineWidth());
    std::int32_t button = 0;
    std::optional<std::int32_t> value;
    // There are three outcomes: a command that is no picker's falls back to the base's result, a
    // picker's answer without a value is handled but changes nothing, and an answer with a value
    // names the button it belongs to.
    if (!m_pickers.Answer(command, button, value))
        return strip;
    // Only the colour and width pickers are registered, so a value for any other button than the
    // colour one is a line width.
    if (value && button == ProfileId::kLineColor)
        m_bar.SetLineColor(std::uint32_t(*value));
    else if (value)
        m_bar.SetLineWidth(*value);
    return true;
}

// --- Drawing ----------------------------------------------------------------------------------

void CIntensityProfileDialogBarWindow::paintEvent(QPaintEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    CDialogBarWithPipesWindow::paintEvent(event);
    // Opened after the base has finished, because a widget takes one active QPainter at a time and
    // the labels belong on top.
    QPainter painter(this);
    const IntensityProfileLayout& layout = m_bar.ControlLayout();
    for (int r = 0; r < ProfileRow::kCount; ++r)
        DrawLabel(painter, m_labels[std::size_t(r)], layout.labels[std::size_t(r)]);
}

} // namespace ostra
