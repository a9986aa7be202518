// The registration of the print settings' editors.
#include <data-server/printing/print_property_editors.h>

namespace ostra {
namespace {

// Returns a reference, so that one function serves to read and to set the shared pointer.
IPrintPropertyEditors*& Slot() {
    static IPrintPropertyEditors* editors = nullptr;
    return editors;
}

} // namespace

IPrintPropertyEditors* RegisteredPrintPropertyEditors() {
    return Slot();
}

CPrintPropertyEditorsRegistration::CPrintPropertyEditorsRegistration(IPrintPropertyEditors& editors)
    : m_previous(Slot()) {
    // Stores the address alone; `editors` must outlive this object. Nested registrations must end
    // in reverse order.
    Slot() = &editors;
}

CPrintPropertyEditorsRegistration::~CPrintPropertyEditorsRegistration() {
    Slot() = m_previous;
}

} // namespace ostra
