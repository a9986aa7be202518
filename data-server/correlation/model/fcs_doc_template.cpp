/*
 * Owns the open documents and tracks which one is current. Documents enter through AddDocument and
 * leave through RemoveDocument, which set and clear their link back to the template. Both then
 * choose the current document again by window stacking rank, so a choice made with MakeCurrent
 * lasts only until the next addition or removal.
 */
#include <data-server/correlation/model/fcs_doc_template.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <new>

namespace ostra {

CFcsDocTemplate::~CFcsDocTemplate() {
    CloseAllDocuments();
}

CFcsDocument* CFcsDocTemplate::CreateFcsDocument() {
    std::unique_ptr<CFcsDocument> document;
    try {
        document = std::make_unique<CFcsDocument>(m_windows);
    } catch (const std::bad_alloc&) {
        (void)ReportLowMemory();
        return nullptr;
    }
    document->SetSessionRoot(m_session);
    // Taken before the move, which leaves the local pointer empty.
    CFcsDocument* created = document.get();
    AddDocument(std::move(document));
    return created;
}

void CFcsDocTemplate::AddDocument(std::unique_ptr<CFcsDocument> document) {
    if (!document)
        return;
    document->SetTemplate(this);
    m_documents.push_back(std::move(document));
    ChooseCurrentDocument();
}

std::unique_ptr<CFcsDocument> CFcsDocTemplate::RemoveDocument(CFcsDocument* document) {
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [&](const auto& held) { return held.get() == document; });
    if (found == m_documents.end())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the document.
    std::unique_ptr<CFcsDocument> removed = std::move(*found);
    m_documents.erase(found);
    removed->SetTemplate(nullptr);
    if (m_current == document)
        m_current = nullptr;
    ChooseCurrentDocument();
    return removed;
}

void CFcsDocTemplate::CloseDocument(CFcsDocument* document) {
    std::unique_ptr<CFcsDocument> removed = RemoveDocument(document);
    if (!removed)
        return;
    // The document is already off the list but still alive here, so its frames close before it is
    // destroyed.
    removed->GetWindowManager().CloseFrames();
    removed.reset();
}

void CFcsDocTemplate::CloseAllDocuments() {
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get());
}

bool CFcsDocTemplate::IsFcsDocument(const CFcsDocument* document) const {
    return document && std::any_of(m_documents.begin(), m_documents.end(),
                                   [&](const auto& held) { return held.get() == document; });
}

std::vector<CFcsDocument*> CFcsDocTemplate::GetDocuments() const {
    std::vector<CFcsDocument*> documents;
    for (const auto& held : m_documents)
        documents.push_back(held.get());
    return documents;
}

void CFcsDocTemplate::MakeCurrent(CFcsDocument* document) {
    if (IsFcsDocument(document))
        m_current = document;
}

void CFcsDocTemplate::ChooseCurrentDocument() {
    CFcsDocument* highest = nullptr;
    std::int64_t highestRank = -1;
    for (const auto& held : m_documents) {
        const std::int64_t rank = held->GetWindowManager().GetStackingRank();
        // Ties keep the earlier document: ranks 3, 7, 7 choose the second. With no rank above -1,
        // the current document becomes null.
        if (rank > highestRank) {
            highestRank = rank;
            highest = held.get();
        }
    }
    m_current = highest;
}

} // namespace ostra
