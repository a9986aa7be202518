// The in-process stand-in of both servers.
#include <pinhole/program/engine/tests/fake_servers.h>

#include <platform/automation/hresult.h>

namespace irisett::test_support {

namespace {

using platform::Variant;
using platform::VarType;
using C = ostra::IOleAcquisitionCollection;

constexpr std::int16_t kServerTrue = -1; // the data server's truth
constexpr std::int16_t kMavikTrue = 1;   // the hardware program's

platform::ComPtr<platform::IDispatch> AsDispatch(const FakePtr& object) {
    return platform::ComPtr<platform::IDispatch>(object);
}

FakePtr Make(std::string name) {
    auto object = platform::makeCom<FakeObject>();
    object->name = std::move(name);
    return object;
}

} // namespace

platform::Expected<platform::DispId> FakeObject::GetIDsOfNames(std::string_view member) {
    return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(member));
}

FakeObject::Observer& FakeObject::observer() {
    static Observer watching;
    return watching;
}

platform::Status FakeObject::Invoke(platform::DispId id, platform::InvokeKind kind,
                                    std::span<Variant> args, Variant* result) {
    if (observer())
        observer()(*this, id, kind, args);
    calls.emplace_back(id, kind);
    if (const auto fail = failing.find(id); fail != failing.end())
        return platform::automationError(fail->second,
                                         name + " refused member " + std::to_string(id));
    if (kind == platform::InvokeKind::PropertyPut) {
        if (!args.empty())
            props[id] = args.back().deref();
        return {};
    }
    Variant answer;
    if (const auto method = methods.find(id); method != methods.end())
        answer = method->second(args);
    else if (const auto prop = props.find(id); prop != props.end())
        answer = prop->second;
    if (result != nullptr)
        *result = std::move(answer);
    return {};
}

Variant FakeObject::Get(const platform::MemberInfo& row) const {
    const auto prop = props.find(row.id);
    return prop == props.end() ? Variant() : prop->second;
}

int FakeObject::Calls(const platform::MemberInfo& row, platform::InvokeKind kind) const {
    int n = 0;
    for (const auto& [id, k] : calls)
        n += id == row.id && k == kind ? 1 : 0;
    return n;
}

FakeCollection::FakeCollection(std::function<FakePtr()> make) : object(Make("collection")) {
    object->On(C::Count, [this](std::span<Variant>) {
        return Variant(static_cast<std::int32_t>(items.size()));
    });
    object->On(C::Item, [this](std::span<Variant> args) {
        const std::int32_t at = args.empty() ? -1 : args[0].deref().toI4().valueOr(-1);
        if (at < 0 || static_cast<std::size_t>(at) >= items.size())
            return Variant(platform::ComPtr<platform::IDispatch>());
        return Variant(AsDispatch(items[static_cast<std::size_t>(at)]));
    });
    object->On(C::AddNew, [this, make](std::span<Variant>) {
        items.push_back(make());
        return Variant(AsDispatch(items.back()));
    });
    object->On(C::Remove, [this](std::span<Variant> args) {
        const std::int32_t at = args.empty() ? -1 : args[0].deref().toI4().valueOr(-1);
        if (at < 0 || static_cast<std::size_t>(at) >= items.size())
            return Variant(std::int16_t{0});
        items.erase(items.begin() + at);
        return Variant(kServerTrue);
    });
}

FakeCollection& FakeInstrument::Collection(const FakeObject& track,
                                           const platform::MemberInfo& row) {
    auto& collection = m_collections[&track][row.id];
    if (!collection)
        collection = std::make_unique<FakeCollection>([] { return Make("channel"); });
    return *collection;
}

FakePtr FakeInstrument::MakeTrack(bool acquiring) {
    FakePtr track = Make("track");
    track->Set(ostra::IOleTrack::Acquire, Variant(acquiring ? kServerTrue : std::int16_t{0}));
    FakeObject* raw = track.get();
    for (const platform::MemberInfo* row :
         {&ostra::IOleTrack::DetectionChannels, &ostra::IOleTrack::DataChannels,
          &ostra::IOleTrack::IlluminationChannels, &ostra::IOleTrack::BeamSplitters})
        track->On(*row, [this, raw, row](std::span<Variant>) {
            return Variant(AsDispatch(Collection(*raw, *row).object));
        });
    return track;
}

FakePtr FakeInstrument::Family(const std::string& key, const platform::MemberInfo& count,
                               const platform::MemberInfo& exists, const platform::MemberInfo& item,
                               const std::vector<std::string>& names,
                               const std::function<void(FakeObject&, const std::string&)>& fill) {
    FakePtr family = Make(key);
    std::vector<FakePtr> members;
    for (const std::string& n : names) {
        FakePtr device = Make(n);
        fill(*device, n);
        devices[n] = device;
        members.push_back(device);
    }
    family->On(count, [members](std::span<Variant>) {
        return Variant(static_cast<std::int32_t>(members.size()));
    });
    family->On(exists, [this](std::span<Variant> args) {
        const std::string wanted = args.empty() ? "" : args[0].deref().toString().valueOr("");
        return Variant(devices.count(wanted) ? kMavikTrue : std::int16_t{0});
    });
    family->On(item, [members](std::span<Variant> args) {
        if (args.empty())
            return Variant(platform::ComPtr<platform::IDispatch>());
        const Variant& selector = args[0].deref();
        if (selector.type() == VarType::Bstr) {
            for (const FakePtr& m : members)
                if (m->name == selector.stringValue())
                    return Variant(AsDispatch(m));
            return Variant(platform::ComPtr<platform::IDispatch>());
        }
        const std::int32_t at = selector.toI4().valueOr(-1);
        if (at < 0 || static_cast<std::size_t>(at) >= members.size())
            return Variant(platform::ComPtr<platform::IDispatch>());
        return Variant(AsDispatch(members[static_cast<std::size_t>(at)]));
    });
    families[key] = family;
    return family;
}

FakeInstrument::FakeInstrument(const FakeSpec& spec) {
    using namespace pinhole;
    ostra = Make("ostra");
    recording = Make("recording");
    backup = Make("backup");
    mavik = Make("mavik");
    hardware = Make("hardware");
    systemInfo = Make("system info");
    laserLines = Make("laser lines");

    ostra->On(ostra::IOstra::Login, [](std::span<Variant>) { return Variant(kServerTrue); });
    ostra->On(ostra::IOstra::Logout, [](std::span<Variant>) { return Variant(kServerTrue); });
    ostra->On(ostra::IOstra::BootHardware, [](std::span<Variant>) { return Variant(kServerTrue); });
    ostra->On(ostra::IOstra::Mavik,
              [this](std::span<Variant>) { return Variant(AsDispatch(mavik)); });
    ostra->On(ostra::IOstra::Recording,
              [this](std::span<Variant>) { return Variant(AsDispatch(recording)); });
    ostra->On(ostra::IOstra::CreateBackupRecording,
              [this](std::span<Variant>) { return Variant(AsDispatch(backup)); });

    // The recording's settings, which Copy takes over from the source.
    recording->Set(ostra::IOleRecording::Name, Variant("User Scan"));
    recording->Set(ostra::IOleRecording::ScanMode, Variant("Plane"));
    recording->Set(ostra::IOleRecording::SamplesPerLine, Variant(std::int32_t{1024}));
    recording->Set(ostra::IOleRecording::LinesPerPlane, Variant(std::int32_t{768}));
    recording->Set(ostra::IOleRecording::ZoomX, Variant(1.5));
    for (const FakePtr& r : {recording, backup}) {
        FakeObject* target = r.get();
        r->On(ostra::IOleRecording::Copy, [target](std::span<Variant> args) {
            auto source = args.empty() ? nullptr : args[0].deref().toDispatch().valueOr(nullptr);
            auto* from = dynamic_cast<FakeObject*>(source.get());
            if (from == nullptr)
                return Variant(std::int16_t{0});
            for (const auto& [id, value] : from->props)
                target->props[id] = value;
            return Variant(kServerTrue);
        });
    }
    tracks = std::make_unique<FakeCollection>([this] { return MakeTrack(false); });
    for (const bool acquiring : spec.tracksAcquiring)
        tracks->items.push_back(MakeTrack(acquiring));
    recording->On(ostra::IOleRecording::Tracks,
                  [this](std::span<Variant>) { return Variant(AsDispatch(tracks->object)); });

    mavik->On(mavik::IMavik::pHardwareObjects,
              [this](std::span<Variant>) { return Variant(AsDispatch(hardware)); });
    systemInfo->Set(mavik::ISystemInfo::lChannels, Variant(spec.channels));
    systemInfo->Set(mavik::ISystemInfo::strStand, Variant(spec.stand));
    systemInfo->Set(mavik::ISystemInfo::strScanUnit, Variant(spec.scanUnit));

    const auto ok = [](FakeObject& device, const platform::MemberInfo& status) {
        device.Set(status, Variant("ok"));
    };
    std::vector<std::string> detectors, amplifiers, integrators, pinholes, wheels;
    for (std::int32_t n = 1; n <= spec.channels; ++n) {
        detectors.push_back("Pmt" + std::to_string(n));
        amplifiers.push_back("Amplifier" + std::to_string(n));
        integrators.push_back("Integrator" + std::to_string(n));
        pinholes.push_back("PH" + std::to_string(n));
        wheels.push_back("EF" + std::to_string(n));
    }
    for (const char* splitter : {"HT", "NT1", "NT2", "NT3"})
        if (std::string(splitter) != "NT3" || spec.nt3Wheel)
            wheels.push_back(splitter);
    using PD = PhotoDetectorFace::Common;
    Family("detectors", PD::lCount, PD::bExists, PD::pItem, detectors, [&](FakeObject& d, auto&) {
        ok(d, PD::strStatus);
        d.Set(mavik::IPhotoDetector::dGain, Variant(650.0));
        d.Set(mavik::IPhotoDetector::dMinGain, Variant(0.0));
        d.Set(mavik::IPhotoDetector::dMaxGain, Variant(1000.0));
    });
    using AM = AmplifierFace::Common;
    Family("amplifiers", AM::lCount, AM::bExists, AM::pItem, amplifiers,
           [&](FakeObject& d, auto&) { ok(d, AM::strStatus); });
    using IN = IntegratorFace::Common;
    Family("integrators", IN::lCount, IN::bExists, IN::pItem, integrators,
           [&](FakeObject& d, auto&) { ok(d, IN::strStatus); });
    using PH = PinholeFace::Common;
    Family("pinholes", PH::lCount, PH::bExists, PH::pItem, pinholes,
           [&](FakeObject& d, auto&) { ok(d, PH::strStatus); });
    using FS = FiltersetsFace::Common;
    Family("wheels", FS::lCount, FS::bExists, FS::pItem, wheels, [&](FakeObject& d, auto& n) {
        ok(d, FS::strStatus);
        d.Set(mavik::IFiltersets::strGetCurrentFilterID, Variant(n + " filter"));
    });
    using CO = CollimFace::Common;
    Family("expanders", CO::lCount, CO::bExists, CO::pItem, {"BE Vis", "BE UV"},
           [&](FakeObject& d, auto&) {
               d.Set(CO::strName, Variant(d.name));
               d.Set(mavik::ICollim::lValue, Variant(std::int32_t{17}));
               d.Set(mavik::ICollim::bGoToOptimalPos, Variant(kMavikTrue));
           });
    using FO = FocusFace::Common;
    focusCollection =
        Family("focus", FO::lCount, FO::bExists, FO::pItem, {"Focus"}, [&](FakeObject& d, auto&) {
            d.Set(FO::strStatus, Variant(spec.focusStatus));
            d.Set(mavik::IFocus::bLimits, Variant(kMavikTrue));
        });
    focus = devices["Focus"];
    using SH = ShutterFace::Common;
    shutters = Family("shutters", SH::lCount, SH::bExists, SH::pItem,
                      spec.shutters ? std::vector<std::string>{"Transmission Mirror"}
                                    : std::vector<std::string>{},
                      [&](FakeObject& d, auto&) { ok(d, SH::strStatus); });
    mirror = spec.shutters ? devices["Transmission Mirror"] : nullptr;
    using LA = LampFace::Common;
    lamps = Family("lamps", LA::lCount, LA::bExists, LA::pItem,
                   spec.lamps ? std::vector<std::string>{"HAL"} : std::vector<std::string>{},
                   [&](FakeObject& d, auto&) { ok(d, LA::strStatus); });
    lamp = spec.lamps ? devices["HAL"] : nullptr;
    using OR = ObjRevFace::Common;
    revolvers = Family(
        "revolvers", OR::lCount, OR::bExists, OR::pItem, {"Nosepiece"}, [&](FakeObject& d, auto&) {
            d.Set(OR::strStatus, Variant(spec.objectiveStatus));
            const bool tenfold = spec.tenfold;
            d.On(mavik::IObjRev::bSetByMagnification, [tenfold](std::span<Variant> args) {
                const bool ten = !args.empty() && args[0].deref().toR8().valueOr(0) == 10.0;
                return Variant(ten && tenfold ? kMavikTrue : std::int16_t{0});
            });
        });
    revolver = devices["Nosepiece"];

    // The laser lines and their lasers: lines of one hardware laser share its object.
    for (const FakeLaser& line : spec.lines) {
        if (lasers.count(line.laser))
            continue;
        FakePtr laser = Make(line.laser);
        laser->Set(LaserFace::Common::strName, Variant(line.laser));
        laser->Set(LaserFace::Common::strStatus, Variant(line.status));
        laser->Set(mavik::ILaser::lState, Variant(std::int32_t{0}));
        laser->Set(mavik::ILaser::dTotalPowerPerc, Variant(35.0));
        lasers[line.laser] = laser;
    }
    const std::vector<FakeLaser> lines = spec.lines;
    laserLines->On(mavik::ILaserLines::lCount, [lines](std::span<Variant>) {
        return Variant(static_cast<std::int32_t>(lines.size()));
    });
    laserLines->On(mavik::ILaserLines::bLineInfo, [lines](std::span<Variant> args) {
        const std::int32_t i = args.empty() ? -1 : args[0].deref().toI4().valueOr(-1);
        if (i < 0 || static_cast<std::size_t>(i) >= lines.size() || args.size() < 5)
            return Variant(std::int16_t{0});
        const FakeLaser& line = lines[static_cast<std::size_t>(i)];
        args[1].deref() = Variant(line.wavelength);
        args[4].deref() = Variant(line.laser);
        return Variant(kMavikTrue);
    });
    laserLines->On(mavik::ILaserLines::pFindLaser, [this, lines](std::span<Variant> args) {
        const std::int32_t wavelength = args.empty() ? 0 : args[0].deref().toI4().valueOr(0);
        for (const FakeLaser& line : lines)
            if (line.wavelength == wavelength)
                return Variant(AsDispatch(lasers[line.laser]));
        return Variant(platform::ComPtr<platform::IDispatch>());
    });

    using H = mavik::IHardware;
    const std::pair<const platform::MemberInfo*, std::string> collections[] = {
        {&H::pPhotoDetectors, "detectors"},
        {&H::pAmplifiers, "amplifiers"},
        {&H::pIntegrators, "integrators"},
        {&H::pPinholes, "pinholes"},
        {&H::pFilterSets, "wheels"},
        {&H::pCollimators, "expanders"},
        {&H::pFocus, "focus"},
        {&H::pShutters, "shutters"},
        {&H::pLamps, "lamps"},
        {&H::pObjectiveRevolvers, "revolvers"},
    };
    for (const auto& [row, key] : collections) {
        const FakePtr family = families[key];
        hardware->On(*row, [family](std::span<Variant>) { return Variant(AsDispatch(family)); });
    }
    hardware->On(H::pLaserLines,
                 [this](std::span<Variant>) { return Variant(AsDispatch(laserLines)); });
    hardware->On(H::pSystemInfo,
                 [this](std::span<Variant>) { return Variant(AsDispatch(systemInfo)); });
    hardware->On(H::pScanController,
                 [](std::span<Variant>) { return Variant(AsDispatch(Make("scan controller"))); });
}

} // namespace irisett::test_support
