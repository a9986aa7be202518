// The members of MavikServos, each forwarded to the current IServo item or its collection. The
// servo's value is a whole number: it reads as a double and a written double loses its fraction.
#include <automation/object-model/hardware-objects/mavik_servos.h>

#include <automation/interface/mavik_positioner_object_rows.h>

#include <vector>

namespace kyr7vba {

const platform::DispatchMap& MavikServos::dispatchMap() {
    using I = IMavikServos;
    using Common = mavik::FamilyCommonRows<mavik::kServoIds>;
    static const platform::DispatchMap map(
        "IMavikServos", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Position, mavik::IServo::dPosition>(),
            platform::bindProperty<I::Value>(
                [](MavikServos& self) {
                    return static_cast<double>(self.GetHelper().Item<mavik::IServo::lValue>());
                },
                [](MavikServos& self, double value) {
                    if (self.GetHelper().HasCurrentItem())
                        self.GetHelper().PutItem<mavik::IServo::lValue>(TruncateToLong(value));
                }),
            ItemBoolEntry<I::IsManualChangeable, mavik::IServo::bIsManualChangeable>(),
            CountEntry<I::Count>(),
            ExistEntry<I::Exist>(),
            SelectEntry<I::Select>(),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            ItemAsDoubleEntry<I::MaxValue, mavik::IServo::lMaxValue>(),
            ItemAsDoubleEntry<I::MinValue, mavik::IServo::lMinValue>(),
            ItemEntry<I::MaxPosition, mavik::IServo::dMaxPosition>(),
            ItemEntry<I::MinPosition, mavik::IServo::dMinPosition>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
