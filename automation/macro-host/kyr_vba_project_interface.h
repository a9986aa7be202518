// CKyrVbaProjectInterface: a handle on one open macro project for automation callers
// (IKyr7VbaProject). It reads the project's header, starts and ends recordings and runs, edits,
// steps, deletes and lists macros, each member forwarding to the document; what touches the
// code is posted as a macro request and so happens later, on the queue.
//
// The handle refers to its document weakly: it neither keeps the document alive nor keeps it
// open, and once the project is closed the handle is unbound. Unbound, methods do nothing and
// answer 0, properties answer 0 or "", and a ProjectName put does nothing.
// User-interface thread only.
#pragma once

#include <automation/interface/kyr7vba_project_rows.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/object-model/common/kyr_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kyr7vba {

class CKyrVbaProjectInterface final : public CKyrInterface<CKyrVbaProjectInterface> {
public:
    CKyrVbaProjectInterface();
    static const platform::DispatchMap& dispatchMap();
    // A new handle bound to the document, as the caller's dispatch; null for a null document.
    static platform::ComPtr<platform::IDispatch>
    HandleOn(const platform::ComPtr<CKyr7VbaDoc>& document);

    // A null document leaves the handle as it was.
    void Bind(const platform::ComPtr<CKyr7VbaDoc>& document);
    bool IsBound() const { return static_cast<bool>(Document()); }
    // The document while it is open; null otherwise.
    platform::ComPtr<CKyr7VbaDoc> Document() const;

    std::int32_t MacroNumber() const;
    std::string ProjectPath() const;
    std::string ProjectName() const;
    // Renames the project; a name that cannot become a file name is refused with an automation
    // error naming the fault.
    void SetProjectName(std::string_view name);
    std::int32_t MacroRecordStart(std::string_view macro, std::string_view description);
    void MacroRecordEnd(std::int16_t editNow);
    void MacroRecordCancel();
    void MacroRun(std::string_view macro);
    std::int32_t Save();
    std::int32_t SaveAs();
    void MacroEdit(std::string_view macro);
    void MacroStep(std::string_view macro);
    // 1 whenever the handle is bound; an empty line posts nothing.
    std::int32_t ExecuteLine(std::string_view line);
    void MacroDelete(std::string_view macro);
    std::string MacroName(std::int32_t index) const;
    std::int32_t MacroExist(std::string_view macro) const;

private:
    std::weak_ptr<CKyr7VbaDoc* const> m_document;
};

} // namespace kyr7vba
