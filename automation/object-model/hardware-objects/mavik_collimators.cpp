// The members of MavikCollimators, each forwarded to the current ICollim item or its
// collection. The position limits are not offered: reading them always fails.
#include <automation/object-model/hardware-objects/mavik_collimators.h>

#include <automation/interface/mavik_positioner_object_rows.h>

#include <platform/automation/hresult.h>

#include <string>
#include <vector>

namespace kyr7vba {
namespace {

[[noreturn]] void RefuseRead(const char* member) {
    throw platform::DispatchException(platform::DISP_E_MEMBERNOTFOUND,
                                      std::string(member) + " cannot be read in IMavikCollimators");
}

} // namespace

const platform::DispatchMap& MavikCollimators::dispatchMap() {
    using I = IMavikCollimators;
    using Common = mavik::FamilyCommonRows<mavik::kCollimatorIds>;
    static const platform::DispatchMap map(
        "IMavikCollimators", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Position, mavik::ICollim::lValue>(),
            ExistEntry<I::Exist>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            ItemEntry<I::Name, Common::strName>(),
            platform::bind<I::MinPosition>(
                [](MavikCollimators&) -> std::int16_t { RefuseRead(I::MinPosition.name); }),
            platform::bind<I::MaxPosition>(
                [](MavikCollimators&) -> std::int16_t { RefuseRead(I::MaxPosition.name); }),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            // By position, leaving the current collimator as it is.
            platform::bind<I::CollimatorName>([](MavikCollimators& self, std::int32_t index) {
                return self.GetHelper().ItemAt<Common::strName>(index);
            }),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
