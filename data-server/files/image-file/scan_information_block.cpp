// Writing and applying the scan information block; the items of the tree are read and set
// through their automation properties, one table of (tag, type, property) per kind of item.
#include <data-server/files/image-file/scan_information_block.h>

#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/interface/acquisition_interfaces.h>

#include <hardware-control/interface/little_endian.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace ostra {
namespace {

using mavik::wire::loadLittleEndian;
using mavik::wire::storeLittleEndian;
using platform::MemberInfo;
using platform::Variant;

constexpr std::uint32_t S = ScanInfo::kString;
constexpr std::uint32_t I = ScanInfo::kInteger;
constexpr std::uint32_t R = ScanInfo::kReal;

// WriteScanInformation walks this table from top to bottom, so its order is the order of entries
// in the block; it is not strictly by tag. Reading looks entries up by tag and accepts them in any
// order.
constexpr ScanRecordingEntry kRecordingEntries[] = {
    {0x10000001, S, "Name"},
    {0x10000002, S, "Description"},
    {0x10000003, S, "Notes"},
    {0x10000004, S, "AvailableObjective"},
    {0x10000005, S, "GetProcessingSummary"},
    {0x10000006, S, "SpecialScanMode"},
    {0x10000007, S, "ScanType"},
    {0x10000008, S, "ScanMode"},
    {0x10000009, I, "StacksPerRecord"},
    {0x1000000A, I, "LinesPerPlane"},
    {0x1000000B, I, "SamplesPerLine"},
    {0x1000000C, I, "PlanesPerVolume"},
    {0x1000000D, I, "GetImagesWidth"},
    {0x1000000E, I, "GetImagesHeight"},
    {0x1000000F, I, "GetImagesNumberPlanes"},
    {0x10000010, I, "GetImagesNumberStacks"},
    {0x10000011, I, "GetImagesNumberChannels"},
    {0x10000012, I, "LineScanXyDisplaySize"},
    {0x10000013, I, "ScanDirection"},
    {0x10000014, I, "TimeSeries"},
    {0x10000015, I, "IsOriginalScanData"},
    {0x10000016, R, "ZoomX"},
    {0x10000017, R, "ZoomY"},
    {0x10000018, R, "ZoomZ"},
    {0x10000019, R, "Sample0X"},
    {0x1000001A, R, "Sample0Y"},
    {0x1000001B, R, "Sample0Z"},
    {0x1000001C, R, "GetSampleSpacing"},
    {0x1000001D, R, "GetLineSpacing"},
    {0x1000001E, R, "PlaneSpacing"},
    {0x1000001F, R, "GetPlaneWidth"},
    {0x10000020, R, "GetPlaneHeight"},
    {0x10000021, R, "GetVolumeDepth"},
    {0x10000034, R, "Rotation"},
    {0x10000023, R, "Nutation"},
    {0x10000035, R, "Precession"},
    {0x10000036, R, "GetSample0Time"},
    {0x10000037, S, "StartScanTriggerIn"},
    {0x10000038, S, "StartScanTriggerOut"},
    {0x10000039, I, "StartScanEvent"},
    {0x10000040, R, "StartScanTime"},
    {0x10000041, S, "StopScanTriggerIn"},
    {0x10000042, S, "StopScanTriggerOut"},
    {0x10000043, I, "StopScanEvent"},
    {0x10000044, R, "StopScanTime"},
    {0x10000045, I, "UseROIs"},
    {0x10000046, I, "FitFramesizeToROIs"},
    {0x10000047, S, "User"},
};

// One property of an item: its tag, the block's type, and a factor from the property to the
// stored value (the track's sample time is stored in microseconds).
struct ItemRow {
    std::uint32_t tag;
    std::uint32_t type;
    const MemberInfo* property;
    // Writing multiplies the property by the factor and reading divides by it: a sample time of
    // 0.000002 is stored as 2.0 under factor 1e6 and divided back. It acts on reals alone.
    double factor = 1.0;
};

constexpr ItemRow kLaserRows[] = {
    {0x50000001, S, &IOleLaser::IdAvailableLaser},
    {0x50000002, I, &IOleLaser::Acquire},
    {0x50000003, R, &IOleLaser::Power},
};

// A track's own values. Its detection, beam splitter, illumination and data channels are not rows
// here but nested lists, which WriteList puts after these values and before the track's End.
constexpr ItemRow kTrackRows[] = {
    {0x40000007, R, &IOleTrack::SampleObservationTime, 1e6},
    {0x4000000B, R, &IOleTrack::TimeBetweenStacks},
    {0x40000001, I, &IOleTrack::MultiplexType},
    {0x40000002, I, &IOleTrack::MultiplexOrder},
    {0x40000003, I, &IOleTrack::SamplingMode},
    {0x40000004, I, &IOleTrack::SamplingMethod},
    {0x40000005, I, &IOleTrack::SamplingNumber},
    {0x40000006, I, &IOleTrack::Acquire},
    {0x4000000E, I, &IOleTrack::CollimatorPosition1},
    {0x40000010, I, &IOleTrack::CollimatorPosition2},
    {0x4000000C, S, &IOleTrack::Name},
    {0x4000000D, S, &IOleTrack::IDAvailableCollimator1},
    {0x4000000F, S, &IOleTrack::IDAvailableCollimator2},
    {0x40000011, I, &IOleTrack::IsBleachTrack},
    {0x40000012, I, &IOleTrack::IsBleachAfterScanNumber},
    {0x40000013, I, &IOleTrack::BleachScanNumber},
    {0x40000014, S, &IOleTrack::TriggerIn},
    {0x40000015, S, &IOleTrack::TriggerOut},
    {0x40000016, I, &IOleTrack::IsRatioTrack},
    {0x40000017, I, &IOleTrack::BleachCount},
};

constexpr ItemRow kDetectionRows[] = {
    {0x70000003, R, &IOleDetectionChannel::DetectorGainFirstImage},
    {0x70000004, R, &IOleDetectionChannel::DetectorGainLastImage},
    {0x70000005, R, &IOleDetectionChannel::AmplifierGainFirstImage},
    {0x70000006, R, &IOleDetectionChannel::AmplifierGainLastImage},
    {0x70000007, R, &IOleDetectionChannel::AmplifierOffsetFirstImage},
    {0x70000008, R, &IOleDetectionChannel::AmplifierOffsetLastImage},
    {0x70000009, R, &IOleDetectionChannel::PinholeDiameter},
    {0x7000000A, R, &IOleDetectionChannel::CountingTrigger},
    {0x7000000B, I, &IOleDetectionChannel::Acquire},
    {0x70000001, I, &IOleDetectionChannel::IntegratorMode},
    {0x70000002, I, &IOleDetectionChannel::SpecialMode},
    {0x7000000C, S, &IOleDetectionChannel::IdAvailablePointDetector},
    {0x7000000D, S, &IOleDetectionChannel::IdAvailableAmplifier},
    {0x7000000E, S, &IOleDetectionChannel::IdAvailablePinhole},
    {0x7000000F, S, &IOleDetectionChannel::IDAvailableFilterSet},
    {0x70000010, S, &IOleDetectionChannel::IDPotentialFilter},
    {0x70000011, S, &IOleDetectionChannel::IDAvailableFilterSet1},
    {0x70000012, S, &IOleDetectionChannel::IDPotentialFilter1},
    {0x70000013, S, &IOleDetectionChannel::IDAvailableIntegrator},
    {0x70000014, S, &IOleDetectionChannel::Name},
};

constexpr ItemRow kBeamSplitterRows[] = {
    {0xB0000001, S, &IOleBeamSplitter::IDAvailableFilterSet},
    {0xB0000002, S, &IOleBeamSplitter::IDPotentialFilter},
    {0xB0000003, S, &IOleBeamSplitter::Name},
};

constexpr ItemRow kIlluminationRows[] = {
    {0x90000001, S, &IOleIlluminationChannel::Name},
    {0x90000005, S, &IOleIlluminationChannel::DetectionChannelName},
    {0x90000002, R, &IOleIlluminationChannel::Power},
    {0x90000003, R, &IOleIlluminationChannel::Wavelength},
    {0x90000004, I, &IOleIlluminationChannel::Acquire},
};

// Acquire has no row here: WriteList leaves out data channels that do not acquire, and
// BlockApplier sets the property on each one it adds.
constexpr ItemRow kDataChannelRows[] = {
    {0xD0000001, S, &IOleDataChannel::Name},
    {0xD0000003, I, &IOleDataChannel::MMFIndex},
    {0xD0000004, I, &IOleDataChannel::ColorRef},
    {0xD0000005, I, &IOleDataChannel::SampleType},
    {0xD0000006, I, &IOleDataChannel::BitsPerSample},
    {0xD0000007, I, &IOleDataChannel::RatioType},
    {0xD0000008, I, &IOleDataChannel::RatioTrack1},
    {0xD0000009, I, &IOleDataChannel::RatioTrack2},
    {0xD000000A, S, &IOleDataChannel::RatioChannel1},
    {0xD000000B, S, &IOleDataChannel::RatioChannel2},
    {0xD000000C, R, &IOleDataChannel::RatioConstant1},
    {0xD000000D, R, &IOleDataChannel::RatioConstant2},
    {0xD000000E, R, &IOleDataChannel::RatioConstant3},
    {0xD000000F, R, &IOleDataChannel::RatioConstant4},
};

// The timer's text tags, which a marker item also takes.
constexpr ItemRow kTimerRows[] = {
    {0x12000001, S, &IOleTimer::Name},
    {0x12000002, S, &IOleTimer::Description},
    {0x12000004, S, &IOleTimer::TriggerIn},
    {0x12000005, S, &IOleTimer::TriggerOut},
    {0x12000003, R, &IOleTimer::TimeInterval},
    {0x12000006, R, &IOleTimer::ActivationTime},
    {0x12000007, I, &IOleTimer::ActivationNumber},
};

// The first four rows are the ones written, and kMarkerWritten picks them by count, so they must
// stay in front. The other four accept the timer's text tags on reading.
constexpr ItemRow kMarkerRows[] = {
    {0x14000001, S, &IOleMarker::Name},      {0x14000002, S, &IOleMarker::Description},
    {0x14000003, S, &IOleMarker::TriggerIn}, {0x14000004, S, &IOleMarker::TriggerOut},
    {0x12000001, S, &IOleMarker::Name},      {0x12000002, S, &IOleMarker::Description},
    {0x12000004, S, &IOleMarker::TriggerIn}, {0x12000005, S, &IOleMarker::TriggerOut},
};
// The rows a marker writes: its own tags only.
constexpr std::span<const ItemRow> kMarkerWritten{kMarkerRows, 4};

// SpecOf uses the value as an index into kLists, so both must list the kinds in the same order.
enum class ListKind {
    kLasers,
    kTracks,
    kDetection,
    kBeamSplitters,
    kIllumination,
    kData,
    kTimers,
    kMarkers
};

// Ties a list to its tags and rows. The list tag opens the whole list and the item tag opens each
// item in it; both levels are closed by the same End tag.
struct ListSpec {
    ListKind kind;
    std::uint32_t listTag;
    std::uint32_t itemTag;
    std::span<const ItemRow> rows;
};

// Must stay in the order of ListKind. A row put elsewhere would make SpecOf return another list's
// tags and properties.
constexpr ListSpec kLists[] = {
    {ListKind::kLasers, 0x30000000, 0x50000000, kLaserRows},
    {ListKind::kTracks, 0x20000000, 0x40000000, kTrackRows},
    {ListKind::kDetection, 0x60000000, 0x70000000, kDetectionRows},
    {ListKind::kBeamSplitters, 0xA0000000, 0xB0000000, kBeamSplitterRows},
    {ListKind::kIllumination, 0x80000000, 0x90000000, kIlluminationRows},
    {ListKind::kData, 0xC0000000, 0xD0000000, kDataChannelRows},
    {ListKind::kTimers, 0x11000000, 0x12000000, kTimerRows},
    {ListKind::kMarkers, 0x13000000, 0x14000000, kMarkerRows},
};

const ListSpec& SpecOf(ListKind kind) {
    return kLists[static_cast<std::size_t>(kind)];
}

// A property declared as I2 is taken as a boolean throughout this file, so it is written back as
// -1 or 0 instead of as a number.
bool IsTruthValue(const MemberInfo& property) {
    return property.result == platform::VarType::I2;
}

// ---- writing ----

class BlockBuilder {
public:
    // A marker is a bare header with size 0; what belongs to it is whatever follows up to its End.
    void marker(std::uint32_t tag) { header(tag, ScanInfo::kMarker, 0); }
    // An empty string writes no entry, so on reading the property keeps the value it has instead
    // of being cleared. "Name" gives size 6, its four characters and two zero bytes, 18 bytes with
    // the header.
    void text(std::uint32_t tag, const std::string& value) {
        if (value.empty())
            return;
        header(tag, ScanInfo::kString, static_cast<std::uint32_t>(value.size() + 2));
        const std::size_t at = m_bytes.size();
        // The new bytes are zero from resize, so the terminator and the pad byte need no store of
        // their own.
        m_bytes.resize(at + value.size() + 2);
        std::memcpy(m_bytes.data() + at, value.data(), value.size());
    }
    void whole(std::uint32_t tag, std::int32_t value) {
        header(tag, ScanInfo::kInteger, 4);
        put(value);
    }
    void real(std::uint32_t tag, double value) {
        header(tag, ScanInfo::kReal, 8);
        put(value);
    }
    // A value of any type other than the three below writes nothing.
    void value(std::uint32_t tag, const ScanValue& v) {
        if (v.type == ScanInfo::kString)
            text(tag, v.text);
        else if (v.type == ScanInfo::kInteger)
            whole(tag, v.whole);
        else if (v.type == ScanInfo::kReal)
            real(tag, v.real);
    }
    std::vector<std::byte> finish() {
        // Zero-padded to whole 256-byte units, never less than one.
        const std::size_t size = std::max<std::size_t>(256, (m_bytes.size() + 255) / 256 * 256);
        // 300 bytes grow to 512, exactly 256 stay 256, and an empty builder still gives 256. The
        // zeros lie behind the closing End, where the reader has stopped.
        m_bytes.resize(size);
        // Moves the bytes out, so this must be the builder's last call.
        return std::move(m_bytes);
    }

private:
    // Twelve bytes of three little-endian words: tag, type, data size. EntryReader relies on this
    // layout and on the size leaving out the header itself.
    void header(std::uint32_t tag, std::uint32_t type, std::uint32_t size) {
        put(tag);
        put(type);
        put(size);
    }
    // The argument's type decides how many bytes are stored, so it has to agree with the size
    // given to header: 4 for std::int32_t, 8 for double.
    template <class T>
    void put(T v) {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof(T));
        storeLittleEndian(m_bytes.data() + at, v);
    }

    std::vector<std::byte> m_bytes;
};

// False when the item refuses the property or the result does not convert; WriteItem then leaves
// the entry out rather than storing a zero.
bool ReadProperty(platform::IDispatch& item, const ItemRow& row, ScanValue& out) {
    Variant result;
    if (!item.Invoke(row.property->id, platform::InvokeKind::PropertyGet, {}, &result))
        return false;
    return ScanValueFromVariant(result, row.type, IsTruthValue(*row.property), row.factor, out);
}

void WriteItem(BlockBuilder& out, platform::IDispatch& item, std::span<const ItemRow> rows) {
    for (const ItemRow& row : rows) {
        ScanValue v;
        if (ReadProperty(item, row, v))
            out.value(row.tag, v);
    }
}

// The first four kinds hang on the root and ignore `track`. The other four belong to a track and
// give null without one, which is how WriteList and BlockApplier can pass a failed cast straight
// on.
COleCollectionCommandTarget* ListOf(CParameterTreeRoot& root, COleTrack* track, ListKind kind) {
    switch (kind) {
    case ListKind::kLasers:
        return root.GetLasers();
    case ListKind::kTracks:
        return root.GetTracks();
    case ListKind::kTimers:
        return root.GetTimers();
    case ListKind::kMarkers:
        return root.GetMarkers();
    case ListKind::kDetection:
        return track != nullptr ? track->GetDetectionChannelsCollection() : nullptr;
    case ListKind::kBeamSplitters:
        return track != nullptr ? track->GetBeamSplittersCollection() : nullptr;
    case ListKind::kIllumination:
        return track != nullptr ? track->GetIlluminationChannelsCollection() : nullptr;
    case ListKind::kData:
        return track != nullptr ? track->GetDataChannelsCollection() : nullptr;
    }
    return nullptr;
}

// The lists nested in a track, in the order they are written. BlockApplier::innerList uses the
// same table to recognise them on reading, so a kind added here is handled in both directions.
constexpr ListKind kTrackLists[] = {ListKind::kDetection, ListKind::kBeamSplitters,
                                    ListKind::kIllumination, ListKind::kData};

// A channel whose property cannot be read or converted counts as not acquiring and is left out of
// the block.
bool Acquires(platform::IDispatch& channel) {
    Variant result;
    if (!channel.Invoke(IOleDataChannel::Acquire.id, platform::InvokeKind::PropertyGet, {},
                        &result))
        return false;
    const auto v = result.toI2();
    return v && *v != 0;
}

// Writes the list marker, each item with its End, then the list's End. A missing list writes
// nothing, while an empty one still writes its marker and End. For tracks it calls itself once for
// each inner list; those kinds have no inner lists, so the nesting stops there.
void WriteList(BlockBuilder& out, CParameterTreeRoot& root, COleTrack* track, ListKind kind) {
    COleCollectionCommandTarget* list = ListOf(root, track, kind);
    if (list == nullptr)
        return;
    const ListSpec& spec = SpecOf(kind);
    out.marker(spec.listTag);
    const std::int32_t count = list->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const COleCollectionCommandTarget::Element item = list->GetItemAt(i);
        // Skipped items leave no trace in the block, so an item's position there can be lower than
        // its index in the collection.
        if (!item || (kind == ListKind::kData && !Acquires(*item)))
            continue;
        out.marker(spec.itemTag);
        WriteItem(out, *item, kind == ListKind::kMarkers ? kMarkerWritten : spec.rows);
        if (kind == ListKind::kTracks) {
            // Gives null for an item that is not a COleTrack; ListOf then finds no inner list and
            // the item is closed with its own values alone.
            auto* t = dynamic_cast<COleTrack*>(item.get());
            for (const ListKind inner : kTrackLists)
                WriteList(out, root, t, inner);
        }
        // Closes the item; the End after the loop closes the list. The reader counts on both
        // levels being present.
        out.marker(ScanInfo::kEnd);
    }
    out.marker(ScanInfo::kEnd);
}

// ---- reading ----

struct Entry {
    std::uint32_t tag = 0;
    std::uint32_t type = 0;
    ScanValue value;
    // False for markers, for unknown types and for a number whose size does not fit its type. Such
    // an entry can still steer the reading by its tag, but its value is not applied.
    bool hasValue = false;
};

class EntryReader {
public:
    // Keeps a view, not a copy, so the block's bytes must outlive the reader.
    explicit EntryReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    // False when the header or the data run past the block.
    bool next(Entry& e) {
        // m_at never passes the end, so the subtraction cannot wrap; at the very end it gives 0
        // and the call returns false.
        if (m_bytes.size() - m_at < 12)
            return false;
        const std::byte* h = m_bytes.data() + m_at;
        e.tag = loadLittleEndian<std::uint32_t>(h);
        e.type = loadLittleEndian<std::uint32_t>(h + 4);
        const std::uint32_t size = loadLittleEndian<std::uint32_t>(h + 8);
        // The size comes from the file and may be as large as 0xFFFFFFFF. Comparing it with the
        // room left, instead of adding it to the position, rules out overflow; the check above
        // guarantees that the 12 can be subtracted.
        if (size > m_bytes.size() - m_at - 12)
            return false;
        const std::byte* data = h + 12;
        // The position moves past the data before its type is looked at, so entries of an unknown
        // type are stepped over whole.
        m_at += 12 + std::size_t{size};
        e.hasValue = true;
        e.value = ScanValue{};
        e.value.type = e.type;
        if (e.type == ScanInfo::kString) {
            // The text is what stands before its zero and pad byte, zero bytes within it kept as
            // they were written; a text without those two ends at its first zero.
            const auto* text = reinterpret_cast<const char*>(data);
            const bool terminated = size >= 2 && text[size - 1] == '\0' && text[size - 2] == '\0';
            // The bytes "ab", 0, 0 have size 4 and give two characters. "ab" with size 2 has no
            // terminator, so strnlen is bounded by the size and also gives two; size 0 gives an
            // empty text.
            e.value.text.assign(text, terminated ? size - 2 : strnlen(text, size));
        } else if (e.type == ScanInfo::kInteger && size == 4) {
            e.value.whole = loadLittleEndian<std::int32_t>(data);
        } else if (e.type == ScanInfo::kReal && size == 8) {
            e.value.real = loadLittleEndian<double>(data);
        } else {
            // The entry is still returned as read, and its data has been skipped, so the next
            // header is found where it should be.
            e.hasValue = false;
        }
        return true;
    }

private:
    std::span<const std::byte> m_bytes;
    std::size_t m_at = 0;
};

// Turns the nested lists back into items of the tree. list() adds items and item() fills them; for
// a track, item() calls list() again for its channels. Inner kinds hold no further lists, so the
// recursion stays at two levels whatever the block contains. All levels advance the one shared
// reader.
class BlockApplier {
public:
    BlockApplier(EntryReader& in, CParameterTreeRoot* root) : m_in(in), m_root(root) {}

    // Reads one list up to its end tag (or, for markers, up to a nested marker's end).
    bool list(COleCollectionCommandTarget* collection, ListKind kind) {
        const ListSpec& spec = SpecOf(kind);
        Entry e;
        for (;;) {
            if (!m_in.next(e))
                return false;
            if (e.tag == ScanInfo::kEnd)
                return true;
            // Entries between items that do not open an item of this kind are passed over.
            if (e.tag != spec.itemTag)
                continue;
            COleCollectionCommandTarget::Element item =
                collection != nullptr ? collection->AddNew() : nullptr;
            // Reached when there is no collection or it adds no item. The False travels up through
            // ReadScanInformation and ends the reading, while items already added stay in the
            // tree. A list without items gets by without a collection.
            if (!item)
                return false;
            if (kind == ListKind::kData)
                put(*item, IOleDataChannel::Acquire, Variant(std::int16_t{-1}));
            // item() sets this when it met a nested marker. The End it then consumed closes the
            // list as well, so looking for another would swallow the End of the enclosing level.
            bool listEnded = false;
            if (!this->item(*item, kind, listEnded))
                return false;
            if (listEnded)
                return true;
        }
    }

private:
    // Applies entries to `first` until its End. `target` moves on when a nested marker starts, and
    // `next` holds the reference that keeps that newer marker alive while it is filled.
    bool item(COleAndDatabaseCommandTarget& first, ListKind kind, bool& listEnded) {
        const ListSpec& spec = SpecOf(kind);
        COleAndDatabaseCommandTarget* target = &first;
        COleCollectionCommandTarget::Element next;
        Entry e;
        for (;;) {
            if (!m_in.next(e))
                return false;
            if (e.tag == ScanInfo::kEnd)
                return true;
            // Inner list tags are recognised inside tracks alone; in items of other kinds they
            // fall through to the row search and match nothing.
            if (kind == ListKind::kTracks) {
                if (const ListKind* inner = innerList(e.tag)) {
                    // The inner lists are taken from the track just added, so its channels end up
                    // under it and not under an earlier track.
                    auto* track = dynamic_cast<COleTrack*>(target);
                    if (!list(m_root != nullptr ? ListOf(*m_root, track, *inner) : nullptr, *inner))
                        return false;
                    continue;
                }
            }
            if (kind == ListKind::kMarkers && e.tag == spec.itemTag) {
                // A marker inside a marker: the next marker, after which the list is over. The
                // entries that follow are the new marker's; a chain of them is read in this
                // loop, however long the file makes it.
                COleCollectionCommandTarget* markers =
                    m_root != nullptr ? m_root->GetMarkers() : nullptr;
                next = markers != nullptr ? markers->AddNew() : nullptr;
                if (!next)
                    return false;
                // From here on values go to the new marker. For item, Name "a", item, Name "b",
                // End, the first marker gets "a", the second "b", and the single End finishes both
                // and the list.
                target = next.get();
                listEnded = true;
                continue;
            }
            if (!e.hasValue)
                continue;
            // Tag and type must both agree, since apply reads the member of the value that the
            // row's type names. An entry without a matching row is ignored.
            for (const ItemRow& row : spec.rows)
                if (row.tag == e.tag && row.type == e.type) {
                    apply(*target, row, e.value);
                    break;
                }
        }
    }

    // Returns a pointer into the static kTrackLists, so it outlives the call; null means the tag
    // does not open an inner list.
    static const ListKind* innerList(std::uint32_t tag) {
        for (const ListKind& inner : kTrackLists)
            if (SpecOf(inner).listTag == tag)
                return &inner;
        return nullptr;
    }

    // The result is dropped on purpose of the flow: a property that refuses its value leaves the
    // rest of the item to be read as usual.
    static void put(platform::IDispatch& item, const MemberInfo& property, Variant value) {
        std::array<Variant, 1> args{std::move(value)};
        (void)item.Invoke(property.id, platform::InvokeKind::PropertyPut, args, nullptr);
    }

    // The reverse of ReadProperty. A real stored as 5.0 under factor 1e6 is set as 0.000005, and a
    // whole number for a truth value becomes -1 when nonzero, so a stored 1 and a stored -1 have
    // the same effect.
    static void apply(platform::IDispatch& item, const ItemRow& row, const ScanValue& v) {
        if (row.type == ScanInfo::kString)
            put(item, *row.property, Variant(v.text));
        else if (row.type == ScanInfo::kReal)
            put(item, *row.property, Variant(v.real / row.factor));
        else if (IsTruthValue(*row.property))
            put(item, *row.property, Variant(static_cast<std::int16_t>(v.whole != 0 ? -1 : 0)));
        else
            put(item, *row.property, Variant(v.whole));
    }

    EntryReader& m_in;
    // May be null when the recording has no tree; the lists are then read without a collection.
    CParameterTreeRoot* m_root;
};

// Null for a tag outside the table, which also covers the list tags.
const ScanRecordingEntry* RecordingEntryOf(std::uint32_t tag) {
    for (const ScanRecordingEntry& entry : kRecordingEntries)
        if (entry.tag == tag)
            return &entry;
    return nullptr;
}

} // namespace

// Fills the one member of `out` that belongs to `type`. When the conversion fails that member is
// emptied or zeroed and the result is false, so a caller that ignores the result still sees no
// stale value. The factor counts for reals and `truthValue` for integers.
bool ScanValueFromVariant(const Variant& v, std::uint32_t type, bool truthValue, double factor,
                          ScanValue& out) {
    out.type = type;
    if (type == ScanInfo::kString) {
        const auto text = v.toString();
        out.text = text ? *text : std::string();
        return static_cast<bool>(text);
    }
    if (type == ScanInfo::kReal) {
        // Dates are their day count.
        const auto real = v.toR8();
        out.real = real ? *real * factor : 0.0;
        return static_cast<bool>(real);
    }
    if (truthValue) {
        const auto truth = v.toI2();
        // The 16-bit value is widened as it stands, so true goes into the block as -1, not 1.
        out.whole = truth ? *truth : 0;
        return static_cast<bool>(truth);
    }
    const auto whole = v.toI4();
    out.whole = whole ? *whole : 0;
    return static_cast<bool>(whole);
}

std::span<const ScanRecordingEntry> ScanRecordingEntries() {
    return kRecordingEntries;
}

// The order is the recording marker, the recording's own entries, the four root lists, End and
// padding. No recording, or memory running out on the way, gives an empty vector instead of a
// partial block.
std::vector<std::byte> WriteScanInformation(IScanInformationRecording* recording) {
    if (recording == nullptr)
        return {};
    try {
        BlockBuilder out;
        out.marker(ScanInfo::kRecording);
        for (const ScanRecordingEntry& entry : kRecordingEntries) {
            // A fresh value for each entry keeps the text or number of the previous one from
            // leaking into it.
            ScanValue v;
            v.type = entry.type;
            // An entry the recording does not give, or gives with another type than the table's,
            // is left out.
            if (recording->GetEntry(entry.tag, v) && v.type == entry.type)
                out.value(entry.tag, v);
        }
        // Without a parameter tree the block holds the recording's own entries and no list markers
        // at all.
        if (CParameterTreeRoot* root = recording->GetParameterTree()) {
            for (const ListKind kind :
                 {ListKind::kLasers, ListKind::kTracks, ListKind::kTimers, ListKind::kMarkers})
                WriteList(out, *root, nullptr, kind);
        }
        // Pairs with the kRecording marker written first; ReadScanInformation needs it to finish
        // with true.
        out.marker(ScanInfo::kEnd);
        return out.finish();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// Entries take effect as they are read, so a false result can leave the recording partly filled.
// False means that the block ended too early or that an item could not be added.
bool ReadScanInformation(std::span<const std::byte> block, IScanInformationRecording& recording) {
    EntryReader in(block);
    Entry e;
    if (!in.next(e))
        return false;
    // A block that opens with something else is accepted without applying any of it.
    if (e.tag != ScanInfo::kRecording || e.type != ScanInfo::kMarker)
        return true;
    CParameterTreeRoot* root = recording.GetParameterTree();
    // Shares `in` with the loop below: after a list returns, the loop goes on with the entry
    // behind that list's End.
    BlockApplier lists(in, root);
    for (;;) {
        if (!in.next(e))
            return false;
        // This is the recording's own End, since the lists consume theirs. The padding behind it
        // is not looked at.
        if (e.tag == ScanInfo::kEnd)
            return true;
        bool isList = false;
        for (const ListKind kind :
             {ListKind::kLasers, ListKind::kTracks, ListKind::kTimers, ListKind::kMarkers}) {
            if (e.tag != SpecOf(kind).listTag)
                continue;
            isList = true;
            // The list reads into an entry of its own, so `e` still holds the list tag afterwards
            // and cannot match a second kind in this loop.
            if (!lists.list(root != nullptr ? ListOf(*root, nullptr, kind) : nullptr, kind))
                return false;
        }
        const ScanRecordingEntry* entry = RecordingEntryOf(e.tag);
        // Unknown tags, unreadable values and entries of another type are passed over, and the
        // loop continues with the next entry.
        if (!isList && entry != nullptr && e.hasValue && e.type == entry->type)
            recording.SetEntry(e.tag, e.value);
    }
}

} // namespace ostra
