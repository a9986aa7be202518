// The 3-D render bar's window over its state.
#include <data-server/panels/bars/ui/render3d_dialog_bar_window.h>

#include <data-server/panels/bars/ui/bar_strip_windows.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>

#include <QPainter>
#include <QResizeEvent>
#include <QSlider>

namespace ostra {

namespace {

using namespace Render3dBarId;

// Shows a state object as a window and sends the user's actions back to it. Create builds strips
// and sliders, gives their measured sizes to the state and then registers Sync as its change
// listener. Strip clicks go through OnCommand and slider moves through the connected lambdas to
// the state; Sync copies the state back into the controls. Place stores the layout in m_placed,
// from which paintEvent draws the labels, so controls and labels agree.
constexpr std::uint32_t kTickMarks = 1;
// The values index m_labels, so they must keep the order of kLabelIds and of the size pointers in
// Measure.
enum Label { kTitleLabel, kSurfaceLabel, kTransparencyLabel, kPreciseLabel, kFastLabel };
constexpr std::array<std::int32_t, 5> kLabelIds{Render3dBarText::kTitle, Render3dBarText::kSurface,
                                                Render3dBarText::kTransparency,
                                                Render3dBarText::kPrecise, Render3dBarText::kFast};
// In the order of the flags in Place, which pairs the two by index.
constexpr std::array<std::int32_t, 2> kSliders{kSurfaceSpeedSlider, kTransparencySpeedSlider};

} // namespace

CRender3dDialogBarWindow::CRender3dDialogBarWindow(CRender3dDialogBar& state) : m_state(state) {}

CRender3dDialogBarWindow::~CRender3dDialogBarWindow() {
    // The listener holds a pointer to this window, and the state is only referenced, so it may
    // live on; a later change must not call into a destroyed window.
    m_state.SetChangeListener({});
}

// Null when no child has the id or when that child is no slider; callers test for it.
QSlider* CRender3dDialogBarWindow::Slider(std::int32_t id) const {
    return qobject_cast<QSlider*>(platform::findControl(this, int(id)));
}

bool CRender3dDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CExtendedDialogBar::Create(parent, style, barId))
        return false;
    EnsurePanelBitmaps();
    for (std::size_t i = 0; i < kLabelIds.size(); ++i) {
        m_labels[i] = LoadUiText(unsigned(kLabelIds[i]));
        if (m_labels[i].empty())
            return false;
    }
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        m_strips[s] = MakeStripWindow(*this, m_state.Strip(int(s)));
        if (!m_strips[s])
            return false;
    }
    // The layouts are set before Measure runs, because it takes each strip's size from its layout.
    StripWindow(Render3dStrip::Surface)->SetLayout(2, 2, false);
    StripWindow(Render3dStrip::Transparency)->SetLayout(1, 2, false);
    for (std::int32_t id : kSliders) {
        QSlider* slider = controlManager().CreateSliderInOwner(
            unsigned(id), CRender3dDialogBar::kSlowest, CRender3dDialogBar::kFastest, kTickMarks);
        if (!slider)
            return false;
        // "Precise" (1) above, "Fast" (9) below.
        slider->setInvertedAppearance(true);
        slider->setTickPosition(QSlider::TicksBothSides);
        // Sync's own setValue also raises this signal. The flag keeps such a value from going back
        // to the state as if the user had moved the slider.
        QObject::connect(slider, &QSlider::valueChanged, this, [this, id](int value) {
            if (!m_syncing)
                m_state.OnScroll(id, CRender3dDialogBar::kScrollThumbTrack, value);
        });
        // The end of a drag is reported separately with the final value, so the state can tell it
        // from the moves on the way.
        QObject::connect(slider, &QSlider::sliderReleased, this, [this, id, slider] {
            m_state.OnScroll(id, CRender3dDialogBar::kScrollEnd, slider->value());
        });
    }
    if (!Measure())
        return false;
    // Registered only now because Sync uses the strips without a null check, and the layout needs
    // the measured sizes.
    m_state.SetChangeListener([this] { Sync(); });
    m_state.UpdateControls();
    return true;
}

// Fills the state's size record from the label texts and the strips. The pointer arrays must
// follow the order of m_labels and m_strips; if one text or strip cannot be measured, the state
// gets nothing.
bool CRender3dDialogBarWindow::Measure() {
    Render3dBarSizes sizes;
    std::array<ControlSize*, 5> labels{&sizes.title, &sizes.surfaceLabel, &sizes.transparencyLabel,
                                       &sizes.preciseLabel, &sizes.fastLabel};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QRect r;
        if (!platform::MeasureTextRect(font(), m_labels[i].c_str(), platform::DT_SINGLELINE, r))
            return false;
        *labels[i] = {r.width(), r.height()};
    }
    std::array<ControlSize*, 3> strips{&sizes.surface, &sizes.transparency, &sizes.appearance};
    for (std::size_t s = 0; s < m_strips.size(); ++s) {
        QRect r;
        if (!m_strips[s]->CalcLayoutSize(r))
            return false;
        *strips[s] = {r.width(), r.height()};
    }
    m_state.SetMeasuredControls(sizes);
    return true;
}

// While a copy is running, a further call returns at once, which stops a control's reaction from
// starting the copy again.
void CRender3dDialogBarWindow::Sync() {
    if (m_syncing)
        return;
    m_syncing = true;
    for (std::size_t s = 0; s < m_strips.size(); ++s)
        CopyStripState(m_state.Strip(int(s)), *m_strips[s]);
    if (QSlider* surface = Slider(kSurfaceSpeedSlider))
        surface->setValue(m_state.SurfaceSpeed());
    if (QSlider* transparency = Slider(kTransparencySpeedSlider))
        transparency->setValue(m_state.TransparencySpeed());
    // A change of state can also change which slider is shown and where things lie, so the layout
    // is taken afresh and the labels are repainted.
    Place();
    update();
    m_syncing = false;
}

// Takes commands from strips only; for any other control it returns false. The strip has already
// changed its button, so its check is copied into the state first, and the state's OnCommand then
// works with the new value.
bool CRender3dDialogBarWindow::OnCommand(unsigned id, int, QWidget* control) {
    auto* strip = dynamic_cast<CKyrToolbarControl*>(control);
    if (!strip)
        return false;
    const auto command = std::int32_t(id);
    (void)m_state.SetCheck(command, strip->GetCheck(command) != 0);
    m_state.OnCommand(command);
    return true;
}

QSize CRender3dDialogBarWindow::CalcLayoutSize(int width, int height) {
    const ControlSize size = m_state.CalcLayout(width, height);
    return {size.width, size.height};
}

QSize CRender3dDialogBarWindow::sizeHint() const {
    // The cast is needed because CalcDynamicLayout is not const, while Qt's size hint is.
    return const_cast<CRender3dDialogBarWindow*>(this)->CalcDynamicLayout(0, LM_VERTDOCK);
}

// Keeps the preferred width but allows a height down to the docked minimum, so the bar does not
// force the frame to its full height.
QSize CRender3dDialogBarWindow::minimumSizeHint() const {
    return {sizeHint().width(), kDockedBarMinimumHeight};
}

void CRender3dDialogBarWindow::Place() {
    m_placed = m_state.LayoutFor(width(), height());
    (void)StripWindow(Render3dStrip::Surface)->SetWindowRect(ToQRect(m_placed.surface), true);
    (void)StripWindow(Render3dStrip::Transparency)
        ->SetWindowRect(ToQRect(m_placed.transparency), true);
    (void)StripWindow(Render3dStrip::Appearance)->SetWindowRect(ToQRect(m_placed.appearance), true);
    // Both sliders get the same rectangle; these flags decide which of them can be seen there.
    const std::array<bool, 2> shown{m_state.IsSurfaceSliderShown(),
                                    m_state.IsTransparencySliderShown()};
    for (std::size_t i = 0; i < kSliders.size(); ++i)
        if (QSlider* slider = Slider(kSliders[i])) {
            slider->setGeometry(ToQRect(m_placed.slider));
            slider->setVisible(shown[i]);
        }
}

void CRender3dDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CExtendedDialogBar::resizeEvent(event);
    Place();
    update();
}

void CRender3dDialogBarWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const QColor text = platform::GetSysColor(platform::SysColor::BtnText);
    (void)platform::FillRectColor(painter, rect(), face);
    const auto label = [&](Label which, const ControlRect& where) {
        (void)platform::DrawTextInRectDefaultFont(
            painter, this, m_labels[which].c_str(), ToQRect(where),
            platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE, text, face,
            platform::OPAQUE);
    };
    label(kTitleLabel, m_placed.title);
    label(kSurfaceLabel, m_placed.surfaceLabel);
    label(kTransparencyLabel, m_placed.transparencyLabel);
    // The two end labels belong to the slider and are left out when the state shows no speed.
    if (m_state.IsSpeedShown()) {
        label(kPreciseLabel, m_placed.preciseLabel);
        label(kFastLabel, m_placed.fastLabel);
    }
}

} // namespace ostra
