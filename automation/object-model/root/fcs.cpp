// The root's connection to the correlation method module.
#include <automation/object-model/root/fcs.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/root/kyr.h>

namespace kyr7vba {

namespace {
using Doc = fluctor::IFcsDoc;
} // namespace

// Each step must pass before the next: an owner, its application, the created document, then the
// event object and the root. m_bound is set only at the end, so ThrowEvent and ThrowPropertyEvent
// stay silent during the handover itself.
bool CCFcs::Connect() {
    if (m_owner == nullptr)
        return false;
    // The links drop their application in Shutdown, so a connect attempted after that ends here
    // before any module is created.
    CKyr7VbaApp* application = m_owner->Links()->Application();
    if (application == nullptr)
        return false;
    try {
        if (!CreateDispatchByProgID(m_document, kFluctorDocumentProgId))
            return false;
        m_document.Call<Doc::SetEventHandler>(
            platform::ComPtr<platform::IDispatch>(application->EventObject()));
        // The module reads the data server from the root; its answer is not looked at.
        (void)m_document.Call<Doc::SetKyrObject>(m_owner->RootDispatch());
    } catch (const platform::DispatchException&) {
        // The document may already exist when one of the handover calls throws. Letting it go here
        // keeps the rule that m_document is held only while m_bound is 1.
        m_document.ReleaseDispatch();
        return false;
    }
    m_bound = 1;
    return true;
}

// Runs twice in a normal shutdown, from the root's UnInitialize and again from its Cleanup. The
// second call finds m_bound at 0 and returns.
void CCFcs::Disconnect() {
    if (m_bound == 0 || !m_document.IsBound())
        return;
    // Unbound first: an event the module's disconnection raises is not forwarded to it.
    m_bound = 0;
    try {
        m_document.Call<Doc::ReleaseEventHandler>();
        (void)m_document.Call<Doc::SetKyrObject>(platform::ComPtr<platform::IDispatch>());
    } catch (const platform::DispatchException&) {
        // The module goes all the same.
    }
    m_document.ReleaseDispatch();
}

void CCFcs::ThrowEvent(std::int32_t event, const platform::Variant& value) {
    if (m_bound == 0)
        return;
    try {
        m_document.Call<Doc::ThrowEvent>(event, value);
    } catch (const platform::DispatchException&) {
        // The event goes on to the other listeners.
    }
}

void CCFcs::ThrowPropertyEvent(std::int32_t event, const std::string& objectName,
                               std::int32_t property, const platform::Variant& value) {
    if (m_bound == 0)
        return;
    try {
        m_document.Call<Doc::ThrowPropertyEvent>(event, objectName, property, value);
    } catch (const platform::DispatchException&) {
    }
}

// Tests m_bound rather than the document itself, so a document that is still being handed over or
// taken back is not given out.
platform::ComPtr<platform::IDispatch> CCFcs::Document() const {
    return m_bound != 0 ? m_document.GetDispatch() : nullptr;
}

const platform::DispatchMap& CFcs::dispatchMap() {
    static const platform::DispatchMap map("CFcs", {InterfaceNameEntry()});
    return map;
}

// The owner stays set even when the binding fails. Forwarded events then pass the owner check and
// stop at m_bound in CCFcs.
bool CFcs::Connect(CKyr* root) {
    m_owner = root;
    m_binding.SetOwner(root);
    return m_binding.Connect();
}

// False until Connect has stored the owner. The system facts are asked on each call and not copied
// here.
bool CFcs::OwnerHasCorrelationUnit() const {
    return m_owner != nullptr && m_owner->IsFcs();
}

void CFcs::ForwardSystemEvent(std::int32_t event, const platform::Variant& value) {
    if (OwnerHasCorrelationUnit())
        m_binding.ThrowEvent(event, value);
}

void CFcs::ForwardPropertyEvent(std::int32_t event, const std::string& objectName,
                                std::int32_t property, const platform::Variant& value) {
    if (OwnerHasCorrelationUnit())
        m_binding.ThrowPropertyEvent(event, objectName, property, value);
}

} // namespace kyr7vba
