// Checking a track against the installed hardware: what the hardware lacks is emptied, replaced
// or removed, and what the user should know about is written to a report.
#include <automation/object-model/data-server-objects/ostra_track.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/laser_line_names.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_triggers.h>

#include <algorithm>
#include <cstdio>

namespace kyr7vba {

namespace {
using TrackRows = ostra::IOleTrack;
using Det = ostra::IOleDetectionChannel;
using Beam = ostra::IOleBeamSplitter;
using Light = ostra::IOleIlluminationChannel;
using DetectionDriver = CDispatchDriver<OleDetectionChannelFace>;

inline constexpr std::int32_t kChannelNumbers = 6;
// Splitters are handled by the numbers 1 to 4. The same figure decides whether a splitter with an
// unknown filter set may be removed or is only emptied.
inline constexpr std::int32_t kBeamSplitters = 4;

// A member row carried as a value, so that one lambda serves several rows.
template <const platform::MemberInfo& R>
struct RowTag {
    // Reached through decltype of a lambda parameter, which makes the row usable as a template
    // argument although the tag itself is passed as an ordinary value.
    static constexpr const platform::MemberInfo& row = R;
};

// A name that names something (a single character names nothing).
bool Names(const std::string& name) {
    return name.size() > 1;
}

// Collects the messages of one check. Without a target text it drops them, so CheckTrack can
// report unconditionally and still makes the same corrections when nobody wants the text.
class Report {
public:
    Report(std::string* text, std::string track) : m_text(text), m_track(std::move(track)) {}
    template <class... A>
    void Add(const char* format, A... args) {
        // The track name is always the first argument, so each format has to start with a %s for
        // it. The others pass through C variable arguments, hence c_str() and long at the callers
        // and no std::string.
        if (m_text == nullptr)
            return;
        char line[512];
        // snprintf cuts a message at 511 characters plus the terminator. A line cut there also
        // loses its closing newline.
        std::snprintf(line, sizeof line, format, m_track.c_str(), args...);
        *m_text += line;
    }

private:
    std::string* m_text;
    std::string m_track;
};

// The current filter of the hardware filter set `name`; none when the hardware lacks the set.
std::optional<std::string> CurrentFilterOf(CMavikFilterSets& sets, const std::string& name) {
    // Leaves the set selected in `sets`. FilterExists relies on that selection, so a caller must
    // get a value from here before asking about a filter.
    if (!Names(name) || !sets.SelectByName(name))
        return std::nullopt;
    return sets.Item<mavik::IFiltersets::strGetCurrentFilterID>();
}

// Answers for the set selected last and not for a named one.
bool FilterExists(const CMavikFilterSets& sets, const std::string& filter) {
    return sets.Item<mavik::IFiltersets::bExistsFilter>(filter) != 0;
}
} // namespace

// Corrects the track in stages that build on each other: splitters, detection channels, pinholes,
// collimators, illumination, filters, amplifiers and triggers. A false result can come from the
// middle, and the corrections made up to then stay in place.
bool COstraTrack::CheckTrack(std::string* reportText) {
    if (!Bound())
        return false;
    // Comes before the test for a normal track, so the sampling number is rounded for other kinds
    // of track too.
    NormalizeLineAverage(*Root(), Item());
    if (!IsNormalTrack(Item()))
        return true;
    const auto* hardware = Root()->GetHardware();
    Report report(reportText, Get<TrackRows::Name>());

    // Beam splitters whose filter set the hardware lacks.
    CMavikFilterSets sets;
    sets.Attach(hardware);
    // Removing an item shifts the positions behind it and makes the walk outdated, so after each
    // removal the collection is read again from the start. The loop ends with the first pass that
    // removes nothing.
    for (bool restart = true; restart;) {
        restart = false;
        const ChildCollection splitters = Children(TrackChildKind::BeamSplitter);
        const auto walk = ItemsOf<OleBeamSplitterFace>(splitters);
        if (!walk.complete)
            return false;
        for (std::size_t index = 0; index < walk.items.size() && !restart; ++index) {
            const auto& splitter = walk.items[index];
            const std::string set = splitter.Call<Beam::IDAvailableFilterSet>();
            if (!Names(set) || sets.Exists(set))
                continue;
            // Removal goes on only while more than four splitters are left. With six splitters and
            // three unknown sets, the first two are removed, which leaves four, and the third only
            // has its set and filter emptied.
            if (walk.items.size() > static_cast<std::size_t>(kBeamSplitters)) {
                report.Add("Track '%s': \tBeamSplitter :%s not exist.\n", set.c_str());
                RemoveAt(splitters, static_cast<std::int32_t>(index));
                restart = true;
            } else {
                splitter.Put<Beam::IDAvailableFilterSet>(std::string());
                splitter.Put<Beam::IDPotentialFilter>(std::string());
            }
        }
    }
    // Brings the four numbered splitters in line with the hardware: a missing one is added, and a
    // present one is tied to the filter set that bears its own name.
    for (std::int32_t number = 1; number <= kBeamSplitters; ++number) {
        const std::string name = MakeBeamSplitterName(number);
        const CDispatchDriver<OleBeamSplitterFace> splitter(
            ItemNamed(Children(TrackChildKind::BeamSplitter), name));
        if (!splitter.IsBound()) {
            if (!AddChild(TrackChildKind::BeamSplitter, name))
                return false;
            continue;
        }
        // The splitter's name doubles as the name of its filter set. No value means the hardware
        // lacks that set, and both entries are emptied.
        const auto current = CurrentFilterOf(sets, name);
        if (!current) {
            splitter.Put<Beam::IDAvailableFilterSet>(std::string());
            splitter.Put<Beam::IDPotentialFilter>(std::string());
        } else if (splitter.Call<Beam::IDAvailableFilterSet>() != name) {
            // The old filter belonged to another set, so the hardware's current filter is taken
            // along with the new set.
            splitter.Put<Beam::IDAvailableFilterSet>(name);
            splitter.Put<Beam::IDPotentialFilter>(*current);
        } else if (const std::string filter = splitter.Call<Beam::IDPotentialFilter>();
                   !FilterExists(sets, filter)) {
            report.Add("Track '%s': \tBeamSplitter: %s Filter '%s' not exist, use current.\n",
                       name.c_str(), filter.c_str());
            splitter.Put<Beam::IDPotentialFilter>(*current);
        }
    }

    // Detection channels of point detectors the hardware lacks, with their data channels.
    CMavikPmts pmts;
    pmts.Attach(hardware);
    // Starts over after each removal, as with the splitters, because the indices taken from the
    // walk no longer fit.
    for (bool restart = true; restart;) {
        restart = false;
        const auto walk =
            ItemsOf<OleDetectionChannelFace>(Children(TrackChildKind::DetectionChannel));
        if (!walk.complete)
            return false;
        for (std::size_t index = 0; index < walk.items.size() && !restart; ++index) {
            const std::string pmt = walk.items[index].Call<Det::IdAvailablePointDetector>();
            if (!Names(pmt) || pmts.Exists(pmt))
                continue;
            // A missing detector is reported only for a channel that is switched on, but the
            // channel is removed in either case.
            if (walk.items[index].Call<Det::Acquire>() != 0)
                report.Add("Track '%s': \tPointDetector: %s not exist.\n", pmt.c_str());
            RemoveDetectionChannel(static_cast<std::int32_t>(index));
            restart = true;
        }
    }
    const auto detection =
        ItemsOf<OleDetectionChannelFace>(Children(TrackChildKind::DetectionChannel));
    if (!detection.complete)
        return false;
    // Runs after the removals, so that data channels are requested only for detection channels
    // that remain.
    for (const auto& channel : detection.items)
        if (!AddChild(TrackChildKind::DataChannel, channel.Call<Det::Name>()))
            return false;
    // Goes through the detectors of the hardware and makes sure each usable channel number has a
    // detection channel and a data channel of the same name. WriteNormalTrack depends on that
    // pairing by name.
    for (std::int32_t index = 0; index < pmts.GetCount(); ++index) {
        if (!pmts.SelectByIndex(index))
            continue;
        const std::int32_t number = ChannelNumberFromName(
            pmts.Item<mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::strName>());
        const std::string name = MakeChannelName(number);
        // A detector whose number yields no channel name gets no channel.
        if (name.empty())
            continue;
        if (!AddChild(TrackChildKind::DetectionChannel, name) ||
            !AddChild(TrackChildKind::DataChannel, name))
            return false;
    }

    // Pinholes, then the pinhole of each channel's number.
    CMavikPinholes pinholes;
    pinholes.Attach(hardware);
    // Read anew because the steps above may have removed and added channels. The filter check
    // further down uses this same list.
    const auto channels =
        ItemsOf<OleDetectionChannelFace>(Children(TrackChildKind::DetectionChannel));
    if (!channels.complete)
        return false;
    for (const auto& channel : channels.items) {
        const std::string pinhole = channel.Call<Det::IdAvailablePinhole>();
        if (Names(pinhole) && !pinholes.Exists(pinhole)) {
            // The diameter is reset together with the name, as it belonged to the pinhole that is
            // gone. The message follows only for a channel in use.
            channel.Put<Det::IdAvailablePinhole>(std::string());
            channel.Put<Det::PinholeDiameter>(0.0);
            if (channel.Call<Det::Acquire>() != 0)
                report.Add("Track '%s': \tPinhole: %s not exist.\n", pinhole.c_str());
        }
        // The channel's number, taken from its name, leads to the pinhole meant for it. A channel
        // already on that pinhole is skipped, which keeps its set diameter.
        const std::string own = MakePinholeName(ChannelNumberFromName(channel.Call<Det::Name>()));
        if (own.empty() || channel.Call<Det::IdAvailablePinhole>() == own ||
            !pinholes.SelectByName(own))
            continue;
        channel.Put<Det::IdAvailablePinhole>(own);
        // Reads from the pinhole that SelectByName chose in the condition above, so no other
        // selection may come between.
        channel.Put<Det::PinholeDiameter>(pinholes.Item<mavik::IPinhole::dDiameter>());
    }

    // Collimators.
    CMavikCollimators collimators;
    collimators.Attach(hardware);
    // Serves both collimators of the track. An unknown name is cleared first, and an empty entry
    // is then filled from the hardware collimator at `index`, unless the other entry already holds
    // that one.
    const auto checkCollimator = [&](auto nameRow, auto positionRow, const std::string& other,
                                     std::int32_t index) {
        std::string name = Get<decltype(nameRow)::row>();
        if (Names(name) && !collimators.Exists(name)) {
            name.clear();
            Set<decltype(nameRow)::row>(name);
            Set<decltype(positionRow)::row>(std::int32_t{0});
        }
        // A name that is still set here is kept, together with its position. Only an empty entry
        // goes on to the hardware.
        if (!name.empty() || !collimators.SelectByIndex(index))
            return;
        const std::string hardwareName =
            collimators.Item<mavik::FamilyCommonRows<mavik::kCollimatorIds>::strName>();
        if (hardwareName == other)
            return;
        Set<decltype(nameRow)::row>(hardwareName);
        Set<decltype(positionRow)::row>(collimators.Item<mavik::ICollim::lValue>());
    };
    checkCollimator(RowTag<TrackRows::IDAvailableCollimator1>{},
                    RowTag<TrackRows::CollimatorPosition1>{},
                    Get<TrackRows::IDAvailableCollimator2>(), 0);
    // The other name is read after the first call, so a collimator just assigned to the first
    // entry is seen here and not assigned twice.
    checkCollimator(RowTag<TrackRows::IDAvailableCollimator2>{},
                    RowTag<TrackRows::CollimatorPosition2>{},
                    Get<TrackRows::IDAvailableCollimator1>(), 1);

    // Illumination channels of laser lines the system lacks; the others named by wavelength.
    const auto wavelengths = LaserLineWavelengths(*Root());
    CMavikLaserLines lines;
    lines.Attach(hardware);
    // Channels are checked against the wavelengths of the system, with a new walk after each
    // removal because the positions shift.
    for (bool restart = true; restart;) {
        restart = false;
        const ChildCollection lights = Children(TrackChildKind::IlluminationChannel);
        const auto walk = ItemsOf<OleIlluminationChannelFace>(lights);
        if (!walk.complete)
            return false;
        for (std::size_t index = 0; index < walk.items.size() && !restart; ++index) {
            const auto& light = walk.items[index];
            // Compared and printed as a whole number. A wavelength of 488 becomes the channel name
            // 488 without a decimal part.
            const auto wavelength = static_cast<std::int32_t>(light.Call<Light::Wavelength>());
            const bool acquired = light.Call<Light::Acquire>() != 0;
            if (std::find(wavelengths.begin(), wavelengths.end(), wavelength) ==
                wavelengths.end()) {
                if (acquired)
                    report.Add("Track '%s': \tIlluminationChannel: %ld not exist.\n",
                               static_cast<long>(wavelength));
                RemoveAt(lights, static_cast<std::int32_t>(index));
                restart = true;
                continue;
            }
            // LoadIlluminationChannels finds a channel by this name, which it forms from the
            // stored wavelength in the same way.
            WriteIfChanged<Light::Name>(light, std::to_string(wavelength));
            // Only a report: a laser that is off changes nothing in the track. The test is left
            // out when IsVeltan holds and for channels that are not acquiring.
            if (!Root()->IsVeltan() && acquired &&
                lines.Device<mavik::ILaserLines::bIsLaserOn>(wavelength) == 0)
                report.Add("Track '%s': \tLaser for wavelength: %ld is not on.\n",
                           static_cast<long>(wavelength));
        }
    }
    // Follows the removal and naming of the channels, so that what is missing is judged by a list
    // already brought in order.
    if (!AddMissingLaserLineChannels())
        return false;

    // Filters of the detection channels.
    for (const auto& channel : channels.items) {
        // Handles one filter set and its filter. Without the set in the hardware both are emptied,
        // and with the set but an unknown filter the current one of the set is used.
        // CurrentFilterOf must run first, as it selects the set that FilterExists asks.
        const auto checkPair = [&](auto setRow, auto filterRow) {
            const std::string set = channel.Call<decltype(setRow)::row>();
            const auto current = CurrentFilterOf(sets, set);
            if (!current) {
                WriteIfChanged<decltype(setRow)::row>(channel, std::string());
                WriteIfChanged<decltype(filterRow)::row>(channel, std::string());
            } else if (!FilterExists(sets, channel.Call<decltype(filterRow)::row>())) {
                channel.Put<decltype(filterRow)::row>(*current);
            }
        };
        checkPair(RowTag<Det::IDAvailableFilterSet>{}, RowTag<Det::IDPotentialFilter>{});
        checkPair(RowTag<Det::IDAvailableFilterSet1>{}, RowTag<Det::IDPotentialFilter1>{});
    }

    // Placed after the channels have been added, removed and given their filters, so these steps
    // work on the corrected track.
    AssignTrackAmplifiers(*Root(), Item());
    CheckBeamSplitters(true);

    // Triggers the signal processor lacks.
    CMavikTriggers triggers;
    triggers.Attach(hardware);
    const std::string none = CConstants::kNothingString;
    // An empty or one-character name is treated like a trigger the hardware does not have. Both
    // end as the string for nothing, so the entry holds one agreed value for no trigger.
    if (const std::string in = Get<TrackRows::TriggerIn>();
        !Names(in) || !TriggerExists(triggers, in, true))
        Set<TrackRows::TriggerIn>(none);
    if (const std::string out = Get<TrackRows::TriggerOut>();
        !Names(out) || !TriggerExists(triggers, out, false))
        Set<TrackRows::TriggerOut>(none);
    return true;
}

} // namespace kyr7vba
