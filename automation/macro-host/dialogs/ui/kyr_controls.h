// The control pack's controls as the server's dialogs use them: a button, slider, frame, static
// text, radio and option button, each a pack control of the platform under the name the dialogs
// give it, with the members the dialogs set and read. The DISPIDs name those members as the
// control pack numbers them; a person's click is the Qt signal clicked() of each control, the
// slider's change its valueChanged().
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QString>

namespace kyr7vba {

namespace pack_dispid {
inline constexpr platform::DispId kBackColor = -501;
inline constexpr platform::DispId kEnabled = -514;
inline constexpr platform::DispId kClick = -600;
inline constexpr platform::DispId kCaption = 0;
inline constexpr platform::DispId kSliderValue = 0;
inline constexpr platform::DispId kSliderChange = 1;
inline constexpr platform::DispId kSliderPosition = 11;
inline constexpr platform::DispId kSliderUpperBound = 12;
inline constexpr platform::DispId kSliderLowerBound = 14;
// The slider's three steps, from the finest to the largest.
inline constexpr platform::DispId kSliderFineStep = 18;
inline constexpr platform::DispId kSliderSmallStep = 13;
inline constexpr platform::DispId kSliderLargeStep = 20;
inline constexpr platform::DispId kRadioValue = 10;
} // namespace pack_dispid

class CKyrButtonCtrl : public platform::PackButton {
public:
    explicit CKyrButtonCtrl(QWidget* parent = nullptr) : PackButton(parent) {}
    platform::OleColor BackColor() const { return platform::backColor(*this); }
    void SetBackColor(platform::OleColor color) { platform::setBackColor(*this, color); }
    bool GetEnabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
};

// Value and position are one: the thumb's place. The finest step is the smallest change a
// person can make; the small and large steps are those of the arrow keys and of Page Up/Down.
class CKyrBSliderCtrl : public platform::PackSlider {
public:
    explicit CKyrBSliderCtrl(QWidget* parent = nullptr) : PackSlider(parent) {}
    double GetValue() const { return value(); }
    void SetValue(double v) { setValue(v); }
    double GetPosition() const { return value(); }
    void SetPosition(double v) { setValue(v); }
    double GetUpperBound() const { return max(); }
    void SetUpperBound(double bound) { setMax(bound); }
    double GetLowerBound() const { return min(); }
    void SetLowerBound(double bound) { setMin(bound); }
    // The range first, then the position clamped to it.
    void SetRange(double lower, double upper);
    void SetSteps(double fine, double small, double large);
    double FineStep() const { return resolution(); }
};

class CKyrFrameCtrl : public platform::PackFrame {
public:
    explicit CKyrFrameCtrl(QWidget* parent = nullptr) : PackFrame(parent) {}
    QString GetCaption() const { return caption(); }
    void SetCaption(const QString& text) { setCaption(text); }
};

class CKyrStaticCtrl : public platform::PackStaticText {
public:
    explicit CKyrStaticCtrl(QWidget* parent = nullptr) : PackStaticText(parent) {}
    QString GetCaption() const { return caption(); }
    void SetCaption(const QString& text) { setCaption(text); }
};

// Value true checks this radio and clears the others of its parent.
class CKyrRadioCtrl : public platform::PackRadio {
public:
    explicit CKyrRadioCtrl(QWidget* parent = nullptr) : PackRadio(parent) {}
    bool GetValue() const { return value(); }
    void SetValue(bool on) { setValue(on); }
};

class CKyrOptionButtonCtrl : public platform::PackOptionButton {
public:
    explicit CKyrOptionButtonCtrl(QWidget* parent = nullptr) : PackOptionButton(parent) {}
};

} // namespace kyr7vba
