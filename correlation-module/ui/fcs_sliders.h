// The module's wrappers of the control pack's slider: CBSlider takes the members its dialogs set
// by DISPID, and the two sliders built on it show their value in a text control of the dialog:
// the relative-power scale of 18 steps and the symmetric position slider with its sign.
#pragma once

#include <correlation-module/fcs_control_events.h>
#include <correlation-module/fcs_control_scales.h>

#include <platform/automation/dispatch.h>

#include <QPointer>

namespace platform {
class PackSlider;
}

namespace fluctor {

class CFcsModuleDialog;

class CBSlider {
public:
    // The slider's members by DISPID.
    enum : platform::DispId {
        kDispLimitsByDrag = 3, // kept, no effect on the pack slider
        kDispValue = 11,
        kDispMax = 12,
        kDispLargeStep = 13,
        kDispMin = 14,
        kDispSnap = 15, // kept, no effect on the pack slider
        kDispSmallStep = 18,
        kDispResolution = 20,
        kDispDisplayScale = 21,
        kDispEnabled = -514,
    };
    // Events of the slider, without arguments: 1 the end of a change a person made (the thumb
    // let go, a key or a click beside the thumb), 2 the thumb being dragged. Changes made from
    // code fire neither, so a handler that sets the position starts no loop.
    enum : platform::DispId { kEventChanged = 1, kEventScrolling = 2 };

    explicit CBSlider(platform::PackSlider* slider = nullptr) : m_slider(slider) {}
    void Attach(platform::PackSlider* slider) { m_slider = slider; }
    platform::PackSlider* Slider() const { return m_slider; }

    // False for a DISPID the slider does not have.
    bool SetProperty(platform::DispId id, double value) const;
    double GetPosition() const;
    // False for an event the slider does not fire (or without a slider).
    bool Connect(platform::DispId event, ControlEventHandler handler) const;
    void SetPosition(double position) const { SetProperty(kDispValue, position); }

private:
    QPointer<platform::PackSlider> m_slider;
};

class CPowerSlider : public CBSlider {
public:
    using CBSlider::CBSlider;
    void Setup(CFcsModuleDialog* owner, int textId);
    void ShowValue() const;
    double GetValue() const { return PowerScale::PowerAt(GetPosition()); }
    void SetValue(double power) const;

private:
    CFcsModuleDialog* m_owner = nullptr;
    int m_textId = 0;
};

class CPositionSlider : public CBSlider {
public:
    using CBSlider::CBSlider;
    void Setup(CFcsModuleDialog* owner, int textId, double span, int factor);
    void ShowValue() const;
    double GetValue() const { return m_scale.ValueAt(GetPosition()); }
    void SetValue(double value) const { SetPosition(m_scale.PositionFor(value)); }

private:
    CFcsModuleDialog* m_owner = nullptr;
    int m_textId = 0;
    PositionScale m_scale;
};

} // namespace fluctor
