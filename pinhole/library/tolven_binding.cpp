// The binding steps of an adjustment: the data server's session root, recording and active
// track, and through the data server the hardware control program with the devices of the
// channel.
#include <pinhole/library/tolven_doc.h>

#include <pinhole/library/library_values.h>
#include <pinhole/shared/x_string.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace tolven {

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

constexpr const char* kConnected = "connected";
constexpr const char* kNotConnectedSuffix = " not connected";
constexpr const char* kNoActiveTrackText = "Can't adjust:\n\nNo active track";
constexpr const char* kWrongChannelText = "Wrong detection channel";
constexpr const char* kNoLaserText = "No matching laser :\n\nLaser on ?\nChannel acquired ?\n";
constexpr const char* kNotTenfoldText =
    "No proper magnification :\n\nPlease switch to 10x objective\n";
constexpr const char* kLineInfoCall = "lines.bLineInfo (i, &wavelen, &output, &isOn, &laser)";
constexpr const char* kVeltanWord = "Veltan";
constexpr const char* kFixedStageName = "FS";
// The lines an adjustment can use, the most wanted first (nm).
constexpr std::array<std::int32_t, 5> kLinePriority{633, 568, 543, 514, 488};
// Percent, used for the chosen line and for the total power of its laser alike.
constexpr double kFullPower = 100.0;
// Both bounds are exclusive and leave room for rounding in the magnification the server reports,
// so 10.00005 still counts as tenfold.
constexpr double kTenfoldLow = 9.9999;
constexpr double kTenfoldHigh = 10.0001;

// A driver takes the object, releasing what it held before; a null object binds nothing.
template <class Driver>
bool AttachDriver(Driver& driver, ComPtr<IDispatch> object) {
    // A null object returns before the driver is touched, so the driver keeps what it held;
    // callers have to go by the result and not by IsBound alone.
    if (!object)
        return false;
    driver.AttachDispatch(std::move(object));
    return true;
}

// Collections are asked for an item with a Variant, either a 16-bit position counted from 0 or a
// name.
Variant ByPosition(std::int16_t position) {
    return Variant(position);
}

Variant ByName(const std::string& name) {
    return Variant(name);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters for characters above 127: a negative char passed to tolower is
               // undefined behaviour.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Runs one binding step: an automation error of its server calls fails it without a message.
template <class Step>
bool Guarded(Step&& step) {
    // Only automation errors stop here. Others, such as std::bad_alloc, pass through to the
    // handlers in CTolvenDoc::Adjust.
    try {
        return step();
    } catch (const platform::DispatchException&) {
        return false;
    }
}

} // namespace

// The status must match "connected" exactly. A mismatch only warns, for example "pinhole PH2 not
// connected"; unlike CheckNotEmpty it neither sets the error status nor releases drivers.
bool CTolvenDoc::CheckConnected(std::string_view status, std::string_view description) {
    if (status == kConnected)
        return true;
    StandardWarning(std::string(description) + kNotConnectedSuffix);
    return false;
}

bool CTolvenDoc::AttachServers(const ComPtr<IDispatch>& ostra) {
    return Guarded([&] { return BindServers(ostra); });
}

// Walks from the session root to the recording, then to the first usable track, and works out the
// scan channel from that track's detection channels. AttachLaserLines depends on the root bound
// here.
bool CTolvenDoc::BindServers(const ComPtr<IDispatch>& ostra) {
    // A root that is still bound is left from a call whose binding failed midway, so its drivers
    // go before new ones are attached.
    if (m_pOstra.IsBound())
        ReleaseDrivers();
    // The driver's reference is the document's own on the caller's session root.
    if (!AttachDriver(m_pOstra, ostra))
        return false;
    if (!AttachDriver(m_pRecording, m_pOstra.Call<ostra::IOstra::Recording>()))
        return false;

    const auto tracks = m_pRecording.Step<pinhole::OleTracksFace, ostra::IOleRecording::Tracks>();
    if (!tracks.IsBound())
        return false;
    const std::int32_t trackCount = tracks.Call<ostra::IOleAcquisitionCollection::Count>();
    // On an empty collection CheckNotEmpty has already warned, set the error status and released
    // the drivers, so nothing bound above may be used after it returns false.
    if (!CheckNotEmpty(trackCount, "tracks"))
        return false;
    bool found = false;
    // The search ends as soon as a track fits, which leaves m_pTrack attached to that track. A
    // position that yields no object is passed over.
    for (std::int32_t index = 0; index < trackCount && !found; ++index) {
        if (!AttachDriver(m_pTrack, tracks.Call<ostra::IOleAcquisitionCollection::Item>(
                                        ByPosition(static_cast<std::int16_t>(index)))))
            continue;
        // Wanted is a track that acquires and is neither a bleach nor a ratio track; one that does
        // not acquire is ruled out by the first call alone.
        found = m_pTrack.Call<ostra::IOleTrack::Acquire>() != 0 &&
                m_pTrack.Call<ostra::IOleTrack::IsBleachTrack>() == 0 &&
                m_pTrack.Call<ostra::IOleTrack::IsRatioTrack>() == 0;
    }
    if (!found) {
        StandardWarning(kNoActiveTrackText);
        return false;
    }

    const auto channels =
        m_pTrack.Step<pinhole::OleDetectionChannelsFace, ostra::IOleTrack::DetectionChannels>();
    if (!channels.IsBound())
        return false;
    const std::int32_t channelCount = channels.Call<ostra::IOleAcquisitionCollection::Count>();
    if (!CheckNotEmpty(channelCount, "detection channels"))
        return false;
    // The channel number counts from 1, so channel 3 needs at least three detection channels. This
    // check also keeps the positions used in the loop below within the collection.
    if (channelCount < m_lChannel) {
        StandardWarning(kWrongChannelText);
        return false;
    }
    // The channel's place among the channels that deliver data.
    m_lScanChannel = m_lChannel - 1;
    // Starts from the zero-based position and takes one off for each channel that does not
    // acquire. For channel 3 with channel 2 switched off, the value goes from 2 to 1: its data
    // comes second. A channel that cannot be had fails the step, since the count would be
    // unreliable.
    for (std::int32_t index = 0; index < m_lChannel; ++index) {
        pinhole::COleDetectionChannelDriver channel;
        if (!AttachDriver(channel, channels.Call<ostra::IOleAcquisitionCollection::Item>(
                                       ByPosition(static_cast<std::int16_t>(index)))))
            return false;
        if (channel.Call<ostra::IOleDetectionChannel::Acquire>() == 0)
            --m_lScanChannel;
    }
    // The recording document is bound when the scan starts.
    return true;
}

bool CTolvenDoc::AttachLaserLines() {
    return Guarded([&] { return BindLaserLines(); });
}

// Binds the control program, its hardware and the scan controller, chooses and switches on a laser
// line, then binds the focus and the beam expanders and checks the objective. It must run before
// the pinhole, amplifier, filter and detector steps, which all start from m_pHardware.
bool CTolvenDoc::BindLaserLines() {
    if (!m_pOstra.IsBound())
        return false;
    // Each driver is fetched through the one before it; the chain stops at the first that fails,
    // so no call goes through an unbound driver.
    if (!AttachDriver(m_pMavik, m_pOstra.Call<ostra::IOstra::Mavik>()) ||
        !AttachDriver(m_pHardware, m_pMavik.Call<mavik::IMavik::pHardwareObjects>()) ||
        !AttachDriver(m_pScanController, m_pHardware.Call<mavik::IHardware::pScanController>()))
        return false;

    LibraryValues& shared = SharedLibraryValues();
    const auto system = m_pHardware.Step<pinhole::SystemInfoFace, mavik::IHardware::pSystemInfo>();
    if (!system.IsBound())
        return false;
    m_bFixedStage =
        EqualsIgnoringCase(system.Call<mavik::ISystemInfo::strStand>(), kFixedStageName);
    // Kept in the shared values because RunEngine hands it to the engine later; the choice of
    // lines below reads it too.
    shared.bVeltanEdition =
        pinhole::CXString(system.Call<mavik::ISystemInfo::strScanUnit>()).Contains(kVeltanWord);

    const auto lines = m_pHardware.Step<pinhole::LaserLinesFace, mavik::IHardware::pLaserLines>();
    if (!lines.IsBound())
        return false;
    // Collects the lines that may be used; the choice among them follows kLinePriority and not the
    // order of this set or of the server.
    std::set<std::int32_t> usable;
    const std::int32_t lineCount = lines.Call<mavik::ILaserLines::lCount>();
    for (std::int32_t index = 0; index < lineCount; ++index) {
        // The server fills these four through references. They are made anew on each pass, so a
        // line never shows values left by the one before.
        Variant wavelength(std::int32_t{0});
        Variant attenuation(0.0);
        Variant on(std::int16_t{0});
        Variant laser{std::string()};
        // Caught inside the loop so that one unreadable line costs a warning and the others are
        // still tried; left to Guarded, the error would end the whole step silently.
        try {
            (void)lines.Call<mavik::ILaserLines::bLineInfo>(
                index, Variant::byRef(wavelength), Variant::byRef(attenuation), Variant::byRef(on),
                Variant::byRef(laser));
        } catch (const platform::DispatchException& failure) {
            StandardWarning(
                platform::formatC("OLE Exception\nFollowing call failed :\n    %s;\nReason:\n%s",
                                  kLineInfoCall, failure.description().c_str()));
            continue;
        }
        // A wavelength that cannot be converted becomes 0, which is not in the priority list, so
        // the line is skipped.
        const std::int32_t nm = wavelength.toI4().valueOr(0);
        if (std::find(kLinePriority.begin(), kLinePriority.end(), nm) == kLinePriority.end())
            continue;
        // With the edition flag set, a listed line counts without asking whether its laser is on.
        // Otherwise the server must answer exactly 1.
        if (shared.bVeltanEdition || lines.Call<mavik::ILaserLines::bIsLaserOn>(nm) == 1)
            usable.insert(nm);
    }
    // Runs through the priority list, not the set: with 488 and 543 usable, 543 is chosen because
    // it stands earlier.
    const auto chosen = std::find_if(kLinePriority.begin(), kLinePriority.end(),
                                     [&](std::int32_t nm) { return usable.count(nm) != 0; });
    if (chosen == kLinePriority.end()) {
        StandardWarning(kNoLaserText);
        return false;
    }
    m_lLaserLine = *chosen;
    // Nanometres become micrometres, so 633 is stored as 0.633. RunEngine passes this value to the
    // engine.
    shared.dWavelength = m_lLaserLine / 1000.0;

    // The line stays on at full power after the adjustment.
    lines.Put<mavik::ILaserLines::bChannelOn>(m_lLaserLine, std::int16_t{1});
    (void)lines.Call<mavik::ILaserLines::bSetChannelPowerPerc>(m_lLaserLine, kFullPower);
    // The laser behind the line is optional: when it is not found, only the line's own power has
    // been set.
    const auto laser = lines.Step<pinhole::LaserFace, mavik::ILaserLines::pFindLaser>(m_lLaserLine);
    if (laser.IsBound())
        laser.Put<mavik::ILaser::dTotalPowerPerc>(kFullPower);

    // The focus is required, and the first one in the collection is taken.
    const auto focus = m_pHardware.Step<pinhole::FocusFace, mavik::IHardware::pFocus>();
    if (!focus.IsBound() ||
        !CheckNotEmpty(focus.Call<pinhole::FocusFace::Common::lCount>(), "focus"))
        return false;
    if (!AttachDriver(m_pFocus, focus.Call<pinhole::FocusFace::Common::pItem>(ByPosition(0))))
        return false;

    const auto collimators =
        m_pHardware.Step<pinhole::CollimFace, mavik::IHardware::pCollimators>();
    // The collection itself must exist even though each expander in it may be absent.
    if (!collimators.IsBound())
        return false;
    // The beam expanders are optional: one that cannot be had stays unbound.
    const auto attachCollimator = [&](pinhole::CCollimDriver& driver, std::int16_t position) {
        // The error is caught per expander, since one that got out would reach Guarded and fail
        // the whole step.
        try {
            (void)AttachDriver(
                driver, collimators.Call<pinhole::CollimFace::Common::pItem>(ByPosition(position)));
        } catch (const platform::DispatchException&) {
            driver.ReleaseDispatch();
        }
    };
    attachCollimator(m_pCollimator1, 0);
    attachCollimator(m_pCollimator2, 1);

    const auto revolvers =
        m_pHardware.Step<pinhole::ObjRevFace, mavik::IHardware::pObjectiveRevolvers>();
    if (!revolvers.IsBound() ||
        !CheckNotEmpty(revolvers.Call<pinhole::ObjRevFace::Common::lCount>(), "objective revolver"))
        return false;
    // The revolver and its objective are needed only to read the magnification, so they are held
    // in local drivers and not in the document.
    const pinhole::CObjRevDriver revolver(
        revolvers.Call<pinhole::ObjRevFace::Common::pItem>(ByPosition(0)));
    if (!revolver.IsBound())
        return false;
    const auto objective =
        revolver.Step<pinhole::ObjectiveFace, mavik::IObjRev::pCurrentObjective>();
    if (!objective.IsBound())
        return false;
    const double magnification = objective.Call<mavik::IObjective::dMagnification>();
    // The test is written as a negation so that a NaN also warns. A wrong objective does not fail
    // the step: the adjustment goes on after the warning.
    if (!(magnification > kTenfoldLow && magnification < kTenfoldHigh))
        StandardWarning(kNotTenfoldText);
    return true;
}

// Shared by the pinhole, amplifier and detector steps: Face gives the type of the collection and
// its item, CollectionRow the hardware member that returns the collection. The item is looked up
// by name and must report itself connected. A missing item fails without a message; a disconnected
// one warns and stays bound.
template <class Face, const platform::MemberInfo& CollectionRow>
bool CTolvenDoc::BindChannelDevice(platform::CDispatchDriver<Face>& driver,
                                   std::string_view emptyWhat, const std::string& itemName,
                                   const std::string& statusDescription) {
    if (!m_pHardware.IsBound())
        return false;
    const auto collection = m_pHardware.Step<Face, CollectionRow>();
    if (!collection.IsBound() ||
        !CheckNotEmpty(collection.template Call<Face::Common::lCount>(), emptyWhat))
        return false;
    if (!AttachDriver(driver, collection.template Call<Face::Common::pItem>(ByName(itemName))))
        return false;
    return CheckConnected(driver.template Call<Face::Common::strStatus>(), statusDescription);
}

// For channel 2 the item is "PH2" and a warning speaks of "pinhole PH2"; the amplifier and the
// detector use their item name for both.
bool CTolvenDoc::AttachPinhole(std::int32_t channel) {
    const std::string name = "PH" + std::to_string(channel);
    return Guarded([&] {
        return BindChannelDevice<pinhole::PinholeFace, mavik::IHardware::pPinholes>(
            m_pPinhole, "pinhole", name, "pinhole " + name);
    });
}

bool CTolvenDoc::AttachAmplifier(std::int32_t channel) {
    const std::string name = "Amplifier" + std::to_string(channel);
    return Guarded([&] {
        return BindChannelDevice<pinhole::AmplifierFace, mavik::IHardware::pAmplifiers>(
            m_pAmplifier, "amplifier", name, name);
    });
}

bool CTolvenDoc::AttachDetector(std::int32_t channel) {
    const std::string name = "Pmt" + std::to_string(channel);
    return Guarded([&] {
        return BindChannelDevice<pinhole::PhotoDetectorFace, mavik::IHardware::pPhotoDetectors>(
            m_pDetector, "PMT", name, name);
    });
}

bool CTolvenDoc::AttachFilterWheels(std::int32_t channel) {
    return Guarded([&] { return BindFilterWheels(channel); });
}

// Treats two groups differently: the channel's emission wheel decides the result, while the four
// beam path wheels only supply names and positions for m_filters and cannot fail the step.
bool CTolvenDoc::BindFilterWheels(std::int32_t channel) {
    using Wheels = pinhole::FiltersetsFace;
    if (!m_pHardware.IsBound())
        return false;
    const auto wheels = m_pHardware.Step<Wheels, mavik::IHardware::pFilterSets>();
    if (!wheels.IsBound() ||
        !CheckNotEmpty(wheels.Call<Wheels::Common::lCount>(), "filter revolver"))
        return false;

    // Stays true when the channel has no emission wheel. A wheel that is there but not connected
    // turns it false, yet the beam path is still read before the step returns.
    bool connected = true;
    const std::string emissionName = platform::formatC("EF%d", channel);
    ComPtr<IDispatch> emission = wheels.Call<Wheels::Common::pItem>(ByName(emissionName));
    if (emission) {
        if (!AttachDriver(m_pEmissionFilter, std::move(emission)))
            return false;
        connected = CheckConnected(m_pEmissionFilter.Call<Wheels::Common::strStatus>(),
                                   "Filter revolver " + emissionName);
    }

    // A wheel whose filter cannot be had this time shows "???" and position 0, so that the
    // history line never carries a position of another call.
    struct BeamPathWheel {
        const char* name;
        std::string* filterName;
        std::int32_t* position;
    };
    // The entries point into m_filters, so the loop below writes the document's own fields.
    const std::array<BeamPathWheel, 4> beamPath{{
        {"HT", &m_filters.strFilterHT, &m_filters.lPositionHT},
        {"NT1", &m_filters.strFilterNT1, &m_filters.lPositionNT1},
        {"NT2", &m_filters.strFilterNT2, &m_filters.lPositionNT2},
        {"NT3", &m_filters.strFilterNT3, &m_filters.lPositionNT3},
    }};
    for (const BeamPathWheel& entry : beamPath) {
        *entry.filterName = "???";
        *entry.position = 0;
        // One try for each wheel, so that an error on "NT1" does not keep "NT2" and "NT3" from
        // being read.
        try {
            const pinhole::CFiltersetsDriver wheel(
                wheels.Call<Wheels::Common::pItem>(ByName(entry.name)));
            const auto filter =
                wheel.Step<pinhole::FilterFace, mavik::IFiltersets::pCurrentFilter>();
            if (!filter.IsBound())
                continue;
            const std::string filterName = filter.Call<mavik::IFilter::strName>();
            const std::int32_t position = filter.Call<mavik::IFilter::lPosition>();
            *entry.filterName = filterName;
            *entry.position = position;
        } catch (const platform::DispatchException&) {
            // Counts as a wheel that is not there.
        }
    }
    return connected;
}

} // namespace tolven
