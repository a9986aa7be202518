// The stand-in session tree and instrument of the document's tests.
#include <pinhole/library/tests/fake_instrument.h>

#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

#include <algorithm>
#include <iterator>

namespace tolven::test_support {

using platform::ComPtr;
using platform::DispId;
using platform::Variant;

// Adds the call to two lists under one lock: the short event text, which shares its list with the
// releases, and the full call with its arguments. Holding the lock over both keeps calls in the
// same order in each list when several threads call at once.
void FakeLog::Record(FakeCall call) {
    std::lock_guard lock(m_mutex);
    // The text is built first because the move below empties the call's object name.
    m_events.push_back(call.object + "." + std::to_string(call.id));
    m_calls.push_back(std::move(call));
}

// A release also goes into the event list, so its place among the calls can be checked, but it
// does not raise CallCount.
void FakeLog::Released(const std::string& object) {
    std::lock_guard lock(m_mutex);
    m_releases.push_back(object);
    m_events.push_back("released " + object);
}

// Hands back a copy made under the lock, so a test can walk through it while other threads go on
// recording.
std::vector<std::string> FakeLog::Events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<FakeCall> FakeLog::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::string> FakeLog::Releases() const {
    std::lock_guard lock(m_mutex);
    return m_releases;
}

std::size_t FakeLog::CallCount() const {
    std::lock_guard lock(m_mutex);
    return m_calls.size();
}

namespace {

// What a caller holds of a fake: every call goes to the object; the last release is logged.
class FakeHandle : public platform::IDispatch {
public:
    // Each handle counts itself as live on creation and gives the count back at its final release,
    // so liveHandles is the number of handles that callers have not yet let go of.
    FakeHandle(ComPtr<FakeObject> target, std::shared_ptr<FakeLog> log)
        : m_target(std::move(target)), m_log(std::move(log)) {
        ++m_log->liveHandles;
    }
    platform::Expected<DispId> GetIDsOfNames(std::string_view name) override {
        return m_target->GetIDsOfNames(name);
    }
    platform::Status Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        return m_target->Invoke(id, kind, args, result);
    }

protected:
    // The release is logged before the count drops, so a thread that sees liveHandles reach zero
    // also finds the release in the log. The base call comes last because the lines before it
    // still use the members.
    void onFinalRelease() override {
        m_log->Released(m_target->Name());
        --m_log->liveHandles;
        IDispatch::onFinalRelease();
    }

private:
    // An owning reference: a device taken out of its collection still answers through the handles
    // given out earlier.
    ComPtr<FakeObject> m_target;
    std::shared_ptr<FakeLog> m_log;
};

} // namespace

// Picks the calls by object name, not by identity. Objects that share a name share their calls:
// after a second SetTracks, the new "track0" also reports the calls made on the old one. Moving
// the entries is harmless, as the log hands out a copy.
std::vector<FakeCall> FakeObject::Calls() const {
    std::vector<FakeCall> own;
    for (FakeCall& call : m_log->Calls())
        if (call.object == m_name)
            own.push_back(std::move(call));
    return own;
}

std::vector<FakeCall> FakeObject::CallsOf(DispId id) const {
    std::vector<FakeCall> own;
    for (FakeCall& call : Calls())
        if (call.id == id)
            own.push_back(std::move(call));
    return own;
}

// The written value is the last argument of a put, after any index arguments. Puts that the object
// refused or a handler took are included too, since Invoke logs before it answers.
std::vector<Variant> FakeObject::Puts(DispId id) const {
    std::vector<Variant> written;
    for (const FakeCall& call : CallsOf(id))
        if (call.kind == platform::InvokeKind::PropertyPut && !call.args.empty())
            written.push_back(call.args.back());
    return written;
}

// No name ever resolves, so callers must reach the members by DISPID.
platform::Expected<DispId> FakeObject::GetIDsOfNames(std::string_view name) {
    return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
}

// Answers from the first source that fits: a refusal, a handler, the store for a put, the count,
// an item, an object, then a value. An id present in several tables is therefore served by the
// earliest, and a handler hides a stored value of the same id.
platform::Status FakeObject::Invoke(DispId id, platform::InvokeKind kind, std::span<Variant> args,
                                    Variant* result) {
    std::vector<Variant> copies;
    // The log gets the values behind by-reference arguments as they were on entry. A handler
    // receives the original arguments instead, so what it writes through them reaches the caller
    // but does not alter the logged call.
    for (const Variant& a : args)
        copies.push_back(a.deref());
    m_log->Record({m_name, id, kind, copies});
    // Checked after logging, so a refused call still shows up in the log and in CallCount.
    if (raising.count(id) != 0)
        return platform::automationError(platform::DISP_E_EXCEPTION,
                                         m_name + " refuses DISPID " + std::to_string(id));
    Variant answer;
    if (const auto handler = handlers.find(id); handler != handlers.end()) {
        try {
            answer = handler->second(args);
        } catch (const platform::DispatchException& failure) {
            // A handler fails by throwing DispatchException, which becomes a failed status with
            // the same code and description. The result is then left untouched.
            return platform::automationError(failure.code(), failure.description());
        }
    } else if (kind == platform::InvokeKind::PropertyPut) {
        // The next read of this id returns the stored value, unless an object, the count or the
        // item member is registered under the same id, as those are looked up before the values. A
        // put without arguments stores an empty value.
        values[id] = copies.empty() ? Variant() : copies.back();
    } else if (id == countId) {
        answer = Variant(static_cast<std::int32_t>(items.size()));
    } else if (id == itemId && !copies.empty()) {
        answer = Handle(Find(copies[0]));
    } else if (const auto object = objects.find(id); object != objects.end()) {
        answer = Handle(object->second);
    } else if (const auto value = values.find(id); value != values.end()) {
        answer = value->second;
    }
    // An id found in no table still succeeds, with an empty answer, so a missing entry shows up as
    // an empty value and not as an error. Callers that want no answer pass a null result.
    if (result != nullptr)
        *result = std::move(answer);
    return {};
}

// Each call creates a new handle, so reading the same member twice gives two live handles and
// later two logged releases. A missing object gives a variant holding a null dispatch, which
// differs from the empty variant of an unknown member.
Variant FakeObject::Handle(const ComPtr<FakeObject>& target) {
    if (!target)
        return Variant(ComPtr<platform::IDispatch>());
    return Variant(ComPtr<platform::IDispatch>(platform::makeCom<FakeHandle>(target, m_log)));
}

ComPtr<FakeObject> FakeObject::Find(const Variant& key) const {
    using V = platform::VarType;
    // Positions count from 0: among four pinholes, 0 finds PH1, 3 finds PH4, and 4 or a negative
    // number finds nothing. Keys of types other than I2, I4 and Bstr also find nothing.
    if (key.type() == V::I2 || key.type() == V::I4) {
        const std::int32_t at = key.toI4().valueOr(-1);
        return at >= 0 && at < static_cast<std::int32_t>(items.size()) ? items[at] : nullptr;
    }
    if (key.type() == V::Bstr) {
        // Names must match exactly, including case, and the first match wins.
        const std::string wanted = key.toString().valueOr("");
        for (const auto& item : items)
            if (item->Name() == wanted)
                return item;
    }
    return nullptr;
}

ComPtr<FakeObject> FakeInstrument::Make(const std::string& name) {
    return platform::makeCom<FakeObject>(log, name);
}

ComPtr<FakeObject> FakeInstrument::MakeCollection(const std::string& name, DispId countId,
                                                  DispId itemId) {
    ComPtr<FakeObject> collection = Make(name);
    collection->countId = countId;
    collection->itemId = itemId;
    return collection;
}

// Builds the tree from the root down to the devices and links each object under the DISPID its
// parent serves it by. Several handlers capture this instrument, so it must outlive any call made
// through a handle that a test or caller still holds.
FakeInstrument::FakeInstrument() {
    using R = ostra::IOleRecording;
    using H = mavik::IHardware;
    using pinhole::AmplifierFace;
    using pinhole::CollimFace;
    using pinhole::FiltersetsFace;
    using pinhole::FocusFace;
    using pinhole::ObjRevFace;
    using pinhole::PhotoDetectorFace;
    using pinhole::PinholeFace;

    root = Make("root");
    recording = Make("recording");
    recording->values = {{R::ScanMode.id, Variant("Frame")},
                         {R::SamplesPerLine.id, Variant(std::int32_t{1024})},
                         {R::LinesPerPlane.id, Variant(std::int32_t{768})},
                         {R::PlanesPerVolume.id, Variant(std::int32_t{12})},
                         {R::ZoomX.id, Variant(1.5)},
                         {R::ZoomY.id, Variant(1.25)}};
    tracks = MakeCollection("tracks", ostra::IOleAcquisitionCollection::Count.id,
                            ostra::IOleAcquisitionCollection::Item.id);
    recording->objects[R::Tracks.id] = tracks;
    // Fills the collection made just above, which therefore has to exist first.
    SetTracks({TrackSpec{}});

    scanController = Make("scanController");
    // This value is the whole scan state: StartContinuousScan sets it to 1 and Halt sets it back
    // to 0, so a caller polling IsScanning sees its own start and stop.
    scanController->values[mavik::IScanController::IsScanning.id] = Variant(std::int16_t{0});
    scanController->values[mavik::IScanController::CalculateSampleObservationTime.id] =
        Variant(0.8e-6);
    scanController->handlers[mavik::IScanController::Halt.id] = [this](auto) {
        scanController->values[mavik::IScanController::IsScanning.id] = Variant(std::int16_t{0});
        return Variant();
    };

    recordingDocument = Make("recordingDocument");
    // Writes 512 through the fifth argument and touches no other. A call with four arguments or
    // fewer changes nothing and still succeeds.
    recordingDocument->handlers[ostra::IRecordingDocument::ScanLine.id] = [](auto args) {
        if (args.size() > 4)
            args[4].deref() = Variant(std::int32_t{512});
        return Variant();
    };
    root->objects[ostra::IOstra::Recording.id] = recording;
    // The data server's new scan window, which the next scan then goes into.
    scanWindow = Make("scanWindow");
    root->objects[ostra::IOstra::NewScanWindow.id] = scanWindow;
    root->handlers[ostra::IOstra::StartContinuousScan.id] = [this](auto) {
        scanController->values[mavik::IScanController::IsScanning.id] = Variant(std::int16_t{1});
        return root->Handle(recordingDocument);
    };

    mavik = Make("mavik");
    root->objects[ostra::IOstra::Mavik.id] = mavik;
    hardware = Make("hardware");
    mavik->objects[mavik::IMavik::pHardwareObjects.id] = hardware;
    hardware->objects[H::pScanController.id] = scanController;

    systemInfo = Make("systemInfo");
    systemInfo->values = {{mavik::ISystemInfo::strStand.id, Variant("Upright")},
                          {mavik::ISystemInfo::strScanUnit.id, Variant("Scan head 5")}};
    hardware->objects[H::pSystemInfo.id] = systemInfo;

    laserLines = Make("laserLines");
    // The line handlers read the lines at the time of the call, so a test may change them after
    // construction.
    laserLines->handlers[mavik::ILaserLines::lCount.id] = [this](auto) {
        return Variant(static_cast<std::int32_t>(lines.size()));
    };
    // Takes a position from 0 and fills arguments 1, 3 and 4, leaving argument 2 alone. Position 2
    // gives 633, 0 and "Laser 633" and answers 1; position 3 answers 0 and writes nothing. The
    // raising set is checked first, so even a position out of range can be made to fail.
    laserLines->handlers[mavik::ILaserLines::bLineInfo.id] = [this](auto args) {
        const std::int32_t index = args[0].deref().toI4().valueOr(-1);
        if (raisingLineIndices.count(index) != 0)
            throw platform::DispatchException(platform::DISP_E_EXCEPTION,
                                              "line " + std::to_string(index) + " unreadable");
        if (index < 0 || index >= static_cast<std::int32_t>(lines.size()))
            return Variant(std::int16_t{0});
        args[1].deref() = Variant(lines[index].nm);
        args[3].deref() = Variant(static_cast<std::int16_t>(lines[index].on ? 1 : 0));
        args[4].deref() = Variant("Laser " + std::to_string(lines[index].nm));
        return Variant(std::int16_t{1});
    };
    // Looks up by wavelength, not by position: 488 answers 1, while 633, which is off, and 500,
    // which is not listed, both answer 0.
    laserLines->handlers[mavik::ILaserLines::bIsLaserOn.id] = [this](auto args) {
        const std::int32_t nm = args[0].deref().toI4().valueOr(0);
        for (const Line& line : lines)
            if (line.nm == nm)
                return Variant(static_cast<std::int16_t>(line.on ? 1 : 0));
        return Variant(std::int16_t{0});
    };
    laser = Make("laser");
    // The object table ignores arguments, so every search hands out this same laser, whatever was
    // asked for.
    laserLines->objects[mavik::ILaserLines::pFindLaser.id] = laser;
    hardware->objects[H::pLaserLines.id] = laserLines;

    focusDrives =
        MakeCollection("focusDrives", FocusFace::Common::lCount.id, FocusFace::Common::pItem.id);
    focus = Make("focus");
    focus->values[mavik::IFocus::bLimits.id] = Variant(std::int16_t{1});
    focusDrives->items.push_back(focus);
    hardware->objects[H::pFocus.id] = focusDrives;

    collimators =
        MakeCollection("collimators", CollimFace::Common::lCount.id, CollimFace::Common::pItem.id);
    for (int i = 0; i < 2; ++i) {
        collimator[i] = Make("collimator" + std::to_string(i + 1));
        // The first collimator starts at 40 and the second at 60, so a test can tell which one was
        // read or moved.
        collimator[i]->values[mavik::ICollim::lValue.id] = Variant(std::int32_t{40 + 20 * i});
        collimators->items.push_back(collimator[i]);
    }
    hardware->objects[H::pCollimators.id] = collimators;

    revolvers =
        MakeCollection("revolvers", ObjRevFace::Common::lCount.id, ObjRevFace::Common::pItem.id);
    revolver = Make("revolver");
    objective = Make("objective");
    objective->values[mavik::IObjective::dMagnification.id] = Variant(10.0);
    revolver->objects[mavik::IObjRev::pCurrentObjective.id] = objective;
    revolvers->items.push_back(revolver);
    hardware->objects[H::pObjectiveRevolvers.id] = revolvers;

    pinholes =
        MakeCollection("pinholes", PinholeFace::Common::lCount.id, PinholeFace::Common::pItem.id);
    amplifiers = MakeCollection("amplifiers", AmplifierFace::Common::lCount.id,
                                AmplifierFace::Common::pItem.id);
    detectors = MakeCollection("detectors", PhotoDetectorFace::Common::lCount.id,
                               PhotoDetectorFace::Common::pItem.id);
    filterSets = MakeCollection("filterSets", FiltersetsFace::Common::lCount.id,
                                FiltersetsFace::Common::pItem.id);
    // Names count channels from 1 while positions count from 0, so channel 3 is "PH3" by name but
    // position 2. The pinhole values run from 121 to 124 and so differ by channel.
    for (int c = 1; c <= 4; ++c) {
        auto pinhole = Make("PH" + std::to_string(c));
        pinhole->values = {{PinholeFace::Common::strStatus.id, Variant("connected")},
                           {mavik::IPinhole::lValue.id, Variant(std::int32_t{120 + c})},
                           {mavik::IPinhole::lXPosition.id, Variant(std::int32_t{125})},
                           {mavik::IPinhole::lYPosition.id, Variant(std::int32_t{126})},
                           {mavik::IPinhole::lZPosition.id, Variant(std::int32_t{2})}};
        pinholes->items.push_back(pinhole);
        auto amplifier = Make("Amplifier" + std::to_string(c));
        amplifier->values = {{AmplifierFace::Common::strStatus.id, Variant("connected")},
                             {mavik::IAmplifier::dGain.id, Variant(1.5)},
                             {mavik::IAmplifier::dOffset.id, Variant(-0.2)}};
        amplifiers->items.push_back(amplifier);
        auto detector = Make("Pmt" + std::to_string(c));
        detector->values = {{PhotoDetectorFace::Common::strStatus.id, Variant("connected")},
                            {mavik::IPhotoDetector::dVoltage.id, Variant(600.0)}};
        detectors->items.push_back(detector);
        auto wheel = Make("EF" + std::to_string(c));
        wheel->values = {{FiltersetsFace::Common::strStatus.id, Variant("connected")},
                         {mavik::IFiltersets::lGetPosition.id, Variant(std::int32_t{3})},
                         {mavik::IFiltersets::bExistsFilter.id, Variant(std::int16_t{1})}};
        filterSets->items.push_back(wheel);
    }
    // The filter positions rise in list order: HT gets 2, NT1 3, NT2 4 and NT3 5. These wheels
    // follow the four emission wheels, so they take positions 4 to 7 in the collection.
    std::int32_t position = 2;
    for (const char* name : {"HT", "NT1", "NT2", "NT3"}) {
        auto wheel = Make(name);
        auto filter = Make(std::string(name) + " filter");
        filter->values = {{mavik::IFilter::strName.id, Variant(std::string(name) + " 545")},
                          {mavik::IFilter::lPosition.id, Variant(position++)}};
        wheel->objects[mavik::IFiltersets::pCurrentFilter.id] = filter;
        filterSets->items.push_back(wheel);
    }
    hardware->objects[H::pPinholes.id] = pinholes;
    hardware->objects[H::pAmplifiers.id] = amplifiers;
    hardware->objects[H::pPhotoDetectors.id] = detectors;
    hardware->objects[H::pFilterSets.id] = filterSets;
}

// Refills the existing collection instead of making a new one, so handles on it that were given
// out earlier see the new tracks. Handles on an old track keep that track alive with its old
// values. An empty list leaves a count of 0.
void FakeInstrument::SetTracks(const std::vector<TrackSpec>& specs) {
    using T = ostra::IOleTrack;
    tracks->items.clear();
    for (std::size_t t = 0; t < specs.size(); ++t) {
        const TrackSpec& spec = specs[t];
        auto track = Make("track" + std::to_string(t));
        track->values = {
            {T::Acquire.id, Variant(static_cast<std::int16_t>(spec.acquire ? -1 : 0))},
            {T::IsBleachTrack.id, Variant(static_cast<std::int16_t>(spec.bleach ? -1 : 0))},
            {T::IsRatioTrack.id, Variant(static_cast<std::int16_t>(spec.ratio ? -1 : 0))},
            {T::SampleObservationTime.id, Variant(2.56e-6)}};
        auto channels = MakeCollection("channels" + std::to_string(t),
                                       ostra::IOleAcquisitionCollection::Count.id,
                                       ostra::IOleAcquisitionCollection::Item.id);
        for (std::size_t c = 0; c < spec.channels.size(); ++c) {
            auto channel = Make("track" + std::to_string(t) + " channel" + std::to_string(c));
            channel->values[ostra::IOleDetectionChannel::Acquire.id] =
                Variant(static_cast<std::int16_t>(spec.channels[c] ? -1 : 0));
            channels->items.push_back(channel);
        }
        track->objects[T::DetectionChannels.id] = channels;
        tracks->items.push_back(track);
    }
}

// Returns the object itself and not a handle, so a test's own lookups are neither logged nor
// counted as live. The result is null when no item has the name, as for channel 5 or after Remove.
ComPtr<FakeObject> FakeInstrument::Item(const ComPtr<FakeObject>& collection,
                                        const std::string& name) const {
    for (const auto& item : collection->items)
        if (item->Name() == name)
            return item;
    return nullptr;
}

ComPtr<FakeObject> FakeInstrument::Pinhole(int channel) const {
    return Item(pinholes, "PH" + std::to_string(channel));
}

ComPtr<FakeObject> FakeInstrument::Amplifier(int channel) const {
    return Item(amplifiers, "Amplifier" + std::to_string(channel));
}

ComPtr<FakeObject> FakeInstrument::Detector(int channel) const {
    return Item(detectors, "Pmt" + std::to_string(channel));
}

ComPtr<FakeObject> FakeInstrument::Wheel(const std::string& name) const {
    return Item(filterSets, name);
}

// Later items move up: without PH2 the count is 3 and position 1 finds PH3, while lookups by name
// for the others are unaffected. A name that is not there changes nothing.
void FakeInstrument::Remove(const ComPtr<FakeObject>& collection, const std::string& name) {
    auto& items = collection->items;
    items.erase(
        std::remove_if(items.begin(), items.end(),
                       [&](const ComPtr<FakeObject>& item) { return item->Name() == name; }),
        items.end());
}

} // namespace tolven::test_support
