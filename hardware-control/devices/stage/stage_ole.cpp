// The automation face of the xy stages.
#include <hardware-control/devices/stage/stage_ole.h>

#include <hardware-control/devices/limited_property.h>
#include <hardware-control/devices/stage/stage.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>
#include <platform/automation/safe_array.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mavik {

using family_detail::asShort;

namespace {
// The mode code bSwitchOnManual reads and writes: 2 (follows commanded moves) for index 0, 8
// (joystick) for 1, the index itself otherwise.
std::int32_t manualModeCode(std::int16_t index) {
    // An index such as 3 passes through unchanged, so the property can read other modes by their
    // own code; its setter acts on 0 and 1 alone.
    return index == 0 ? 2 : index == 1 ? 8 : index;
}
// Fails the call with the range error when a stage item cannot reach the raw target: a value
// that is no number or a count beyond the travel would otherwise drive the stage elsewhere.
void requireWithinTravel(CStageColl& object, double x, double y) {
    // An object that is not a CStage gives null here, and the target then passes unchecked.
    auto* stage = dynamic_cast<CStage*>(&object);
    std::int32_t xSteps = 0;
    std::int32_t ySteps = 0;
    if (stage && !stage->TargetSteps(x, y, xSteps, ySteps))
        throw platform::DispatchException(platform::DISP_E_OVERFLOW,
                                          std::string(IStage::MoveToPosition.name) +
                                              ": the target lies beyond the travel");
}
} // namespace

// Binds each member of IStage to a lambda that forwards to the CStageColl it is called on, so one
// map serves the collection and the stages alike. Where a lambda casts the result to void, the
// automation caller is not told of a failure; a call fails visibly only through an exception, as
// in MoveToPosition and the limit setters.
const platform::DispatchMap& CStageOle::dispatchMap() {
    using C = CStageColl;
    using platform::bind;
    using platform::bindProperty;
    // Built on the first call and shared from then on; the lambdas capture nothing, so the map
    // holds no state of any one object.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kStageIds>(
        kStageInterface,
        bindProperty<IStage::MinMarkDist>(
            [](C& o) { return o.GetMinMarkDist(); },
            [](C& o, double distance) { o.SetMinMarkDist(distance); }),
        bindProperty<IStage::lMotorSpeed>(
            [](C& o) { return o.GetMotorSpeedIndex(); },
            [](C& o, std::int32_t index) { (void)o.SetMotorSpeedIndex(index); }),
        bind<IStage::ReadPosition>(
            [](C& o, double& x, double& y) { (void)o.GetStagePositionfromMemory(x, y); }),
        bind<IStage::MoveToPosition>([](C& o, double x, double y) {
            // Callers speak in user coordinates, the stage moves in raw ones: with an offset of
            // 500, a user x of 1500 becomes a raw x of 1000.
            const double rawX = x - o.GetUserOffsetX();
            const double rawY = y - o.GetUserOffsetY();
            // Must come before the move, whose own result is dropped: the exception is what tells
            // the caller that the target was refused.
            requireWithinTravel(o, rawX, rawY);
            (void)o.MoveToPositionThread(rawX, rawY);
        }),
        bind<IStage::Zero>([](C& o) { o.Zero(); }),
        bind<IStage::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }),
        bind<IStage::ClearAllMarks>([](C& o) { o.ClearAllMarks(); }),
        bind<IStage::ClearMark>(
            [](C& o, std::int32_t index) { return asShort(o.ClearMark(index)); }),
        bind<IStage::GetMark>([](C& o, std::int32_t index, double& x, double& y) {
            return asShort(o.GetMark(index, x, y));
        }),
        bind<IStage::MoveToMark>([](C& o, std::int32_t index) { o.MoveToMark(index); }),
        bind<IStage::lMarkCount>([](C& o) { return o.MarkCount(); }),
        bind<IStage::vMarkPositions>([](C& o) {
            // Taken once as a copy, so the array's size and its contents come from the same list
            // even if marks change meanwhile.
            const std::vector<double> positions = o.MarkPositions();
            auto array = platform::SafeArray::create1D(
                platform::VarType::R8, static_cast<std::uint32_t>(positions.size()));
            // Without an array the caller gets an empty variant, not an error.
            if (!array)
                return platform::Variant();
            std::copy(positions.begin(), positions.end(), array->data<double>().begin());
            return platform::Variant(std::move(*array));
        }),
        bind<IStage::lAddMark>([](C& o, double x, double y) { return o.AddMark(x, y); }),
        bind<IStage::lAddMarkRelativ>(
            [](C& o, double dx, double dy) { return o.AddMarkRelative(dx, dy); }),
        bind<IStage::lGetIndex>([](C& o, double x, double y) { return o.GetIndex(x, y); }),
        bind<IStage::dGetStageSpeed>(
            [](C& o, std::int32_t index) { return o.GetMotorSpeed(index); }),
        bind<IStage::ZdrNull>([](C& o) { o.SetZdrNull(); }),
        bind<IStage::bFindLowerLimit>(
            [](C& o, std::int32_t& x, std::int32_t& y) { return asShort(o.FindLowerLimit(x, y)); }),
        bind<IStage::lAddMarkZ>(
            [](C& o, double x, double y, double z) { return o.AddMarkZ(x, y, z); }),
        bind<IStage::lAddMarkZRelativ>(
            [](C& o, double dx, double dy, double dz) { return o.AddMarkZRelative(dx, dy, dz); }),
        bind<IStage::MoveToMarkZ>([](C& o, std::int32_t index) { o.MoveToMarkZ(index); }),
        bind<IStage::GetMarkZ>([](C& o, std::int32_t index, double& x, double& y, double& z) {
            return asShort(o.GetMarkZ(index, x, y, z));
        }),
        bindProperty<IStage::bSwitchOnManual>(
            [](C& o, std::int16_t joystick) {
                // Receives the state of the one mode that manualModeCode picks for this index; 0
                // means that mode is off.
                std::int16_t mode = 0;
                (void)o.GetStageMode(mode, manualModeCode(joystick));
                // Index 0 is inverted, because its mode means following commanded moves: mode 1
                // there reads as manual off, while mode 1 for the joystick reads as on. The setter
                // inverts in the same way, so writing 1 to index 0 switches mode 2 off.
                return asShort(joystick == 0 ? mode == 0 : mode != 0);
            },
            [](C& o, std::int16_t joystick, std::int16_t on) {
                // Switching to manual operation releases the motors.
                if (joystick == 0)
                    (void)o.SetStageMode(on == 0 ? 1 : 0, manualModeCode(joystick));
                else if (joystick == 1)
                    (void)o.SetStageMode(on != 0 ? 1 : 0, manualModeCode(joystick));
            }),
        bindProperty<IStage::dUpperLimit>(
            [](C& o, std::int32_t axis) {
                // Gives the property a defined value, 0, when the read fails and leaves the
                // variable alone.
                double value = 0.0;
                (void)o.GetUpperLimit(axis, value);
                return value;
            },
            [](C& o, std::int32_t axis, double value) {
                // A limit that is no number would reach the controller at the origin or at the
                // end of its counts.
                RequireFiniteValue(value, IStage::dUpperLimit.name);
                (void)o.SetUpperLimit(axis, value);
            }),
        bindProperty<IStage::dLowerLimit>(
            [](C& o, std::int32_t axis) {
                double value = 0.0;
                (void)o.GetLowerLimit(axis, value);
                return value;
            },
            [](C& o, std::int32_t axis, double value) {
                // Checked before the setter for the same reason as the upper limit. The CAN
                // command set, for one, sends a limit that is no number as 000000, which is a
                // valid position.
                RequireFiniteValue(value, IStage::dLowerLimit.name);
                (void)o.SetLowerLimit(axis, value);
            }));
    return map;
}

namespace {
// The item kinds the family can create, each with its factory; a further kind of stage needs its
// own row here.
constexpr FamilyItemKind kStageObjectKinds[] = {
    {hwtype::kStage, &MakeFamilyItem<CStage>},
};
} // namespace

// Ties the boot slot to the two factories: the collection is created as a CStageOle, which adds
// the dispatch map to CStageColl, and the items come from the table above.
const FamilyDescriptor kStageFamily{BootSlot::Stage, "CStageColl", kStageObjectKinds,
                                    &MakeFamilyCollection<CStageOle>, &kStageInterface};

} // namespace mavik
