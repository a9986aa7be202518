// CRecordingDocuments: the automation object of a session's recording documents
// (IRecordingDocuments): how many there are, and one of them by position or by title.
//
// Lifetime: the session makes it over the list of its documents and calls Detach when it goes;
// from then on Count is 0 and Item gives nothing. It keeps the data server loaded while it
// exists. The data server's main thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

class CRecordingDocument;

class CRecordingDocuments final : public platform::DispatchObject<CRecordingDocuments> {
public:
    // The session's recording documents in the order of its recording template.
    using DocumentList = std::function<std::vector<CRecordingDocument*>()>;

    explicit CRecordingDocuments(DocumentList documents) : m_documents(std::move(documents)) {}

    static const platform::DispatchMap& dispatchMap();

    void Detach() { m_documents = nullptr; }

    std::int32_t Count();
    // A number is a 0-based position (negative: none); a selector that is no number is a title,
    // compared exactly. The document's automation object, or null when none matches.
    platform::ComPtr<platform::IDispatch> Item(const platform::Variant& selector);

private:
    std::vector<CRecordingDocument*> Documents() const;

    DocumentList m_documents;
    CAppLock m_appLock; // the server stays loaded while a client holds the object
};

} // namespace ostra
