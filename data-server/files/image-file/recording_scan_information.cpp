// The recording's entries go through its automation members by the names the block's table
// gives; the values without a setter, the user name and the processing summary are fields of
// their own.
#include <data-server/files/image-file/recording_scan_information.h>

#include <data-server/acquisition/ole_recording.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <algorithm>
#include <array>
#include <strings.h>

namespace ostra {
namespace {

using OleRecording = COleRecording;
using platform::InvokeKind;
using platform::Variant;
using platform::VarType;

constexpr std::uint32_t kProcessingSummary = ScanInfo::kProcessingSummary;
// The two frame sizes that GetEntry may read straight from their fields instead of through the
// automation member.
constexpr std::uint32_t kLinesPerPlane = 0x1000000A;
constexpr std::uint32_t kSamplesPerLine = 0x1000000B;
constexpr std::uint32_t kUser = 0x10000047;

// Values the recording reports but never takes through a setter: they are stored as read.
struct StoredWhole {
    std::uint32_t tag;
    std::int32_t OleRecording::*field;
    // True when a nonzero value is to be stored as -1, the automation form of true.
    bool truthValue;
};
constexpr std::array kStoredWholes{
    StoredWhole{0x1000000D, &OleRecording::m_imagesWidth, false},
    StoredWhole{0x1000000E, &OleRecording::m_imagesHeight, false},
    StoredWhole{0x1000000F, &OleRecording::m_imagesNumberPlanes, false},
    StoredWhole{0x10000010, &OleRecording::m_imagesNumberStacks, false},
    StoredWhole{0x10000011, &OleRecording::m_imagesNumberChannels, false},
    StoredWhole{0x10000015, &OleRecording::m_isOriginalScanData, true},
    StoredWhole{0x10000046, &OleRecording::m_fitFramesizeToRois, false},
};
struct StoredReal {
    std::uint32_t tag;
    double OleRecording::*field;
};
constexpr std::array kStoredReals{
    StoredReal{0x1000001C, &OleRecording::m_sampleSpacing},
    StoredReal{0x1000001D, &OleRecording::m_lineSpacing},
    StoredReal{0x1000001F, &OleRecording::m_planeWidth},
    StoredReal{0x10000020, &OleRecording::m_planeHeight},
    StoredReal{0x10000021, &OleRecording::m_volumeDepth},
};
// Kept out of kStoredReals because its field takes an OleDate, not a plain double.
constexpr std::uint32_t kSample0Time = 0x10000036;
// FitFramesizeToROIs is written as stored, not as the property's truth value.
constexpr std::uint32_t kFitFramesizeToRois = 0x10000046;

// Looks the tag up in the block's own table. The pointer refers to that static table, so it stays
// valid; an unknown tag gives null, which both GetEntry and SetEntry treat as nothing to do.
const ScanRecordingEntry* EntryOf(std::uint32_t tag) {
    const auto entries = ScanRecordingEntries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [tag](const ScanRecordingEntry& e) { return e.tag == tag; });
    return it != entries.end() ? &*it : nullptr;
}

// Joins the two tables by name: the entry's property text is the key into the recording's dispatch
// map. A name the map lacks gives null.
const platform::MemberInfo* MemberOf(const ScanRecordingEntry& entry) {
    const platform::DispatchEntry* member = OleRecording::dispatchMap().find(entry.property);
    return member != nullptr ? &member->info : nullptr;
}

// The tree lock is held while the scan mode is compared, so the string cannot change under a
// writer that takes the same lock. Letter case is ignored.
bool IsMeanOfRoi(OleRecording& r) {
    CTreeLock lock(r.GetTreeLockTarget());
    return ::strcasecmp(r.m_scanMode.GetString(), "MeanOfRoi") == 0;
}

// The member's declared result type picks the variant, not the entry's type: a whole 1 for an I2
// member becomes -1, while for an I4 member it stays 1. A real becomes a date or a double in the
// same way.
Variant ToVariant(const ScanValue& value, const platform::MemberInfo& member) {
    switch (member.result) {
    case VarType::I2:
        return Variant(static_cast<std::int16_t>(value.whole != 0 ? -1 : 0));
    case VarType::Date:
        return Variant::fromDate(value.real);
    case VarType::R8:
        return Variant(value.real);
    case VarType::Bstr:
        return Variant(value.text);
    default:
        return Variant(value.whole);
    }
}

} // namespace

CRecordingScanInformation::CRecordingScanInformation(platform::ComPtr<COleRecording> recording)
    : m_recording(std::move(recording)) {}

CRecordingScanInformation::~CRecordingScanInformation() = default;

// The fields read directly are tried before the automation member, since for those tags the member
// is missing or would report another value than the block needs. `value.type` is set before any
// read, so it is filled even when a later step returns false.
bool CRecordingScanInformation::GetEntry(std::uint32_t tag, ScanValue& value) {
    const ScanRecordingEntry* entry = EntryOf(tag);
    if (m_recording == nullptr || entry == nullptr)
        return false;
    OleRecording& r = *m_recording;
    value.type = entry->type;
    if (tag == kUser) {
        // The lock covers the copy into value.text, which is an own string once it is released.
        CTreeLock lock(r.GetTreeLockTarget());
        value.text = std::string(r.m_user.View());
        return true;
    }
    if (tag == kFitFramesizeToRois) {
        value.whole = r.Read(&OleRecording::m_fitFramesizeToRois);
        return true;
    }
    // A mean-of-regions scan reports one line of one sample; the block keeps the frame.
    if ((tag == kLinesPerPlane || tag == kSamplesPerLine) && IsMeanOfRoi(r)) {
        value.whole = r.Read(tag == kLinesPerPlane ? &OleRecording::m_linesPerPlane
                                                   : &OleRecording::m_samplesPerLine);
        return true;
    }
    const platform::MemberInfo* member = MemberOf(*entry);
    if (member == nullptr)
        return false;
    Variant result;
    // The table mixes names such as Name and GetImagesWidth; passing both kinds lets one call
    // serve properties and methods alike.
    if (!r.Invoke(member->id, InvokeKind::Method | InvokeKind::PropertyGet, {}, &result))
        return false;
    // An I2 result is read as a truth value. The factor 1.0 leaves reals unscaled.
    return ScanValueFromVariant(result, entry->type, member->result == VarType::I2, 1.0, value);
}

// Applies one entry, trying the special fields, then the stored tables, then the property put. An
// unknown tag or a type that differs from the table's is dropped without a report, so the later
// steps may rely on the matching member of `value` being filled.
void CRecordingScanInformation::SetEntry(std::uint32_t tag, const ScanValue& value) {
    const ScanRecordingEntry* entry = EntryOf(tag);
    if (m_recording == nullptr || entry == nullptr || entry->type != value.type)
        return;
    OleRecording& r = *m_recording;
    if (tag == kProcessingSummary) {
        // The summary is appended under the tree lock rather than assigned, so text the recording
        // already holds stays in front of it.
        CTreeLock lock(r.GetTreeLockTarget());
        (void)r.m_processingSummary.Append(value.text.c_str());
        return;
    }
    if (tag == kUser) {
        (void)r.StoreText(&OleRecording::m_user, value.text);
        return;
    }
    if (tag == kSample0Time) {
        r.Store(&OleRecording::m_sample0Time, platform::OleDate{value.real}, false);
        return;
    }
    for (const StoredWhole& s : kStoredWholes) {
        if (s.tag == tag) {
            // The condition groups as (truthValue and nonzero) ? -1 : whole. IsOriginalScanData
            // read as 1 is thus stored as -1, and an image width of 512 as 512.
            r.Store(s.field, s.truthValue && value.whole != 0 ? -1 : value.whole, false);
            return;
        }
    }
    for (const StoredReal& s : kStoredReals) {
        if (s.tag == tag) {
            r.Store(s.field, value.real, false);
            return;
        }
    }
    const platform::MemberInfo* member = MemberOf(*entry);
    if (member == nullptr)
        return;
    Variant argument = ToVariant(value, *member);
    (void)r.Invoke(member->id, InvokeKind::PropertyPut, std::span<Variant>(&argument, 1), nullptr);
}

// The pointer is borrowed from m_recording and is null when there is no recording; callers must
// not keep it longer than this object holds its reference.
CParameterTreeRoot* CRecordingScanInformation::GetParameterTree() {
    return m_recording.get();
}

} // namespace ostra
