// The automation object of a session's recording documents.
#include <data-server/recording/recording_documents.h>

#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <platform/automation/hresult.h>

#include <algorithm>

namespace ostra {

const platform::DispatchMap& CRecordingDocuments::dispatchMap() {
    using platform::bind;
    using O = CRecordingDocuments;
    using I = IRecordingDocuments;
    // Built on the first call and shared by all objects of the class.
    static const platform::DispatchMap map("IRecordingDocuments",
                                           {
                                               bind<I::Count>(&O::Count),
                                               bind<I::Item>(&O::Item),
                                           },
                                           kIRecordingDocumentsInterfaceId);
    return map;
}

// Each call asks the session again and returns a fresh list. After Detach the function is empty,
// and calling it would throw, hence the test.
std::vector<CRecordingDocument*> CRecordingDocuments::Documents() const {
    return m_documents ? m_documents() : std::vector<CRecordingDocument*>();
}

// The size is capped before the cast, so it cannot turn negative.
std::int32_t CRecordingDocuments::Count() {
    return std::int32_t(std::min<std::size_t>(Documents().size(), INT32_MAX));
}

platform::ComPtr<platform::IDispatch> CRecordingDocuments::Item(const platform::Variant& selector) {
    const std::vector<CRecordingDocument*> documents = Documents();
    CRecordingDocument* found = nullptr;
    const auto position = selector.deref().toI4();
    if (position) {
        // With three documents, positions 0 to 2 find one, while 3 and -1 leave the result null. A
        // number is not tried as a title afterwards.
        if (*position >= 0 && std::size_t(*position) < documents.size())
            found = documents[std::size_t(*position)];
    } else if (position.error().code == platform::DISP_E_TYPEMISMATCH) {
        const auto title = selector.deref().toString();
        if (title) {
            // Of several documents with the same title the first in list order wins. The modified
            // marker is part of the title, so "Scan" does not find "Scan *".
            const auto match =
                std::find_if(documents.begin(), documents.end(), [&](CRecordingDocument* document) {
                    return document->GetTitle() == *title;
                });
            if (match != documents.end())
                found = *match;
        }
    }
    if (!found)
        return {};
    return platform::ComPtr<platform::IDispatch>(found->GetOleRecordingDocument().get());
}

} // namespace ostra
