// The shared body of the control wrappers: a pack control placed in a window of its own, whose
// properties are read and written by DISPID with the types of the wrapper's property table.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>
#include <platform/ui/ole_color.h>

#include <QWidget>

#include <map>
#include <span>
#include <string>

namespace mavik {

// The standard DISPIDs, with their standard meaning.
inline constexpr platform::DispId kDispBackColor = -501;
inline constexpr platform::DispId kDispFont = -512;
inline constexpr platform::DispId kDispForeColor = -513;
inline constexpr platform::DispId kDispEnabled = -514;
inline constexpr platform::DispId kDispCaption = -518;
inline constexpr platform::DispId kDispAboutBox = -552;

// One property of a wrapped control. BOOL properties are VarType::Bool and take -1/0.
struct ControlProperty {
    platform::DispId id;
    platform::VarType type;
};

// The standard properties act on the control (caption text, colours, enabled state, font);
// the control pack's own properties (DISPIDs 0 and up) only carry their values, whose meaning
// is the pack's. A value is converted to the property's type before it is kept, so a getter
// always answers with the type of the table.
class CControlWrapper : public QWidget {
    Q_OBJECT
public:
    // DISP_E_MEMBERNOTFOUND for a DISPID the table does not hold.
    platform::Expected<platform::Variant> GetProperty(platform::DispId id) const;
    // DISP_E_MEMBERNOTFOUND, or DISP_E_TYPEMISMATCH when the value has no conversion.
    platform::Status SetProperty(platform::DispId id, const platform::Variant& value);
    std::span<const ControlProperty> properties() const { return m_table; }

    QString GetCaption() const;
    void SetCaption(const QString& caption);
    platform::OleColor GetBackColor() const;
    void SetBackColor(platform::OleColor color);
    platform::OleColor GetForeColor() const;
    void SetForeColor(platform::OleColor color);
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

    // The control's About box.
    void AboutBox();

    QWidget& control() const { return *m_control; }

protected:
    // `control` becomes the only child and fills the wrapper.
    CControlWrapper(std::span<const ControlProperty> table, QWidget* control, const char* kind,
                    QWidget* parent);

private:
    const ControlProperty* find(platform::DispId id) const;

    std::span<const ControlProperty> m_table;
    QWidget* m_control;
    const char* m_kind;
    std::map<platform::DispId, platform::Variant> m_values; // the pack's own properties and Font
};

} // namespace mavik
