// The shared rules of the root's forwarding members.
#include <automation/object-model/root/root_forwarding.h>

#include <automation/object-model/common/macro.h>
#include <automation/object-model/common/macro_text.h>
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>
#include <automation/object-model/data-server-objects/ostra_channel_colors.h>
#include <automation/object-model/data-server-objects/ostra_fluorescense_database.h>
#include <automation/object-model/data-server-objects/ostra_guided_mode_database.h>
#include <automation/object-model/data-server-objects/ostra_mru_list.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/ostra_vector_overlay.h>
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/root/kyr.h>

#include <platform/base/cformat.h>

#include <string>

namespace kyr7vba {

namespace {

using V = platform::VarType;

// The text follows the type the member declares, not the type the script happened to pass: a
// string "7" for an I4 parameter is converted and recorded as 7. Values that cannot be converted
// fall back to FALSE, 0, 0.0 or an empty string.
std::string ArgumentText(V type, const platform::Variant& value) {
    const platform::Variant& v = value.deref();
    switch (type) {
    // 16-bit parameters are recorded as truth values, so both 1 and -1 come out as TRUE and the
    // number itself is lost.
    case V::I2:
        return v.toI4().valueOr(0) != 0 ? "TRUE" : "FALSE";
    case V::I4:
        return platform::formatC("%ld", static_cast<long>(v.toI4().valueOr(0)));
    case V::R8:
        return MacroNumberText(v.toR8().valueOr(0.0));
    case V::Bstr:
        return MacroStringLiteral(v.toString().valueOr(""));
    // Other types leave an empty text, but ArgumentsText still writes the separator. For the
    // arguments 1, an object and 2, joined by ",", the result is 1,,2 and the later arguments keep
    // their positions.
    default:
        return {};
    }
}

// The arguments of the call as recorded code, joined by `separator`.
std::string ArgumentsText(const platform::MemberInfo& member,
                          std::span<const platform::Variant> args, const char* separator) {
    std::string text;
    // Both limits are needed: the slots may be fewer than the declared parameters, and surplus
    // slots have no declared type to convert by.
    for (std::size_t i = 0; i < member.paramCount && i < args.size(); ++i) {
        if (i > 0)
            text += separator;
        text += ArgumentText(member.params[i].type, args[i]);
    }
    return text;
}

// Valid only for handlers entered in the root's own map, as the cast to CKyr is not checked.
CKyrLinks& LinksOf(platform::IDispatch& self) {
    return *static_cast<CKyr&>(self).Links();
}

// Calls the data server's member with the caller's arguments; its answer as `resultType`.
platform::Variant CallServer(CKyrLinks& links, const platform::MemberInfo& serverRow,
                             std::span<platform::Variant> slots, V resultType, bool nullOnError) {
    const auto& ostra = links.dataServer.Ostra().GetDispatch();
    if (!nullOnError)
        return ForwardSlots(ostra, OstraFace::kName, serverRow, platform::InvokeKind::Method, slots,
                            resultType);
    try {
        return ForwardSlots(ostra, OstraFace::kName, serverRow, platform::InvokeKind::Method, slots,
                            resultType);
    } catch (const platform::DispatchException&) {
        // Only the automation exception is turned into an empty answer, which WrapForwardedResult
        // then treats as no object. Any other exception still reaches the caller.
        return {};
    }
}

} // namespace

void RecordRootStatement(CMacro& macro, const platform::MemberInfo& member, RecordedAs form,
                         std::span<const platform::Variant> args, const char* separator,
                         const char* recordedName) {
    // Leaving here spares the conversion of the arguments while the recorder is off.
    if (!macro.IsRecording())
        return;
    const char* name = recordedName != nullptr ? recordedName : member.name;
    const std::string code = ArgumentsText(member, args, separator);
    // Null tells the recorder that there are no arguments. The pointer leads into `code` and is
    // good only until this function returns.
    const char* codeOrNone = code.empty() ? nullptr : code.c_str();
    switch (form) {
    case RecordedAs::Nothing:
        return;
    case RecordedAs::MethodCall:
        (void)macro.RecordMethod(kMacroRootVar, name, codeOrNone);
        return;
    case RecordedAs::ObjectAssignment:
        (void)macro.RecordGetObjectByText(kMacroRecordingDocVar, kMacroRootVar, name, codeOrNone);
        return;
    // The value is formatted by the property's result type, because a put carries a value of the
    // type that the get returns.
    case RecordedAs::PropertyAssignment:
        // The value is the last argument: the one a property put carries.
        if (!args.empty())
            (void)macro.RecordProperty(kMacroRootVar, name,
                                       ArgumentText(member.result, args.back()));
        return;
    }
}

void RecordScanWait(CMacro& macro) {
    if (macro.IsRecording())
        (void)macro.QueueLine("", kRecordedScanWait);
}

// The tests run from the general to the specific, and the first failure ends them, so
// CheckTracksForScan is reached only when the server is bound and any required login is there.
// Even a row without marks needs the bound server.
bool MayForward(CKyrLinks& links, unsigned marks) {
    if (!links.dataServer.Ostra().IsBound())
        return false;
    if ((marks & kNeedsLogin) != 0 && !links.dataServer.IsLoggedIn())
        return false;
    return (marks & kNeedsScanCheck) == 0 || CheckTracksForScan(links.shared_from_this());
}

platform::Variant WrapForwardedResult(CKyrLinks& links, ForwardedResult kind,
                                      const platform::Variant& answer) {
    // An answer that is not an object gives null here. That does no harm to plain values, which
    // are returned from `answer` itself.
    auto server = answer.deref().toDispatch().valueOr(nullptr);
    // The links must already be owned by a shared pointer, or this call throws.
    const std::shared_ptr<IKyrRoot> root = links.shared_from_this();
    switch (kind) {
    case ForwardedResult::Value:
        return answer;
    case ForwardedResult::RecordingDoc:
        return platform::Variant(BoundObject<OstraRecordingDoc>(root, std::move(server)));
    case ForwardedResult::VectorOverlay:
        return platform::Variant(BoundObject<OstraVectorOverlay>(root, std::move(server)));
    case ForwardedResult::Recording:
        return platform::Variant(BoundObject<OstraRecording>(root, std::move(server)));
    case ForwardedResult::MruList:
        return platform::Variant(BoundObject<OstraMruList>(root, std::move(server)));
    case ForwardedResult::GuidedModeDatabase:
        return platform::Variant(BoundObject<OstraGuidedModeDatabase>(root, std::move(server)));
    case ForwardedResult::FluorescenseDatabase:
        return platform::Variant(BoundObject<OstraFluorescenseDatabase>(root, std::move(server)));
    case ForwardedResult::ChannelColors:
        return platform::Variant(BoundObject<OstraChannelColors>(root, std::move(server)));
    }
    return {};
}

bool BindTrackOfOrder(CKyrLinks& links, std::int32_t order, COstraTrack& track) {
    const TrackDriver driver = links.recording.TrackWithOrder(order);
    // The driver's dispatch is asked for only when the driver is bound. True means that Attach
    // succeeded too, so callers may use `track` only then.
    return driver.IsBound() && track.Attach(links.shared_from_this(), driver.GetDispatch());
}

// The handlers keep their own copy of the row, but the member descriptions it points to must
// outlive the entry. A call is recorded first, then checked, forwarded and wrapped.
platform::DispatchEntry ForwardedRootEntry(const RootForwardingRow& row) {
    const bool property = row.recorded == RecordedAs::PropertyAssignment;
    platform::MemberHandler call = [row, property](platform::IDispatch& self,
                                                   const platform::MemberInfo&,
                                                   std::span<platform::Variant> slots,
                                                   platform::Variant* result) -> platform::Status {
        CKyrLinks& links = LinksOf(self);
        // Reading a property is not recorded; its statement comes from the put handler. Other
        // members are recorded before MayForward is asked, so a refused call still appears in the
        // macro.
        if (!property) {
            RecordRootStatement(*links.GetMacro(), *row.member, row.recorded, slots, row.separator,
                                row.recordedName);
            if ((row.marks & kRecordsScanWait) != 0)
                RecordScanWait(*links.GetMacro());
        }
        // This answer stands when the call is refused: the default for the member's declared
        // result type.
        platform::Variant answer = UnboundResult(row.member->result, kUnboundEmpty);
        if (MayForward(links, row.marks)) {
            // A document arrives as it is and is wrapped; a value as the root's type.
            const V type = row.result == ForwardedResult::Value ? row.member->result : V::Variant;
            answer = WrapForwardedResult(
                links, row.result,
                CallServer(links, *row.server, slots, type, (row.marks & kNullOnServerError) != 0));
            // Reached only when the server call has returned, since an exception from it leaves
            // the handler first. The outcome of the check does not change the answer.
            if ((row.marks & kChecksRecordAfter) != 0)
                (void)CheckRecordData(links.shared_from_this());
        }
        if (result != nullptr)
            *result = std::move(answer);
        return {};
    };
    platform::MemberHandler put;
    // Without this handler a member cannot be assigned to, so `put` stays empty for rows of the
    // other forms.
    if (property)
        put = [row](platform::IDispatch& self, const platform::MemberInfo&,
                    std::span<platform::Variant> slots, platform::Variant*) -> platform::Status {
            CKyrLinks& links = LinksOf(self);
            RecordRootStatement(*links.GetMacro(), *row.member, row.recorded, slots);
            // The setter is an ordinary method of the server, and its answer is dropped. Errors
            // are not suppressed here, so a failed assignment reaches the script as an exception.
            if (MayForward(links, row.marks))
                (void)CallServer(links, *row.serverPut, slots, V::Empty, false);
            return {};
        };
    return platform::DispatchEntry(*row.member, std::move(call), std::move(put));
}

} // namespace kyr7vba
