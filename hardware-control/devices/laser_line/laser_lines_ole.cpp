// The automation face of the laser lines: the interface ILaserLines, on set 0.
#include <hardware-control/devices/laser_line/laser_lines.h>

#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>

#include <hardware-control/interface/laser_lines_interface.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

using family_detail::asShort;

const platform::DispatchMap* CLaserLines::AutomationMap() const {
    using L = CLaserLines;
    using I = ILaserLines;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        "ILaserLines", I::kRows,
        {
            bind<I::lCount>([](L& o) { return o.GetLineCount(); }),
            bind<I::bLineInfo>([](L& o, std::int32_t index, std::int32_t& nm, double& attenuation,
                                  std::int16_t& on, std::string& laser) {
                return asShort(o.GetLineInfo(index, nm, attenuation, on, laser));
            }),
            bind<I::bExists>([](L& o, std::int32_t nm) { return asShort(o.ExistsLine(nm)); }),
            bind<I::pFindLaser>([](L& o, std::int32_t nm) {
                return platform::ComPtr<platform::IDispatch>(o.FindLaser(nm));
            }),
            bind<I::dGetChannelPowerPerc>(
                [](L& o, std::int32_t nm) { return o.GetLineAttenuation(nm); }),
            bind<I::bSetChannelPowerPerc>([](L& o, std::int32_t nm, double percent) {
                RequireFiniteValue(percent, I::bSetChannelPowerPerc.name);
                return asShort(o.SetLineAttenuation(0, nm, percent));
            }),
            bind<I::bIsLaserOn>([](L& o, std::int32_t nm) { return asShort(o.IsLaserOn(nm)); }),
            bind<I::lGetAttenuatorType>(
                [](L& o, std::int32_t nm) { return o.GetAttenuatorKind(nm); }),
            bind<I::bSetConstChannelVoltage>([](L& o, std::int32_t nm, double volts) {
                RequireFiniteValue(volts, I::bSetConstChannelVoltage.name);
                return asShort(o.CloseMainShutter(nm, volts));
            }),
            bind<I::strChannelName>([](L& o, std::int32_t nm) { return o.GetChannelName(nm); }),
            bind<I::dGetAOTFCoefficient>(
                [](L& o, std::int32_t nm, std::int32_t set, std::int32_t index) {
                    return o.GetAOTFCoefficient(nm, set, index);
                }),
            bind<I::bSetAOTFCoefficient>(
                [](L& o, std::int32_t nm, std::int32_t set, std::int32_t index, double value) {
                    RequireFiniteValue(value, I::bSetAOTFCoefficient.name);
                    return asShort(o.SetAOTFCoefficient(nm, set, index, value));
                }),
            bindProperty<I::bChannelOn>(
                [](L& o, std::int32_t nm) { return asShort(o.IsLineOn(nm)); },
                [](L& o, std::int32_t nm, std::int16_t on) { o.SetLineOn(0, nm, on); }),
            bindProperty<I::dChannelVoltage>(
                [](L& o, std::int32_t nm) { return o.GetChannelVoltage(nm); },
                [](L& o, std::int32_t nm, double volts) {
                    RequireFiniteValue(volts, I::dChannelVoltage.name);
                    (void)o.OpenMainShutter(nm, volts);
                }),
            bindProperty<I::ChannelPosition>(
                [](L& o, std::int32_t nm) { return o.GetChannelPosition(nm); },
                [](L& o, std::int32_t nm, double position) {
                    RequireFiniteValue(position, I::ChannelPosition.name);
                    o.SetChannelPosition(nm, position);
                }),
            bindProperty<I::MaxValue>([](L& o, std::int32_t nm) { return o.GetMaxValue(nm); },
                                      [](L&, std::int32_t, double) {}),
            bind<I::dUpdatePowerPerc>([](L& o, std::int32_t nm) { return o.UpdatePowerPerc(nm); }),
            bind<I::bIsBusy>([](L& o) { return asShort(o.IsAnyAttenuatorBusy()); }),
            bindProperty<I::bDoNotSwitchLaserLines>(
                [](L& o) { return o.GetDoNotSwitch(); },
                [](L& o, std::int16_t hold) { o.SetDoNotSwitch(hold); }),
        });
    return &map;
}

} // namespace mavik
