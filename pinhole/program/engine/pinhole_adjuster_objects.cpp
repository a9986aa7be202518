// The engine's attachment of the recording and hardware objects: the adjustment track
// "Irisett" with one detection and data channel per system channel, four beam splitters and one
// illumination channel per laser line; per channel its detector, amplifier, integrator, pinhole
// and emission filter wheel; the splitter wheels; the laser lines and the excitation.
#include <pinhole/program/engine/pinhole_adjuster.h>

#include <pinhole/program/engine/channel_entry.h>

#include <platform/base/cformat.h>
#include <platform/base/strings.h>

#include <algorithm>
#include <array>
#include <type_traits>

namespace irisett {

namespace {

using platform::Variant;
using C = ostra::IOleAcquisitionCollection;
using T = ostra::IOleTrack;
using D = ostra::IOleDetectionChannel;

// The order fixes the index of each wheel in m_pSplitterWheels and of its splitter in
// m_pBeamSplitters. Other members address the wheels by number (0 is HT, 1 is NT1, 3 is NT3), so
// reordering the names would make them turn the wrong wheels.
constexpr std::array<const char*, 4> kSplitterWheels{"HT", "NT1", "NT2", "NT3"};
// The excitation lines, the most wanted first (nm).
constexpr std::array<std::int32_t, 3> kExcitations{633, 543, 488};
// Lines whose laser is set to full power when first attached (nm).
constexpr std::array<std::int32_t, 5> kFullPowerLines{488, 514, 543, 568, 633};
// This is only text for the warning box in AttachLaserLines; keep it in step with the call made
// there.
constexpr const char* kLineInfoCall = "lls.bLineInfo (i, &wavelen, &output, &isOn, &laser)";

// Pairs the name the hardware reports with the one kept in the line table and shown in the window.
struct LaserName {
    const char* hardware;
    const char* display;
};
constexpr LaserName kLaserNames[] = {
    {"HeNe2", "HeNe Red"},  {"HeNe1", "HeNe Green"},
    {"Argon", "Argon VIS"}, {"Enterprise", "Argon UV"},
    {"Ar/Kr", "ArKr"},      {"Titan-Saphir", "TitanSaphir"},
    {"YAG", "YAG"},
};

// The collections are asked by a 16-bit number here and by name elsewhere, both wrapped in a
// Variant. The cast narrows, so positions must stay below 32768.
Variant Position(std::int32_t position) {
    return Variant(static_cast<std::int16_t>(position));
}

} // namespace

// The whole name has to match, but case does not matter: "argon" gives "Argon VIS". The result is
// never empty, which FindLaserLine relies on.
std::string CPinholeAdjuster::MapLaserName(std::string_view hardwareName) {
    for (const LaserName& name : kLaserNames)
        if (platform::equalsNoCase(hardwareName, name.hardware))
            return name.display;
    return "Unknown";
}

// Takes the hardware's name, not the display name: "Argon" is mapped to "Argon VIS" and then
// compared with the table. Entries without a laser hold an empty strLaser and so can never match.
// The result is the lowest matching index, which is the entry that owns the laser.
std::int32_t CPinholeAdjuster::FindLaserLine(std::string_view laserName) const {
    const std::string display = MapLaserName(laserName);
    for (std::int32_t i = 0; i < m_nLines; ++i)
        if (platform::equalsNoCase(m_Lines[static_cast<std::size_t>(i)].strLaser, display))
            return i;
    return -1;
}

// The whole sequence runs inside Guarded. Of the steps in this file, only the bLineInfo call in
// AttachLaserLines has a handler of its own.
bool CPinholeAdjuster::AttachObjects() {
    return Guarded("attaching the objects", [&] { return AttachObjectsSteps(); });
}

// The steps build on one another: the track must exist before its collections, the channels and
// wheels before the filters are shown, and the laser lines before an excitation is chosen. The
// first required object that is missing ends the sequence with false, and what was done up to then
// is not undone here.
bool CPinholeAdjuster::AttachObjectsSteps() {
    using H = mavik::IHardware;
    // 1. Every track stops acquiring; 2. the adjustment track is added.
    pinhole::COleTracksDriver tracks;
    if (!AttachDriver(
            &tracks, [&] { return m_pRecording->Call<ostra::IOleRecording::Tracks>(); }, "Tracks",
            true))
        return false;
    // The count is taken before AddNew, so the loop sees only the tracks that were already there
    // and not the adjustment track.
    const std::int32_t count = tracks.Call<C::Count>();
    // Cleared first, so that a repeated attachment does not add to the list of an earlier one.
    m_program.g_strAcquiringTracks.clear();
    m_pTrack = std::make_unique<pinhole::COleTrackDriver>();
    // One driver object is bound to each track in turn and ends up on the new adjustment track.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!AttachDriver(
                m_pTrack.get(), [&] { return tracks.Call<C::Item>(Position(i)); }, "track", true))
            return false;
        if (m_pTrack->Call<T::Acquire>() != 0) {
            // Every index is followed by a bar: with tracks 0 and 2 of three acquiring, the string
            // becomes "0|2|". The index is noted before the track is switched off, because
            // afterwards nothing would tell which ones were on.
            m_program.g_strAcquiringTracks += std::to_string(i) + "|";
            m_pTrack->Put<T::Acquire>(std::int16_t{0});
        }
    }
    if (!AttachDriver(
            m_pTrack.get(), [&] { return tracks.Call<C::AddNew>(); }, "track", true))
        return false;
    // The reference stays good for the rest of the method because m_pTrack is not replaced again
    // below.
    const pinhole::COleTrackDriver& track = *m_pTrack;

    // 3. The track's collections; 4. the hardware collections.
    pinhole::COleDetectionChannelsDriver detection;
    pinhole::COleDataChannelsDriver data;
    pinhole::COleIlluminationChannelsDriver illuminations;
    pinhole::COleBeamSplittersDriver splitters;
    // These four belong to the new track. They start the sets to which the later steps add their
    // channels and splitters with AddNew.
    if (!AttachDriver(
            &detection, [&] { return track.Call<T::DetectionChannels>(); }, "detection channels",
            true) ||
        !AttachDriver(
            &data, [&] { return track.Call<T::DataChannels>(); }, "data channels", true) ||
        !AttachDriver(
            &illuminations, [&] { return track.Call<T::IlluminationChannels>(); }, "illuminations",
            true) ||
        !AttachDriver(
            &splitters, [&] { return track.Call<T::BeamSplitters>(); }, "beam splitters", true))
        return false;
    pinhole::CPhotoDetectorDriver detectors;
    pinhole::CAmplifierDriver amplifiers;
    pinhole::CIntegratorDriver integrators;
    pinhole::CPinholeDriver pinholes;
    pinhole::CCollimDriver expanders;
    pinhole::CFiltersetsDriver wheels;
    // This driver serves only to make sure early that there are laser lines; AttachLaserLines
    // binds one of its own.
    pinhole::CLaserLinesDriver lines;
    const pinhole::CHardwareDriver& hw = *m_pHardware;
    // The order within the condition matters: each collection is counted only after its attachment
    // succeeded, since || stops at the first failure. The expanders are the one collection here
    // with no test for emptiness, because step 6 gets along without any.
    if (!AttachDriver(
            &detectors, [&] { return hw.Call<H::pPhotoDetectors>(); }, "detector collection",
            true) ||
        IsCollectionEmpty(detectors.Call<pinhole::PhotoDetectorFace::Common::lCount>(),
                          "detector collection", true) ||
        !AttachDriver(
            &amplifiers, [&] { return hw.Call<H::pAmplifiers>(); }, "amplifier collection", true) ||
        IsCollectionEmpty(amplifiers.Call<pinhole::AmplifierFace::Common::lCount>(),
                          "amplifier collection", true) ||
        !AttachDriver(
            &integrators, [&] { return hw.Call<H::pIntegrators>(); }, "integrator collection",
            true) ||
        IsCollectionEmpty(integrators.Call<pinhole::IntegratorFace::Common::lCount>(),
                          "integrator collection", true) ||
        !AttachDriver(
            &pinholes, [&] { return hw.Call<H::pPinholes>(); }, "pinhole collection", true) ||
        IsCollectionEmpty(pinholes.Call<pinhole::PinholeFace::Common::lCount>(),
                          "pinhole collection", true) ||
        !AttachDriver(
            &expanders, [&] { return hw.Call<H::pCollimators>(); }, "expander collection", true) ||
        !AttachDriver(
            &wheels, [&] { return hw.Call<H::pFilterSets>(); }, "\nfilter revolver", true) ||
        IsCollectionEmpty(wheels.Call<pinhole::FiltersetsFace::Common::lCount>(), "filter revolver",
                          true) ||
        !AttachDriver(
            &lines, [&] { return hw.Call<H::pLaserLines>(); }, "laser lines", true) ||
        IsCollectionEmpty(lines.Call<mavik::ILaserLines::lCount>(), "laser lines", true))
        return false;

    // 5. The track's fixed values.
    track.Put<T::Acquire>(std::int16_t{0});
    // Everything here is written outright, so the track does not depend on whatever values a new
    // one starts with.
    track.Put<T::Name>("Irisett");
    track.Put<T::MultiplexOrder>(1);
    track.Put<T::MultiplexType>(0);
    track.Put<T::SamplingMode>(1);
    track.Put<T::SamplingMethod>(1);
    track.Put<T::SamplingNumber>(8);
    track.Put<T::TimeBetweenStacks>(1.0);
    track.Put<T::SampleObservationTime>(0.000002);
    track.Put<T::IsRatioTrack>(std::int16_t{0});
    track.Put<T::IsBleachTrack>(std::int16_t{0});
    track.Put<T::IsBleachAfterScanNumber>(std::int16_t{0});
    track.Put<T::BleachCount>(0);
    track.Put<T::TriggerIn>("None");
    track.Put<T::TriggerOut>("None");
    // The collimators start out blank and at 0. Step 6 overwrites them only for an expander that
    // was found and moved, so a missing one leaves these values standing.
    track.Put<T::IDAvailableCollimator1>("");
    track.Put<T::IDAvailableCollimator2>("");
    track.Put<T::CollimatorPosition1>(0);
    track.Put<T::CollimatorPosition2>(0);

    // 6. The beam expanders (quiet).
    for (std::int32_t position = 0; position < 2; ++position) {
        pinhole::CCollimDriver expander;
        // The expander is sent to its optimal position as part of the test, so lValue below is
        // read after the move was accepted. A missing expander, or one that refuses the move, is
        // skipped and does not end the attachment.
        if (!AttachDriver(
                &expander,
                [&] {
                    return expanders.Call<pinhole::CollimFace::Common::pItem>(Position(position));
                },
                position == 0 ? "beam expander Vis" : "beam expander UV", false) ||
            expander.Call<mavik::ICollim::bGoToOptimalPos>() == 0)
            continue;
        const std::string name = expander.Call<pinhole::CollimFace::Common::strName>();
        const std::int32_t value = expander.Call<mavik::ICollim::lValue>();
        if (position == 0) {
            track.Put<T::IDAvailableCollimator1>(name);
            track.Put<T::CollimatorPosition1>(value);
        } else {
            track.Put<T::IDAvailableCollimator2>(name);
            track.Put<T::CollimatorPosition2>(value);
        }
    }

    // 7. The channels; more than the arrays hold are left alone.
    const std::int32_t channels = std::min(m_nChannels, kMaxChannels);
    if (m_nChannels > kMaxChannels)
        Warning(platform::formatC("%d detection channels: the first %d are adjusted", m_nChannels,
                                  kMaxChannels));
    for (std::int32_t i = 0; i < channels; ++i)
        if (!AttachChannel(i, detectors, amplifiers, integrators, pinholes, wheels, detection,
                           data))
            return false;

    // 8. The beam splitters and their wheels.
    for (std::size_t k = 0; k < kSplitterWheels.size(); ++k) {
        // Both objects are created before anything is bound. A wheel that is not there therefore
        // leaves a driver that is non-null but unbound, which is why AutoFocus asks IsBound as
        // well as testing the pointer.
        m_pBeamSplitters[k] = std::make_unique<pinhole::COleBeamSplitterDriver>();
        m_pSplitterWheels[k] = std::make_unique<pinhole::CFiltersetsDriver>();
        const pinhole::COleBeamSplitterDriver* splitter = m_pBeamSplitters[k].get();
        if (!AttachDriver(
                m_pBeamSplitters[k].get(), [&] { return splitters.Call<C::AddNew>(); },
                "beam splitter", true))
            return false;
        // The splitter is blanked first, because a missing wheel skips the rest of the loop body
        // and the splitter then stays in the track without a filter set.
        splitter->Put<ostra::IOleBeamSplitter::Name>("");
        splitter->Put<ostra::IOleBeamSplitter::IDAvailableFilterSet>("");
        splitter->Put<ostra::IOleBeamSplitter::IDPotentialFilter>("");
        const char* wheel = kSplitterWheels[k];
        // A wheel that cannot be attached is tolerated, quietly. One that is attached but has a
        // bad status is not: the check below ends the attachment.
        if (!AttachDriver(
                m_pSplitterWheels[k].get(),
                [&] { return wheels.Call<pinhole::FiltersetsFace::Common::pItem>(Variant(wheel)); },
                wheel, false))
            continue;
        if (!CheckStatus(m_pSplitterWheels[k]->Call<pinhole::FiltersetsFace::Common::strStatus>(),
                         wheel, true))
            return false;
        splitter->Put<ostra::IOleBeamSplitter::Name>(wheel);
        splitter->Put<ostra::IOleBeamSplitter::IDAvailableFilterSet>(wheel);
        splitter->Put<ostra::IOleBeamSplitter::IDPotentialFilter>(
            m_pSplitterWheels[k]->Call<mavik::IFiltersets::strGetCurrentFilterID>());
    }

    // 9. The filters the main view shows.
    ShowFilters();

    // 10. The laser lines; 11. the excitation and channel 1.
    if (!AttachLaserLines(illuminations))
        return false;
    // Has to be set before ValidateChannel, which tests this channel's drivers and then selects
    // it.
    m_nCurrentChannel = 0;
    if (!SelectExcitation() || !ValidateChannel())
        return false;
    // Acquisition is switched on last. A failure in any step after the fixed values were written
    // leaves the track switched off.
    track.Put<T::Acquire>(std::int16_t{1});
    return true;
}

// Shared by detectors, amplifiers, integrators, pinholes and filter wheels, whose faces all offer
// the same Common calls. On success the slot owns a bound driver with an accepted status; on a
// failure after the existence test it still holds the new driver, so a non-null slot alone does
// not prove success.
template <class Face>
bool CPinholeAdjuster::AttachDevice(const platform::CDispatchDriver<Face>& collection,
                                    std::unique_ptr<platform::CDispatchDriver<Face>>& slot,
                                    const std::string& name, bool askExists) {
    using Common = typename Face::Common;
    // A missing device fails the attachment without a line of its own.
    if (askExists && collection.template Call<Common::bExists>(name) == 0)
        return false;
    // Replacing the slot destroys the driver it held, so pointers taken from it by SelectChannel
    // are stale until a channel is selected again.
    slot = std::make_unique<platform::CDispatchDriver<Face>>();
    return AttachDriver(
               slot.get(), [&] { return collection.template Call<Common::pItem>(Variant(name)); },
               name, true) &&
           CheckStatus(slot->template Call<Common::strStatus>(), name, true);
}

// Builds one system channel, pairing the track's new channels with the hardware devices of the
// same number. Every device but the pinhole is required, and the first failure returns false with
// the channel partly built.
bool CPinholeAdjuster::AttachChannel(std::int32_t i, const pinhole::CPhotoDetectorDriver& detectors,
                                     const pinhole::CAmplifierDriver& amplifiers,
                                     const pinhole::CIntegratorDriver& integrators,
                                     const pinhole::CPinholeDriver& pinholes,
                                     const pinhole::CFiltersetsDriver& wheels,
                                     const pinhole::COleDetectionChannelsDriver& detection,
                                     const pinhole::COleDataChannelsDriver& data) {
    const auto index = static_cast<std::size_t>(i);
    // Arrays count from 0 and device names from 1: i = 0 gives "Ch1", "Pmt1", "Amplifier1",
    // "Integrator1" and "EF1".
    const std::string n = std::to_string(i + 1);
    m_pDetectionChannels[index] = std::make_unique<pinhole::COleDetectionChannelDriver>();
    if (!AttachDriver(
            m_pDetectionChannels[index].get(), [&] { return detection.Call<C::AddNew>(); },
            "det channels", true))
        return false;
    const pinhole::COleDetectionChannelDriver& channel = *m_pDetectionChannels[index];
    channel.Put<D::Name>("Ch" + n);

    m_pDataChannels[index] = std::make_unique<pinhole::COleDataChannelDriver>();
    if (!AttachDriver(
            m_pDataChannels[index].get(), [&] { return data.Call<C::AddNew>(); }, "data channel",
            true))
        return false;
    using DC = ostra::IOleDataChannel;
    const pinhole::COleDataChannelDriver& dataChannel = *m_pDataChannels[index];
    dataChannel.Put<DC::Name>("Ch" + n);
    dataChannel.Put<DC::SampleType>(m_program.g_nSampleFormat);
    // Sample format 1 gives 8 bits; any other format gives 12.
    dataChannel.Put<DC::BitsPerSample>(m_program.g_nSampleFormat == 1 ? 8 : 12);
    dataChannel.Put<DC::RatioType>(0);
    dataChannel.Put<DC::Acquire>(std::int16_t{1});

    const std::string detectorName = "Pmt" + n;
    if (!AttachDevice(detectors, m_pDetectors[index], detectorName))
        return false;
    // Read as soon as the detector is attached, before the adjustment changes the gain; later the
    // original value could no longer be read from the detector.
    m_savedGains[index] = m_pDetectors[index]->Call<mavik::IPhotoDetector::dGain>();
    channel.Put<D::IdAvailablePointDetector>(detectorName);
    channel.Put<D::DetectorGainFirstImage>(120.0);

    const std::string amplifierName = "Amplifier" + n;
    if (!AttachDevice(amplifiers, m_pAmplifiers[index], amplifierName))
        return false;
    channel.Put<D::IdAvailableAmplifier>(amplifierName);
    channel.Put<D::AmplifierGainFirstImage>(1.0);
    channel.Put<D::AmplifierOffsetFirstImage>(0.1);

    const std::string integratorName = "Integrator" + n;
    if (!AttachDevice(integrators, m_pIntegrators[index], integratorName))
        return false;
    channel.Put<D::IDAvailableIntegrator>(integratorName);
    channel.Put<D::IntegratorMode>(0);
    channel.Put<D::CountingTrigger>(5.0);
    channel.Put<D::SpecialMode>(0);

    // A Veltan scan unit has one pinhole for every channel.
    const std::string pinholeName = m_bVeltan ? "PH1" : "PH" + n;
    // A channel without a pinhole is accepted here and its slot is not touched. ValidateChannel is
    // stricter and refuses the first channel if that slot is null.
    if (pinholes.Call<pinhole::PinholeFace::Common::bExists>(pinholeName) != 0) {
        // The existence was asked just above, so AttachDevice is told not to ask again. On a
        // Veltan unit every channel gets its own driver object, all bound to "PH1".
        if (!AttachDevice(pinholes, m_pPinholes[index], pinholeName, false))
            return false;
        channel.Put<D::IdAvailablePinhole>(pinholeName);
        channel.Put<D::PinholeDiameter>(1000.0);
    }

    const std::string wheelName = "EF" + n;
    if (!AttachDevice(wheels, m_pEmissionFilters[index], wheelName))
        return false;
    channel.Put<D::IDAvailableFilterSet>(wheelName);
    // Takes the filter now in the wheel, so the track's settings agree with the hardware and no
    // wheel has to turn.
    channel.Put<D::IDPotentialFilter>(
        m_pEmissionFilters[index]->Call<mavik::IFiltersets::strGetCurrentFilterID>());
    channel.Put<D::IDAvailableFilterSet1>("");
    channel.Put<D::IDPotentialFilter1>("");
    channel.Put<D::Acquire>(std::int16_t{1});
    return true;
}

// Needs the emission filters and splitter wheels attached, so it runs after both steps. A null
// wheel is shown as an empty text.
void CPinholeAdjuster::ShowFilters() {
    const auto current = [&](const std::unique_ptr<pinhole::CFiltersetsDriver>& wheel) {
        return wheel ? wheel->Call<mavik::IFiltersets::strGetCurrentFilterID>() : std::string();
    };
    m_report.ShowFilter(FilterText::EF, current(m_pEmissionFilters[0]));
    m_report.ShowFilter(FilterText::HT, current(m_pSplitterWheels[0]));
    if (m_bVeltan) {
        m_report.ShowFilter(FilterText::NT2, "");
        m_report.ShowFilter(FilterText::NT3, "");
        if (m_nChannels == 1)
            m_report.ShowFilter(FilterText::NT1, "");
    } else {
        m_report.ShowFilter(FilterText::NT1, current(m_pSplitterWheels[1]));
        m_report.ShowFilter(FilterText::NT2, current(m_pSplitterWheels[2]));
        m_report.ShowFilter(FilterText::NT3, current(m_pSplitterWheels[3]));
    }
    if (m_nChannels == 2 && !m_bVeltan) {
        // With two channels on a unit other than a Veltan, the NT2 driver is released and its text
        // replaced by "Mirror". From here on m_pSplitterWheels[2] is null, so test it before use.
        // This has to follow the reading of the wheel above.
        m_pSplitterWheels[2].reset();
        m_report.ShowFilter(FilterText::NT2, "Mirror");
    }
}

// Fills m_Lines with one entry per laser line. Several lines can come from one laser: the first
// such entry owns the driver and the others borrow its pointer, so the entries must be cleared
// together. A line without a usable laser still gets its illumination channel but keeps a null
// pLaser.
bool CPinholeAdjuster::AttachLaserLines(
    const pinhole::COleIlluminationChannelsDriver& illuminations) {
    using L = mavik::ILaserLines;
    using IC = ostra::IOleIlluminationChannel;
    pinhole::CLaserLinesDriver lines;
    if (!AttachDriver(
            &lines, [&] { return m_pHardware->Call<mavik::IHardware::pLaserLines>(); },
            "laser lines", true))
        return false;
    const std::int32_t count = lines.Call<L::lCount>();
    if (IsCollectionEmpty(count, "laser lines", true))
        return false;
    if (count > kMaxLaserLines)
        Warning(platform::formatC("%d laser lines: the first %d are used", count, kMaxLaserLines));
    // A table of an earlier attachment names no laser of this one.
    m_pCurrentLine = nullptr;
    for (LaserLineEntry& entry : m_Lines)
        entry = LaserLineEntry{};
    // The table has a fixed size, so lines beyond it are dropped. Loops over m_Lines run to
    // m_nLines and not to the hardware's count.
    m_nLines = std::min(count, kMaxLaserLines);
    for (std::int32_t i = 0; i < m_nLines; ++i) {
        LaserLineEntry& line = m_Lines[static_cast<std::size_t>(i)];
        line.pIllumination = std::make_unique<pinhole::COleIlluminationChannelDriver>();
        if (!AttachDriver(
                line.pIllumination.get(), [&] { return illuminations.Call<C::AddNew>(); },
                "illumination channel", true))
            return false;
        // Declared inside the loop, so a failed call leaves the defaults and not the values of the
        // line before: the wavelength is then 0 and the loop carries on.
        Variant wavelength(std::int32_t{0}), output(0.0), on(std::int16_t{0}), name{std::string()};
        try {
            (void)lines.Call<L::bLineInfo>(i, Variant::byRef(wavelength), Variant::byRef(output),
                                           Variant::byRef(on), Variant::byRef(name));
        } catch (const platform::DispatchException& failure) {
            WarnBox(platform::formatC("OLE Dispatch Exception\nCall failed :\n    %s;\nReason:\n%s",
                                      kLineInfoCall, failure.description().c_str()));
        }
        line.nWavelength = wavelength.toI4().valueOr(0);

        auto laser = std::make_unique<pinhole::CLaserDriver>();
        // Both tests are quiet, because a line whose laser is absent or not ready is no error;
        // SelectExcitation passes over it.
        const bool usable =
            AttachDriver(
                laser.get(), [&] { return lines.Call<L::pFindLaser>(line.nWavelength); }, "laser",
                false) &&
            CheckStatus(laser->Call<pinhole::LaserFace::Common::strStatus>(), "laser", false);
        if (usable) {
            const std::string laserName = laser->Call<pinhole::LaserFace::Common::strName>();
            // Asked before this entry's strLaser is filled in, so the line cannot find itself.
            const std::int32_t shared = FindLaserLine(laserName);
            if (shared < 0) {
                const bool full = std::find(kFullPowerLines.begin(), kFullPowerLines.end(),
                                            line.nWavelength) != kFullPowerLines.end();
                // Only the entry that attaches a laser first decides about its power; later lines
                // of the same laser leave it alone. The old percentage is saved before 100 is
                // written, and bPowerSaved marks the entries where dSavedPower holds a real value.
                if (full) {
                    line.dSavedPower = laser->Call<mavik::ILaser::dTotalPowerPerc>();
                    line.bPowerSaved = true;
                    laser->Put<mavik::ILaser::dTotalPowerPerc>(100.0);
                }
                line.nState = laser->Call<mavik::ILaser::lState>();
                line.strLaser = MapLaserName(laserName);
                line.pOwnLaser = std::move(laser);
                // Has to follow the move, which leaves the local laser pointer empty.
                line.pLaser = line.pOwnLaser.get();
            } else {
                const LaserLineEntry& first = m_Lines[static_cast<std::size_t>(shared)];
                // A borrowed pointer: pOwnLaser stays null here, so the driver is destroyed once
                // only, with the entry that owns it.
                line.pLaser = first.pLaser;
                line.nState = first.nState;
                line.strLaser = first.strLaser;
            }
        }
        const pinhole::COleIlluminationChannelDriver& channel = *line.pIllumination;
        channel.Put<IC::Name>(std::to_string(line.nWavelength));
        channel.Put<IC::Wavelength>(static_cast<double>(line.nWavelength));
        channel.Put<IC::Power>(100.0);
        // Each line starts switched off; SelectLaserLine turns on the one in use.
        channel.Put<IC::Acquire>(std::int16_t{0});
    }
    return true;
}

// Takes the first wavelength in kExcitations that has a line with a laser. With usable lines at
// 488 and 543 but none at 633, it settles on 543. The result of SelectLaserLine can be ignored,
// because a line of that wavelength was just found.
bool CPinholeAdjuster::SelectExcitation() {
    for (const std::int32_t candidate : kExcitations) {
        m_nExcitation = candidate;
        for (std::int32_t i = 0; i < m_nLines; ++i) {
            const LaserLineEntry& line = m_Lines[static_cast<std::size_t>(i)];
            if (line.nWavelength == candidate && line.pLaser != nullptr) {
                (void)SelectLaserLine(m_nExcitation);
                return true;
            }
        }
    }
    Fail("no excitation (laser or laser line)");
    return false;
}

// Makes one line the light source: its illumination channel acquires and its laser is on. Asking
// for the wavelength already current returns true without touching the hardware.
bool CPinholeAdjuster::SelectLaserLine(std::int32_t wavelength) {
    using IC = ostra::IOleIlluminationChannel;
    LaserLineEntry* previous = m_pCurrentLine;
    if (previous != nullptr) {
        if (previous->nWavelength == wavelength)
            return true;
        if (previous->pIllumination)
            previous->pIllumination->Put<IC::Acquire>(std::int16_t{0});
    }
    LaserLineEntry* next = nullptr;
    for (std::int32_t i = 0; i < m_nLines && next == nullptr; ++i)
        if (m_Lines[static_cast<std::size_t>(i)].nWavelength == wavelength)
            next = &m_Lines[static_cast<std::size_t>(i)];
    if (next == nullptr) {
        Line(LineList::Error, "Can't adjust : no excitation (laser or laser line)", kRed);
        // Besides returning false this sets the stop flag, and AutoFocus and MoveToStoredPosition
        // refuse to start while it is set.
        m_bStop = true;
        return false;
    }
    // The old laser goes to standby only if the new line uses another one. From 488 to 514 on the
    // same argon laser it stays on; from 488 to 633 on a HeNe laser it is put on standby.
    if (previous != nullptr && previous->pLaser != nullptr && previous->strLaser != next->strLaser)
        previous->pLaser->Put<mavik::ILaser::lState>(eLaserStateStandby);
    m_pCurrentLine = next;
    // A line of the wavelength without a laser: no call goes to it.
    if (next->pLaser != nullptr) {
        next->pLaser->Put<mavik::ILaser::lState>(eLaserStateOn);
        // The state is read back and not assumed, so the window shows what the laser reports after
        // the request.
        next->nState = next->pLaser->Call<mavik::ILaser::lState>();
    }
    if (next->pIllumination)
        next->pIllumination->Put<IC::Acquire>(std::int16_t{1});
    m_report.ShowLaser(next->nWavelength, next->strLaser, next->nState);
    return true;
}

// Requires all seven drivers of the current channel before selecting it. CheckAllocation returns
// true for a missing driver, hence the reversed sense of the tests.
bool CPinholeAdjuster::ValidateChannel() {
    const auto index = static_cast<std::size_t>(m_nCurrentChannel);
    // The range is tested before any array is indexed; a number outside it is treated like a
    // missing driver.
    if (m_nCurrentChannel < 0 || m_nCurrentChannel >= kMaxChannels)
        return !CheckAllocation(nullptr);
    // The drivers have different types, so they are cast to plain pointers to go through one loop.
    for (const void* driver : {static_cast<const void*>(m_pDetectionChannels[index].get()),
                               static_cast<const void*>(m_pDataChannels[index].get()),
                               static_cast<const void*>(m_pDetectors[index].get()),
                               static_cast<const void*>(m_pPinholes[index].get()),
                               static_cast<const void*>(m_pAmplifiers[index].get()),
                               static_cast<const void*>(m_pIntegrators[index].get()),
                               static_cast<const void*>(m_pEmissionFilters[index].get())})
        if (CheckAllocation(driver))
            return false;
    return SelectChannel(nullptr);
}

// Points the current-channel members at one channel's drivers. The arrays keep ownership, so these
// pointers last only as long as the slots do. An entry for the channel already current changes
// nothing, whereas null always takes the pointers afresh, which is needed after the drivers have
// been replaced.
bool CPinholeAdjuster::SelectChannel(const CChannelEntry* entry) {
    const std::int32_t channel = entry != nullptr ? entry->m_lChannel : m_nCurrentChannel;
    if (entry != nullptr && channel == m_nCurrentChannel)
        return true;
    if (channel < 0 || channel >= kMaxChannels)
        return false;
    const auto index = static_cast<std::size_t>(channel);
    m_nCurrentChannel = m_nChannel = channel;
    m_pDetectionChannel = m_pDetectionChannels[index].get();
    m_pDataChannel = m_pDataChannels[index].get();
    m_pEmissionFilter = m_pEmissionFilters[index].get();
    m_pIntegrator = m_pIntegrators[index].get();
    m_pDetector = m_pDetectors[index].get();
    m_pPinhole = m_pPinholes[index].get();
    m_pAmplifier = m_pAmplifiers[index].get();
    // The gain limits belong to the detector and so change with the channel; AutoFocus uses
    // m_dMaxGain as its upper bound. Without a detector the previous limits remain.
    if (m_pDetector != nullptr) {
        m_dMinGain = m_pDetector->Call<mavik::IPhotoDetector::dMinGain>();
        m_dMaxGain = m_pDetector->Call<mavik::IPhotoDetector::dMaxGain>();
    }
    return true;
}

} // namespace irisett
