// The open macro project documents, in the order they were opened: the list the application
// walks to find a project by its path, its title or its position. Paths and titles compare
// without regard to letter case. User-interface thread only.
#pragma once

#include <automation/macro-host/kyr7vba_doc.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kyr7vba {

class CKyr7VbaDocTemplate {
public:
    using Documents = std::vector<platform::ComPtr<CKyr7VbaDoc>>;

    // A copy, so that a walk survives documents that open or close while it runs.
    Documents Snapshot() const { return m_documents; }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_documents.size()); }
    void Add(platform::ComPtr<CKyr7VbaDoc> document);
    // False when it is not listed.
    bool Remove(const CKyr7VbaDoc* document);
    bool Contains(const CKyr7VbaDoc* document) const;
    // Null for a position that holds no document.
    platform::ComPtr<CKyr7VbaDoc> At(std::int32_t index) const;
    // The first document with that path or title; null when there is none.
    platform::ComPtr<CKyr7VbaDoc> FindByPath(std::string_view path) const;
    platform::ComPtr<CKyr7VbaDoc> FindByTitle(std::string_view title) const;

private:
    Documents m_documents;
};

} // namespace kyr7vba
