// The zoom bar's window.
#include <data-server/panels/bars/ui/zoom_dialog_bar_window.h>

#include <data-server/panels/bars/ui/read_only_field.h>
#include <data-server/panels/bars/ui/track_bar_scroll.h>

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace ostra {

namespace {
// Creates the slider and the field of the zoom bar and keeps them equal to the bar's state. A
// user's move goes to the bar through OnVScroll, and OnStateChanged copies step, text and enabled
// state back. Steps -4 to 6 give slider positions 0 to 10.
constexpr int kZoomPositions = CZoomDialogBar::kMaximumStep - CZoomDialogBar::kMinimumStep;
} // namespace

CZoomDialogBarWindow::CZoomDialogBarWindow(CZoomDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

bool CZoomDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    m_slider = controlManager().CreateSliderInOwner(unsigned(ZoomBarButton::kSlider), 0,
                                                    kZoomPositions, 0);
    m_field = MakeReadOnlyField(*this, unsigned(ZoomBarButton::kField));
    if (!m_slider)
        return false;
    MakeTrackBar(*m_slider);
    ReportTrackBarScrolls(*m_slider, [this](std::int32_t code, std::int32_t position) {
        m_bar.OnVScroll(code, position);
    });
    // Measured once with a fixed text, so the field keeps its size as the factor changes; a width
    // of 0 fails the creation.
    const ControlSize field = ReadOnlyFieldSize(*this, CZoomDialogBar::kWidestText);
    if (field.width == 0)
        return false;
    m_bar.SetControlSizes({ZoomBarSizes{}.slider, field});
    // Setting the step to itself still rebuilds the text and notifies, which brings a step stored
    // before the window existed into the new controls.
    m_bar.SetZoomStep(m_bar.GetZoomStep());
    m_bar.UpdateAutoState();
    m_bar.RequestLayout();
    return true;
}

void CZoomDialogBarWindow::OnStateChanged() {
    // Changes that arrive before Create has made both controls are ignored.
    if (!m_slider || !m_field)
        return;
    const int position = m_bar.GetZoomStep() + CZoomDialogBar::kSliderOffset;
    if (m_slider->value() != position) {
        // Keeps valueChanged silent, since this value comes from the bar and not from the user.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(position);
    }
    m_slider->setEnabled(m_bar.IsSliderEnabled());
    m_field->setEnabled(m_bar.IsSliderEnabled());
    ShowFieldText(*m_field, m_bar.GetZoomText());
}

void CZoomDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    // These are the rectangles of the last CalcLayout.
    const ZoomBarLayout& layout = m_bar.ControlLayout();
    PlaceTrackBar(m_slider, layout.slider);
    PlaceControl(m_field, layout.field);
}

} // namespace ostra
