// The macro's "ClientForm": the form of calivox-client as an automation object (its caption,
// position and size in twips, state, font, its window handle and its controls), and each of its
// controls (position and size in twips, font size, window handle; the picture box's device
// context and picture, the line's end points). The objects hold the form weakly: once it is gone
// their members fail with 91.
#pragma once

#include <support-library/tools/client_form_rows.h>

#include <platform/automation/connection_point.h>
#include <platform/automation/dispatch_map.h>

#include <QPointer>

class QWidget;

namespace calivox {

class ClientForm;

// Raises Resize (IClientFormEvents) to its sinks after each change of the form's size.
class ClientFormObject : public platform::DispatchObject<ClientFormObject>,
                         public platform::EventSource<IClientFormEvents> {
public:
    explicit ClientFormObject(ClientForm* form);
    ClientFormObject(const ClientFormObject&) = delete;
    ClientFormObject& operator=(const ClientFormObject&) = delete;
    ~ClientFormObject() override;
    static const platform::DispatchMap& dispatchMap();
    ClientForm& form() const;

private:
    QPointer<ClientForm> m_form;
};

class ClientControlsObject : public platform::DispatchObject<ClientControlsObject> {
public:
    explicit ClientControlsObject(ClientForm* form) : m_form(form) {}
    static const platform::DispatchMap& dispatchMap();
    ClientForm& form() const;

private:
    QPointer<ClientForm> m_form;
};

class ClientControlObject : public platform::DispatchObject<ClientControlObject> {
public:
    ClientControlObject(ClientForm* form, QWidget* control) : m_form(form), m_control(control) {}
    static const platform::DispatchMap& dispatchMap();
    ClientForm& form() const;
    QWidget& control() const;

private:
    QPointer<ClientForm> m_form;
    QPointer<QWidget> m_control;
};

} // namespace calivox
