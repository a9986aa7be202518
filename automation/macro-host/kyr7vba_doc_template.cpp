// The list of open project documents.
#include <automation/macro-host/kyr7vba_doc_template.h>

#include <platform/base/strings.h>

#include <algorithm>

namespace kyr7vba {

// Keeps counted references to documents in a vector and finds them by walking it from the front:
// by identity, position, path or title. Where two titles match, the earlier listed document wins.
void CKyr7VbaDocTemplate::Add(platform::ComPtr<CKyr7VbaDoc> document) {
    if (document && !Contains(document.get()))
        m_documents.push_back(std::move(document));
}

bool CKyr7VbaDocTemplate::Remove(const CKyr7VbaDoc* document) {
    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [&](const auto& listed) { return listed.get() == document; });
    if (it == m_documents.end())
        return false;
    // This may drop the last reference, so a caller that goes on using the document must hold its
    // own; later entries move down one position.
    m_documents.erase(it);
    return true;
}

bool CKyr7VbaDocTemplate::Contains(const CKyr7VbaDoc* document) const {
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [&](const auto& listed) { return listed.get() == document; });
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaDocTemplate::At(std::int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_documents[static_cast<std::size_t>(index)];
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaDocTemplate::FindByPath(std::string_view path) const {
    // A new project has an empty path until its first save; skipping it keeps an empty search path
    // from matching it.
    for (const auto& document : m_documents)
        if (!document->GetPathName().empty() &&
            platform::equalsNoCase(document->GetPathName(), path))
            return document;
    return nullptr;
}

platform::ComPtr<CKyr7VbaDoc> CKyr7VbaDocTemplate::FindByTitle(std::string_view title) const {
    for (const auto& document : m_documents)
        if (platform::equalsNoCase(document->GetTitle(), title))
            return document;
    return nullptr;
}

} // namespace kyr7vba
