// Scan set-up objects: storing records and moving the devices they name.
#include <hardware-control/scan/scan_setup.h>

#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/interface/scan_record_carriage.h>
#include <hardware-control/scan/scan_geometry.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <hardware-control/core/device_roles.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mavik {
namespace {

// Holds the set-up of a recording as a tree of tracks and channels and moves the devices it names
// as records arrive. Track and channel records come in through the Set members, are decoded,
// stored by ReadRecord and applied; the Get members go the other way. Outside the current-track
// mode, a detector, pinhole or filter set that several channels share is driven by the first
// active user. After a deletion or release the remaining users are applied again. Track numbers
// follow from acquisition and MultiplexOrder, and select the slot written in the processor,
// amplifiers and laser lines.
bool sameText(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal reads as many characters of b as a has. The
    // casts to unsigned char are needed since tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A device name shorter than two characters means "none".
bool names(const std::string& device) {
    return device.size() >= 2;
}

// The system's revolver "OBJREV", which the recording's objective names.
DeviceHandle<IObjectiveRevolverRole> objectiveRevolver(IDeviceDirectory& devices) {
    return devices.Find<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers,
                                                CObjRevColl::kRevolverName);
}

} // namespace

// The objects keep their records with UTF-8 texts: ReadRecord converts the texts of a record
// as it arrives, WriteRecord those of the record it returns (wire::recordTextsToUtf8 and
// wire::recordTextsToWire, which find the texts in the record's layout).

// ================================================================ detection channel

CScanDetectionChannel::CScanDetectionChannel() {
    // ReadRecord assigns the whole values struct, so none of these defaults outlives the first
    // record; a record has to bring every field it wants kept.
    values.DetectorGainFirstImage = values.DetectorGainLastImage = 1.0;
    values.AmplifierGainFirstImage = values.AmplifierGainLastImage = 1.0;
    values.PinholeDiameter = 1000.0;
    values.CountingTrigger = 5.0;
}

namespace {
// A device named by a set-up object: nothing for a name shorter than two characters or a
// family the system does not have; a missing item is reported.
template <class Role>
DeviceHandle<Role> lookUpDevice(const CScanTrack& track, const std::string& name, BootSlot family,
                                const std::string& missing) {
    if (!names(name) || !track.devices().HasFamily(family))
        return nullptr;
    DeviceHandle<Role> found = track.devices().Find<Role>(family, name);
    // Callers see the same null for an unnamed, an unsupported and a missing device, and only the
    // last is reported. Nothing is cached, so a missing device is reported again at each lookup,
    // including those made by IsBusy.
    if (!found)
        track.services().ReportError(missing);
    return found;
}
} // namespace

DeviceHandle<IPointDetectorRole> CScanDetectionChannel::FindDetector() {
    const std::string& name = values.IdAvailablePointDetector;
    return lookUpDevice<IPointDetectorRole>(track(), name, BootSlot::PhotoDetectors,
                                            "Could not find Pmt\n" + name);
}

DeviceHandle<IAmplifierRole> CScanDetectionChannel::FindAmplifier() {
    const std::string& name = values.IdAvailableAmplifier;
    return lookUpDevice<IAmplifierRole>(track(), name, BootSlot::Amplifiers,
                                        "Could not find Amplifier\n" + name);
}

DeviceHandle<IPinholeRole> CScanDetectionChannel::FindPinhole() {
    const std::string& name = values.IdAvailablePinhole;
    return lookUpDevice<IPinholeRole>(track(), name, BootSlot::Pinholes,
                                      "Could not find Pinhole\n" + name);
}

// The name is a parameter here because a channel can name two filter sets, IDAvailableFilterSet
// and IDAvailableFilterSet1, where the other lookups have one field each.
DeviceHandle<IFilterSetRole> CScanDetectionChannel::FindFilterSet(const std::string& name) {
    return lookUpDevice<IFilterSetRole>(track(), name, BootSlot::FilterSets,
                                        "Could not find Filterset\n" + name);
}

DeviceHandle<IIntegratorRole> CScanDetectionChannel::FindIntegrator() {
    const std::string& name = values.IDAvailableIntegrator;
    return lookUpDevice<IIntegratorRole>(track(), name, BootSlot::Integrators,
                                         "Could not find Integrator\n" + name);
}

namespace {
// Mode 1: the channel's track is the current track and acquires.
bool currentTrackTest(const CScanTrack& track) {
    return track.acquired() && track.GetTrackNumber() == track.recording().currentTrack;
}
} // namespace

// True means written or nothing to do; false comes only from a failed voltage write. In the
// current-track mode the channel's track decides. In the remaining modes only the first acquired
// channel naming the detector writes, so if two channels share one, the second returns true
// without overwriting the first one's voltage.
bool CScanDetectionChannel::ApplyDetector(std::int32_t mode) {
    if (!acquired())
        return true;
    DeviceHandle<IPointDetectorRole> detector = FindDetector();
    // The lookup has already run at this point, so a missing detector is reported even in the mode
    // that then leaves the device alone.
    if (!detector || mode == kApplyOtherTrack)
        return true;
    if (mode == kApplyCurrentTrack
            ? !currentTrackTest(track())
            : track().recording().FirstDetectionUser(
                  values.IdAvailablePointDetector,
                  {&wire::ScanDetectionChannelRecord::IdAvailablePointDetector}) != this)
        return true;
    // DetectorGainFirstImage holds a voltage despite its name; GetDetectorGain and the two setters
    // convert to and from gain. The detector is switched on even if the write failed, and only the
    // write decides the result.
    const bool written = detector->WriteVoltage(values.DetectorGainFirstImage);
    (void)detector->SwitchOn(true);
    return written;
}

// Follows the same choice of user as ApplyDetector, with the pinhole's name as the key.
bool CScanDetectionChannel::ApplyPinhole(std::int32_t mode) {
    if (!acquired())
        return true;
    DeviceHandle<IPinholeRole> pinhole = FindPinhole();
    if (!pinhole || mode == kApplyOtherTrack)
        return true;
    if (mode == kApplyCurrentTrack
            ? !currentTrackTest(track())
            : track().recording().FirstDetectionUser(
                  values.IdAvailablePinhole,
                  {&wire::ScanDetectionChannelRecord::IdAvailablePinhole}) != this)
        return true;
    // A diameter that can't be written ends the step before the pinhole is moved. The outcome of
    // the move itself does not reach the caller.
    if (!pinhole->WriteDiameter(values.PinholeDiameter))
        return false;
    (void)pinhole->MoveToStoredPosition();
    return true;
}

bool CScanDetectionChannel::ApplyFilterSets(std::int32_t mode) {
    if (!acquired() || mode == kApplyOtherTrack)
        return true;
    bool moveFirst = false;
    bool moveSecond = false;
    if (mode == kApplyCurrentTrack) {
        // For the current track both filter sets are this channel's to move, whoever else names
        // them: the track about to scan needs its own filters in place, not those of the first
        // user.
        moveFirst = moveSecond = currentTrackTest(track());
    } else {
        const CScanRecording& r = track().recording();
        moveFirst =
            r.FirstDetectionUser(values.IDAvailableFilterSet,
                                 {&wire::ScanDetectionChannelRecord::IDAvailableFilterSet}) == this;
        // The second filter set goes to the first channel that names it in either place, so
        // that a filter set shared by several channels is moved exactly once.
        moveSecond = r.FirstDetectionUser(
                         values.IDAvailableFilterSet1,
                         {&wire::ScanDetectionChannelRecord::IDAvailableFilterSet,
                          &wire::ScanDetectionChannelRecord::IDAvailableFilterSet1}) == this;
    }
    // A null set pointer marks a place that another channel serves, so the loop below can treat
    // both places alike. The pointers refer to strings in values, which stay put during the call.
    const std::pair<const std::string*, const std::string*> sets[] = {
        {moveFirst ? &values.IDAvailableFilterSet : nullptr, &values.IDPotentialFilter},
        {moveSecond ? &values.IDAvailableFilterSet1 : nullptr, &values.IDPotentialFilter1},
    };
    for (const auto& [set, filter] : sets) {
        if (set == nullptr)
            continue;
        DeviceHandle<IFilterSetRole> found = FindFilterSet(*set);
        if (!found)
            return true; // a missing filter set ends the step
        // A filter name shorter than two characters leaves the set where it stands and is not a
        // failure; the loop goes on to the second place.
        if (names(*filter) && !found->SelectFilterfromName(*filter))
            return false;
    }
    return true;
}

// Takes no mode and makes no first-user test, unlike the other steps, because gain and offset are
// written under the track's number: channels of different tracks can name one amplifier and still
// write to different slots.
bool CScanDetectionChannel::ApplyAmplifier() {
    if (!acquired())
        return true;
    DeviceHandle<IAmplifierRole> amplifier = FindAmplifier();
    if (!amplifier)
        return true;
    const std::int32_t trackNumber = track().GetTrackNumber();
    // A track outside the active order has the number -1 and therefore no slot to write to; the
    // step still counts as done.
    if (trackNumber >= 0) {
        (void)amplifier->WriteGain(trackNumber, values.AmplifierGainFirstImage);
        (void)amplifier->WriteOffset(trackNumber, values.AmplifierOffsetFirstImage);
    }
    return true;
}

bool CScanDetectionChannel::ApplyByMode(std::int32_t mode) {
    // Each result is stored before they are combined. Chaining the calls with && would stop at the
    // first failure and leave the later devices unset.
    const bool detector = ApplyDetector(mode);
    const bool pinhole = ApplyPinhole(mode);
    const bool filters = ApplyFilterSets(mode);
    const bool amplifier = ApplyAmplifier();
    return detector && pinhole && filters && amplifier;
}

void CScanDetectionChannel::SetIntegrationTime(double seconds) {
    if (!acquired())
        return;
    // The factor stays 1.0 when the channel has no integrator, so the amplifier gets a neutral
    // correction instead of keeping the one from an earlier set-up. With an integrator, the new
    // time is written before its correction is read and passed on.
    double correction = 1.0;
    if (DeviceHandle<IIntegratorRole> integrator = FindIntegrator()) {
        (void)integrator->WriteIntegrationTime(seconds);
        (void)integrator->ReadGainCorrection(correction);
    }
    if (DeviceHandle<IAmplifierRole> amplifier = FindAmplifier())
        (void)amplifier->WriteGainCorrection(correction);
}

// Derives the processor input from the last character of the detector's name and the channel from
// that of the amplifier's. A detector name ending in 3 with an amplifier name ending in 2 gives
// input 3 and channel 2. Names are thus part of the wiring: renaming a device can change its
// route.
void CScanDetectionChannel::RouteToDsp(bool force) {
    DeviceHandle<IDspRoutingRole> dsp = acquired() ? track().recording().Dsp() : nullptr;
    if (!dsp)
        return;
    const std::string& detector = values.IdAvailablePointDetector;
    // An empty name is read as '0', which no case lists, so it ends at input 6 like any other
    // unlisted character. The test also keeps back() from being called on an empty string, which
    // is undefined.
    const char last = detector.empty() ? '0' : detector.back();
    std::int32_t input = 6;
    switch (last) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
        input = last - '0';
        break;
    case '7':
        input = 7;
        break;
    case '8':
    case 'M':
        input = 8;
        break;
    case 'D':
        input = track().services().IsVeltanLaserModule() ? 3 : 5;
        break;
    default:
        input = 6;
        break;
    }
    const bool running = dsp->IsGrabbing();
    // Input 8 serves two kinds of detector name, told apart by this switch: 1 for an ending of M,
    // 0 for an ending of 8. It obeys the same rule as the route below, which is left alone during
    // a grab unless forced.
    if (input == 8 && (!running || force))
        (void)dsp->SetTriggerSwitch(last == 'M' ? 1 : 0);
    const std::string& amplifier = values.IdAvailableAmplifier;
    const char a = amplifier.empty() ? '1' : amplifier.back();
    // Only the endings 2, 3 and 4 select their own channel; an empty name or another ending, such
    // as 1 or 7, gives channel 1.
    const std::int32_t channel = (a == '2' || a == '3' || a == '4') ? a - '0' : 1;
    if (running && !force)
        return;
    const std::int32_t trackNumber = track().GetTrackNumber();
    if (trackNumber >= 0)
        (void)dsp->SetTriggerValue(trackNumber, input, channel, true);
}

// Clears by track number and not by channel, so one call covers the track's whole assignment.
// Unlike RouteToDsp it does not ask whether this channel is acquired, which lets
// RouteChannelsToDsp use the first channel whatever its state.
void CScanDetectionChannel::ClearDspRouting(bool force) {
    DeviceHandle<IDspRoutingRole> dsp = track().recording().Dsp();
    if (!dsp || (dsp->IsGrabbing() && !force))
        return;
    (void)dsp->SetTriggerAssignment(track().GetTrackNumber(), {-1, -1, -1, -1});
}

// Converts the stored voltage to a gain; it does not ask the detector for its present setting.
// Without a detector the result is 1.0.
double CScanDetectionChannel::GetDetectorGain() {
    DeviceHandle<IPointDetectorRole> detector = FindDetector();
    return detector ? detector->VoltageToGain(values.DetectorGainFirstImage) : 1.0;
}

// Only stores the voltage for the gain; ApplyDetector sends it. Without a detector there is no
// conversion, and the stored voltage stays as it was.
void CScanDetectionChannel::SetDetectorGainFirstImage(double gain) {
    if (DeviceHandle<IPointDetectorRole> detector = FindDetector())
        values.DetectorGainFirstImage = detector->GainToVoltage(gain);
}

void CScanDetectionChannel::SetDetectorGainLastImage(double gain) {
    if (DeviceHandle<IPointDetectorRole> detector = FindDetector())
        values.DetectorGainLastImage = detector->GainToVoltage(gain);
}

// Stops at the first busy device, which suits polling. ReportBusy makes the same checks but goes
// through all of them, to name each busy device. A channel that is not acquired is never busy,
// even if a device it names is moving for another channel.
bool CScanDetectionChannel::IsBusy() {
    if (!acquired())
        return false;
    if (DeviceHandle<IPointDetectorRole> detector = FindDetector(); detector && detector->IsBusy())
        return true;
    if (DeviceHandle<IPinholeRole> pinhole = FindPinhole(); pinhole && pinhole->IsBusy())
        return true;
    for (const std::string* set : {&values.IDAvailableFilterSet, &values.IDAvailableFilterSet1})
        if (DeviceHandle<IFilterSetRole> found = FindFilterSet(*set); found && found->IsBusy())
            return true;
    return false;
}

bool CScanDetectionChannel::ReportBusy() {
    if (!acquired())
        return false;
    ScanSetupServices& services = track().services();
    bool busy = false;
    auto report = [&](const std::string& device) {
        services.ReportError(device + " is busy.");
        busy = true;
    };
    if (DeviceHandle<IPointDetectorRole> detector = FindDetector(); detector && detector->IsBusy())
        report(values.IdAvailablePointDetector);
    if (DeviceHandle<IPinholeRole> pinhole = FindPinhole(); pinhole && pinhole->IsBusy())
        report(services.IsVeltanLaserModule() ? std::string("PH") : values.IdAvailablePinhole);
    for (const std::string* set : {&values.IDAvailableFilterSet, &values.IDAvailableFilterSet1})
        if (DeviceHandle<IFilterSetRole> found = FindFilterSet(*set); found && found->IsBusy())
            report(*set);
    return busy;
}

void CScanDetectionChannel::ReadRecord(const wire::ScanDetectionChannelRecord& record,
                                       std::int32_t mode) {
    // Taken before values is overwritten, as the old state can't be recovered afterwards.
    const bool wasAcquired = acquired();
    values = wire::recordTextsToUtf8(record);
    const bool changed = wasAcquired != acquired();
    // An acquired channel applies itself. One that has just been released has the active channels
    // applied instead, so that the next channel naming its detector or pinhole, now the first
    // user, writes its own settings. That is needed only in the two modes that go by first user.
    if (acquired())
        (void)ApplyByMode(mode);
    else if (changed && (mode == kApplyMultiplexed || mode == kApplyIdle))
        track().recording().ApplyDetectionChannels(mode);
    // Acquiring or releasing a channel can make its track active or inactive, as IsActive depends
    // on it. This can change which beam splitter is the first user of a filter set, so the
    // splitters are applied again.
    if (changed)
        track().recording().ApplyBeamSplitters(mode);
}

wire::ScanDetectionChannelRecord CScanDetectionChannel::WriteRecord() const {
    return wire::recordTextsToWire(values);
}

// ================================================================ data channel

CScanDataChannel::CScanDataChannel() {
    values.BitsPerSample = 8;
    values.SampleType = 1;
}

// Copies field by field into the form the grab store takes; CopyRatiosToGrabStore passes the
// result on. A field added to the ratio has to be added here too, or a running grab will not see
// it.
ScanRatioDefinition CScanDataChannel::Ratio() const {
    ScanRatioDefinition ratio;
    ratio.RatioType = values.RatioType;
    ratio.RatioConstant1 = values.RatioConstant1;
    ratio.RatioConstant2 = values.RatioConstant2;
    ratio.RatioConstant3 = values.RatioConstant3;
    ratio.RatioConstant4 = values.RatioConstant4;
    ratio.RatioChannel1 = values.RatioChannel1;
    ratio.RatioChannel2 = values.RatioChannel2;
    ratio.RatioTrack1 = values.RatioTrack1;
    ratio.RatioTrack2 = values.RatioTrack2;
    return ratio;
}

// A type of 4 or -1 is stored as 0. GetActiveDataChannel then counts the channel among the plain
// ones, and WriteRecord returns 0 and not the type that was sent.
void CScanDataChannel::ReadRecord(const wire::ScanDataChannelRecord& record) {
    values = wire::recordTextsToUtf8(record);
    // Only the three ratio kinds the grab store computes make a computed channel; any other
    // type is kept as a plain channel, so that no unknown formula reaches the store.
    if (values.RatioType < 1 || values.RatioType > 3)
        values.RatioType = 0;
}

wire::ScanDataChannelRecord CScanDataChannel::WriteRecord() const {
    return wire::recordTextsToWire(values);
}

// ================================================================ beam splitter

DeviceHandle<IFilterSetRole> CScanBeamSplitter::findFilterSet() {
    return lookUpDevice<IFilterSetRole>(track(), values.IDAvailableFilterSet, BootSlot::FilterSets,
                                        "Could not find BeamSplitter");
}

bool CScanBeamSplitter::Apply() {
    // The beam path of a bleach track is not set here. As with the channels, having nothing to do
    // counts as success.
    if (!track().acquired() || track().isBleach())
        return true;
    DeviceHandle<IFilterSetRole> set = findFilterSet();
    if (!set)
        return true;
    return set->SelectFilterfromName(values.IDPotentialFilter);
}

// The current-track mode moves the filter set for the current track even if another track's
// splitter is its first user. The multiplexed and idle modes leave a shared set to that first
// user, so it isn't sent to two filters in turn. Any other mode moves nothing.
bool CScanBeamSplitter::ApplyByMode(std::int32_t mode) {
    switch (mode) {
    case kApplyCurrentTrack:
        return currentTrackTest(track()) ? Apply() : true;
    case kApplyMultiplexed:
    case kApplyIdle:
        return track().recording().FirstBeamSplitterUser(values.IDAvailableFilterSet) == this
                   ? Apply()
                   : true;
    default:
        return true;
    }
}

// Does not test whether the track is acquired; CScanTrack::IsBusy and ReportBusy do so before they
// ask the splitters.
bool CScanBeamSplitter::IsBusy() {
    DeviceHandle<IFilterSetRole> set = findFilterSet();
    return set && set->IsBusy();
}

bool CScanBeamSplitter::ReportBusy() {
    if (!IsBusy())
        return false;
    track().services().ReportError(values.IDAvailableFilterSet + " is busy.");
    return true;
}

void CScanBeamSplitter::ReadRecord(const wire::ScanBeamSplitterRecord& record, std::int32_t mode) {
    values = wire::recordTextsToUtf8(record);
    (void)ApplyByMode(mode);
}

wire::ScanBeamSplitterRecord CScanBeamSplitter::WriteRecord() const {
    return wire::recordTextsToWire(values);
}

// ================================================================ illumination channel

std::int32_t CScanIlluminationChannel::wavelengthNm() const {
    // Laser lines are addressed by whole nanometres, so each call for a line has to use this
    // rounding: 487.6 becomes 488, and 514.5 becomes 515, since lround takes halves away from
    // zero.
    return static_cast<std::int32_t>(std::lround(values.Wavelength));
}

// Switches the line on with its attenuation for an acquired channel and off for any other, under
// the track's number. An acquired channel without a track number fails, as its line can't be set.
// A released one without a number succeeds, as there is no slot to switch off.
bool CScanIlluminationChannel::ApplyLaserLine() {
    DeviceHandle<ILaserLinesRole> lines = track().recording().LaserLines();
    if (!lines)
        return false;
    const std::int32_t trackNumber = track().GetTrackNumber();
    if (acquired()) {
        if (trackNumber < 0)
            return false;
        lines->SetLineOn(trackNumber, wavelengthNm(), 1);
        return lines->SetLineAttenuation(trackNumber, wavelengthNm(), values.Power);
    }
    if (trackNumber >= 0)
        lines->SetLineOn(trackNumber, wavelengthNm(), 0);
    return true;
}

void CScanIlluminationChannel::ReadRecord(const wire::ScanIlluminationChannelRecord& record) {
    // Stored without the text conversion the other channels use, because the only text converted
    // there, the name, is dropped just below.
    values = record;
    // The name range is unused: the data server sends zeros and gets an empty name back.
    values.Name.clear();
    (void)ApplyLaserLine();
}

wire::ScanIlluminationChannelRecord CScanIlluminationChannel::WriteRecord() {
    // For attenuator kind 1 the line's present attenuation and on state replace the stored ones,
    // so the record shows what the device has. This changes values, which is why the method is not
    // const. For other kinds, or a released channel, the stored values go out.
    if (DeviceHandle<ILaserLinesRole> lines = track().recording().LaserLines();
        lines && acquired() && lines->GetAttenuatorKind(wavelengthNm()) == 1) {
        values.Power = lines->GetLineAttenuation(wavelengthNm());
        values.Acquire = lines->IsLineOn(wavelengthNm()) ? 1 : 0;
    }
    return values;
}

// ================================================================ track

CScanTrack::CScanTrack() {
    values.MultiplexType = 1;
    values.SamplingMode = 3;
    values.SamplingNumber = 1;
    values.SampleObservationTime = 1.0;
    values.TimeBetweenStacks = -1.0;
}

IDeviceDirectory& CScanTrack::devices() const {
    return recording().devices();
}

ScanSetupServices& CScanTrack::services() const {
    return recording().services();
}

// An acquired track is active only if at least one acquired detection channel bears a name from
// kScanChannelNames, compared without case. Bleach tracks are never active, so the recording's
// loops over ActiveTracks pass them by.
bool CScanTrack::IsActive() const {
    if (!acquired() || isBleach())
        return false;
    for (const auto& channel : detectionChannels)
        if (channel->acquired())
            for (const char* name : kScanChannelNames)
                if (sameText(channel->values.Name, name))
                    return true;
    return false;
}

// If two channels have the same name apart from case, the first in the list is found and the
// second stays out of reach by name.
CScanDetectionChannel* CScanTrack::FindDetectionChannelByName(const std::string& name) const {
    for (const auto& channel : detectionChannels)
        if (sameText(channel->values.Name, name))
            return channel.get();
    return nullptr;
}

CScanDataChannel* CScanTrack::FindDataChannelByName(const std::string& name) const {
    for (const auto& channel : dataChannels)
        if (sameText(channel->values.Name, name))
            return channel.get();
    return nullptr;
}

// Counts in the order of kScanChannelNames, not in list order. If only the first and third names
// have acquired channels, n = 0 gives the first and n = 1 the third. The decrement stands last in
// the condition so that skipped channels do not use up a count.
CScanDetectionChannel* CScanTrack::GetActiveDetectionChannel(std::int32_t n) const {
    for (const char* name : kScanChannelNames) {
        CScanDetectionChannel* channel = FindDetectionChannelByName(name);
        if (channel && channel->acquired() && n-- == 0)
            return channel;
    }
    return nullptr;
}

// One count runs over the plain channels and then the ratio channels. With two plain and one ratio
// channel, n = 2 gives the ratio channel if both flags are set; with `ratio` alone, n = 0 does. A
// plain channel also needs an acquired detection channel of its name; a ratio channel does not, as
// it is computed from others.
CScanDataChannel* CScanTrack::GetActiveDataChannel(std::int32_t n, bool plain, bool ratio) const {
    if (plain)
        for (const char* name : kScanChannelNames) {
            CScanDataChannel* channel = FindDataChannelByName(name);
            const CScanDetectionChannel* detection = FindDetectionChannelByName(name);
            if (channel && channel->acquired() && channel->values.RatioType == 0 && detection &&
                detection->acquired() && n-- == 0)
                return channel;
        }
    if (ratio)
        for (const char* name : kScanChannelNames) {
            CScanDataChannel* channel = FindDataChannelByName(name);
            if (channel && channel->acquired() && channel->values.RatioType != 0 && n-- == 0)
                return channel;
        }
    return nullptr;
}

std::int32_t CScanTrack::DetectionChannelAdd() {
    return detectionChannels.AddNew();
}

std::int32_t CScanTrack::DataChannelAdd() {
    return dataChannels.AddNew();
}

std::int32_t CScanTrack::BeamSplitterAdd() {
    return beamSplitters.AddNew();
}

std::int32_t CScanTrack::IlluminationChannelAdd() {
    return illuminationChannels.AddNew();
}

// Deleting hands the devices to their next user: the object leaves its list first, so that
// what is applied afterwards is what remains.
bool CScanTrack::DetectionChannelDelete(std::int32_t position) {
    if (!detectionChannels.Delete(position))
        return false;
    // The empty list leaves the beam splitters alone; `true` has the remaining detection channels
    // applied, with their detectors, pinholes and filter sets.
    recording().HandOverDevices({}, true);
    return true;
}

bool CScanTrack::DataChannelDelete(std::int32_t position) {
    return dataChannels.Delete(position);
}

bool CScanTrack::BeamSplitterDelete(std::int32_t position) {
    const CScanBeamSplitter* dying = beamSplitters.At(position);
    if (!dying)
        return false;
    // A copy, because the splitter that owns the string is gone once Delete returns.
    const std::string filterSet = dying->values.IDAvailableFilterSet;
    (void)beamSplitters.Delete(position);
    recording().HandOverDevices({filterSet}, false);
    return true;
}

bool CScanTrack::IlluminationChannelDelete(std::int32_t position) {
    CScanIlluminationChannel* dying = illuminationChannels.At(position);
    if (!dying)
        return false;
    // Clearing Acquire makes ApplyLaserLine take its switch-off branch. Both steps come before the
    // deletion, as the line has to be addressed by this channel's wavelength and track.
    dying->values.Acquire = 0;
    (void)dying->ApplyLaserLine(); // switches the line off for this track
    return illuminationChannels.Delete(position);
}

void CScanTrack::DetectionChannelsDeleteAll() {
    // Deletes one at a time from the front, not with Clear, so that each removal hands its devices
    // over. The beam splitters and illumination channels are emptied in the same way; data
    // channels hold no device and are simply cleared.
    while (!detectionChannels.empty())
        (void)DetectionChannelDelete(0);
}

void CScanTrack::DataChannelsDeleteAll() {
    dataChannels.Clear();
}

void CScanTrack::BeamSplittersDeleteAll() {
    while (!beamSplitters.empty())
        (void)BeamSplitterDelete(0);
}

void CScanTrack::IlluminationChannelsDeleteAll() {
    while (!illuminationChannels.empty())
        (void)IlluminationChannelDelete(0);
}

void CScanTrack::DetectionChannelSet(std::int32_t position, const platform::Variant& record,
                                     std::int32_t mode) {
    auto* object = detectionChannels.At(position);
    if (!object)
        return;
    // Decoded into a local record first, so that a refused VARIANT leaves the channel's stored
    // values and devices as they were. The error goes to the services, as the method returns
    // nothing.
    wire::ScanDetectionChannelRecord r;
    if (!wire::readRecordVariant(record, r)) {
        services().ReportError("Unable to access passed detection channel parameters");
        return;
    }
    object->ReadRecord(r, mode);
}

void CScanTrack::DataChannelSet(std::int32_t position, const platform::Variant& record) {
    auto* object = dataChannels.At(position);
    if (!object)
        return;
    wire::ScanDataChannelRecord r;
    if (!wire::readRecordVariant(record, r)) {
        services().ReportError("Unable to access passed data channel parameters");
        return;
    }
    object->ReadRecord(r);
    // A grab may be running with the old formula; this passes the new one to its buffers.
    recording().CopyRatiosToGrabStore();
}

void CScanTrack::BeamSplitterSet(std::int32_t position, const platform::Variant& record,
                                 std::int32_t mode) {
    if (CScanBeamSplitter* splitter = beamSplitters.At(position)) {
        wire::ScanBeamSplitterRecord r;
        if (!wire::readRecordVariant(record, r))
            services().ReportError("Unable to access passed beam splitter parameters");
        else
            splitter->ReadRecord(r, mode);
    }
    // Follows the splitter's change because a pinhole's adjustment goes with the filters in the
    // beam path, which is how CheckPinholesAdjusted asks for it.
    MovePinholes();
}

void CScanTrack::IlluminationChannelSet(std::int32_t position, const platform::Variant& record) {
    auto* object = illuminationChannels.At(position);
    if (!object)
        return;
    wire::ScanIlluminationChannelRecord r;
    if (!wire::readRecordVariant(record, r)) {
        services().ReportError("Unable to access passed illumination channel parameters");
        return;
    }
    object->ReadRecord(r);
}

platform::Variant CScanTrack::DetectionChannelGet(std::int32_t position) const {
    const auto* object = detectionChannels.At(position);
    return object ? wire::writeRecordVariant(object->WriteRecord()) : platform::Variant();
}

platform::Variant CScanTrack::DataChannelGet(std::int32_t position) const {
    const auto* object = dataChannels.At(position);
    return object ? wire::writeRecordVariant(object->WriteRecord()) : platform::Variant();
}

platform::Variant CScanTrack::BeamSplitterGet(std::int32_t position) const {
    const auto* object = beamSplitters.At(position);
    return object ? wire::writeRecordVariant(object->WriteRecord()) : platform::Variant();
}

platform::Variant CScanTrack::IlluminationChannelGet(std::int32_t position) {
    auto* object = illuminationChannels.At(position);
    return object ? wire::writeRecordVariant(object->WriteRecord()) : platform::Variant();
}

void CScanTrack::setIntegrationTimes(std::int32_t divisor) {
    // A divisor of 0 or less counts as 1, which avoids a division by zero. An observation time of
    // 1.0 with a divisor of 4 gives each integrator 0.25; the stored time keeps its full length.
    const double time = values.SampleObservationTime / std::max(divisor, 1);
    for (const auto& channel : detectionChannels)
        if (!recording().AreIntegrationTimesHeld())
            channel->SetIntegrationTime(time);
}

bool CScanTrack::ApplyAll(std::int32_t mode, std::int32_t divisor) {
    if (!acquired())
        return true;
    bool ok = true;
    // Uses Apply and not ApplyByMode, so this track's splitters are set whoever is the first user
    // of their filter sets. The call stands before `&& ok` so that it still runs after an earlier
    // failure.
    for (const auto& splitter : beamSplitters)
        ok = splitter->Apply() && ok;
    const double time = values.SampleObservationTime / std::max(divisor, 1);
    for (const auto& channel : detectionChannels) {
        ok = channel->ApplyByMode(mode) && ok;
        if (!recording().AreIntegrationTimesHeld())
            channel->SetIntegrationTime(time);
    }
    (void)ApplyCollimators();
    // Covers the splitters and detection channels; a collimator that did not move does not make
    // the result false.
    return ok;
}

void CScanTrack::SetSampleTime(double seconds, std::int32_t divisor) {
    values.SampleObservationTime = seconds;
    setIntegrationTimes(divisor);
}

bool CScanTrack::ApplyCollimators() {
    IDeviceDirectory& d = devices();
    if (!d.HasFamily(BootSlot::Collimators))
        return true;
    bool ok = true;
    const std::pair<const std::string*, std::int32_t> collimators[] = {
        {&values.IDAvailableCollimator1, values.CollimatorPosition1},
        {&values.IDAvailableCollimator2, values.CollimatorPosition2},
    };
    for (const auto& [name, position] : collimators) {
        if (!names(*name))
            continue;
        auto collimator = d.Find<ICollimatorRole>(BootSlot::Collimators, *name);
        // A missing collimator is reported and skipped, and does not turn the result false; the
        // other one is still set.
        if (!collimator) {
            services().ReportError("Could not find Collimator");
            continue;
        }
        // The present position is compared first, so a collimator already in place gets no
        // command. ApplyAll and ReadRecord can therefore call this freely.
        if (collimator->_lValue() != position)
            ok = collimator->_GetbValue(position) && ok;
    }
    return ok;
}

void CScanTrack::ReadCollimators() {
    IDeviceDirectory& d = devices();
    if (!d.HasFamily(BootSlot::Collimators))
        return;
    // The pairs hold pointers to the positions, so the loop writes straight into values. A
    // collimator that isn't found keeps its stored position.
    const std::pair<const std::string*, std::int32_t*> collimators[] = {
        {&values.IDAvailableCollimator1, &values.CollimatorPosition1},
        {&values.IDAvailableCollimator2, &values.CollimatorPosition2},
    };
    for (const auto& [name, position] : collimators) {
        if (!names(*name))
            continue;
        if (auto collimator = d.Find<ICollimatorRole>(BootSlot::Collimators, *name))
            *position = collimator->_lValue();
        else
            services().ReportError("Could not find Collimator");
    }
}

void CScanTrack::MovePinholes() {
    if (!acquired())
        return;
    for (const auto& channel : detectionChannels)
        if (DeviceHandle<IPinholeRole> pinhole = channel->FindPinhole())
            (void)pinhole->MoveToStoredPosition();
}

void CScanTrack::ApplyLaserLines() {
    for (const auto& channel : illuminationChannels)
        (void)channel->ApplyLaserLine();
}

void CScanTrack::ApplyAmplifiers() {
    for (const auto& channel : detectionChannels)
        (void)channel->ApplyAmplifier();
}

void CScanTrack::RouteChannelsToDsp() {
    // The old assignment has to go first, or inputs of channels released since then would stay
    // routed. One channel clears for the whole track, then each acquired channel adds its own
    // route. Nothing is forced, so a running grab keeps its routing.
    if (!detectionChannels.empty())
        detectionChannels.front()->ClearDspRouting(false);
    for (const auto& channel : detectionChannels)
        channel->RouteToDsp(false);
}

void CScanTrack::ApplyTrackSettings(std::int32_t mode) {
    for (const auto& splitter : beamSplitters)
        splitter->ApplyTrackSettings(mode);
    for (const auto& channel : dataChannels)
        channel->ApplyTrackSettings(mode);
    for (const auto& channel : detectionChannels)
        channel->ApplyTrackSettings(mode);
    for (const auto& channel : illuminationChannels)
        channel->ApplyTrackSettings(mode);
}

// Without `report` the first busy collimator ends the search; with it both are checked and each
// busy one is named.
bool CScanTrack::collimatorsBusy(bool report) {
    IDeviceDirectory& d = devices();
    if (!d.HasFamily(BootSlot::Collimators))
        return false;
    bool busy = false;
    for (const std::string* name :
         {&values.IDAvailableCollimator1, &values.IDAvailableCollimator2}) {
        if (!names(*name))
            continue;
        if (auto c = d.Find<ICollimatorRole>(BootSlot::Collimators, *name); c && c->_bIsBusy()) {
            busy = true;
            if (!report)
                return true;
            services().ReportError(*name + " is busy.");
        }
    }
    return busy;
}

bool CScanTrack::IsBusy() {
    if (!acquired())
        return false;
    for (const auto& splitter : beamSplitters)
        if (splitter->IsBusy())
            return true;
    for (const auto& channel : detectionChannels)
        if (channel->IsBusy())
            return true;
    return collimatorsBusy(false);
}

bool CScanTrack::ReportBusy() {
    if (!acquired())
        return false;
    bool busy = false;
    for (const auto& splitter : beamSplitters)
        busy = splitter->ReportBusy() || busy;
    for (const auto& channel : detectionChannels)
        busy = channel->ReportBusy() || busy;
    // The call stands on the left so that busy collimators are reported even if a splitter or
    // channel was busy already. The loops above are ordered for the same reason.
    return collimatorsBusy(true) || busy;
}

// True if at least one acquired channel's pinhole is not adjusted for the present beam path. The
// names are appended to `text` and `count` is raised, never reset, so a caller can collect over
// several tracks but has to initialise both.
bool CScanTrack::CheckPinholesAdjusted(std::string& text, std::int32_t& count) {
    if (services().IsDummy())
        return false;
    // The adjustment is asked for by four pairs of filter set and filter. A track with two
    // splitters leaves the last two pairs empty, and a fifth splitter would not be considered.
    std::array<std::pair<std::string, std::string>, 4> path;
    for (std::size_t i = 0; i < path.size() && i < beamSplitters.size(); ++i)
        path[i] = {beamSplitters[i]->values.IDAvailableFilterSet,
                   beamSplitters[i]->values.IDPotentialFilter};
    bool any = false;
    for (const auto& channel : detectionChannels) {
        if (!channel->acquired())
            continue;
        DeviceHandle<IPinholeRole> pinhole = channel->FindPinhole();
        if (!pinhole || pinhole->IsPinholeAdjusted(path[0].first, path[0].second, path[1].first,
                                                   path[1].second, path[2].first, path[2].second,
                                                   path[3].first, path[3].second))
            continue;
        text += " " + channel->values.IdAvailablePinhole;
        ++count;
        any = true;
    }
    return any;
}

void CScanTrack::ReadRecord(const wire::ScanTrackRecord& record, std::int32_t mode) {
    // These comparisons need the old values and so precede the assignment. The tolerance keeps
    // rounding from counting as a new stack interval: 1.0 to 1.00005 is no change, 1.0 to 1.001 is
    // one.
    const bool acquireChanged = (record.Acquire != 0) != acquired();
    const bool numberChanged = acquireChanged || record.MultiplexOrder != values.MultiplexOrder;
    const bool stacksChanged =
        std::abs(record.TimeBetweenStacks - values.TimeBetweenStacks) > 0.0001;
    values = wire::recordTextsToUtf8(record);

    // Acquisition and MultiplexOrder decide the track's number, under which settings are stored in
    // the devices, so a change of either calls for sending them again.
    if (numberChanged) {
        ApplyTrackSettings(mode);
        if (acquired())
            MovePinholes();
    }
    // Comes after the assignment, so whoever receives the change finds the new interval in values.
    if (stacksChanged)
        recording().ReportChange({RecordingChange::Kind::TimeBetweenStacks, this});
    DeviceHandle<IDspRoutingRole> dsp = recording().Dsp();
    if (isBleach() && dsp)
        (void)dsp->SetBleachCount(values.BleachCount);
    // Averaging is sent if acquisition did not change or has just been switched on, in the latter
    // case after the track's devices are set. A track that was just released sends none.
    bool sendAveraging = !acquireChanged;
    if (acquireChanged && acquired()) {
        for (const auto& splitter : beamSplitters)
            (void)splitter->Apply();
        for (const auto& channel : detectionChannels)
            (void)channel->ApplyByMode(mode);
        sendAveraging = true;
    } else if (acquireChanged) {
        // This track no longer counts as active, so these calls reach the remaining tracks, and
        // the devices it was first to use go to their next user.
        recording().ApplyDetectionChannels(mode);
        recording().ApplyBeamSplitters(mode);
    }
    if (sendAveraging && dsp && GetTrackNumber() >= 0) {
        // With method 1 or 2 in sampling mode 1 the processor averages: a number of 4 with method
        // 2 sends (4, 4, 2). In any other case (1, 1, 1) replaces whatever averaging was set
        // before.
        const bool averaged =
            (values.SamplingMethod == 1 || values.SamplingMethod == 2) && values.SamplingMode == 1;
        if (averaged)
            (void)dsp->SetAveraging(values.SamplingNumber, values.SamplingNumber,
                                    values.SamplingMethod);
        else
            (void)dsp->SetAveraging(1, 1, 1);
    }
    if (acquired())
        (void)ApplyCollimators();
}

wire::ScanTrackRecord CScanTrack::WriteRecord() {
    // Reads the positions from the devices first, so the record carries where the collimators
    // stand and not where they were last sent.
    ReadCollimators();
    wire::ScanTrackRecord record = wire::recordTextsToWire(values);
    // Fields the data server does not read back are not filled.
    record.TriggerIn = record.TriggerOut = 0;
    // Only the outgoing copy is cleared; values keeps the bleach fields, which isBleach and
    // ReadRecord's bleach count rely on.
    record.IsBleachTrack = record.IsBleachAfterScanNumber = record.UseBleachParameters = 0;
    record.BleachScanNumber = record.BleachCount = 0;
    return record;
}

// ================================================================ recording

CScanRecording::CScanRecording(IDeviceDirectory& devices, ScanSetupServices& services)
    : m_devices(&devices), m_services(&services) {
    values.SamplesPerLine = 512;
    values.LinesPerPlane = 512;
    values.PlanesPerVolume = 1;
    values.StacksPerRecord = 1;
    values.Sample0X = values.Sample0Y = values.Sample0Z = -1.0;
    values.ZoomX = values.ZoomY = values.ZoomZ = -1.0;
    values.ScanMode = ScanModeField(ScanMode::Plane);
    // The revolver and the scanners are looked up where they are used; a system whose family
    // lacks them hears of it once, here.
    const auto reportMissing = [&](BootSlot family, std::string_view name, const char* text) {
        if (devices.HasFamily(family) && !devices.FindObject(family, name))
            services.ReportError(text);
    };
    reportMissing(BootSlot::ObjectiveRevolvers, CObjRevColl::kRevolverName,
                  "Could not find OBJREV");
    reportMissing(BootSlot::Scanners, "ScannerY", "Could not find Y Scanner");
    ObjectiveOptics objective;
    // Starting from the objective in place means that a first record naming the same one does not
    // move the revolver.
    if (auto revolver = objectiveRevolver(devices);
        revolver && revolver->CurrentObjective(objective))
        values.AvailableObjective = objective.name;
}

// Looked up afresh at each call and null if the system has no such processor, so callers test the
// handle before use.
DeviceHandle<IDspRoutingRole> CScanRecording::Dsp() const {
    return m_devices->Find<IDspRoutingRole>(BootSlot::Dsps, kSignalProcessorName);
}

DeviceHandle<ILaserLinesRole> CScanRecording::LaserLines() const {
    return m_devices->FindAttached<ILaserLinesRole>(BootSlot::LaserLines);
}

// Both checks come before values is touched: a record that can't be decoded or exceeds the
// hardware is reported and leaves the previous recording standing. m_recordRefused remembers the
// refusal until a record is accepted.
void CScanRecording::RecordingSet(const platform::Variant& variant) {
    wire::ScanRecordingRecord record;
    if (!wire::readRecordVariant(variant, record)) {
        m_recordRefused = true;
        m_services->ReportError("Unable to access passed recording parameters");
        return;
    }
    if (const std::string beyond = scan::RecordingBeyondHardware(record); !beyond.empty()) {
        m_recordRefused = true;
        m_services->ReportError("Unable to access passed recording parameters: " + beyond);
        return;
    }
    m_recordRefused = false;
    const std::string previousObjective = values.AvailableObjective;
    values = wire::recordTextsToUtf8(record);
    // The objective name is taken only when it differs, and then moves the revolver.
    const std::string objective = values.AvailableObjective;
    values.AvailableObjective = previousObjective;
    // The requested zoom is split in two: values keeps the optical part, the members the part
    // below one. RecordingGet joins them again with Combined, so the two have to be updated
    // together.
    const scan::Zoom zoomX = scan::Zoom::Requested(record.ZoomX);
    const scan::Zoom zoomY = scan::Zoom::Requested(record.ZoomY);
    values.ZoomX = zoomX.Optical();
    values.ZoomY = zoomY.Optical();
    m_subUnitZoomX = zoomX.SubUnit();
    m_subUnitZoomY = zoomY.SubUnit();
    // A field widened across the lines would leave the scanners' range when rotated.
    if (zoomX.IsSubUnit())
        values.Rotation = 0.0;
    // Compared exactly, so a name that differs only in case also goes to the revolver. An
    // unchanged name causes no movement, which matters as each change of the recording sends the
    // whole record.
    if (objective != previousObjective) {
        values.AvailableObjective = objective;
        if (auto revolver = objectiveRevolver(*m_devices))
            (void)revolver->SelectObjectivefromName(objective);
    }
    // Sent last, when the zoom, rotation and objective are final, so receivers do not see a
    // half-updated recording.
    ReportChange({RecordingChange::Kind::Recording});
}

platform::Variant CScanRecording::RecordingGet() const {
    wire::ScanRecordingRecord record = wire::recordTextsToWire(values);
    record.ZoomX = ZoomX().Combined();
    record.ZoomY = ZoomY().Combined();
    // Not read back by the data server.
    record.ScanToDisk = 0;
    record.StartScanTriggerIn = record.StopScanTriggerIn = 0;
    record.StartScanTriggerOut = record.StopScanTriggerOut = 0;
    record.StartScanEvent = record.StopScanEvent = 0;
    record.StartScanTime = record.StopScanTime = 0.0;
    return wire::writeRecordVariant(record);
}

std::int32_t CScanRecording::TrackAdd() {
    return tracks.AddNew();
}

std::int32_t CScanRecording::TimerAdd() {
    return timers.AddNew();
}

std::int32_t CScanRecording::MarkerAdd() {
    return markers.AddNew();
}

bool CScanRecording::TrackDelete(std::int32_t position) {
    CScanTrack* dying = Track(position);
    if (!dying)
        return false;
    // Has to come before the track is deleted: the lines are switched off under its track number,
    // which it has only while it is in the list.
    dying->IlluminationChannelsDeleteAll();
    // The filter set names and the detector flag are collected now, because the splitters and
    // channels go with the track. The handover waits until after the deletion, so that its search
    // for the next user can't find the dying track.
    std::vector<std::string> filterSets;
    for (const auto& splitter : dying->beamSplitters)
        filterSets.push_back(splitter->values.IDAvailableFilterSet);
    const bool detectors = !dying->detectionChannels.empty();
    (void)tracks.Delete(position);
    HandOverDevices(filterSets, detectors);
    return true;
}

bool CScanRecording::TimerDelete(std::int32_t position) {
    return timers.Delete(position);
}

bool CScanRecording::MarkerDelete(std::int32_t position) {
    return markers.Delete(position);
}

bool CScanRecording::TracksDeleteAll() {
    // Every line goes off under the track number it was switched on with.
    for (const auto& track : tracks)
        track->IlluminationChannelsDeleteAll();
    // No handover follows, as no track is left that could use the devices.
    tracks.Clear();
    return true;
}

// Gives devices to the first of the users that remain. The idle mode makes each shared detection
// device go to its first user; a filter set that no active track names any more stays where it is.
void CScanRecording::HandOverDevices(const std::vector<std::string>& filterSets, bool detectors) {
    if (detectors)
        ApplyDetectionChannels(kApplyIdle);
    for (const std::string& filterSet : filterSets)
        if (const CScanBeamSplitter* next = FirstBeamSplitterUser(filterSet))
            (void)const_cast<CScanBeamSplitter*>(next)->Apply();
}

bool CScanRecording::TimersDeleteAll() {
    timers.Clear();
    return true;
}

bool CScanRecording::MarkersDeleteAll() {
    markers.Clear();
    return true;
}

CScanTrack* CScanRecording::Track(std::int32_t position) const {
    return tracks.At(position);
}

void CScanRecording::TrackSet(std::int32_t position, const platform::Variant& variant,
                              std::int32_t mode) {
    CScanTrack* track = Track(position);
    if (!track)
        return;
    wire::ScanTrackRecord record;
    if (!wire::readRecordVariant(variant, record)) {
        m_services->ReportError("Unable to access passed track parameters");
        return;
    }
    track->ReadRecord(record, mode);
}

void CScanRecording::TimerSet(std::int32_t position, const platform::Variant& variant) {
    CScanTimer* timer = timers.At(position);
    if (timer && !wire::readRecordVariant(variant, timer->values))
        m_services->ReportError("Unable to access passed timer parameters");
}

void CScanRecording::MarkerSet(std::int32_t position, const platform::Variant& variant) {
    CScanMarker* marker = markers.At(position);
    if (marker && !wire::readRecordVariant(variant, marker->values))
        m_services->ReportError("Unable to access passed marker parameters");
}

// Not const, because the track reads its collimators back into its values while writing the
// record.
platform::Variant CScanRecording::TrackGet(std::int32_t position) {
    CScanTrack* track = Track(position);
    return track ? wire::writeRecordVariant(track->WriteRecord()) : platform::Variant();
}

platform::Variant CScanRecording::TimerGet(std::int32_t position) const {
    const CScanTimer* timer = timers.At(position);
    return timer ? wire::writeRecordVariant(timer->values) : platform::Variant();
}

platform::Variant CScanRecording::MarkerGet(std::int32_t position) const {
    const CScanMarker* marker = markers.At(position);
    return marker ? wire::writeRecordVariant(marker->values) : platform::Variant();
}

// Returns the active tracks by rising MultiplexOrder; a track's place in this list is its track
// number. With orders 1, 2 and 3 and the second track inactive, the numbers are 0, -1 and 1.
// Orders outside 1 to the number of tracks are not found.
std::vector<CScanTrack*> CScanRecording::ActiveTracks() const {
    std::vector<CScanTrack*> active;
    // The k-th track is the one whose MultiplexOrder is k + 1.
    for (std::size_t order = 1; order <= tracks.size(); ++order)
        for (const auto& track : tracks)
            if (track->values.MultiplexOrder == static_cast<std::int32_t>(order)) {
                if (track->IsActive())
                    active.push_back(track.get());
                // Ends the search even if the track was inactive, so of two tracks with the same
                // order only the first in the list counts.
                break;
            }
    return active;
}

// The index follows MultiplexOrder alone and takes inactive tracks too, so it is not the track
// number: with orders 1, 2 and 3 and the second inactive, the third track has index 2 but number
// 1.
CScanTrack* CScanRecording::TrackByIndex(std::int32_t index) const {
    if (index < 0)
        return nullptr;
    for (const auto& track : tracks)
        if (track->values.MultiplexOrder == index + 1)
            return track.get();
    return nullptr;
}

std::vector<CScanTrack*> CScanRecording::ActiveTracksWithBleach() const {
    std::vector<CScanTrack*> withBleach = ActiveTracks();
    // The walk stops at the first order that no track has: with orders 1, 2 and 4 the last is not
    // reached. Bleach tracks come after the scanning ones whatever their order, and none appears
    // twice, as ActiveTracks leaves them out.
    for (std::int32_t k = 0; CScanTrack* track = TrackByIndex(k); ++k)
        if (track->acquired() && track->isBleach())
            withBleach.push_back(track);
    return withBleach;
}

CScanTrack* CScanRecording::FirstActiveBleachTrack() const {
    for (std::int32_t k = 0; CScanTrack* track = TrackByIndex(k); ++k)
        if (track->acquired() && track->isBleach())
            return track;
    return nullptr;
}

bool CScanRecording::IsControllerSwitched() const {
    const auto active = ActiveTracks();
    // The first active track is skipped, because only a later one can need a switch between
    // tracks; a single track gives false. Adding 0 for an empty list keeps the iterator from
    // passing the end.
    return std::any_of(active.begin() + (active.empty() ? 0 : 1), active.end(), [](CScanTrack* t) {
        return t->values.MultiplexType == 1 || t->values.MultiplexType == 2;
    });
}

// The first acquired data channel of the first active track that has one decides for the whole
// recording: 12 bits per sample take 2 bytes, 8 bits take 1. Without such a channel the result is
// 0, which callers must not use as a divisor.
std::int32_t CScanRecording::BytesPerPixel() const {
    for (CScanTrack* track : ActiveTracks())
        for (const char* name : kScanChannelNames)
            if (CScanDataChannel* data = track->FindDataChannelByName(name);
                data && data->acquired())
                return data->values.BitsPerSample == 12 ? 2 : 1;
    return 0;
}

std::int32_t CScanRecording::GetTrackNumber(const CScanParameter& child) const {
    // Tracks are matched by address, so a child that is not itself a track of this recording gets
    // -1.
    const auto own = std::find_if(tracks.begin(), tracks.end(),
                                  [&](const auto& track) { return track.get() == &child; });
    if (own == tracks.end())
        return -1;
    const CScanTrack& track = **own;
    // An acquired bleach track has the fixed number 4 whatever its order. It has to be tested
    // before the search below, which would give -1, as bleach tracks are not active.
    if (track.acquired() && track.isBleach())
        return 4;
    const auto active = ActiveTracks();
    const auto it = std::find(active.begin(), active.end(), &track);
    return it == active.end() ? -1 : static_cast<std::int32_t>(it - active.begin());
}

void CScanRecording::ApplyDetectionChannels(std::int32_t mode) {
    for (CScanTrack* track : ActiveTracks())
        for (const auto& channel : track->detectionChannels)
            (void)channel->ApplyByMode(mode);
}

void CScanRecording::ApplyBeamSplitters(std::int32_t mode) {
    for (CScanTrack* track : ActiveTracks())
        for (const auto& splitter : track->beamSplitters)
            (void)splitter->ApplyByMode(mode);
}

// Goes by track order, then by list order, and takes the first acquired channel with the name in
// one of the given fields. Callers compare the result with `this`: if channels in tracks 0 and 1
// name one pinhole, only that of track 0 moves it.
const CScanDetectionChannel*
CScanRecording::FirstDetectionUser(const std::string& name,
                                   std::initializer_list<DetectionText> fields) const {
    for (CScanTrack* track : ActiveTracks())
        for (const auto& channel : track->detectionChannels) {
            if (!channel->acquired())
                continue;
            for (DetectionText field : fields)
                if (sameText(channel->values.*field, name))
                    return channel.get();
        }
    return nullptr;
}

// Splitters have no acquire flag of their own; being in an active track is enough to be a user.
const CScanBeamSplitter* CScanRecording::FirstBeamSplitterUser(const std::string& filterSet) const {
    for (CScanTrack* track : ActiveTracks())
        for (const auto& splitter : track->beamSplitters)
            if (sameText(splitter->values.IDAvailableFilterSet, filterSet))
                return splitter.get();
    return nullptr;
}

void CScanRecording::CopyRatiosToGrabStore() {
    DeviceHandle<IDspRoutingRole> dsp = Dsp();
    // Without grab buffers there is nothing to update, and with an idle processor no running grab
    // needs the change. A system without a processor still goes on to the copy.
    if (m_grab == nullptr || (dsp && !dsp->IsGrabbing()))
        return;
    // Not the same as ActiveTracks: an acquired track without an acquired, known detection channel
    // is included, since its ratio channels can be computed from other tracks.
    std::vector<CScanTrack*> ordered;
    for (std::size_t order = 1; order <= tracks.size(); ++order)
        for (const auto& track : tracks)
            if (track->values.MultiplexOrder == static_cast<std::int32_t>(order)) {
                if (track->acquired() && !track->isBleach())
                    ordered.push_back(track.get());
                break;
            }
    for (CScanTrack* track : ordered)
        for (std::int32_t n = 0;; ++n) {
            // With `plain` false, n counts the ratio channels alone, and null marks their end.
            CScanDataChannel* channel = track->GetActiveDataChannel(n, false, true);
            if (!channel)
                break;
            // The first refused update ends the whole copy, including the tracks still to come.
            if (!m_grab->UpdateDataChannel(channel->values.MMFIndex, channel->Ratio()))
                return;
        }
}

} // namespace mavik
