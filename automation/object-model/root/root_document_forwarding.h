// The steps that the root's forwarding members share: reaching the data server's root only
// while it is there (and logged in, where a member needs that), the statements they report to
// the macro recorder, and handing a returned document out as a bound OstraRecordingDoc.
// User-interface thread only.
#pragma once

#include <automation/object-model/root/kyr_links.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kyr7vba {

// Whether a member may reach the data server: connected, and logged in when `needsLogin`.
// A member refused here answers its zero value without any call.
bool DataServerReachable(const CKyrLinks& links, bool needsLogin);

// Calls `serverRow` of the data server's root with the caller's argument slots in order and
// returns the answer as `resultType` (16-bit answers sign-extended, truth values as they came).
// A failure of the data server throws the automation exception the caller sees.
platform::Variant CallDataServer(const CKyrLinks& links, const platform::MemberInfo& serverRow,
                                 std::span<platform::Variant> slots, platform::VarType resultType);

// One argument as recorded code: integers as they are, doubles as "%lf" where that reads back
// as the value, strings as literals, and with `asTruthValue` TRUE or FALSE.
std::string RecordedArgument(const platform::Variant& value, platform::VarType type,
                             bool asTruthValue = false);

// "Kyr7.<member>" followed by " <argument>" when there is one.
void RecordRootMethod(CKyrLinks& links, std::string_view member, const std::string& argument);
// "Set RecordingDoc = Kyr7.<member>(<arguments>)".
void RecordDocumentAssignment(CKyrLinks& links, std::string_view member,
                              const std::string& arguments);

// A new OstraRecordingDoc bound to `document`; none when there is no document or it cannot be
// bound (the document's reference is then let go).
platform::ComPtr<platform::IDispatch>
DocumentResult(const std::shared_ptr<CKyrLinks>& links,
               platform::ComPtr<platform::IDispatch> document);

} // namespace kyr7vba
