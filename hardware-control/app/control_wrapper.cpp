// The shared body of the control wrappers.
#include <hardware-control/app/control_wrapper.h>

#include <platform/automation/hresult.h>
#include <platform/ui/message_box.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace mavik {

using platform::DispId;
using platform::Variant;
using platform::VarType;

// The table and the kind text are not copied, so both must outlive the wrapper; the derived
// classes pass static data. The control must not be null. Adding it to the layout makes it a child
// of the wrapper, which then deletes it.
CControlWrapper::CControlWrapper(std::span<const ControlProperty> table, QWidget* control,
                                 const char* kind, QWidget* parent)
    : QWidget(parent), m_table(table), m_control(control), m_kind(kind) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
}

// Returns a pointer into the table, or null for an unknown id. With a duplicate id the first entry
// would win.
const ControlProperty* CControlWrapper::find(DispId id) const {
    for (const ControlProperty& p : m_table) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

platform::Expected<Variant> CControlWrapper::GetProperty(DispId id) const {
    const ControlProperty* p = find(id);
    if (!p) {
        return platform::Error{platform::DISP_E_MEMBERNOTFOUND,
                               std::string(m_kind) + " has no property " + std::to_string(id)};
    }
    // These four are read from the control itself, so a change made directly through control() is
    // seen here too, and m_values never holds them.
    switch (id) {
    case kDispCaption:
        return Variant(GetCaption().toStdString());
    case kDispBackColor:
        return Variant(static_cast<std::int32_t>(GetBackColor()));
    case kDispForeColor:
        return Variant(static_cast<std::int32_t>(GetForeColor()));
    case kDispEnabled:
        return Variant(GetEnabled());
    default:
        break;
    }
    // Looked up with find(), because operator[] would insert an entry and cannot be used in a
    // const method.
    if (auto it = m_values.find(id); it != m_values.end()) {
        return it->second;
    }
    // A property never set reads as the zero of its type.
    return Variant().changeType(p->type);
}

// The id is checked and the value converted before anything is touched, so a failed call leaves
// both the control and the stored values as they were.
platform::Status CControlWrapper::SetProperty(DispId id, const Variant& value) {
    const ControlProperty* p = find(id);
    if (!p) {
        return platform::Error{platform::DISP_E_MEMBERNOTFOUND,
                               std::string(m_kind) + " has no property " + std::to_string(id)};
    }
    auto converted = value.changeType(p->type);
    if (!converted) {
        return converted.error();
    }
    switch (id) {
    case kDispCaption:
        SetCaption(QString::fromStdString(converted->toString().valueOr(std::string())));
        return {};
    case kDispBackColor:
        SetBackColor(static_cast<platform::OleColor>(converted->toI4().valueOr(0)));
        return {};
    case kDispForeColor:
        SetForeColor(static_cast<platform::OleColor>(converted->toI4().valueOr(0)));
        return {};
    case kDispEnabled:
        SetEnabled(converted->toBool().valueOr(false));
        return {};
    default:
        // Replaces an earlier value of the same property, already in the table's type, so
        // GetProperty() can return it without converting again.
        m_values[id] = std::move(*converted);
        return {};
    }
}

// The caption lives in a different Qt property for each kind of control: text for buttons and
// labels, title for group boxes. A control of another kind answers with an empty string.
QString CControlWrapper::GetCaption() const {
    if (auto* button = qobject_cast<QAbstractButton*>(m_control)) {
        return button->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(m_control)) {
        return frame->title();
    }
    if (auto* label = qobject_cast<QLabel*>(m_control)) {
        return label->text();
    }
    return {};
}

// Must cover the same kinds as GetCaption(), or a caption written here would not read back. Other
// controls are left unchanged.
void CControlWrapper::SetCaption(const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(m_control)) {
        button->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(m_control)) {
        frame->setTitle(caption);
    } else if (auto* label = qobject_cast<QLabel*>(m_control)) {
        label->setText(caption);
    }
}

platform::OleColor CControlWrapper::GetBackColor() const {
    return platform::backColor(*m_control);
}
void CControlWrapper::SetBackColor(platform::OleColor color) {
    platform::setBackColor(*m_control, color);
}
platform::OleColor CControlWrapper::GetForeColor() const {
    return platform::foreColor(*m_control);
}
void CControlWrapper::SetForeColor(platform::OleColor color) {
    platform::setForeColor(*m_control, color);
}
// Qt reports the effective state: while the wrapper or one of its parents is disabled this is
// false, even after SetEnabled(true).
bool CControlWrapper::GetEnabled() const {
    return m_control->isEnabled();
}
void CControlWrapper::SetEnabled(bool enabled) {
    m_control->setEnabled(enabled);
}

void CControlWrapper::AboutBox() {
    (void)platform::messageBox(std::string(m_kind) + " control", "About", platform::MB_OK, this);
}

} // namespace mavik
