// The rules that the root's forwarding members share: each reports its statement to the macro
// recorder first, needs the data-server login and, for a scan, the scan check, calls one member
// of the data server's root, and hands a returned document, region list or list out wrapped in a
// new automation object. A member is one row of data; ForwardedRootEntry serves it.
#pragma once

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <span>

namespace kyr7vba {

class CKyrLinks;
class CMacro;
class COstraTrack;

// How a member's call is recorded.
enum class RecordedAs {
    Nothing,
    // Kyr7.Member argument
    MethodCall,
    // Set RecordingDoc = Kyr7.Member(arguments)
    ObjectAssignment,
    // Kyr7.Property = value, on writing only
    PropertyAssignment,
};

// What the data server's answer becomes.
enum class ForwardedResult {
    Value,
    // A new OstraRecordingDoc on the returned document.
    RecordingDoc,
    // A new OstraVectorOverlay on the returned region list.
    VectorOverlay,
    // A new OstraRecording on the returned recording.
    Recording,
    // A new object of the list kind on the returned list.
    MruList,
    GuidedModeDatabase,
    FluorescenseDatabase,
    ChannelColors,
};

// Marks of a member, combined with |.
enum RootMemberMarks : unsigned {
    kNoMarks = 0,
    // Answers its zero value without a call while the data server is not logged in.
    kNeedsLogin = 1U << 0U,
    // Starts nothing when the scan check of the current recording fails.
    kNeedsScanCheck = 1U << 1U,
    // The recorded macro waits for the scan's end after the statement.
    kRecordsScanWait = 1U << 2U,
    // An error the data server raises gives no object instead of an automation error.
    kNullOnServerError = 1U << 3U,
    // The full record check follows the call, whatever the data server answered.
    kChecksRecordAfter = 1U << 4U,
};

struct RootForwardingRow {
    // The root's member.
    const platform::MemberInfo* member = nullptr;
    // The data server's member called, with the caller's arguments in order (the read of a
    // property).
    const platform::MemberInfo* server = nullptr;
    // The data server's member that a property assignment calls.
    const platform::MemberInfo* serverPut = nullptr;
    RecordedAs recorded = RecordedAs::Nothing;
    unsigned marks = kNoMarks;
    ForwardedResult result = ForwardedResult::Value;
    // Between the arguments of a recorded object assignment.
    const char* separator = ",";
    // The member name recorded when it is not the member's own: a modeless calculation is
    // recorded as its modal twin, so that a replayed macro waits for the result.
    const char* recordedName = nullptr;
};

// The line the recorded macro waits with, up to 20 seconds, for a scan started before it.
inline constexpr const char* kRecordedScanWait = "kyr7.Tools.WaitForScanEnd FALSE,20";

// Reports the statement of a call to the recorder (nothing while it does not record), under
// `recordedName` when given. Arguments are written as the member's parameter types say: numbers
// as numbers, strings in double quotes, 16-bit flags as TRUE or FALSE.
void RecordRootStatement(CMacro& macro, const platform::MemberInfo& member, RecordedAs form,
                         std::span<const platform::Variant> args, const char* separator = ",",
                         const char* recordedName = nullptr);
// Queues the wait for the scan's end after the statement just recorded.
void RecordScanWait(CMacro& macro);

// Whether the data server may be called for a member with these marks: it is connected, logged
// in where the member needs it, and the scan check passed where it needs that.
bool MayForward(CKyrLinks& links, unsigned marks);

// A new object of the row's result kind on the data server's answer; none when the answer holds
// no object or the object cannot be bound.
platform::Variant WrapForwardedResult(CKyrLinks& links, ForwardedResult kind,
                                      const platform::Variant& answer);

// Binds `track` to the current recording's track of that multiplex order (from 0); false when
// there is none.
bool BindTrackOfOrder(CKyrLinks& links, std::int32_t order, COstraTrack& track);

// The dispatch entry of the root that serves `row` by the rules above.
platform::DispatchEntry ForwardedRootEntry(const RootForwardingRow& row);

} // namespace kyr7vba
