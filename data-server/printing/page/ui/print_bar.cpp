// The print window's tool bar.
#include <data-server/printing/page/ui/print_bar.h>

#include <data-server/core/string_table.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/page/ui/print_bar_pictures.h>
#include <data-server/ui/control_layout.h>
#include <data-server/ui/resource_text_drawing.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

namespace PrintCmd = PrintBarCommand;

// One cell of the strip. A separator has neither picture nor label; any other row needs a bitmap
// id that can be loaded, or FillStrips fails.
struct PrintBarButton {
    std::int32_t command; // 0: a separator cell
    int bitmap;
    const char* label;
    std::uint32_t style;
};

// Top to bottom.
constexpr PrintBarButton kPrintBarButtons[] = {
    {PrintCmd::kPaste, PrintBarBitmap::kPaste, "Paste", ButtonStyle::kPush},
    {PrintCmd::kDelete, PrintBarBitmap::kDelete, "Delete", ButtonStyle::kPush},
    {0, 0, nullptr, ButtonStyle::kStatic},
    {PrintCmd::kPrint, PrintBarBitmap::kPrint, "Print", ButtonStyle::kPush},
    {PrintCmd::kSetup, PrintBarBitmap::kSetup, "Setup", ButtonStyle::kPush},
    {0, 0, nullptr, ButtonStyle::kStatic},
    {PrintCmd::kLandscape, PrintBarBitmap::kLandscape, "Landsc.", ButtonStyle::kRadio},
    {PrintCmd::kPortrait, PrintBarBitmap::kPortrait, "Portrait", ButtonStyle::kRadio},
};

// The binding counts hundredths, so that the edit shows every quarter with its two decimals;
// the mapping turns them into the slider's quarter steps. Keys move one or ten positions.
constexpr double kPrintScaleResolution = 0.01;
constexpr double kPrintScaleSmallStep = kPrintScaleResolution;
constexpr double kPrintScaleLargeStep = 10 * kPrintScaleResolution;
// In pixels. A measured slider of 120 is stretched to 200, one of 260 keeps its height.
constexpr int kPrintSliderLeastLength = 200;

QSize SizeOf(const QRect& r) {
    return r.size();
}

} // namespace

double CPrintBar::QuarterSteps::PositionToValue(unsigned controlId, double position) const {
    if (controlId != unsigned(PrintCmd::kScaleSlider))
        return PositionMapping::PositionToValue(controlId, position);
    return PrintBarScaleOfPosition(position) / kPrintScaleResolution;
}

// The way back: 125 becomes scale 1.25 and then its position. Rounding is needed because a slider
// stands on whole positions only, and because 0.01 has no exact binary form, so the product can
// lie a trace beside the step.
double CPrintBar::QuarterSteps::ValueToPosition(unsigned controlId, double value) const {
    if (controlId != unsigned(PrintCmd::kScaleSlider))
        return PositionMapping::ValueToPosition(controlId, value);
    return std::round(PrintBarPositionOfScale(value * kPrintScaleResolution));
}

CPrintBar::CPrintBar() : m_strip(std::make_unique<CKyrToolbarControl>()) {}

// Members are destroyed before the base class, so without this the manager would still point to
// m_steps after its end.
CPrintBar::~CPrintBar() {
    // The mapping goes before the base's control manager.
    controlManager().setPositionMapping(nullptr);
}

// The order matters: the pictures are registered before FillStrips loads them, the bar exists
// before its children, and both controls exist before they are bound. A failure undoes nothing;
// what was made up to then stays.
bool CPrintBar::CreateStrips(QWidget* frame, std::uint32_t style, unsigned barId) {
    EnsurePrintBarPictures();
    if (!CExtendedDialogBar::Create(frame, style, barId))
        return false;
    if (!m_strip->Create(this, nullptr, {}) || !FillStrips())
        return false;
    CDialogControlManager& manager = controlManager();
    m_slider = manager.CreateSliderInOwner(PrintCmd::kScaleSlider, 0, kPrintBarLastPosition, 0);
    m_edit = manager.CreateEditInOwner(PrintCmd::kScaleEdit, 0);
    if (!m_slider || !m_edit)
        return false;
    m_slider->setTickPosition(QSlider::TicksBothSides);
    // Set ahead of the binding, so that the binding finds the quarter steps already in place.
    manager.setPositionMapping(&m_steps);
    // The scale changes only through the slider and its keys.
    m_edit->setReadOnly(true);
    m_edit->setAlignment(Qt::AlignCenter);
    // The manager receives the address of m_scale. Nothing in this class stores the scale when the
    // slider moves, so GetScale depends on the binding to do it.
    if (!manager.BindDoubleToOwner(&m_scale, PrintCmd::kScaleEdit, PrintCmd::kScaleSlider, 0,
                                   kPrintScaleResolution, 1.0, kPrintBarMinimumScale,
                                   kPrintBarMaximumScale, kPrintScaleSmallStep,
                                   kPrintScaleLargeStep))
        return false;

    m_strip->SetLayout(0, 1, true);
    QRect strip, slider, label, edit;
    // "10000" is as many characters as "10.00", the longest text the edit has to show.
    if (!m_strip->CalcLayoutSize(strip) || !GetSliderSizes(this, &slider, nullptr) ||
        !MeasureResourceText(StringId::kPrintBarTitle, this, &label) ||
        !MeasureStaticText(this, "10000", edit))
        return false;
    slider.setHeight(std::max(slider.height(), kPrintSliderLeastLength));
    // Filled by position: the order must match the members of PrintBarSizes.
    m_sizes = {SizeOf(label), SizeOf(strip), SizeOf(slider), SizeOf(edit)};
    m_layout = CalcPrintBarLayout(m_sizes, 0, 0);
    (void)SetScale(m_scale);
    // Applies what EnableScale stored before the controls existed; by default they start disabled.
    EnableScale(m_scaleEnabled);
    return true;
}

// The table's order becomes the strip's order. Separators get an empty image and no command id. On
// failure the buttons added so far remain.
bool CPrintBar::FillStrips() {
    for (const PrintBarButton& b : kPrintBarButtons) {
        const QImage picture = b.bitmap ? platform::loadBitmapResource(b.bitmap) : QImage();
        if (b.bitmap && picture.isNull())
            return false;
        if (!m_strip->AddButtonBitmap(b.command, picture, b.label, b.style, ButtonState::kEnabled))
            return false;
        // The bar forwards the commands of its own buttons to the frame.
        if (b.command != 0 && !controlManager().AddCreatedControlId(unsigned(b.command)))
            return false;
    }
    return true;
}

// Keeps the result in m_layout, from which resizeEvent places the controls and paintEvent the
// title. The sizes it uses are measured in CreateStrips.
QSize CPrintBar::CalcLayoutSize(int width, int height) {
    m_layout = CalcPrintBarLayout(m_sizes, width, height);
    return m_layout.size;
}

// There is no clamping here; the limits are those given to BindDoubleToOwner. The scale is stored
// even if the refresh returns false.
bool CPrintBar::SetScale(double scale) {
    m_scale = scale;
    return controlManager().RefreshBinding(this, PrintCmd::kScaleEdit);
}

// May be called before CreateStrips: the flag is kept and applied there.
void CPrintBar::EnableScale(bool enable) {
    m_scaleEnabled = enable;
    if (m_slider)
        m_slider->setEnabled(enable);
    if (m_edit)
        m_edit->setEnabled(enable);
}

void CPrintBar::EnableOrientation(bool enable) {
    m_strip->EnableButton(PrintCmd::kLandscape, enable);
    m_strip->EnableButton(PrintCmd::kPortrait, enable);
}

void CPrintBar::EnablePaste(bool enable) {
    m_strip->EnableButton(PrintCmd::kPaste, enable);
}

void CPrintBar::EnableDelete(bool enable) {
    m_strip->EnableButton(PrintCmd::kDelete, enable);
}

void CPrintBar::SetLandscape(bool landscape) {
    m_strip->SetCheck(landscape ? PrintCmd::kLandscape : PrintCmd::kPortrait, true);
}

// Read from the button itself, so there is no second copy of the orientation to keep in step with
// the user's clicks.
bool CPrintBar::IsLandscape() const {
    return m_strip->IsChecked(PrintCmd::kLandscape) != 0;
}

void CPrintBar::resizeEvent(QResizeEvent* event) {
    CExtendedDialogBar::resizeEvent(event); // lays the bar out for its new size
    // A resize can arrive while CreateStrips is still at work, before these two exist.
    if (!m_slider || !m_edit)
        return;
    m_strip->SetWindowRect(m_layout.strip, true);
    PositionSlider(m_slider, m_layout.slider, true);
    PositionControl(m_edit, m_layout.edit, true, true);
    // The title is painted, not a child control, so it reaches its new place only by a repaint.
    update();
}

void CPrintBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::GetSysColor(platform::SysColor::BtnFace));
    const char* title = FindResourceText(StringId::kPrintBarTitle);
    platform::DrawCenteredLabel(painter, this, title, m_layout.label);
}

} // namespace ostra
