// The recording's channel and track queries: the fixed channel order that gives each acquiring
// data channel its grab buffer, the sampling and marker queries, and how the channels of several
// tracks share image buffers.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/core/error_report.h>

#include <hardware-control/interface/scan_line_timing.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <strings.h>

namespace ostra {

namespace {

using TrackRef = platform::ComPtr<COleTrack>;
using ChannelRef = platform::ComPtr<COleDataChannel>;

// The order in which a track's data channels fill the grab buffers; the first ten are the plain
// channels, then the two ratio channels and the camera channel.
constexpr std::array<const char*, 13> kChannelOrder{"Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6", "Ch7",
                                                    "Ch8", "ChM", "ChD", "R1",  "R2",  "TV"};
// Must match the number of leading plain names in kChannelOrder, because AcquiringChannels cuts
// the name list at this index. A new plain name therefore goes before "R1" and raises this count
// by one.
constexpr std::size_t kPlainChannels = 10;

// Compares without regard to case and takes a null pointer as empty text, so two missing ids count
// as the same id. TracksDiffer relies on this when it compares hardware ids.
bool SameText(const char* a, const char* b) {
    return ::strcasecmp(a ? a : "", b ? b : "") == 0;
}

// Copies a collection into a vector of owning pointers, so the elements stay alive while the
// caller walks them. The function takes no lock itself.
template <class T, class C>
std::vector<platform::ComPtr<T>> ElementsOf(C* collection) {
    std::vector<platform::ComPtr<T>> elements;
    // A null collection gives an empty vector. Elements that are not a T are skipped, so a
    // position in the vector can be lower than the element's index in the collection.
    for (std::int32_t i = 0, n = collection ? collection->GetCount() : 0; i < n; ++i)
        if (auto element = platform::comCast<T>(collection->GetItemAt(i)))
            elements.push_back(std::move(element));
    return elements;
}

// A track's acquiring data channels in the fixed channel order (the plain ones only, when asked).
std::vector<ChannelRef> AcquiringChannels(COleTrack& track, bool plainOnly = false) {
    const auto channels = ElementsOf<COleDataChannel>(track.GetDataChannelsCollection());
    std::vector<ChannelRef> ordered;
    const std::size_t names = plainOnly ? kPlainChannels : kChannelOrder.size();
    // The names form the outer loop, which makes the result follow kChannelOrder and not the
    // collection: channels stored as ChD, Ch2, R1 come out as Ch2, ChD, R1. A channel whose name
    // is not in the list is left out, and channels with the same name keep their collection order.
    for (std::size_t i = 0; i < names; ++i)
        for (const ChannelRef& channel : channels)
            if (channel->m_acquire != 0 && SameText(channel->m_name, kChannelOrder[i]))
                ordered.push_back(channel);
    return ordered;
}

// Plain means "not a bleach track" here and has nothing to do with the plain channel names. A
// ratio track passes this test too.
bool IsPlain(const COleTrack& track) {
    return track.m_isBleachTrack == 0;
}

bool Acquires(const COleTrack& track) {
    return track.m_acquire != 0;
}

// The tracks by multiplex order 1, 2, ... up to the first missing order.
std::vector<TrackRef> TracksInOrder(COleRecording& recording) {
    std::vector<TrackRef> tracks;
    // A gap ends the list: orders 1, 2 and 4 give two tracks. Callers that need the full set
    // compare the size of the result with the collection's count.
    for (std::int32_t order = 1;; ++order) {
        TrackRef track = recording.FindTrackByMultiplexOrder(order);
        if (!track)
            return tracks;
        tracks.push_back(std::move(track));
    }
}

// The n-th acquiring data channel over the acquiring tracks in track order.
ChannelRef AcquiredChannelAt(COleRecording& recording, std::int32_t n, TrackRef* owner = nullptr) {
    for (const TrackRef& track : TracksInOrder(recording)) {
        if (!Acquires(*track))
            continue;
        for (const ChannelRef& channel : AcquiringChannels(*track)) {
            // Counts n down across track borders. With two channels in the first track and three
            // in the second, n = 3 gives the second channel of the second track. A negative n or
            // one past the end finds nothing and yields null.
            if (n-- == 0) {
                if (owner)
                    *owner = track;
                return channel;
            }
        }
    }
    return nullptr;
}

// The n-th acquiring data channel over all tracks in collection order.
ChannelRef ChannelInCollectionOrderAt(COleRecording& recording, std::int32_t n) {
    // Unlike AcquiredChannelAt, this walk also enters tracks that do not acquire and ignores the
    // multiplex order, so the same n can mean another channel in the two functions.
    for (const TrackRef& track : ElementsOf<COleTrack>(recording.GetTracks()))
        for (const ChannelRef& channel : AcquiringChannels(*track))
            if (n-- == 0)
                return channel;
    return nullptr;
}

} // namespace

// Numbers the buffers from 0 without gaps over the acquiring tracks. The walk is the one
// AcquiredChannelAt makes, so while the tree is unchanged a channel's index equals the n that
// finds it there.
void COleRecording::NumberDataChannelBuffers() {
    std::int32_t index = 0;
    for (const TrackRef& track : TracksInOrder(*this)) {
        if (!Acquires(*track))
            continue;
        for (const ChannelRef& channel : AcquiringChannels(*track)) {
            {
                // The lock covers just the assignment and is released before the call to the
                // hardware, so other users of the tree do not wait for the scan controller.
                CTreeLock lock(GetTreeLockTarget());
                channel->m_mmfIndex = index++;
            }
            // The result is dropped and a dispatch exception ends here, so one failed channel does
            // not stop the numbering of those after it. A tree that is not bound is numbered as
            // well.
            try {
                (void)channel->SendToHardware();
            } catch (const platform::DispatchException&) {
                // A channel the hardware does not take keeps its index here all the same.
            }
        }
    }
}

std::int32_t COleRecording::GetDataChannelSampleType(std::int32_t n) {
    const ChannelRef channel = ChannelInCollectionOrderAt(*this, n);
    // The condition groups as (no channel or fewer than 9 bits), so a missing channel answers 1
    // just like an 8-bit one, while 12 bits give 2.
    return !channel || channel->m_bitsPerSample < 9 ? 1 : 2;
}

std::int32_t COleRecording::GetGrabSampleType(std::int32_t n) {
    // These two scan modes decide the answer alone: n is not looked at, even when no such channel
    // exists.
    if (IsScanMode("MeanOfRoi") || IsScanMode("ReadBack"))
        return 5;
    return GetDataChannelSampleType(n);
}

bool COleRecording::SetDataChannelSampleType(std::int32_t n, std::int32_t type) {
    const ChannelRef channel = ChannelInCollectionOrderAt(*this, n);
    if (!channel)
        return false;
    CTreeLock lock(GetTreeLockTarget());
    // GetDataChannelSampleType judges by the bits and not by m_sampleType, so both fields are set
    // together: 12 bits read back as 2, and 8 bits as 1.
    channel->m_bitsPerSample = type == 2 ? 12 : 8;
    channel->m_sampleType = type;
    return true;
}

std::int32_t COleRecording::GetDataChannelColor(std::int32_t n) {
    // Colours and names count channels in track order, whereas the sample type calls count in
    // collection order. The answer 0 can also mean that there is no such channel.
    const ChannelRef channel = AcquiredChannelAt(*this, n);
    return channel ? channel->m_colorRef : 0;
}

bool COleRecording::SetDataChannelColor(std::int32_t n, std::int32_t color) {
    const ChannelRef channel = AcquiredChannelAt(*this, n);
    if (!channel)
        return false;
    CTreeLock lock(GetTreeLockTarget());
    channel->m_colorRef = color;
    return true;
}

bool COleRecording::GetDataChannelName(std::int32_t n, std::string& name) {
    const std::vector<TrackRef> tracks = TracksInOrder(*this);
    COleTracks* all = GetTracks();
    const std::int32_t count = all ? all->GetCount() : 0;
    // The sizes differ when a track cannot be reached by counting up the orders. Three tracks with
    // orders 1, 2 and 4 give 2 against 3, and the name is refused with the caller's text
    // untouched.
    if (static_cast<std::int32_t>(tracks.size()) != count)
        return false;
    TrackRef owner;
    const ChannelRef channel = AcquiredChannelAt(*this, n, &owner);
    if (!channel)
        return false;
    name = std::string(channel->m_name.View());
    // Counts tracks that are neither bleach nor ratio tracks, whether or not they acquire.
    // Switching a track's acquisition off therefore does not change the form of the other tracks'
    // channel names.
    const auto scanTracks = std::count_if(tracks.begin(), tracks.end(), [](const TrackRef& t) {
        return t->m_isBleachTrack == 0 && t->m_isRatioTrack == 0;
    });
    // The suffix tells apart equal channel names from different tracks: with two scan tracks, Ch2
    // of the second becomes "Ch2-T2". With a single scan track, or for a channel of a ratio track,
    // the bare name stays.
    if (count >= 2 && scanTracks > 1 && owner->m_isRatioTrack == 0) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-T%ld", static_cast<long>(owner->m_multiplexOrder));
        name += suffix;
    }
    return true;
}

double COleRecording::GetTimeBetweenStacks() {
    CTreeLock lock(GetTreeLockTarget());
    // The first track in collection order supplies the value, which need not be the one with
    // multiplex order 1. Without tracks the answer is 0.0.
    const auto tracks = ElementsOf<COleTrack>(GetTracks());
    return tracks.empty() ? 0.0 : tracks.front()->m_timeBetweenStacks;
}

namespace {
// SamplingNumber of the last track (collection order) that `matches`; `belowOne` stands for a
// number below 1, and 1 is the answer without such a track.
template <class Match>
std::int32_t LastSamplingNumber(const std::vector<TrackRef>& tracks, Match matches,
                                std::int32_t belowOne) {
    std::int32_t number = 1;
    // A later match replaces an earlier one, so matching tracks with numbers 4 and then 0 give
    // belowOne, not 4. The callers hold the tree lock around this loop.
    for (const TrackRef& track : tracks)
        if (matches(*track))
            number = track->m_samplingNumber < 1 ? belowOne : track->m_samplingNumber;
    return number;
}
// The largest 32-bit value, so that a count compared with it does not exceed it. The mode 2
// queries answer it for a number below 1, where the mode 1 queries answer -1.
constexpr std::int32_t kUnlimited = 0x7fffffff;
} // namespace

std::int32_t COleRecording::GetSamplingNumberMode1() {
    CTreeLock lock(GetTreeLockTarget());
    return LastSamplingNumber(
        ElementsOf<COleTrack>(GetTracks()),
        [](const COleTrack& t) { return t.m_samplingMode == 1; }, -1);
}

// Writes to the mode 2 tracks whatever their sampling method, and does not check the number. A
// value below 1 is stored as it is and later read as kUnlimited by the two mode 2 queries.
void COleRecording::SetSamplingNumberMode2(std::int32_t number) {
    CTreeLock lock(GetTreeLockTarget());
    for (const TrackRef& track : ElementsOf<COleTrack>(GetTracks()))
        if (track->m_samplingMode == 2)
            track->m_samplingNumber = number;
}

// Together with GetSamplingNumberMethod2 this splits the mode 2 tracks by method, so a given mode
// 2 track is seen by exactly one of the two.
std::int32_t COleRecording::GetSamplingNumberMethodOther() {
    CTreeLock lock(GetTreeLockTarget());
    return LastSamplingNumber(
        ElementsOf<COleTrack>(GetTracks()),
        [](const COleTrack& t) { return t.m_samplingMode == 2 && t.m_samplingMethod != 2; },
        kUnlimited);
}

std::int32_t COleRecording::GetSamplingNumberMode1Method2() {
    CTreeLock lock(GetTreeLockTarget());
    return LastSamplingNumber(
        ElementsOf<COleTrack>(GetTracks()),
        [](const COleTrack& t) { return t.m_samplingMode == 1 && t.m_samplingMethod == 2; }, -1);
}

std::int32_t COleRecording::GetSamplingNumberMethod2() {
    CTreeLock lock(GetTreeLockTarget());
    return LastSamplingNumber(
        ElementsOf<COleTrack>(GetTracks()),
        [](const COleTrack& t) { return t.m_samplingMode == 2 && t.m_samplingMethod == 2; },
        kUnlimited);
}

bool COleRecording::HasCycleSpecialMode() {
    CTreeLock lock(GetTreeLockTarget());
    // The remainder drops the higher part of the mode number, so 19 is treated like 3. Both
    // numbers are read under one lock and thus belong to the same state of the recording.
    const std::int32_t mode = GetScanModeNumber() % 16;
    return (mode == 3 || mode == 5 || mode == 8) && GetSpecialScanModeNumber() != 0;
}

std::int32_t COleRecording::CountRatioChannels() {
    std::int32_t count = 0;
    for (const TrackRef& track : TracksInOrder(*this))
        if (Acquires(*track) && IsPlain(*track))
            for (const ChannelRef& channel : AcquiringChannels(*track))
                count += channel->m_ratioType != 0 ? 1 : 0;
    return count;
}

bool COleRecording::TrackHasAcquiredChannel(COleTrack& track) {
    // Looks at the ten plain names alone, so a track that acquires just R1, R2 or TV answers
    // false. The track's own acquire flag is not checked; callers that care test it themselves.
    return !AcquiringChannels(track, true).empty();
}

// Answers the pixel time of the first track, in multiplex order, whose line would be too short. An
// empty result means that no acquiring, non-bleach track with a plain channel fails the test.
std::optional<double> COleRecording::FindPixelTimeTooShortForLine() {
    const auto mode = mavik::ScanModeOf(GetScanModeNumber());
    const std::int32_t samples = Read(&COleRecording::m_samplesPerLine);
    for (const TrackRef& track : TracksInOrder(*this)) {
        if (!Acquires(*track) || !IsPlain(*track) || !TrackHasAcquiredChannel(*track))
            continue;
        double pixel = 0.0;
        {
            CTreeLock lock(GetTreeLockTarget());
            pixel = track->m_sampleObservationTime;
        }
        // Written as a negated >= on purpose of its effect with NaN: a line time that is not a
        // number fails the comparison and is reported as too short, where a plain < would let it
        // pass.
        if (!(mavik::scan::LineSecondsOf(mode, samples, pixel) >=
              mavik::scan::kShortestLineSeconds))
            return pixel;
    }
    return std::nullopt;
}

std::vector<std::int32_t> COleRecording::GetExcitationWavelengths() {
    std::vector<std::int32_t> wavelengths;
    for (const TrackRef& track : TracksInOrder(*this)) {
        if (!Acquires(*track) || !IsPlain(*track) || !TrackHasAcquiredChannel(*track))
            continue;
        for (const auto& line :
             ElementsOf<COleIlluminationChannel>(track->GetIlluminationChannelsCollection())) {
            CTreeLock lock(GetTreeLockTarget());
            // Rounding comes before the search for duplicates, so 560.8 and 561.2 give a single
            // 561. Values that round to 0 or less are dropped, and the list keeps the order of
            // first appearance.
            const auto nm = static_cast<std::int32_t>(std::lround(line->m_wavelength));
            if (line->m_acquire != 0 && nm > 0 &&
                std::find(wavelengths.begin(), wavelengths.end(), nm) == wavelengths.end())
                wavelengths.push_back(nm);
        }
    }
    return wavelengths;
}

bool COleRecording::HasSeveralScanTracks() {
    const std::vector<TrackRef> tracks = TracksInOrder(*this);
    COleTracks* all = GetTracks();
    // With a gap in the multiplex orders the list is incomplete, and the answer is false however
    // many tracks were found.
    if (!all || static_cast<std::int32_t>(tracks.size()) != all->GetCount())
        return false;
    return std::count_if(tracks.begin(), tracks.end(),
                         [this](const TrackRef& t) { return TrackHasAcquiredChannel(*t); }) > 1;
}

// A ratio channel may sit on another track than its sources, so the search covers the acquiring
// non-bleach tracks and not just the one asked about. The stored source numbers start at 0 and
// orders at 1: m_ratioTrack1 = 0 means the track with order 1.
bool COleRecording::IsRatioSourceTrack(std::int32_t order) {
    for (const TrackRef& track : TracksInOrder(*this)) {
        if (!Acquires(*track) || !IsPlain(*track))
            continue;
        for (const ChannelRef& channel : AcquiringChannels(*track))
            if (channel->m_ratioType != 0 &&
                (channel->m_ratioTrack1 + 1 == order || channel->m_ratioTrack2 + 1 == order))
                return true;
    }
    return false;
}

bool COleRecording::HasActiveBleachTrack() {
    // Without an enabled bleach region the track flags do not matter, so the tracks are not even
    // collected.
    if (!HasEnabledBleachRoi())
        return false;
    const std::vector<TrackRef> tracks = TracksInOrder(*this);
    return std::any_of(tracks.begin(), tracks.end(), [](const TrackRef& t) {
        return Acquires(*t) && t->m_isBleachTrack != 0 && t->m_useBleachParameters != 0;
    });
}

bool COleRecording::HasScanTrack() {
    // Order 1 is where TracksInOrder starts, so without that track the ordered list is empty.
    // Whether the track acquires is not asked.
    return !IsScanMode("TV") && FindTrackByMultiplexOrder(1);
}

bool COleRecording::GetMarkerDescription(std::int32_t index, std::string& text) {
    // Held from the lookup to the copy of the text, so the marker cannot change under the lock in
    // between. GetMarkers may create an empty collection here, and a missing marker leaves the
    // caller's text as it was.
    CTreeLock lock(GetTreeLockTarget());
    COleMarkers* markers = GetMarkers();
    const auto marker =
        markers ? platform::comCast<COleMarker>(markers->GetItemAt(index)) : nullptr;
    if (!marker)
        return false;
    text = std::string(marker->m_description.View());
    return true;
}

bool COleRecording::GetMarkerDescriptionForTrigger(std::int32_t n, std::int32_t trigger,
                                                   std::string& text) {
    char wanted[32];
    // Triggers are counted from 0 by the caller and from 1 in the stored names: trigger 0 looks
    // for "Trigger1", trigger 9 for "Trigger10".
    std::snprintf(wanted, sizeof wanted, "Trigger%0ld", static_cast<long>(trigger) + 1);
    CTreeLock lock(GetTreeLockTarget());
    for (const auto& marker : ElementsOf<COleMarker>(GetMarkers())) {
        // The order of the two tests matters: n goes down for matching markers alone, because the
        // first test skips the second for the others. With n = 1 the second marker on this trigger
        // is taken.
        if (!SameText(marker->m_triggerIn, wanted) || n-- != 0)
            continue;
        text = std::string(marker->m_description.View());
        return true;
    }
    return false;
}

bool COleRecording::AddTrackWithChannel(const char* trackName, const char* channelName) {
    COleTracks* tracks = GetTracks();
    const auto track = tracks ? platform::comCast<COleTrack>(tracks->AddNewUnbound()) : nullptr;
    COleDataChannels* channels = track ? track->GetDataChannelsCollection() : nullptr;
    const auto channel =
        channels ? platform::comCast<COleDataChannel>(channels->AddNewUnbound()) : nullptr;
    // A null at an earlier step is passed down to channel, so testing it first covers the
    // collections and the track too. The Assign calls depend on that test, as they use both
    // pointers.
    if (!channel || !track->m_name.Assign(trackName) || !channel->m_name.Assign(channelName))
        return ReportLowMemory();
    CTreeLock lock(GetTreeLockTarget());
    track->m_sampleObservationTime = 0.0;
    channel->m_colorRef = 0xFFFFFF;
    return true;
}

// Despite its name, it treats the tracks alike: the flag set is the one for the sample observation
// time.
void COleRecording::SetTracksKeepFirst(bool keep) {
    CTreeLock lock(GetTreeLockTarget());
    for (const TrackRef& track : ElementsOf<COleTrack>(GetTracks()))
        track->m_keepSampleObservationTime = keep;
}

// The counterpart of SetTracksKeepFirst for the sampling flag, again on the whole collection.
void COleRecording::SetTracksKeepSecond(bool keep) {
    CTreeLock lock(GetTreeLockTarget());
    for (const TrackRef& track : ElementsOf<COleTrack>(GetTracks()))
        track->m_keepSampling = keep;
}

// ---- groups of tracks that share image buffers ----

namespace {

// Tests each element of one list against each of the other, not position by position. The
// predicate must itself decide whether two elements are comparable, and an empty list on either
// side gives false.
template <class T, class Same>
bool AnyPairDiffers(const std::vector<platform::ComPtr<T>>& a,
                    const std::vector<platform::ComPtr<T>>& b, Same differs) {
    for (const auto& x : a)
        for (const auto& y : b)
            if (differs(*x, *y))
                return true;
    return false;
}

// Whether two tracks scan differently, so that their channels cannot share an image buffer.
bool TracksDiffer(COleTrack& a, COleTrack& b) {
    // The settings of the whole track come first and need no walk through its parts. Numbers are
    // compared exactly, so even a tiny difference in observation time separates two tracks.
    if (a.m_samplingMode != b.m_samplingMode || a.m_samplingMethod != b.m_samplingMethod ||
        a.m_samplingNumber != b.m_samplingNumber ||
        a.m_sampleObservationTime != b.m_sampleObservationTime ||
        a.m_collimatorPosition1 != b.m_collimatorPosition1 ||
        a.m_collimatorPosition2 != b.m_collimatorPosition2 ||
        !SameText(a.m_idAvailableCollimator1, b.m_idAvailableCollimator1) ||
        !SameText(a.m_idAvailableCollimator2, b.m_idAvailableCollimator2))
        return true;
    const auto splitters = [](COleTrack& t) {
        return ElementsOf<COleBeamSplitter>(t.GetBeamSplittersCollection());
    };
    if (AnyPairDiffers(splitters(a), splitters(b),
                       [](const COleBeamSplitter& x, const COleBeamSplitter& y) {
                           // Splitters conflict when the same filter set would need two different
                           // filters. A splitter whose set the other track does not use causes no
                           // difference.
                           return SameText(x.m_idAvailableFilterSet, y.m_idAvailableFilterSet) &&
                                  !SameText(x.m_idPotentialFilter, y.m_idPotentialFilter);
                       }))
        return true;
    const auto detectors = [](COleTrack& t) {
        auto all = ElementsOf<COleDetectionChannel>(t.GetDetectionChannelsCollection());
        // Detectors that are switched off are removed first, so their leftover settings cannot
        // separate two tracks.
        std::erase_if(all, [](const auto& d) { return d->m_acquire == 0; });
        return all;
    };
    return AnyPairDiffers(
        detectors(a), detectors(b),
        [](const COleDetectionChannel& x, const COleDetectionChannel& y) {
            // The first four tests share one pattern: the same device is used with another
            // setting, such as one pinhole with diameters 50 and 80. Different pinholes may have
            // different diameters without a conflict.
            return (SameText(x.m_idAvailablePointDetector, y.m_idAvailablePointDetector) &&
                    x.m_detectorGainFirstImage != y.m_detectorGainFirstImage) ||
                   (SameText(x.m_idAvailablePinhole, y.m_idAvailablePinhole) &&
                    x.m_pinholeDiameter != y.m_pinholeDiameter) ||
                   (SameText(x.m_idAvailableFilterSet, y.m_idAvailableFilterSet) &&
                    !SameText(x.m_idPotentialFilter, y.m_idPotentialFilter)) ||
                   (SameText(x.m_idAvailableFilterSet1, y.m_idAvailableFilterSet1) &&
                    !SameText(x.m_idPotentialFilter1, y.m_idPotentialFilter1)) ||
                   (!SameText(x.m_idAvailableIntegrator, y.m_idAvailableIntegrator) &&
                    (x.m_countingTrigger != y.m_countingTrigger ||
                     x.m_integratorMode != y.m_integratorMode));
        });
}

} // namespace

// Fills channelCounts with one number per group of channels and interleaveMode with how the tracks
// alternate. The steps build on each other: count each track's own channels, add the ratio
// channels, compare the tracks, then decide whether to merge the counts.
bool COleRecording::GetTrackGroups(TrackGroups& groups) {
    const std::vector<TrackRef> tracks = TracksInOrder(*this);
    // counts and groupTracks run in parallel: counts[g] belongs to groupTracks[g], so an entry
    // must be added to both at once.
    std::vector<std::int32_t> counts;
    std::vector<TrackRef> groupTracks;
    for (const TrackRef& track : tracks) {
        if (!Acquires(*track) || !IsPlain(*track))
            continue;
        const auto channels = AcquiringChannels(*track);
        const auto plain = static_cast<std::int32_t>(
            std::count_if(channels.begin(), channels.end(),
                          [](const ChannelRef& c) { return c->m_ratioType == 0; }));
        // A track without channels of its own still gets an entry of 0 when a ratio channel uses
        // it, so that the second pass has a place to count that channel.
        if (plain > 0 || IsRatioSourceTrack(track->m_multiplexOrder)) {
            counts.push_back(plain);
            groupTracks.push_back(track);
        }
    }
    // A ratio channel goes with the later of its two source tracks.
    for (const TrackRef& track : tracks) {
        if (!Acquires(*track) || !IsPlain(*track))
            continue;
        for (const ChannelRef& channel : AcquiringChannels(*track)) {
            if (channel->m_ratioType == 0)
                continue;
            // Source numbers 0 and 2 give order 3, the track after which both inputs exist. If
            // that track has no entry in groupTracks, the channel is added to no group.
            const std::int32_t order = std::max(channel->m_ratioTrack1, channel->m_ratioTrack2) + 1;
            for (std::size_t g = 0; g < groupTracks.size(); ++g)
                if (groupTracks[g]->m_multiplexOrder == order)
                    ++counts[g];
        }
    }

    bool differ = false;
    // All pairs are tried, not just neighbours, since the comparison is not transitive: the first
    // and third track may disagree about a detector that the second does not use. One difference
    // is enough to stop.
    for (std::size_t i = 0; i < groupTracks.size() && !differ; ++i)
        for (std::size_t j = i + 1; j < groupTracks.size() && !differ; ++j)
            differ = TracksDiffer(*groupTracks[i], *groupTracks[j]);

    std::int32_t mode = 0;
    const auto hasType = [&groupTracks](std::int32_t type) {
        return std::any_of(groupTracks.begin(), groupTracks.end(),
                           [type](const TrackRef& t) { return t->m_multiplexType == type; });
    };
    // Type 2 on a single track outweighs type 1 on the others, so it must be tested first.
    if (hasType(2)) {
        mode = 3;
    } else if (hasType(1)) {
        mode = 2;
        // special points into the member's text and is no copy, so the lock has to last until the
        // comparisons are done. The lock is re-entrant, which lets IsScanMode be called inside it.
        CTreeLock lock(GetTreeLockTarget());
        const char* special = m_specialScanMode;
        if ((SameText(special, "ZScanner") || SameText(special, "OnTheFly")) && IsScanMode("ZScan"))
            mode = 3;
    }
    groups.interleaveMode = mode;
    // With counts of 2 and 1, a mode other than 0 or a difference between tracks keeps them as two
    // groups. Otherwise they become one group of 3.
    if (mode != 0 || differ) {
        groups.channelCounts = std::move(counts);
        return true;
    }
    // One scan serves every track: all channels share one group.
    std::int32_t total = 0;
    for (std::int32_t count : counts)
        total += count;
    // Replaces whatever the caller's list held with a single element. With no track in groupTracks
    // this is one group of 0 channels, not an empty list.
    groups.channelCounts.assign(1, total);
    return true;
}

} // namespace ostra
