// The record-keeping fake scan controller.
#include "fake_scan_controller.h"

#include <algorithm>

namespace ostra::test_support {

using platform::Variant;
using I = ostra::IScanController;
using F = FakeRecordScanController;

// Answers the scan controller's dispatch calls from byte records held in memory, so that a test
// can read afterwards what was sent. Calls arrive through the map built in dispatchMap, whose
// lambdas log most calls before they check or change anything; list calls then go through add,
// remove, set and get. A null list stands for an unknown track, so remove, set and get treat it
// like an index out of range. Records are raw bytes here: no field is interpreted, and reads hand
// out copies.
Bytes BytesOf(const Variant& v);

namespace {
// Builds the text that tests find in the log, without spaces: at("StartScan", {1, 0, 1}) gives
// "StartScan(1,0,1)".
std::string at(const char* name, std::initializer_list<std::int32_t> indices) {
    std::string text = std::string(name) + "(";
    bool first = true;
    for (std::int32_t i : indices) {
        text += (first ? "" : ",") + std::to_string(i);
        first = false;
    }
    return text + ")";
}
// Selects one of a track's four lists in channels. kData has no case of its own there: it is what
// the default branch returns.
enum { kIllumination, kDetection, kSplitter, kData };
// A region call as "Name(left,top,width,height) <mask bytes>".
std::string region(const char* name, std::initializer_list<std::int32_t> rect,
                   const Variant& mask) {
    // Only the mask's size is logged, so two masks of equal length look the same. A 4-byte mask on
    // (0,0,8,4) ends in "(0,0,8,4) 4"; a mask that is no byte array ends in 0.
    return at(name, rect) + " " + std::to_string(BytesOf(mask).size());
}
} // namespace

Bytes BytesOf(const Variant& v) {
    const platform::SafeArray* array = v.deref().array();
    // A missing array and an array of another element type both come back empty, just like a byte
    // array of length zero.
    if (!array || array->elementType() != platform::VarType::UI1)
        return {};
    const auto data = array->data<std::uint8_t>();
    return Bytes(data.begin(), data.end());
}

// Matches the bare call name without indices. The entry is not used up, so each later add of that
// name is refused too until the test removes it.
bool F::refused(const char* name) const {
    return std::find(refusedAdds.begin(), refusedAdds.end(), name) != refusedAdds.end();
}

// Logs before it checks for refusal, so a refused add still shows in the log. The new record is
// zero-filled at the given wire size, and the answer is its index: with two records in the list
// the next add returns 2.
std::int32_t F::add(const char* name, std::vector<Bytes>& list, std::size_t size) {
    log.push_back(name);
    if (refused(name))
        return -1;
    list.emplace_back(size, 0);
    return static_cast<std::int32_t>(list.size() - 1);
}

// The pointer leads into the tracks vector, so adding or deleting a track can invalidate it. The
// callers use it within one call and do not keep it.
std::vector<Bytes>* F::channels(std::int32_t track, int which) {
    // For an unknown track the channel Add lambdas log the name themselves, since they return -1
    // without reaching add, which would have logged it.
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size())
        return nullptr;
    Track& t = tracks[static_cast<std::size_t>(track)];
    switch (which) {
    case kIllumination:
        return &t.illumination;
    case kDetection:
        return &t.detection;
    case kSplitter:
        return &t.splitters;
    default:
        return &t.data;
    }
}

std::int16_t F::remove(const std::string& call, std::vector<Bytes>* list, std::int32_t i) {
    log.push_back(call);
    if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size())
        return 0;
    // Later records move down by one, as the indices are plain list positions: after deleting 0 of
    // three, the old record 1 answers to index 0.
    list->erase(list->begin() + i);
    return 1;
}

// An index out of range changes no kept record, but the call is still logged and its bytes still
// land in lastSet.
void F::set(const std::string& call, std::vector<Bytes>* list, std::int32_t i,
            const Variant& record) {
    log.push_back(call);
    // The key is the text before the bracket, so "TimerSet(2)" is kept as "TimerSet" and a
    // following set of timer 0 replaces it.
    lastSet[call.substr(0, call.find('('))] = BytesOf(record);
    // The kept record takes the length of what was sent. It is neither padded nor cut to the wire
    // size that add gave it.
    if (list && i >= 0 && static_cast<std::size_t>(i) < list->size())
        (*list)[static_cast<std::size_t>(i)] = BytesOf(record);
}

// Answers an empty Variant when there is no such record. Otherwise it works on a copy, so neither
// adjust nor the length change reaches the kept bytes.
Variant F::get(const std::string& call, std::vector<Bytes>* list, std::int32_t i,
               const std::function<void(Bytes&)>& adjust) {
    log.push_back(call);
    if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size())
        return Variant();
    Bytes bytes = (*list)[static_cast<std::size_t>(i)];
    if (adjust)
        adjust(bytes);
    // Runs after adjust, which therefore sees the full record. With a kept record of 10 bytes, a
    // getLength of 4 cuts it, 12 appends two zeros and 0 returns an empty array.
    if (getLength >= 0)
        bytes.resize(static_cast<std::size_t>(getLength), 0);
    return Variant(platform::SafeArray::fromBytes(bytes));
}

const platform::DispatchMap& F::dispatchMap() {
    using mavik::wire::RecordLayout;
    using platform::bind;
    namespace w = mavik::wire;
    // Built on the first call and shared by all instances, so the lambdas capture nothing and get
    // their object as F&. IsScanning and IsBleaching write no log entry, so polling them leaves
    // the log unchanged.
    static const platform::DispatchMap map(
        "IScanController",
        {
            bind<I::IsScanning>([](F& f) { return static_cast<std::int16_t>(f.scanning ? 1 : 0); }),
            bind<I::TrackAdd>([](F& f) {
                f.log.push_back("TrackAdd");
                if (f.refused("TrackAdd"))
                    return -1;
                // The braces follow the member order of Track: a zeroed record, then four empty
                // channel lists. A field added to Track has to fit this order.
                f.tracks.push_back(
                    {Bytes(RecordLayout<w::ScanTrackRecord>::kSize, 0), {}, {}, {}, {}});
                return static_cast<std::int32_t>(f.tracks.size() - 1);
            }),
            bind<I::TrackDelete>([](F& f, std::int32_t t) {
                f.log.push_back(at("TrackDelete", {t}));
                if (t < 0 || static_cast<std::size_t>(t) >= f.tracks.size())
                    return std::int16_t{0};
                // The track's channel lists go with it, and later tracks move down by one index.
                f.tracks.erase(f.tracks.begin() + t);
                // Both returns name std::int16_t, since a lambda's returns must all deduce to one
                // type and a bare 1 would be an int.
                return std::int16_t{1};
            }),
            bind<I::TrackSet>([](F& f, std::int32_t t, const Variant& r) {
                f.log.push_back(at("TrackSet", {t}));
                f.lastSet["TrackSet"] = BytesOf(r);
                if (t >= 0 && static_cast<std::size_t>(t) < f.tracks.size())
                    f.tracks[static_cast<std::size_t>(t)].record = BytesOf(r);
            }),
            bind<I::TrackGet>([](F& f, std::int32_t t) {
                f.log.push_back(at("TrackGet", {t}));
                if (t < 0 || static_cast<std::size_t>(t) >= f.tracks.size())
                    return Variant();
                // The hook changes this copy, so its effect does not build up over repeated gets
                // and the kept record stays as last set.
                Bytes bytes = f.tracks[static_cast<std::size_t>(t)].record;
                if (f.onTrackGet)
                    f.onTrackGet(bytes);
                if (f.getLength >= 0)
                    bytes.resize(static_cast<std::size_t>(f.getLength), 0);
                return Variant(platform::SafeArray::fromBytes(bytes));
            }),
#define OSTRA_FAKE_CHANNEL(Kind, which, Record)                                                    \
    bind<I::Kind##Add>([](F& f, std::int32_t t) {                                                  \
        auto* list = f.channels(t, which);                                                         \
        if (!list) {                                                                               \
            f.log.push_back(#Kind "Add");                                                          \
            return -1;                                                                             \
        }                                                                                          \
        return f.add(#Kind "Add", *list, RecordLayout<w::Record>::kSize);                          \
    }),                                                                                            \
        bind<I::Kind##Delete>([](F& f, std::int32_t t, std::int32_t c) {                           \
            return f.remove(at(#Kind "Delete", {t, c}), f.channels(t, which), c);                  \
        }),                                                                                        \
        bind<I::Kind##Set>([](F& f, std::int32_t t, std::int32_t c, const Variant& r) {            \
            f.set(at(#Kind "Set", {t, c}), f.channels(t, which), c, r);                            \
        })
            OSTRA_FAKE_CHANNEL(IlluminationChannel, kIllumination, ScanIlluminationChannelRecord),
            OSTRA_FAKE_CHANNEL(DetectionChannel, kDetection, ScanDetectionChannelRecord),
            OSTRA_FAKE_CHANNEL(BeamSplitter, kSplitter, ScanBeamSplitterRecord),
            OSTRA_FAKE_CHANNEL(DataChannel, kData, ScanDataChannelRecord),
#undef OSTRA_FAKE_CHANNEL
            bind<I::IlluminationChannelGet>([](F& f, std::int32_t t, std::int32_t c) {
                // The Gets stand outside the macro because only three of the channel kinds have
                // one here; data channels get Add, Delete and Set alone.
                return f.get(at("IlluminationChannelGet", {t, c}), f.channels(t, kIllumination), c);
            }),
            bind<I::DetectionChannelGet>([](F& f, std::int32_t t, std::int32_t c) {
                return f.get(at("DetectionChannelGet", {t, c}), f.channels(t, kDetection), c);
            }),
            bind<I::BeamSplitterGet>([](F& f, std::int32_t t, std::int32_t c) {
                return f.get(at("BeamSplitterGet", {t, c}), f.channels(t, kSplitter), c);
            }),
            bind<I::TimerAdd>([](F& f) {
                return f.add("TimerAdd", f.timers, RecordLayout<w::ScanTimerRecord>::kSize);
            }),
            bind<I::TimerDelete>([](F& f, std::int32_t i) {
                // Timers belong to the controller and not to a track, so the list is always there
                // and only the index decides the answer.
                return f.remove(at("TimerDelete", {i}), &f.timers, i);
            }),
            bind<I::TimerSet>([](F& f, std::int32_t i, const Variant& r) {
                f.set(at("TimerSet", {i}), &f.timers, i, r);
            }),
            bind<I::TimerGet>(
                [](F& f, std::int32_t i) { return f.get(at("TimerGet", {i}), &f.timers, i); }),
            bind<I::MarkerAdd>([](F& f) {
                return f.add("MarkerAdd", f.markers, RecordLayout<w::ScanMarkerRecord>::kSize);
            }),
            bind<I::MarkerDelete>([](F& f, std::int32_t i) {
                return f.remove(at("MarkerDelete", {i}), &f.markers, i);
            }),
            bind<I::MarkerSet>([](F& f, std::int32_t i, const Variant& r) {
                f.set(at("MarkerSet", {i}), &f.markers, i, r);
            }),
            bind<I::MarkersDeleteAll>([](F& f) {
                f.log.push_back("MarkersDeleteAll");
                f.markers.clear();
                // The answer is 1 even if the list was already empty.
                return std::int16_t{1};
            }),
            bind<I::TimersDeleteAll>([](F& f) {
                f.log.push_back("TimersDeleteAll");
                f.timers.clear();
                return std::int16_t{1};
            }),
            bind<I::TracksDeleteAll>([](F& f) {
                f.log.push_back("TracksDeleteAll");
                // Drops all channel lists along with their tracks; timers, markers and the
                // recording record stay.
                f.tracks.clear();
                return std::int16_t{1};
            }),
            bind<I::RecordingSet>([](F& f, const Variant& r) {
                f.log.push_back("RecordingSet");
                f.lastSet["RecordingSet"] = BytesOf(r);
                f.recording = BytesOf(r);
            }),
            bind<I::RecordingGet>([](F& f) {
                f.log.push_back("RecordingGet");
                Bytes bytes = f.recording;
                if (f.onRecordingGet)
                    f.onRecordingGet(bytes);
                if (f.getLength >= 0)
                    bytes.resize(static_cast<std::size_t>(f.getLength), 0);
                return Variant(platform::SafeArray::fromBytes(bytes));
            }),
            bind<I::EmptyMeanOfRoisList>([](F& f) { f.log.push_back("EmptyMeanOfRoisList"); }),
            bind<I::AddRoiToMeanOfRoisList>([](F& f, std::int32_t l, std::int32_t t, std::int32_t w,
                                               std::int32_t h, const Variant& m) {
                // Regions are kept nowhere but in the log, so their number and order can be
                // checked only there.
                f.log.push_back(region("AddRoiToMeanOfRoisList", {l, t, w, h}, m));
                return std::int16_t{1};
            }),
            bind<I::SetRoi>([](F& f, std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h,
                               const Variant& m, std::int16_t reduced) {
                // Adds the last argument to the region text, as in "SetRoi(0,0,16,16) 32 fit 1".
                f.log.push_back(region("SetRoi", {l, t, w, h}, m) + " fit " +
                                std::to_string(reduced));
                return std::int16_t{1};
            }),
            bind<I::SetBleachRoi>([](F& f, std::int32_t l, std::int32_t t, std::int32_t w,
                                     std::int32_t h, const Variant& m) {
                f.log.push_back(region("SetBleachRoi", {l, t, w, h}, m));
                return std::int16_t{1};
            }),
            bind<I::StartScan>(
                [](F& f, std::int32_t mode, std::int16_t continuous, std::int16_t series) {
                    // A start does not turn scanning on. A test that needs a running scan sets
                    // that field itself, and a refused start is logged like an accepted one.
                    f.log.push_back(at("StartScan", {mode, continuous, series}));
                    return static_cast<std::int16_t>(f.refuseStarts ? 0 : 1);
                }),
            bind<I::StartAutoBC>([](F& f, std::int32_t mode, std::int32_t track) {
                f.log.push_back(at("StartAutoBC", {mode, track}));
                return static_cast<std::int16_t>(f.refuseStarts ? 0 : 1);
            }),
            bind<I::Bleach>([](F& f, std::int32_t mode, std::int32_t track) {
                f.log.push_back(at("Bleach", {mode, track}));
                return static_cast<std::int16_t>(f.refuseStarts ? 0 : 1);
            }),
            bind<I::IsBleaching>([](F&) { return std::int16_t{0}; }),
            bind<I::SetRoiLines>(
                [](F& f, std::int32_t lines) { f.log.push_back(at("SetRoiLines", {lines})); }),
            bind<I::TimeIntervalActivatedInUi>([](F& f, std::int32_t t) {
                f.log.push_back(at("TimeIntervalActivatedInUi", {t}));
            }),
        });
    return map;
}

} // namespace ostra::test_support
