// The aspect-ratio bars' window.
#include <data-server/panels/bars/ui/axis_ratio_dialog_bar_window.h>

#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/message_dialog.h>
#include <data-server/ui/numeric_binding.h>
#include <data-server/ui/resource_text_drawing.h>
#include <data-server/ui/ui_texts.h>

#include <platform/base/answers.h>
#include <platform/ui/gdi_drawing.h>

#include <QLineEdit>
#include <QPainter>
#include <QSlider>

namespace ostra {

namespace {

namespace Asp = AspectBarControl;

// The slider runs over positions 0 to 40, not over ratios; RatioSteps converts between the two.
constexpr int kRatioPositions = 40;
constexpr double kRatioSmallStep = 1.0;
constexpr double kRatioLargeStep = 10.0;
// Added once to the measured width and once to the height, so a text of 35 by 13 pixels gives a
// field of 43 by 21.
constexpr int kAspectFieldPadding = 8;
constexpr int kRatioPageEntries = 5;
constexpr const char* kCaptionFont = "MS Sans Serif";
constexpr double kCaptionFontSize = 8;
constexpr int kCaptionFormat = platform::DT_CENTER;

} // namespace

// Both conversions pass on to the bar's static functions, so the window keeps no table of its own.
// The control id goes along because the bar's functions take it.
double CAspectRatioDialogBarWindow::RatioSteps::PositionToValue(unsigned controlId,
                                                                double position) const {
    return CAspectRatioDialogBar::PositionToRatio(std::int32_t(controlId), position);
}

double CAspectRatioDialogBarWindow::RatioSteps::ValueToPosition(unsigned controlId,
                                                                double value) const {
    return CAspectRatioDialogBar::RatioToPosition(std::int32_t(controlId), value);
}

CAspectRatioDialogBarWindow::CAspectRatioDialogBarWindow(CAspectRatioDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

CAspectRatioDialogBarWindow::~CAspectRatioDialogBarWindow() {
    // The mapping goes before the base's control manager.
    controlManager().setPositionMapping(nullptr);
}

// The order matters: controls first, then the mapping, the binding, the slider's steps and last
// the measured sizes. Any failure returns false at once.
bool CAspectRatioDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    // Made before the mapping: its range is in positions.
    m_slider = manager.CreateSliderInOwner(unsigned(Asp::kSlider), 0, kRatioPositions, 0);
    m_field = manager.CreateNumericEditInOwner(unsigned(Asp::kField), 0);
    // Both controls must exist, because the binding below joins the field and the slider to one
    // variable.
    if (!m_slider || !m_field)
        return false;
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_field->setAlignment(Qt::AlignCenter);
    manager.setPositionMapping(&m_steps);
    // Binds the bar's own ratio variable, so field, slider and bar share a single value, limited
    // by the bar's minimum and maximum.
    if (!manager.BindDoubleToOwner(
            m_bar.RatioVariable(), unsigned(Asp::kField), unsigned(Asp::kSlider), 0,
            CAspectRatioDialogBar::kResolution, 1.0, CAspectRatioDialogBar::kMinimumRatio,
            CAspectRatioDialogBar::kMaximumRatio, kRatioSmallStep, kRatioLargeStep))
        return false;
    // The binding's steps are ratios in hundredths; the slider's positions are table entries, so
    // a key moves to the neighbouring entry and a page five entries on.
    m_slider->setSingleStep(1);
    // Set after the binding, whose small and large steps of 1 and 10 are meant for ratios and
    // would be wrong as slider positions.
    m_slider->setPageStep(kRatioPageEntries);
    ControlSize field;
    QRect caption;
    // Never opened on a device: with DT_CALCRECT the text is only measured and the result is left
    // in the caption rectangle.
    QPainter none;
    // The five-digit sample sets the field's width, so the field does not change size with the
    // ratio shown.
    if (!MeasureLabel("10000", field) ||
        !DrawResourceTextInRect(none, this, unsigned(m_bar.CaptionId()), caption, kCaptionFont,
                                kCaptionFontSize, kCaptionFormat | platform::DT_CALCRECT,
                                std::nullopt, std::nullopt, platform::TRANSPARENT))
        return false;
    AspectBarSizes sizes;
    sizes.field = {field.width + kAspectFieldPadding, field.height + kAspectFieldPadding};
    sizes.caption = {caption.width(), caption.height()};
    // The bar's layout depends on these sizes, so they are handed over before the layout is
    // requested.
    m_bar.SetControlSizes(sizes);
    m_bar.SetRatio(m_bar.GetRatio());
    m_bar.RequestLayout();
    return true;
}

bool CAspectRatioDialogBarWindow::routeCommand(unsigned id, int notification, QWidget* control) {
    // Checked when the field loses the focus and before the base class sees the command. Returning
    // true ends the handling there, so a refused value is not passed on.
    if (id == unsigned(Asp::kField) && notification == EN_KILLFOCUS && RefuseRatioOutsideRange())
        return true;
    return CDialogBarWithPipesWindow::routeCommand(id, notification, control);
}

// Returns true only if a typed number was out of range and has been refused. An untouched field,
// text without a number and a value on either limit all return false and go the normal way.
bool CAspectRatioDialogBarWindow::RefuseRatioOutsideRange() {
    if (!m_field || !m_field->isModified())
        return false;
    // Only the first line of the first 100 characters is read, and from that only the leading
    // number.
    const std::optional<double> typed =
        parseLeadingNumber(m_field->text().left(100).section('\n', 0, 0).toStdString());
    if (!typed || (*typed >= CAspectRatioDialogBar::kMinimumRatio &&
                   *typed <= CAspectRatioDialogBar::kMaximumRatio))
        return false;
    // Cleared before the message box opens. The box takes the focus, and a further focus loss then
    // ends at the first test instead of showing a second message.
    m_field->setModified(false);
    (void)DataServerMessageBox(rangeMessageText(LoadUiText(kTextValueOutOfRange), *typed,
                                                CAspectRatioDialogBar::kMinimumRatio,
                                                CAspectRatioDialogBar::kMaximumRatio,
                                                CAspectRatioDialogBar::kResolution),
                               platform::MB_OK);
    (void)controlManager().RefreshBinding(this, unsigned(Asp::kField));
    // The cursor goes back to the field so the user can type another value.
    m_field->setFocus(Qt::OtherFocusReason);
    return true;
}

void CAspectRatioDialogBarWindow::OnStateChanged() {
    // The bar may report a change before Create has made the field; there is nothing to refresh
    // then.
    if (m_field)
        (void)controlManager().RefreshBinding(this, unsigned(Asp::kField));
}

void CAspectRatioDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    // The bar has worked out the positions; this window only applies them, after the base class
    // has handled the new size.
    const AspectBarLayout& layout = m_bar.ControlLayout();
    // A resize can arrive before Create has made the slider.
    if (m_slider) {
        // Upright while taller than wide.
        m_slider->setOrientation(layout.slider.Height() > layout.slider.Width() ? Qt::Vertical
                                                                                : Qt::Horizontal);
        // Placed after the orientation is set, so the slider gets its rectangle in its final
        // direction.
        PlaceControl(m_slider, layout.slider);
    }
    PlaceControl(m_field, layout.field);
}

void CAspectRatioDialogBarWindow::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the caption is drawn on top of its background.
    CDialogBarWithPipesWindow::paintEvent(event);
    QPainter painter(this);
    QRect caption = ToQRect(m_bar.ControlLayout().caption);
    // An empty rectangle means the layout has no room for the caption, and nothing is drawn. Font,
    // size and format are those used for measuring in Create, so the text fits the space reserved
    // for it.
    if (!caption.isEmpty())
        (void)DrawResourceTextInRect(painter, this, unsigned(m_bar.CaptionId()), caption,
                                     kCaptionFont, kCaptionFontSize, kCaptionFormat,
                                     platform::GetSysColor(platform::SysColor::BtnText),
                                     std::nullopt, platform::TRANSPARENT);
}

} // namespace ostra
