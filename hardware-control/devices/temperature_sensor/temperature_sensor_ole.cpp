// The automation face of the temperature sensors.
#include <hardware-control/devices/temperature_sensor/temperature_sensor_ole.h>

#include <hardware-control/devices/temperature_sensor/temperature_sensor.h>

#include <platform/automation/safe_array.h>

#include <algorithm>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

const platform::DispatchMap& CTemperatureSensorOle::dispatchMap() {
    using Coll = CTemperatureSensorColl;
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kTemperatureSensorIds>(
        kTemperatureSensorInterface,
        platform::bind<ITemperatureSensor::bGetTemperature>([](Coll& o, double& temperature) {
            return static_cast<std::int16_t>(o.GetTemperature(temperature) ? 1 : 0);
        }),
        platform::bind<ITemperatureSensor::GetTempVector>([](Coll& o) {
            auto* sensor = dynamic_cast<CTemperatureSensorOle*>(&o);
            return sensor ? sensor->GetTempVector() : platform::Variant();
        }));
    return map;
}

std::array<double, CTemperatureSensorOle::kHistoryLength> CTemperatureSensorOle::GetHistory() {
    platform::CriticalSectionLock lock(m_itemLock);
    return m_history;
}

void CTemperatureSensorOle::PushHistory(double reading) {
    platform::CriticalSectionLock lock(m_itemLock);
    std::copy_backward(m_history.begin(), m_history.end() - 1, m_history.end());
    m_history.front() = reading;
}

platform::Variant CTemperatureSensorOle::GetTempVector() {
    auto array = platform::SafeArray::create1D(platform::VarType::R8, kHistoryLength);
    if (!array) {
        ReportError("Can't create SafeArray");
        return platform::Variant();
    }
    const auto history = GetHistory();
    for (std::size_t i = 0; i < history.size(); ++i)
        (void)array->put(static_cast<std::int32_t>(i), platform::Variant(history[i]));
    return platform::Variant(std::move(*array));
}

namespace {
constexpr FamilyItemKind kTemperatureSensorObjectKinds[] = {
    {hwtype::kApdTemperatureSensor, &MakeFamilyItem<CTemperatureSensor>},
    {hwtype::kUserportSensor, &MakeFamilyItem<CTemperatureSensor>},
    {hwtype::kAlmemoSensor, &MakeFamilyItem<CTemperatureSensor>},
};
} // namespace

const FamilyDescriptor kTemperatureSensorFamily{
    BootSlot::TemperatureSensors, "CTemperatureSensorColl", kTemperatureSensorObjectKinds,
    &MakeFamilyCollection<CTemperatureSensorOle>, &kTemperatureSensorInterface};

} // namespace mavik
