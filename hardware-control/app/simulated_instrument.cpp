// The simulated instrument: the board opener and the light source's observers.
#include <hardware-control/app/simulated_instrument.h>

#include <hardware-control/app/simulated_device_feed.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/core/simulated_faults.h>
#include <hardware-control/dsp/hardware_grab_observer.h>

#include <platform/base/strings.h>
#include <platform/hwlink/device_names.h>
#include <platform/registry/registry.h>

#include <cstdlib>
#include <string>

namespace mavik {

namespace {

// Decides from the configuration whether the scan-controller board is the simulated one, and
// connects the simulated instrument to the process. While a CSimulatedInstrument lives,
// process-wide hooks lead hardware grabs to its light source, device notices to its feed and focus
// fault questions to the registry. The boards opened through its link environment use that same
// light source, so device changes reach them.
constexpr std::string_view kSimulatedBoard = "simulated";
constexpr std::string_view kFaultKeyPath =
    "Software\\Vebo Halmo Moru GmbH\\Mavik\\Simulated Instrument";
constexpr std::string_view kFocusFaultValue = "Focus Fault";

FocusFault ConfiguredFocusFault() {
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, kFaultKeyPath, false);
    if (!key)
        return FocusFault::None;
    // An unreadable value becomes "", which like any unknown word ends as None; upper and lower
    // case are alike.
    const std::string fault = key->queryString(kFocusFaultValue).valueOr(std::string());
    if (platform::equalsNoCase(fault, "Busy"))
        return FocusFault::Busy;
    if (platform::equalsNoCase(fault, "Stuck"))
        return FocusFault::Stuck;
    return FocusFault::None;
}

} // namespace

bool SimulatedBoardConfigured() {
    std::string name;
    const std::string variable = std::string(platform::hwlink::kDeviceEnvironmentPrefix) +
                                 std::string(platform::hwlink::kScsiDeviceName);
    // The variable takes precedence: once it is set, even to another name, the registry is not
    // asked.
    if (const char* value = std::getenv(variable.c_str()))
        name = value;
    else if (auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                                    platform::hwlink::kDeviceKeyPath, false))
        name = key->queryString(platform::hwlink::kScsiDeviceName).valueOr(std::string());
    return platform::equalsNoCase(name, kSimulatedBoard);
}

CSimulatedInstrument::CSimulatedInstrument()
    : m_source(std::make_shared<SimulatedLightSource>()),
      m_feed(std::make_shared<CSimulatedDeviceFeed>(m_source)) {
    // Held weakly, so that the process-wide hook doesn't keep the source alive; a grab after its
    // end is ignored.
    std::weak_ptr<SimulatedLightSource> source = m_source;
    SetHardwareGrabObserver([source](const HardwareGrabGeometry* geometry) {
        if (auto alive = source.lock())
            alive->OnHardwareGrab(geometry);
    });
    SetDeviceStateObserver(m_feed);
    SetFocusFaultSource(ConfiguredFocusFault);
}

// The hooks are cleared in the body, while m_feed and m_source still exist, since members are
// destroyed only afterwards.
CSimulatedInstrument::~CSimulatedInstrument() {
    SetFocusFaultSource(nullptr);
    SetDeviceStateObserver(nullptr);
    SetHardwareGrabObserver({});
}

std::shared_ptr<LinkEnvironment> CSimulatedInstrument::MakeLinkEnvironment() const {
    auto environment = MakeRootLinkEnvironment();
    // Replaces only the board opener of the root's usual environment. The shared reference keeps
    // the light source alive as long as the opener exists, even beyond this object.
    environment->openBoard = [source = m_source](std::uint32_t)
        -> platform::Expected<std::unique_ptr<platform::hwlink::ScsiBoardTransport>> {
        return std::unique_ptr<platform::hwlink::ScsiBoardTransport>(
            MakeSimulatedInstrumentBoard(source));
    };
    return environment;
}

} // namespace mavik
