// The simulated instrument: the board opener and the feed of the light source.
#include <hardware-control/app/simulated_instrument.h>

#include <hardware-control/app/simulated_light_parameters.h>

#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/dsp/hardware_grab_observer.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/strings.h>
#include <platform/hwlink/device_names.h>
#include <platform/registry/registry.h>

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <string>

namespace mavik {

namespace {

constexpr std::string_view kSimulatedBoard = "simulated";
// The laser lines the adjustment chooses from, in its order.
constexpr std::array<std::int32_t, 5> kLines{633, 568, 543, 514, 488};

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

ComPtr<IDispatch> DispatchOf(platform::Expected<Variant> value) {
    return value ? value->toDispatch().valueOr(ComPtr<IDispatch>()) : ComPtr<IDispatch>();
}

double Number(platform::Expected<Variant> value, double otherwise) {
    return value ? value->toR8().valueOr(otherwise) : otherwise;
}

ComPtr<IDispatch> Item(const ComPtr<IDispatch>& hardware, std::string_view collection,
                       const Variant& which) {
    return DispatchOf(platform::callByName(DispatchOf(platform::callByName(hardware, collection)),
                                           "pItem", which));
}

// The first line of the adjustment's order that is on; 0 when none is.
std::int32_t LineOn(const ComPtr<IDispatch>& hardware) {
    const ComPtr<IDispatch> lines = DispatchOf(platform::callByName(hardware, "pLaserLines"));
    if (!lines)
        return 0;
    const std::int32_t count =
        platform::callByName(lines, "lCount").valueOr(Variant(std::int32_t{0})).toI4().valueOr(0);
    std::int32_t best = 0;
    std::size_t bestRank = kLines.size();
    for (std::int32_t index = 0; index < count; ++index) {
        Variant nm(std::int32_t{0}), attenuation(0.0), on(std::int16_t{0});
        Variant name{std::string()};
        (void)platform::callByName(lines, "bLineInfo", index, Variant::byRef(nm),
                                   Variant::byRef(attenuation), Variant::byRef(on),
                                   Variant::byRef(name));
        if (on.toI2().valueOr(0) == 0)
            continue;
        const std::int32_t wavelength = nm.toI4().valueOr(0);
        for (std::size_t rank = 0; rank < bestRank; ++rank)
            if (kLines[rank] == wavelength) {
                best = wavelength;
                bestRank = rank;
            }
    }
    return best;
}

} // namespace

bool SimulatedBoardConfigured() {
    std::string name;
    const std::string variable = std::string(platform::hwlink::kDeviceEnvironmentPrefix) +
                                 std::string(platform::hwlink::kScsiDeviceName);
    if (const char* value = std::getenv(variable.c_str()))
        name = value;
    else if (auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                                    platform::hwlink::kDeviceKeyPath, false))
        name = key->queryString(platform::hwlink::kScsiDeviceName).valueOr(std::string());
    return platform::equalsNoCase(name, kSimulatedBoard);
}

CSimulatedInstrument::CSimulatedInstrument() : m_source(std::make_shared<SimulatedLightSource>()) {

    std::weak_ptr<SimulatedLightSource> source = m_source;
    SetHardwareGrabObserver([source](const HardwareGrabGeometry* geometry) {
        if (auto alive = source.lock())
            alive->OnHardwareGrab(geometry);
    });
}

CSimulatedInstrument::~CSimulatedInstrument() {
    m_timer.reset();
    SetHardwareGrabObserver({});
}

std::shared_ptr<LinkEnvironment> CSimulatedInstrument::MakeLinkEnvironment() const {
    auto environment = MakeRootLinkEnvironment();
    environment->openBoard = [source = m_source](std::uint32_t)
        -> platform::Expected<std::unique_ptr<platform::hwlink::ScsiBoardTransport>> {
        return std::unique_ptr<platform::hwlink::ScsiBoardTransport>(
            MakeSimulatedInstrumentBoard(source));
    };
    return environment;
}

void CSimulatedInstrument::Start() {
    m_timer = std::make_unique<QTimer>();
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        CKyr* root = CKyr::Current();
        // The devices are read while the board scans (and once after each boot).
        if (root && root->IsBooted() && !root->IsShuttingDown() && !root->IsOffline() &&
            (m_source->IsGrabbing() || m_parametersOf != root))
            Feed(*root);
    });
    m_timer->start(kFeedIntervalMs);
}

void CSimulatedInstrument::Feed(CKyr& root) {
    if (m_parametersOf != &root) {
        m_parametersOf = &root;
        if (platform::Database* db = root.GetDatabase()) {
            const auto parameters = ReadSimulatedLightParameters(*db);
            for (int i = 0; i < SimulatedLightSource::kPinholes; ++i)
                if (auto found = parameters.find("PH" + std::to_string(i + 1));
                    found != parameters.end())
                    m_source->SetParameters(i, found->second);
        }
    }
    const ComPtr<IDispatch> hardware(&root);
    const std::int32_t line = LineOn(hardware);
    const ComPtr<IDispatch> focus = Item(hardware, "pFocus", Variant(std::int32_t{0}));
    const double focusPosition = Number(platform::callByName(focus, "dPosition"), 0.0);
    for (int i = 0; i < SimulatedLightSource::kPinholes; ++i) {
        const std::string number = std::to_string(i + 1);
        const ComPtr<IDispatch> pinhole = Item(hardware, "pPinholes", Variant("PH" + number));
        if (!pinhole)
            continue;
        PinholeLightState state = m_source->GetState(i);
        state.diameter = Number(platform::callByName(pinhole, "dDiameter"), state.diameter);
        state.x = Number(platform::callByName(pinhole, "lXPosition"), state.x);
        state.y = Number(platform::callByName(pinhole, "lYPosition"), state.y);
        const double airyUnits = Number(
            platform::callByName(pinhole, "dAiryUnits", line != 0 ? line : kLines[0], 0.0), 0.0);
        if (airyUnits > 0.0 && state.diameter > 0.0)
            state.airyDiameter = state.diameter / airyUnits;
        const ComPtr<IDispatch> detector =
            Item(hardware, "pPhotoDetectors", Variant("Pmt" + number));
        state.gain = Number(platform::callByName(detector, "dGain"), state.gain);
        state.focus = focusPosition;
        state.laserOn = line != 0;
        m_source->SetState(i, state);
    }
}

} // namespace mavik
