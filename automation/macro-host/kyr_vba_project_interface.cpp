// A project handle's members, each forwarding to its document while that is open.
#include <automation/macro-host/kyr_vba_project_interface.h>

#include <platform/automation/hresult.h>
#include <platform/base/paths.h>

namespace kyr7vba {

// Gives automation callers a handle whose members look the document up afresh on each call and
// forward to it. HandleOn makes and binds a handle, Bind stores only the document's weak anchor,
// and Document turns that anchor back into a counted pointer, or null once the document has let
// the anchor go at its close. The dispatch map at the end ties the interface rows to these members
// and reads the header properties straight from the document.
CKyrVbaProjectInterface::CKyrVbaProjectInterface() : CKyrInterface(kKyr7VbaProjectInterfaceName) {}

platform::ComPtr<platform::IDispatch>
CKyrVbaProjectInterface::HandleOn(const platform::ComPtr<CKyr7VbaDoc>& document) {
    if (!document)
        return nullptr;
    // Each call makes a separate handle, so two handles on one project are different objects and
    // callers can't compare them to tell whether they mean the same project.
    auto handle = platform::makeCom<CKyrVbaProjectInterface>();
    handle->Bind(document);
    return platform::ComPtr<platform::IDispatch>(handle);
}

void CKyrVbaProjectInterface::Bind(const platform::ComPtr<CKyr7VbaDoc>& document) {
    if (!document)
        return;
    // IsBound asks Document() instead of reading the flag set below, so a close unbinds the handle
    // without anyone calling it.
    m_document = document->WeakReference();
    SetBound(true);
}

// The anchor owns a pointer to the document, not the document itself, so locking it proves only
// that the project is still open. Callers keep the returned ComPtr in a local, which holds the
// document until their forwarded call returns, even if that call closes the project.
platform::ComPtr<CKyr7VbaDoc> CKyrVbaProjectInterface::Document() const {
    const auto anchor = m_document.lock();
    return anchor ? platform::ComPtr<CKyr7VbaDoc>(*anchor) : nullptr;
}

std::int32_t CKyrVbaProjectInterface::MacroNumber() const {
    const auto document = Document();
    return document ? document->MacroCount() : 0;
}

std::string CKyrVbaProjectInterface::ProjectPath() const {
    const auto document = Document();
    return document ? document->GetPathName() : std::string();
}

std::string CKyrVbaProjectInterface::ProjectName() const {
    const auto document = Document();
    return document ? document->GetTitle() : std::string();
}

void CKyrVbaProjectInterface::SetProjectName(std::string_view name) {
    const auto document = Document();
    if (!document)
        return;
    // The title becomes the file name the first save proposes.
    if (const platform::Status plain = platform::checkPlainName(name); !plain)
        throw platform::DispatchException(platform::E_INVALIDARG, plain.error().message);
    // Reached only with a name that passed the check, because the save prompt of a new project
    // builds its path from the title. The document may still keep the old engine name when the new
    // one is no identifier.
    document->SetProjectName(name);
}

std::int32_t CKyrVbaProjectInterface::MacroRecordStart(std::string_view macro,
                                                       std::string_view description) {
    const auto document = Document();
    // The module is passed empty because this member takes none. The answer is the result of
    // posting, so a nonzero value means the request was queued, not that recording has begun.
    return document ? document->RequestRecordStart({}, macro, description) : 0;
}

void CKyrVbaProjectInterface::MacroRecordEnd(std::int16_t editNow) {
    if (const auto document = Document())
        document->RequestRecordEnd(editNow);
}

void CKyrVbaProjectInterface::MacroRecordCancel() {
    if (const auto document = Document())
        document->RequestRecordCancel();
}

void CKyrVbaProjectInterface::MacroRun(std::string_view macro) {
    if (const auto document = Document())
        (void)document->RequestRun(macro);
}

std::int32_t CKyrVbaProjectInterface::Save() {
    const auto document = Document();
    // The condition groups as (document && saved) ? 1 : 0. Unlike the posted requests, the save
    // runs inside this call and may prompt for a path; an unbound handle, a cancelled prompt and a
    // failed write all answer 0.
    return document && document->SaveProject() ? 1 : 0;
}

std::int32_t CKyrVbaProjectInterface::SaveAs() {
    const auto document = Document();
    return document && document->SaveProjectAs() ? 1 : 0;
}

void CKyrVbaProjectInterface::MacroEdit(std::string_view macro) {
    if (const auto document = Document())
        document->RequestEdit(macro);
}

void CKyrVbaProjectInterface::MacroStep(std::string_view macro) {
    if (const auto document = Document())
        document->RequestStep(macro);
}

std::int32_t CKyrVbaProjectInterface::ExecuteLine(std::string_view line) {
    const auto document = Document();
    if (!document)
        return 0;
    // The line is run later from the queue, so the 1 returned below says nothing about whether it
    // parsed or ran.
    document->RequestExecuteLine(line);
    return 1;
}

// Not posted: the document asks its question and deletes before this call returns.
void CKyrVbaProjectInterface::MacroDelete(std::string_view macro) {
    if (const auto document = Document())
        document->DeleteMacro(macro);
}

std::string CKyrVbaProjectInterface::MacroName(std::int32_t index) const {
    const auto document = Document();
    // Indexes start at 0: with three macros, 0 to 2 give names and 3 gives "", the same answer as
    // from an unbound handle.
    return document ? document->MacroName(index) : std::string();
}

std::int32_t CKyrVbaProjectInterface::MacroExist(std::string_view macro) const {
    const auto document = Document();
    // Letter case counts here, although projects are looked up by title without regard to it.
    return document && document->MacroExist(macro) ? 1 : 0;
}

const platform::DispatchMap& CKyrVbaProjectInterface::dispatchMap() {
    using I = IKyr7VbaProject;
    using Self = CKyrVbaProjectInterface;
    // The header's properties of the open document; nothing for an unbound handle.
    const auto header = [](const Self& self, auto read) {
        const auto document = self.Document();
        // The empty braces build a default value of whatever type the reader returns, so one
        // helper serves numbers and strings alike.
        return document ? read(document->Header()) : decltype(read(document->Header())){};
    };
    // Built on the first call and shared by every handle. The entries outlive this call, so they
    // capture the header helper by value; a reference to that local would dangle.
    static const platform::DispatchMap map(
        "IKyr7VbaProject", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bind<I::MacroNumber>([](Self& self) { return self.MacroNumber(); }),
            platform::bind<I::ProjectPath>([](Self& self) { return self.ProjectPath(); }),
            platform::bindProperty<I::ProjectName>(
                [](Self& self) { return self.ProjectName(); },
                [](Self& self, std::string_view name) { self.SetProjectName(name); }),
            platform::bind<I::Version>([header](Self& self) {
                return header(self, [](const ProjectFileHeader& h) { return h.Version(); });
            }),
            platform::bind<I::Author>([header](Self& self) {
                return header(self, [](const ProjectFileHeader& h) { return h.Author(); });
            }),
            platform::bind<I::Revision>([header](Self& self) {
                return header(self, [](const ProjectFileHeader& h) { return h.Revision(); });
            }),
            platform::bind<I::Created>([header](Self& self) {
                return header(self, [](const ProjectFileHeader& h) { return h.Created(); });
            }),
            platform::bind<I::Modified>([header](Self& self) {
                return header(self, [](const ProjectFileHeader& h) { return h.Modified(); });
            }),
            platform::bind<I::ModifiedAuthor>([header](Self& self) {
                return header(self, [](const ProjectFileHeader& h) { return h.ModifiedAuthor(); });
            }),
            platform::bind<I::MacroRecordStart>(
                [](Self& self, std::string_view macro, std::string_view description) {
                    return self.MacroRecordStart(macro, description);
                }),
            platform::bind<I::MacroRecordEnd>(
                [](Self& self, std::int16_t editNow) { self.MacroRecordEnd(editNow); }),
            platform::bind<I::MacroRecordCancel>([](Self& self) { self.MacroRecordCancel(); }),
            platform::bind<I::MacroRun>(
                [](Self& self, std::string_view macro) { self.MacroRun(macro); }),
            platform::bind<I::Save>([](Self& self) { return self.Save(); }),
            platform::bind<I::MacroEdit>(
                [](Self& self, std::string_view macro) { self.MacroEdit(macro); }),
            platform::bind<I::MacroStep>(
                [](Self& self, std::string_view macro) { self.MacroStep(macro); }),
            platform::bind<I::ExecuteLine>(
                [](Self& self, std::string_view line) { return self.ExecuteLine(line); }),
            platform::bind<I::MacroDelete>(
                [](Self& self, std::string_view macro) { self.MacroDelete(macro); }),
            platform::bind<I::SaveAs>([](Self& self) { return self.SaveAs(); }),
            platform::bind<I::MacroName>(
                [](Self& self, std::int32_t index) { return self.MacroName(index); }),
            platform::bind<I::MacroExist>(
                [](Self& self, std::string_view macro) { return self.MacroExist(macro); }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
