// The members of OstraDetectionChannel: gains of both images, the fast-switch spreading of
// filter, gain and pinhole, the wavelength computations and the set-up of a new channel.
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/data-server-objects/ostra_illumination_channel.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/data-server-objects/track_binding.h>
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/pinhole_interface.h>

#include <vector>

namespace kyr7vba {

namespace {
using DetectionRows = ostra::IOleDetectionChannel;

// Filter kinds by the first two letters of a filter's name, and how far the emission lies from
// the edge of a long- or short-pass filter.
constexpr std::string_view kLongPass = "LP";
constexpr std::string_view kBandPass = "BP";
constexpr std::string_view kShortPass = "KP";
// In nm, added to a long pass's lower edge and taken from a short pass's upper edge: an "LP"
// filter with its lower edge at 505 gives 525, a "KP" filter with its upper edge at 685 gives 665.
constexpr std::int32_t kEdgeDistance = 20;

// A new channel's amplifier and integrator settings.
constexpr double kNewAmplifierGain = 1.0;
constexpr double kNewAmplifierOffset = 0.1;
constexpr double kNewCountingTrigger = 5.0;
// Above it a diameter passed to the axial resolution is taken as given.
constexpr double kSmallestGivenDiameter = 1.0;

// The track behind an automation argument; unbound for anything but a track of this server.
TrackDriver TrackOfArgument(const platform::ComPtr<platform::IDispatch>& argument) {
    // The cast yields null both for a null argument and for an object that does not implement
    // ITrackBinding, so a client may pass either and the caller gets an unbound driver to test.
    const auto* binding = dynamic_cast<const ITrackBinding*>(argument.get());
    return binding != nullptr ? binding->BoundTrack() : TrackDriver();
}

// The hardware filter set of that name selected in `sets`; false when there is none.
bool SelectFilterSet(CMavikFilterSets& sets, IKyrRoot& root, const std::string& name) {
    // The order matters: an empty name ends here before the hardware is asked, and a set can be
    // selected once `sets` is attached. On success `sets` stays on the selected set, and the
    // callers read from it.
    return !name.empty() && sets.Attach(root.GetHardware()) && sets.SelectByName(name);
}
} // namespace

bool COstraDetectionChannel::Attach(std::shared_ptr<IKyrRoot> root,
                                    platform::ComPtr<platform::IDispatch> channel,
                                    TrackDriver track) {
    // Kept for ApplyPinholeDiameter, which needs the track to reach the sibling channels on a
    // Veltan system. With an unbound track the channel still works, but its pinhole moves alone.
    m_track = std::move(track);
    return COstraItemHelper::Attach(std::move(root), std::move(channel));
}

// Runs `fn` on this object, or with the fast track switch on once for each channel of the same
// name that the walk finds. `fn` has to work on the channel it is handed and not on the caller's
// object, because in the second case it gets a temporary binding object. Results of `fn` are
// dropped, so the setters built on this cannot report whether something changed.
template <class Fn>
void COstraDetectionChannel::ForThisChannel(Fn fn) {
    if (!Bound())
        return;
    if (Root()->GetFastTrackSwitch() == 0) {
        fn(*this);
        return;
    }
    ForEachNamedInNormalTracks<ostra::IOleTrack::DetectionChannels>(
        Root()->GetRecording(), Get<DetectionRows::Name>(),
        [this, &fn](const TrackDriver& track, platform::ComPtr<platform::IDispatch> item) {
            // A binding object of its own for each channel found, attached with the track it was
            // found in. A pinhole change therefore spreads on a Veltan system within that track
            // and not within the caller's.
            COstraDetectionChannel channel;
            if (channel.Attach(SharedRoot(), std::move(item), track))
                fn(channel);
        });
}

// Has no test for a bound channel: ForThisChannel and SetUpFromName make sure of it before they
// call. Another caller has to do the same.
void COstraDetectionChannel::WriteDetectorGain(double gain) {
    Item().Put<DetectionRows::DetectorGainFirstImage>(gain);
    Item().Put<DetectionRows::DetectorGainLastImage>(gain);
}

void COstraDetectionChannel::SetDetectorGain(double gain) {
    ForThisChannel([gain](COstraDetectionChannel& channel) { channel.WriteDetectorGain(gain); });
}

void COstraDetectionChannel::SetAmplifier(const std::string& amplifier) {
    if (Bound())
        Item().Put<DetectionRows::IdAvailableAmplifier>(amplifier);
}

// Unlike the detector gain, this stays on the one channel even with the fast track switch on, as
// do the amplifier and its offset.
void COstraDetectionChannel::SetAmplifierGain(double gain) {
    if (!Bound())
        return;
    Item().Put<DetectionRows::AmplifierGainFirstImage>(gain);
    Item().Put<DetectionRows::AmplifierGainLastImage>(gain);
}

void COstraDetectionChannel::SetAmplifierOffset(double offset) {
    if (!Bound())
        return;
    Item().Put<DetectionRows::AmplifierOffsetFirstImage>(offset);
    Item().Put<DetectionRows::AmplifierOffsetLastImage>(offset);
}

// The step for one channel, without spreading; SetFilter1 repeats it over the tracks and
// SetUpFromName calls it directly. The event is sent after the value is written, and not at all
// when Set reports no change.
bool COstraDetectionChannel::ApplyFilter1(const std::string& filter) {
    if (!Set<DetectionRows::IDPotentialFilter>(filter))
        return false;
    AnnounceChange(Root(), kDetectionFilterEvent, 1, filter);
    return true;
}

void COstraDetectionChannel::SetFilter1(const std::string& filter) {
    ForThisChannel([&filter](COstraDetectionChannel& channel) { channel.ApplyFilter1(filter); });
}

// Acts on this channel alone, whatever the fast track switch says. The event and its arguments
// have the same form as for the first filter, so a listener cannot tell from them which of the two
// filters changed.
bool COstraDetectionChannel::SetFilter2(const std::string& filter) {
    if (!Set<DetectionRows::IDPotentialFilter1>(filter))
        return false;
    AnnounceChange(Root(), kDetectionFilterEvent, 1, filter);
    return true;
}

// Calls SetAllPinholeDiameter, which calls back here for each channel of the track. The value must
// be written before that walk, since an unchanged diameter is what stops the recursion. With A, B
// and C at 80 and A put to 100: A is written, the walk skips A and writes B, the walk started by B
// skips A and B and writes C, and the walk started by C finds all three at 100. The outer walks
// then find nothing left to change.
bool COstraDetectionChannel::ApplyPinholeDiameter(double diameter) {
    if (!Set<DetectionRows::PinholeDiameter>(diameter))
        return false;
    AnnounceChange(Root(), kPinholeDiameterEvent, 1, diameter);
    if (Root()->IsVeltan() && m_track.IsBound())
        SetAllPinholeDiameter(SharedRoot(), m_track, diameter);
    return true;
}

void COstraDetectionChannel::SetPinholeDiameter(double diameter) {
    ForThisChannel(
        [diameter](COstraDetectionChannel& channel) { channel.ApplyPinholeDiameter(diameter); });
}

void SetAllPinholeDiameter(const std::shared_ptr<IKyrRoot>& root, const TrackDriver& track,
                           double diameter) {
    if (!IsNormalTrack(track))
        return;
    for (const auto& item : ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track)).items) {
        COstraDetectionChannel channel;
        // A channel at the diameter already ends the repetition there.
        if (channel.Attach(root, item.GetDispatch(), track))
            channel.ApplyPinholeDiameter(diameter);
    }
}

// Looks at the first filter and its set; the second filter has no influence. The result depends on
// the filter's name starting with one of the three kinds, in capitals.
std::int32_t COstraDetectionChannel::EmissionWavelength() const {
    if (!Bound())
        return 0;
    const std::string filter = Get<DetectionRows::IDPotentialFilter>();
    // A view into `filter`, which must stay alive and unmodified while `kind` is used. An empty
    // name gives an empty view, and a single letter gives a view that matches no kind.
    const std::string_view kind = std::string_view(filter).substr(0, 2);
    CMavikFilterSets sets;
    if (kind.empty() || !SelectFilterSet(sets, *Root(), Get<DetectionRows::IDAvailableFilterSet>()))
        return 0;
    if (kind == kLongPass)
        return LowerWavelengthFromName(sets, filter) + kEdgeDistance;
    if (kind == kBandPass)
        return FilterWaveLengthFromName(sets, filter);
    if (kind == kShortPass)
        return UpperWavelengthFromName(sets, filter) - kEdgeDistance;
    // A filter of another kind counts as unknown. AiryUnits then falls back to the excitation,
    // while ZResolution passes the 0 on.
    return 0;
}

// Each light that is switched on weighs the same, whatever its other settings. The division drops
// the fraction: lights at 488 and 543 sum to 1031 and give 515.
std::int32_t COstraDetectionChannel::MeanExcitationWavelength(const std::shared_ptr<IKyrRoot>& root,
                                                              const TrackDriver& track) {
    if (!track.IsBound())
        return 0;
    std::int64_t sum = 0;
    std::int32_t count = 0;
    const auto lights = ItemsOf<OleIlluminationChannelFace>(
        track.Step<AcquisitionCollectionFace, ostra::IOleTrack::IlluminationChannels>());
    for (const auto& item : lights.items) {
        COstraIlluminationChannel light;
        if (!light.Attach(root, item.GetDispatch()) ||
            light.Get<ostra::IOleIlluminationChannel::Acquire>() == 0)
            continue;
        sum += light.GetWavelength();
        ++count;
    }
    // With no active light the count is 0, and the test keeps the division from being reached.
    return count == 0 ? 0 : static_cast<std::int32_t>(sum / count);
}

double COstraDetectionChannel::AiryUnits(const TrackDriver& track, double diameter) const {
    if (!Bound())
        return 0.0;
    std::int32_t wavelength = EmissionWavelength();
    // Covers the 0 that EmissionWavelength returns for an unknown filter. If no light is active
    // either, the wavelength handed to the pinhole is 0.
    if (wavelength < 1)
        wavelength = MeanExcitationWavelength(SharedRoot(), track);
    // Exactly 0.0 stands for the channel's own diameter here; a small value such as 0.5 is used as
    // given, unlike in ZResolution.
    if (diameter == 0.0)
        diameter = Get<DetectionRows::PinholeDiameter>();
    CMavikPinholes pinholes;
    if (!pinholes.Attach(Root()->GetHardware()) ||
        !pinholes.SelectByName(Get<DetectionRows::IdAvailablePinhole>()))
        return 0.0;
    return pinholes.Item<mavik::IPinhole::dAiryUnits>(wavelength, diameter);
}

double COstraDetectionChannel::ZResolution(const TrackDriver& track, double diameter) const {
    if (!Bound())
        return 0.0;
    // Both wavelengths go to the hardware as they are, the excitation too when the emission is
    // known.
    const std::int32_t excitation = MeanExcitationWavelength(SharedRoot(), track);
    const std::int32_t emission = EmissionWavelength();
    // The limit itself counts as not given: 1.0 is replaced by the channel's own diameter, 1.5 is
    // kept.
    if (diameter <= kSmallestGivenDiameter)
        diameter = Get<DetectionRows::PinholeDiameter>();
    CMavikPinholes pinholes;
    if (!pinholes.Attach(Root()->GetHardware()) ||
        !pinholes.SelectByName(Get<DetectionRows::IdAvailablePinhole>()))
        return 0.0;
    return pinholes.Item<mavik::IPinhole::dZResolution>(excitation, emission, diameter);
}

// Works in order from the channel number to the detector and then to the parts that may be
// missing. A false result can leave the channel partly written: without a channel number just the
// track is taken over, and without the detector the channel has also been switched off. A missing
// pinhole, integrator or filter set does not fail the set-up; its name is stored empty.
bool COstraDetectionChannel::SetUpFromName(const TrackDriver& track) {
    if (!Bound() || !track.IsBound())
        return false;
    // Must come before the pinhole is set below, because ApplyPinholeDiameter spreads through this
    // member.
    m_track = track;
    const std::string name = Get<DetectionRows::Name>();
    const std::int32_t number = ChannelNumberFromName(name);
    if (number == 0)
        return false;
    // Done ahead of the detector test, so that a channel whose detector the hardware lacks is left
    // off.
    SetBool<DetectionRows::Acquire>(false);

    const std::string pmt = MakePmtName(number);
    CMavikPmts pmts;
    if (!pmts.Attach(Root()->GetHardware()) || !pmts.Exists(pmt))
        return false;
    Set<DetectionRows::IdAvailablePointDetector>(pmt);
    // Starts from the detector's present voltage. WriteDetectorGain is used and not
    // SetDetectorGain, so that setting up one channel does not overwrite the gain of its namesakes
    // in other tracks when the fast track switch is on.
    WriteDetectorGain(pmts.SelectByName(pmt) ? pmts.Item<mavik::IPhotoDetector::dVoltage>() : 0.0);

    SetAmplifier(std::string());
    SetAmplifierGain(kNewAmplifierGain);
    SetAmplifierOffset(kNewAmplifierOffset);

    const std::string pinholeName = MakePinholeName(number);
    CMavikPinholes pinholes;
    const bool hasPinhole = !pinholeName.empty() && pinholes.Attach(Root()->GetHardware()) &&
                            pinholes.SelectByName(pinholeName);
    Set<DetectionRows::IdAvailablePinhole>(hasPinhole ? pinholeName : std::string());
    // `pinholes` still stands on the pinhole selected above, which is where the diameter is read.
    // The call bypasses the fast track switch, but the Veltan rule still applies to the track's
    // other channels.
    ApplyPinholeDiameter(hasPinhole ? pinholes.Item<mavik::IPinhole::dDiameter>() : 0.0);

    const std::string integrator = MakeIntegratorName(number);
    CMavikIntegrators integrators;
    // Existence is enough here, as no value is read from the integrator and none has to be
    // selected.
    const bool hasIntegrator =
        integrators.Attach(Root()->GetHardware()) && integrators.Exists(integrator);
    Set<DetectionRows::IDAvailableIntegrator>(hasIntegrator ? integrator : std::string());
    Set<DetectionRows::IntegratorMode>(std::int32_t{0});
    Set<DetectionRows::CountingTrigger>(kNewCountingTrigger);
    Set<DetectionRows::SpecialMode>(std::int32_t{0});

    // The filter set of that name with its current filter, or none.
    const auto takeFilterSet = [this](const std::string& setName, bool first) {
        CMavikFilterSets sets;
        const bool has = SelectFilterSet(sets, *Root(), setName);
        const std::string filter =
            has ? sets.Item<mavik::IFiltersets::strGetCurrentFilterID>() : std::string();
        if (first) {
            Set<DetectionRows::IDAvailableFilterSet>(has ? setName : std::string());
            // ApplyFilter1 and not SetFilter1, again to keep the set-up to this channel.
            ApplyFilter1(filter);
        } else {
            Set<DetectionRows::IDAvailableFilterSet1>(has ? setName : std::string());
            SetFilter2(filter);
        }
    };
    // The monitor channel fills both filter places, the transmission channel none and any other
    // channel just the first. An empty set name makes SelectFilterSet fail, which clears the set
    // and filter of that place, so nothing stale remains.
    if (number == kMonitorChannel) {
        takeFilterSet(MakeMonitorFilterSetName(0), true);
        takeFilterSet(MakeMonitorFilterSetName(1), false);
    } else if (number == kTransmissionChannel) {
        takeFilterSet(std::string(), true);
        takeFilterSet(std::string(), false);
    } else {
        takeFilterSet(MakeFilterSetName(number), true);
        takeFilterSet(std::string(), false);
    }
    return true;
}

namespace {
// The last image's detector gain is recorded under the data server's spelling.
constexpr char kGainLastImageRecorded[] = "DetectorGainLastImage";
} // namespace

// Puts to DetectorGainFirstImage, DetectorGainlastImage and DetectorGain all end in
// SetDetectorGain, so any of them writes both images. The members without an image in their name,
// such as AmplifierGain, read the first image's value and write both. A member whose put has to
// spread or announce must name its setter here, or the rule is bypassed.
const platform::DispatchMap& OstraDetectionChannel::dispatchMap() {
    using I = IOstraDetectionChannel;
    using H = COstraDetectionChannel;
    using Self = OstraDetectionChannel;
    // Built on the first call and shared by all objects of the class afterwards; the entries
    // therefore take the object as an argument and hold none.
    static const platform::DispatchMap map(
        "IOstraDetectionChannel", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, DetectionRows::Name>(),
            RecordedPropertyEntry<I::PointDetector, DetectionRows::IdAvailablePointDetector>(),
            RecordedEntry<I::DetectorGainFirstImage, &H::Get<DetectionRows::DetectorGainFirstImage>,
                          &H::SetDetectorGain>(),
            RecordedEntry<I::DetectorGainlastImage, &H::Get<DetectionRows::DetectorGainLastImage>,
                          &H::SetDetectorGain, kGainLastImageRecorded>(),
            RecordedEntry<I::Amplifier, &H::Get<DetectionRows::IdAvailableAmplifier>,
                          &H::SetAmplifier>(),
            RecordedPropertyEntry<I::AmplifierGainFirstImage,
                                  DetectionRows::AmplifierGainFirstImage>(),
            RecordedPropertyEntry<I::AmplifierGainLastImage,
                                  DetectionRows::AmplifierGainLastImage>(),
            RecordedPropertyEntry<I::AmplifierOffsetFirstImage,
                                  DetectionRows::AmplifierOffsetFirstImage>(),
            RecordedPropertyEntry<I::AmplifierOffsetLastImage,
                                  DetectionRows::AmplifierOffsetLastImage>(),
            RecordedPropertyEntry<I::Pinhole, DetectionRows::IdAvailablePinhole>(),
            RecordedEntry<I::PinholeDiameter, &H::Get<DetectionRows::PinholeDiameter>,
                          &H::SetPinholeDiameter>(),
            RecordedPropertyEntry<I::FilterSet1, DetectionRows::IDAvailableFilterSet>(),
            RecordedEntry<I::Filter1, &H::Get<DetectionRows::IDPotentialFilter>, &H::SetFilter1>(),
            RecordedPropertyEntry<I::FilterSet2, DetectionRows::IDAvailableFilterSet1>(),
            RecordedEntry<I::Filter2, &H::Get<DetectionRows::IDPotentialFilter1>, &H::SetFilter2>(),
            RecordedPropertyEntry<I::Integrator, DetectionRows::IDAvailableIntegrator>(),
            RecordedPropertyEntry<I::CountingTrigger, DetectionRows::CountingTrigger>(),
            RecordedPropertyEntry<I::IntegratorMode, DetectionRows::IntegratorMode>(),
            RecordedPropertyEntry<I::SpecialMode, DetectionRows::SpecialMode>(),
            RecordedEntry<I::Acquire, &H::Get<DetectionRows::Acquire>,
                          &H::SetBool<DetectionRows::Acquire>>(),
            RecordedEntry<I::AmplifierGain, &H::Get<DetectionRows::AmplifierGainFirstImage>,
                          &H::SetAmplifierGain>(),
            RecordedEntry<I::AmplifierOffset, &H::Get<DetectionRows::AmplifierOffsetFirstImage>,
                          &H::SetAmplifierOffset>(),
            RecordedEntry<I::DetectorGain, &H::Get<DetectionRows::DetectorGainFirstImage>,
                          &H::SetDetectorGain>(),
            platform::bind<I::CalculateAiryUnits>(
                [](Self& self, const platform::ComPtr<platform::IDispatch>& track) {
                    const TrackDriver bound = TrackOfArgument(track);
                    // The 0.0 makes AiryUnits use the channel's own diameter; an argument that is
                    // no track gives 0.0 as the result without asking the hardware.
                    return bound.IsBound() ? self.GetHelper().AiryUnits(bound, 0.0) : 0.0;
                }),
            platform::bind<I::CalculateZResolution>(
                [](Self& self, const platform::ComPtr<platform::IDispatch>& track) {
                    const TrackDriver bound = TrackOfArgument(track);
                    // 0.0 lies below the smallest given diameter, so here too the channel's own is
                    // used.
                    return bound.IsBound() ? self.GetHelper().ZResolution(bound, 0.0) : 0.0;
                }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
