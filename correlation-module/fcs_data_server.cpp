// The module's connection to the data server: its dialog list, its selections and checks.
#include <correlation-module/fcs_data_server.h>

#include <correlation-module/byte_array_variant.h>
#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_module_dialog.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace fluctor {

namespace {

using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Parameters = ostra::IOleFcsMeasureParameters;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;
using Ostra = ostra::IOstra;

// Channel numbers start at 0 and double as bit positions in the display mask, so the mask uses
// bits 0 and 1.
constexpr int kCountRateChannels = 2;

// The holder's live object for a call that hands it to another object of the data server,
// which takes its own objects only.
platform::ComPtr<platform::IDispatch> LiveObject(const CFcsDispatchHolder& holder) {
    // A holder that cannot be resolved raises the same exception type as a failing wrapper call,
    // so callers have one failure path for both.
    auto live = holder.Resolve();
    if (!live)
        throw platform::DispatchException(live.error().code, live.error().message);
    return *live;
}

template <class F>
void ForEachCountRateChannel(F&& f) {
    for (std::int32_t channel = 0; channel < kCountRateChannels; ++channel)
        f(channel);
}

} // namespace

CFcsDataServer::CFcsDataServer(platform::ComPtr<platform::IDispatch> ostra,
                               platform::ComPtr<platform::IDispatch> kyr)
    : m_ostra(std::move(ostra)), m_kyr(std::move(kyr)) {}

CFcsDataServer::~CFcsDataServer() {
    // The holders were built with this object as their parent. They are cut off here, explicitly,
    // because their own destructors run only after this body, when both references below are
    // already released.
    m_methodDatabase.ClearParents();
    m_measureParameters.ClearParents();
    m_device.ClearParents();
    m_dialogs.clear();
    m_kyr.ReleaseDispatch();
    m_ostra.ReleaseDispatch();
}

bool CFcsDataServer::RegisterDialog(IFcsModuleDialog* dialog) {
    if (std::find(m_dialogs.begin(), m_dialogs.end(), dialog) != m_dialogs.end())
        return true;
    // A push_back that runs out of memory leaves the vector as it was, so false means the list is
    // unchanged.
    try {
        m_dialogs.push_back(dialog);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CFcsDataServer::UnregisterDialog(IFcsModuleDialog* dialog) {
    // A dialog that is not in the list is ignored, so unregistering twice does no harm.
    const auto found = std::find(m_dialogs.begin(), m_dialogs.end(), dialog);
    if (found != m_dialogs.end())
        m_dialogs.erase(found);
}

void CFcsDataServer::BroadcastEvent(std::int32_t event, const platform::Variant* value) {
    // By index against the count of each step: a receiver may register or unregister dialogs.
    for (std::size_t i = 0; i < m_dialogs.size(); ++i) {
        // Fetched from the vector again at each step: a registration inside OnModuleEvent may
        // reallocate the storage, which would invalidate an iterator or reference held across the
        // call.
        IFcsModuleDialog* dialog = m_dialogs[i];
        if (dialog != nullptr && dialog->HasWindow())
            dialog->OnModuleEvent(event, value);
    }
}

void CFcsDataServer::BroadcastPropertyEvent(std::int32_t event, const std::string& objectName,
                                            std::int32_t property, const platform::Variant* value) {
    for (std::size_t i = 0; i < m_dialogs.size(); ++i) {
        IFcsModuleDialog* dialog = m_dialogs[i];
        if (dialog != nullptr && dialog->HasWindow())
            dialog->OnModulePropertyEvent(event, objectName, property, value);
    }
}

bool CFcsDataServer::LoadMethod(const std::string& name) {
    // The move comes first because the holder read below stands for the database's current method.
    // False means the move was refused; a failure after it throws instead, and the database then
    // stays on the new method.
    if (!m_methodDatabase.Driver().Call<Database::MethodMoveSilent>(name))
        return false;
    auto method = LiveObject(m_methodDatabase.MeasureParameters());
    if (!method)
        return false;
    (void)m_measureParameters.Driver().Call<Parameters::Copy>(method);
    return true;
}

bool CFcsDataServer::SelectBeamPath(const std::string& name) {
    // Works in the same two steps as LoadMethod: move the database, then hand its current object
    // to the measurement parameters. If resolving that object throws, the database has moved but
    // the parameters still have their former beam path.
    if (!m_methodDatabase.Driver().Call<Database::BeamPathMoveSilent>(name))
        return false;
    (void)m_measureParameters.Driver().Call<Parameters::SetBeamPath>(
        LiveObject(m_methodDatabase.BeamPath()));
    return true;
}

bool CFcsDataServer::SelectSampleCarrier(const std::string& name) {
    if (!m_methodDatabase.Driver().Call<Database::SampleCarrierMoveSilent>(name))
        return false;
    (void)m_measureParameters.Driver().Call<Parameters::SetSampleCarrier>(
        LiveObject(m_methodDatabase.SampleCarrier()));
    return true;
}

// A date of 0.0 counts as no adjustment. With no detectors, or none with a filter, the date alone
// decides.
bool CFcsDataServer::IsBeamPathAdjusted(const CFcsBeamPathHolder& beamPath) const {
    const auto path = beamPath.Driver();
    const platform::OleDate adjusted = path.Call<BeamPath::PinholeAdjustment>();
    bool all = true;
    const std::int32_t detectors = path.Call<BeamPath::DetectorCount>();
    for (std::int32_t i = 0; i < detectors; ++i) {
        // A filter name made up only of blanks counts as empty too.
        if (WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(i)).empty())
            continue; // an unused channel
        // Once one detector has failed, the short circuit spares the remaining ones their position
        // calls, although their filter names are still read. A single coordinate of exactly 0.0 is
        // enough to fail.
        all = all && path.Call<BeamPath::DetectorPinholePositionX>(i) > 0.0 &&
              path.Call<BeamPath::DetectorPinholePositionY>(i) > 0.0 &&
              path.Call<BeamPath::DetectorPinholePositionZ>(i) > 0.0;
    }
    return adjusted.value != 0.0 && all;
}

bool CFcsDataServer::BeamPathCollimatorsMatch(const CFcsBeamPathHolder& beamPath,
                                              std::int32_t visible, std::int32_t ultraviolet) {
    const auto path = beamPath.Driver();
    const std::int32_t count = path.Call<BeamPath::CollimatorCount>();
    // Index 0 is compared with the visible position and index 1 with the ultraviolet one. A
    // collimator the beam path lacks cannot cause a mismatch: with a count of 1, the ultraviolet
    // expectation is ignored.
    if (count > 0 && visible > 0 && path.Call<BeamPath::CollimatorPosition>(0) != visible)
        return false;
    if (count > 1 && ultraviolet > 0 && path.Call<BeamPath::CollimatorPosition>(1) != ultraviolet)
        return false;
    return true;
}

void CFcsDataServer::CollimatorDefaults(std::int32_t& visible, std::int32_t& ultraviolet) {
    const auto device = m_device.Driver();
    // The default position is requested only when the device reports the collimator. The 0 used
    // otherwise makes BeamPathCollimatorsMatch skip the comparison, whereas IsCollimatorCurrent
    // compares against it literally.
    visible = device.Call<Device::IsCollimatorVis>()
                  ? device.Call<Device::GetCollimatorDefaultPositionVis>()
                  : 0;
    ultraviolet = device.Call<Device::IsCollimatorUv>()
                      ? device.Call<Device::GetCollimatorDefaultPositionUv>()
                      : 0;
}

bool CFcsDataServer::IsCollimatorCurrent() {
    std::int32_t visible = 0, ultraviolet = 0;
    CollimatorDefaults(visible, ultraviolet);
    const auto path = m_methodDatabase.BeamPath().Driver();
    const std::int32_t count = path.Call<BeamPath::CollimatorCount>();
    // The count is tested before each position is read, which keeps the index in range. A path
    // without collimators is current, and one with a single collimator is judged by the visible
    // position alone.
    return (count <= 0 || path.Call<BeamPath::CollimatorPosition>(0) == visible) &&
           (count < 2 || path.Call<BeamPath::CollimatorPosition>(1) == ultraviolet);
}

bool CFcsDataServer::IsCarrierOrientated(const CFcsSampleCarrierHolder& carrier) {
    // The data server marks a carrier that was never orientated with -1 metres.
    const auto driver = carrier.Driver();
    // One coordinate at the marker is enough to count as not orientated. The exact comparison
    // works because -1.0 has an exact floating-point representation.
    return driver.Call<Carrier::ReferencePositionX>() != -1.0 &&
           driver.Call<Carrier::ReferencePositionY>() != -1.0;
}

CarrierGeometry CFcsDataServer::ReadCarrierGeometry(const CFcsSampleCarrierHolder& carrier) {
    const auto driver = carrier.Driver();
    // The values fill CarrierGeometry by position, so their order has to follow its declaration.
    // Inside braces the calls run from left to right.
    return {driver.Call<Carrier::Rows>(),
            driver.Call<Carrier::Columns>(),
            driver.Call<Carrier::RowGap>(),
            driver.Call<Carrier::ColumnGap>(),
            driver.Call<Carrier::ReferencePositionX>(),
            driver.Call<Carrier::ReferencePositionY>()};
}

std::int32_t CFcsDataServer::FindAttenuatorPower(const CFcsMeasureParametersHolder& parameters,
                                                 double wavelength) {
    const auto driver = parameters.Driver();
    const std::int32_t count = driver.Call<Parameters::AttenuatorPowersCount>();
    // The match is exact, with no tolerance: a search for 488.0 does not find an entry of 488.001.
    // Of several equal wavelengths the lowest index wins.
    for (std::int32_t i = 0; i < count; ++i)
        if (driver.Call<Parameters::AttenuatorPowersWavelength>(i) == wavelength)
            return i;
    return -1;
}

std::optional<std::vector<std::uint8_t>>
CFcsDataServer::ReadSampleDistribution(const CFcsSampleCarrierHolder& carrier) {
    platform::Variant value = carrier.Driver().Call<Carrier::SampleDistribution>();
    // Twelve bytes are three chambers; ten bytes are dropped by the check below. An empty array
    // passes that check and comes back as an empty vector, which differs from no value at all.
    auto bytes = BytesFromVariant(value);
    // One 32-bit integer per chamber: a ragged tail is no distribution.
    if (bytes && bytes->size() % sizeof(std::int32_t) != 0)
        bytes.reset();
    return bytes;
}

bool CFcsDataServer::WriteSampleDistribution(const CFcsSampleCarrierHolder& carrier,
                                             std::span<const std::int32_t> chambers) {
    std::vector<std::uint8_t> bytes;
    try {
        // Four bytes per chamber, copied below in the machine's own byte order; three chambers
        // take 12 bytes.
        bytes.resize(chambers.size_bytes());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!chambers.empty())
        std::memcpy(bytes.data(), chambers.data(), bytes.size());
    platform::Variant value;
    if (!VariantFromBytes(&value, bytes))
        return false;
    // Reached only with a complete value, so a false return leaves the carrier's distribution
    // untouched. A server that refuses the value throws instead.
    carrier.Driver().Put<Carrier::SampleDistribution>(std::move(value));
    return true;
}

int CFcsDataServer::GetCountRateDisplayMask() const {
    int mask = 0;
    ForEachCountRateChannel([&](std::int32_t channel) {
        // Channel 1 shown alone gives mask 2; both channels shown give 3.
        if (m_ostra.Call<Ostra::FcsIsCountRateDisplayChannel>(channel) != 0)
            mask |= 1 << channel;
    });
    return mask;
}

void CFcsDataServer::SetCountRateDisplayMask(int mask, bool activate) const {
    // An automation boolean is a 16-bit integer whose true value is -1, not 1.
    const std::int16_t activateFlag = activate ? -1 : 0;
    // The displays to show first, then those to hide.
    ForEachCountRateChannel([&](std::int32_t channel) {
        // Mask 2 shows channel 1 in this pass and hides channel 0 in the next. Bits above bit 1
        // have no effect.
        if ((mask & (1 << channel)) != 0)
            (void)m_ostra.Call<Ostra::FcsCountRateDisplay>(channel, std::int16_t{-1}, activateFlag);
    });
    ForEachCountRateChannel([&](std::int32_t channel) {
        if ((mask & (1 << channel)) == 0)
            (void)m_ostra.Call<Ostra::FcsCountRateDisplay>(channel, std::int16_t{0}, activateFlag);
    });
}

void CFcsDataServer::HideCountRateDisplays() const {
    // Unlike SetCountRateDisplayMask with mask 0, this asks first and calls only for displays that
    // are showing.
    ForEachCountRateChannel([&](std::int32_t channel) {
        if (m_ostra.Call<Ostra::FcsIsCountRateDisplayChannel>(channel) != 0)
            (void)m_ostra.Call<Ostra::FcsCountRateDisplay>(channel, std::int16_t{0},
                                                           std::int16_t{0});
    });
}

} // namespace fluctor
