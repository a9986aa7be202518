// The root's connection to the correlation method module: on systems with a correlation unit
// the root creates "Fluctor.Document" when it is initialised, gives it the server's event object
// and the root itself, passes every queued system event on to it, and lets it go at the end.
//
// CCFcs holds the module's document. States: unbound --Connect--> bound --Disconnect--> unbound;
// the throw operations do nothing while unbound, and errors the module raises while an event is
// forwarded are swallowed, so the event still reaches the other listeners.
// CFcs is the root's member; its forwarding runs only while its owner has a correlation unit.
// User-interface thread only.
#pragma once

#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/common/kyr_interface.h>

#include <correlation-module/interface/fcs_doc_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

class CKyr;

// The document's ProgID as the root asks for it.
inline constexpr const char* kFluctorDocumentProgId = "FLUCTOR.DOCUMENT";

class CCFcs : public CKyrBase {
public:
    CCFcs() : CKyrBase("CCFcs") {}

    void SetOwner(CKyr* owner) { m_owner = owner; }
    // Creates the document (a running instance first), hands it the event object and the root.
    bool Connect();
    // Takes the event object and the root back and lets the document go; nothing unless bound.
    void Disconnect();
    void ThrowEvent(std::int32_t event, const platform::Variant& value);
    void ThrowPropertyEvent(std::int32_t event, const std::string& objectName,
                            std::int32_t property, const platform::Variant& value);

    bool IsConnected() const { return m_bound != 0; }
    // The document while bound; null otherwise.
    platform::ComPtr<platform::IDispatch> Document() const;

private:
    CDispatchDriver<fluctor::FcsDocFace> m_document;
    CKyr* m_owner = nullptr;
};

class CFcs : public CKyrInterface<CFcs> {
public:
    CFcs() : CKyrInterface("CFcs") {}
    static const platform::DispatchMap& dispatchMap();

    bool Connect(CKyr* root);
    // The module's release (named apart from the counted reference's Release).
    void ReleaseModule() { m_binding.Disconnect(); }
    void ForwardSystemEvent(std::int32_t event, const platform::Variant& value);
    void ForwardPropertyEvent(std::int32_t event, const std::string& objectName,
                              std::int32_t property, const platform::Variant& value);

    const CCFcs& Binding() const { return m_binding; }

private:
    bool OwnerHasCorrelationUnit() const;

    CCFcs m_binding;
    CKyr* m_owner = nullptr;
};

} // namespace kyr7vba
