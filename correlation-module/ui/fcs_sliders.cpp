/*
 * Turns numbered property writes and event subscriptions into calls on the pack slider, and gives
 * the two sliders built on that a scale and a text readout. Setup has to run before ShowValue,
 * because it stores the dialog and the id of the text control that ShowValue writes to. Moving a
 * slider from code leaves the text as it was until ShowValue is called.
 */
#include <correlation-module/ui/fcs_sliders.h>

#include <correlation-module/ui/fcs_module_dialog.h>

#include <platform/ui/pack_slider.h>

#include <QLabel>
#include <QLineEdit>

namespace fluctor {

namespace {

// Writes to a label or a line edit; a null owner, a null control or another widget class changes
// nothing, because qobject_cast gives null for them.
void ShowText(CFcsModuleDialog* owner, int textId, const std::string& text) {
    QWidget* control = owner ? owner->Control(textId) : nullptr;
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(QString::fromStdString(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(QString::fromStdString(text));
}

} // namespace

bool CBSlider::SetProperty(platform::DispId id, double value) const {
    // The QPointer turns null when Qt destroys the slider, so a wrapper that outlives it returns
    // false here.
    if (!m_slider)
        return false;
    switch (id) {
    case kDispValue:
        m_slider->setValue(value);
        return true;
    case kDispMax:
        m_slider->setMax(value);
        return true;
    case kDispMin:
        m_slider->setMin(value);
        return true;
    case kDispLargeStep:
        m_slider->setLargeStep(value);
        return true;
    case kDispSmallStep:
        m_slider->setSmallStep(value);
        return true;
    case kDispResolution:
        m_slider->setResolution(value);
        return true;
    case kDispDisplayScale:
        m_slider->setDisplayScale(value);
        return true;
    case kDispEnabled:
        m_slider->setEnabled(value != 0);
        return true;
    // Accepted with true although nothing is set, so that a caller can tell them from an unknown
    // id.
    case kDispLimitsByDrag:
    case kDispSnap:
        return true;
    default:
        return false;
    }
}

double CBSlider::GetPosition() const {
    return m_slider ? m_slider->value() : 0;
}

bool CBSlider::Connect(platform::DispId event, ControlEventHandler handler) const {
    if (!m_slider || !handler)
        return false;
    switch (event) {
    case kEventChanged:
        // The slider is also the context object, so the connection and its stored handler go when
        // the slider does. Connecting twice runs both handlers.
        QObject::connect(m_slider, &platform::PackSlider::clicked, m_slider,
                         [handler = std::move(handler)] { handler({}); });
        return true;
    case kEventScrolling:
        // The signal's double is not passed on; a handler that needs the position asks
        // GetPosition.
        QObject::connect(m_slider, &platform::PackSlider::scrolled, m_slider,
                         [handler = std::move(handler)](double) { handler({}); });
        return true;
    default:
        return false;
    }
}

void CPowerSlider::Setup(CFcsModuleDialog* owner, int textId) {
    m_owner = owner;
    m_textId = textId;
    SetProperty(kDispMin, 0);
    SetProperty(kDispMax, PowerScale::kLastPosition);
    SetProperty(kDispLargeStep, 1.0);
    SetProperty(kDispSmallStep, 1.0);
    SetProperty(kDispResolution, 1.0);
    SetProperty(kDispDisplayScale, 1.0);
    SetProperty(kDispLimitsByDrag, 0);
    SetProperty(kDispSnap, 1);
    SetProperty(kDispEnabled, 1);
    SetPosition(0);
    ShowValue();
}

void CPowerSlider::ShowValue() const {
    ShowText(m_owner, m_textId, PowerScale::TextAt(GetPosition()));
}

void CPowerSlider::SetValue(double power) const {
    SetPosition(PowerScale::PositionFor(power));
}

void CPositionSlider::Setup(CFcsModuleDialog* owner, int textId, double span, int factor) {
    m_owner = owner;
    m_textId = textId;
    // Only the sign of factor counts: -3 gives -1, while 0 and 5 give 1. The scale has to be set
    // before the limits, which are computed from it.
    m_scale = {span, factor < 0 ? -1 : 1};
    SetProperty(kDispMin, m_scale.Lower());
    SetProperty(kDispMax, m_scale.Upper());
    SetProperty(kDispSmallStep, 0.01);
    SetProperty(kDispLargeStep, 0.1);
    SetProperty(kDispResolution, 1.0);
    SetPosition(0);
    ShowValue();
}

void CPositionSlider::ShowValue() const {
    ShowText(m_owner, m_textId, m_scale.TextAt(GetPosition()));
}

} // namespace fluctor
