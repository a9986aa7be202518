// The print window's document.
#include <data-server/printing/page/print_document.h>

#include <data-server/core/string_table.h>

namespace ostra {

// Takes the title from the string table; a null lookup becomes an empty title, because std::string
// cannot be assigned null.
CPrintDocument::CPrintDocument() {
    const char* title = FindResourceText(StringId::kPrintBarTitle);
    m_title = title ? title : "";
}

bool CPrintDocument::SetSessionRoot(COstraSessionRoot* root) {
    m_root = root;
    return true;
}

} // namespace ostra
