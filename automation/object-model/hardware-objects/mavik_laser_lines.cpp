// The members of MavikLaserLines, forwarded to the one ILaserLines object with the line's
// wavelength first.
#include <automation/object-model/hardware-objects/mavik_laser_lines.h>

#include <automation/interface/mavik_light_object_rows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using LaserLinesDevice = mavik::ILaserLines;

// The description of the line at a 0-based index. The wavelength and the on state come back
// through values of the hardware program's own types and are copied out after the call; the
// attenuation is written in place.
bool LineInfo(const CMavikLaserLines& lines, std::int32_t index, std::int32_t& wavelength,
              double& attenuation, std::int16_t& on, std::string& laser) {
    if (!lines.IsAttached()) {
        laser.clear();
        return false;
    }
    platform::Variant wavelengthOut{std::int32_t{0}};
    platform::Variant attenuationOut{attenuation};
    platform::Variant onOut{std::int16_t{0}};
    platform::Variant laserOut{std::string()};
    const std::int16_t answer = lines.Device<LaserLinesDevice::bLineInfo>(
        index, platform::Variant::byRef(wavelengthOut), platform::Variant::byRef(attenuationOut),
        platform::Variant::byRef(onOut), platform::Variant::byRef(laserOut));
    wavelength = wavelengthOut.toI4().valueOr(0);
    attenuation = attenuationOut.toR8().valueOr(attenuation);
    on = onOut.toI2().valueOr(0);
    laser = laserOut.isEmpty() ? std::string() : laserOut.toString().valueOr("");
    return answer != 0;
}

} // namespace

bool LineExists(const CMavikLaserLines& lines, std::int32_t wavelength) {
    return lines.Device<LaserLinesDevice::bExists>(wavelength) != 0;
}

const platform::DispatchMap& MavikLaserLines::dispatchMap() {
    using I = IMavikLaserLines;
    static const platform::DispatchMap map(
        "IMavikLaserLines", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bind<I::Count>([](MavikLaserLines& self) {
                return self.GetHelper().Device<LaserLinesDevice::lCount>();
            }),
            platform::bind<I::LineInfo>([](MavikLaserLines& self, std::int32_t index,
                                           std::int32_t& wavelength, double& attenuation,
                                           std::int16_t& on, std::string& laser) {
                return LineInfo(self.GetHelper(), index, wavelength, attenuation, on, laser);
            }),
            platform::bind<I::IsLaserOn>([](MavikLaserLines& self, std::int32_t wavelength) {
                return self.GetHelper().Device<LaserLinesDevice::bIsLaserOn>(wavelength) != 0;
            }),
            platform::bind<I::AttenuatorType>([](MavikLaserLines& self, std::int32_t wavelength) {
                return self.GetHelper().Device<LaserLinesDevice::lGetAttenuatorType>(wavelength);
            }),
            platform::bindProperty<I::Attenuation>(
                [](MavikLaserLines& self, std::int32_t wavelength) {
                    return self.GetHelper().Device<LaserLinesDevice::dGetChannelPowerPerc>(
                        wavelength);
                },
                [](MavikLaserLines& self, std::int32_t wavelength, double percent) {
                    self.GetHelper().Device<LaserLinesDevice::bSetChannelPowerPerc>(wavelength,
                                                                                    percent);
                }),
            platform::bindProperty<I::OnOff>(
                [](MavikLaserLines& self, std::int32_t wavelength) {
                    return self.GetHelper().Device<LaserLinesDevice::bChannelOn>(wavelength);
                },
                [](MavikLaserLines& self, std::int32_t wavelength, std::int16_t on) {
                    self.GetHelper().PutDevice<LaserLinesDevice::bChannelOn>(wavelength, on);
                }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
