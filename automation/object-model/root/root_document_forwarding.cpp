// The root's forwarding members' shared steps.
#include <automation/object-model/root/root_document_forwarding.h>

#include <automation/object-model/common/macro.h>
#include <automation/object-model/common/macro_text.h>
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>

#include <utility>

namespace kyr7vba {

namespace {
constexpr const char* kDataServerInterface = "IOstra";
}

bool DataServerReachable(const CKyrLinks& links, bool needsLogin) {
    // The connection is tested first, so the login state is only asked of a bound server. With
    // `needsLogin` false a bound server is enough.
    if (!links.dataServer.Ostra().IsBound())
        return false;
    return !needsLogin || links.dataServer.IsLoggedIn();
}

platform::Variant CallDataServer(const CKyrLinks& links, const platform::MemberInfo& serverRow,
                                 std::span<platform::Variant> slots, platform::VarType resultType) {
    return ForwardSlots(links.dataServer.Ostra().GetDispatch(), kDataServerInterface, serverRow,
                        platform::InvokeKind::Method, slots, resultType);
}

std::string RecordedArgument(const platform::Variant& value, platform::VarType type,
                             bool asTruthValue) {
    // A script may pass a variable by reference, so the value behind it is what gets converted.
    const platform::Variant& v = value.deref();
    // This flag wins over `type`: 5 is recorded as TRUE, while 0 or a value that cannot be
    // converted is recorded as FALSE.
    if (asTruthValue)
        return v.toI4().valueOr(0) != 0 ? "TRUE" : "FALSE";
    if (type == platform::VarType::Bstr)
        return MacroStringLiteral(v.toString().valueOr(""));
    if (type == platform::VarType::R8)
        return MacroNumberText(v.toR8().valueOr(0.0));
    // Every type not handled above is written as an integer. A value that does not convert gives
    // 0, so recording does not fail on it.
    return std::to_string(v.toI4().valueOr(0));
}

// An empty argument is passed as null, which stands for a statement without arguments.
void RecordRootMethod(CKyrLinks& links, std::string_view member, const std::string& argument) {
    (void)links.GetMacro()->RecordMethod(kMacroRootVar, member,
                                         argument.empty() ? nullptr : argument.c_str());
}

void RecordDocumentAssignment(CKyrLinks& links, std::string_view member,
                              const std::string& arguments) {
    (void)links.GetMacro()->RecordGetObjectByText(kMacroRecordingDocVar, kMacroRootVar, member,
                                                  arguments.empty() ? nullptr : arguments.c_str());
}

platform::ComPtr<platform::IDispatch>
DocumentResult(const std::shared_ptr<CKyrLinks>& links,
               platform::ComPtr<platform::IDispatch> document) {
    // The document's reference moves into BoundObject, so no second one is held here.
    return BoundObject<OstraRecordingDoc>(links, std::move(document));
}

} // namespace kyr7vba
