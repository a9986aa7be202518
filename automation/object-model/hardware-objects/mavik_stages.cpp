// The members of MavikStages, each forwarded to the current IStage item or its collection. The
// hardware program moves both axes at once, so a write of one axis first reads where the stage
// stands and keeps the other axis there.
#include <automation/object-model/hardware-objects/mavik_stages.h>

#include <automation/interface/mavik_stage_object_rows.h>

#include <vector>

namespace kyr7vba {
namespace {

using StageDevice = mavik::IStage;
using StageCommon = mavik::FamilyCommonRows<mavik::kStageIds>;

// A stored position into the caller's two doubles.
std::int16_t GetMark(const CMavikStage& stage, std::int32_t index, double& x, double& y) {
    // The variants start with the caller's values and are passed by reference for the device to
    // overwrite. The function does not test for a current stage; the MarkGet handler does so
    // before calling.
    platform::Variant xOut(x);
    platform::Variant yOut(y);
    const std::int16_t result = stage.Item<StageDevice::GetMark>(
        index, platform::Variant::byRef(xOut), platform::Variant::byRef(yOut));
    // A coordinate that does not come back as a number keeps the caller's earlier value, each axis
    // on its own.
    x = xOut.toR8().valueOr(x);
    y = yOut.toR8().valueOr(y);
    return result;
}

enum class Axis { X, Y };

// Reads both axes and returns one, since the device reports them together. A script that reads
// PositionX and then PositionY makes two device reads, so on a moving stage the pair can come from
// two different moments.
double StageAxis(const CMavikStage& stage, Axis axis) {
    double x = 0.0;
    double y = 0.0;
    ReadStagePosition(stage, x, y);
    return axis == Axis::X ? x : y;
}

// One read and one move: the other axis stays where it was just read.
void MoveStageAxis(const CMavikStage& stage, Axis axis, double value) {
    // Must come before the read: without a stage ReadStagePosition yields 0, 0, and the code below
    // would go on to issue a move built from those zeros.
    if (!stage.HasCurrentItem())
        return;
    double x = 0.0;
    double y = 0.0;
    // The read has to precede the assignment, because it overwrites both variables. With the stage
    // at (120, 45) and 200 written to X, the pair becomes (200, 45) and the move leaves Y alone.
    ReadStagePosition(stage, x, y);
    (axis == Axis::X ? x : y) = value;
    MoveStageTo(stage, x, y);
}

} // namespace

void ReadStagePosition(const CMavikStage& stage, double& x, double& y) {
    // Clears the outputs first, so that callers get defined coordinates even when there is no
    // stage. This differs from GetMark and GetMarkZ, which keep the caller's values.
    x = 0.0;
    y = 0.0;
    if (!stage.HasCurrentItem())
        return;
    platform::Variant xOut(x);
    platform::Variant yOut(y);
    stage.Item<StageDevice::ReadPosition>(platform::Variant::byRef(xOut),
                                          platform::Variant::byRef(yOut));
    x = xOut.toR8().valueOr(0.0);
    y = yOut.toR8().valueOr(0.0);
}

// Starts a move of both axes and makes no test for a current stage itself; MoveStageAxis tests
// before it gets here.
void MoveStageTo(const CMavikStage& stage, double x, double y) {
    stage.Item<StageDevice::MoveToPosition>(x, y);
}

std::int32_t AddMarkZ(const CMavikStage& stage, double x, double y, double z) {
    return stage.Item<StageDevice::lAddMarkZ>(x, y, z);
}

// Reads a stored position with three coordinates. Without a current stage it answers 0 and leaves
// x, y and z untouched; otherwise the device's own result is passed on.
std::int16_t GetMarkZ(const CMavikStage& stage, std::int32_t index, double& x, double& y,
                      double& z) {
    if (!stage.HasCurrentItem())
        return 0;
    platform::Variant xOut(x);
    platform::Variant yOut(y);
    platform::Variant zOut(z);
    const std::int16_t result = stage.Item<StageDevice::GetMarkZ>(
        index, platform::Variant::byRef(xOut), platform::Variant::byRef(yOut),
        platform::Variant::byRef(zOut));
    // Falls back per coordinate: if only z comes back unreadable, x and y take the new values and
    // z keeps the one passed in.
    x = xOut.toR8().valueOr(x);
    y = yOut.toR8().valueOr(y);
    z = zOut.toR8().valueOr(z);
    return result;
}

void MoveToMarkZ(const CMavikStage& stage, std::int32_t index) {
    stage.Item<StageDevice::MoveToMarkZ>(index);
}

// Builds the member table once for all MavikStages objects. The two position properties go through
// the axis helpers above, because the device has no single-axis move. StepSize is read and written
// through the helper's own accessors instead of a device row, unlike MotorSpeed and
// MinMarkDistance beside it. The Mark members work on positions stored in the device and are
// addressed by index.
const platform::DispatchMap& MavikStages::dispatchMap() {
    using I = IMavikStages;
    using Self = MavikStages;
    static const platform::DispatchMap map(
        "IMavikStages", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::PositionX>(
                [](Self& self) { return StageAxis(self.GetHelper(), Axis::X); },
                [](Self& self, double value) { MoveStageAxis(self.GetHelper(), Axis::X, value); }),
            platform::bindProperty<I::PositionY>(
                [](Self& self) { return StageAxis(self.GetHelper(), Axis::Y); },
                [](Self& self, double value) { MoveStageAxis(self.GetHelper(), Axis::Y, value); }),
            platform::bindProperty<I::StepSize>(
                [](Self& self) { return self.GetHelper().GetStepSize(); },
                [](Self& self, double size) { self.GetHelper().SetStepSize(size); }),
            ItemPropertyEntry<I::MinMarkDistance, StageDevice::MinMarkDist>(),
            ItemPropertyEntry<I::MotorSpeed, StageDevice::lMotorSpeed>(),
            CountEntry<I::Count>(),
            platform::bind<I::SetZero>(
                [](Self& self) { return self.GetHelper().PassToItem<StageDevice::Zero>(); }),
            ItemEntry<I::Status, StageCommon::strStatus>(),
            ItemEntry<I::Summary, StageCommon::strSummary>(),
            ExistEntry<I::Exist>(),
            SelectEntry<I::Select>(),
            IsSelectedEntry<I::IsSelected>(),
            ItemEntry<I::MarkCount, StageDevice::lMarkCount>(),
            platform::bind<I::MarkClear>([](Self& self, std::int32_t index) {
                return self.GetHelper().Item<StageDevice::ClearMark>(index);
            }),
            platform::bind<I::MarkClearAll>([](Self& self) {
                (void)self.GetHelper().PassToItem<StageDevice::ClearAllMarks>();
            }),
            // Without a current stage the caller's variables stay as they were.
            platform::bind<I::MarkGet>(
                [](Self& self, std::int32_t index, double& x, double& y) -> std::int32_t {
                    // GetMark relies on this test. The explicit return type of the lambda lets the
                    // literal 0 and GetMark's 16-bit result share one 32-bit result.
                    if (!self.GetHelper().HasCurrentItem())
                        return 0;
                    return GetMark(self.GetHelper(), index, x, y);
                }),
            platform::bind<I::MarkMoveTo>([](Self& self, std::int32_t index) {
                (void)self.GetHelper().PassToItem<StageDevice::MoveToMark>(index);
            }),
            platform::bind<I::MarkAdd>([](Self& self, double x, double y) {
                return self.GetHelper().Item<StageDevice::lAddMark>(x, y);
            }),
            platform::bind<I::MarkAddReleativ>([](Self& self, double x, double y) {
                return self.GetHelper().Item<StageDevice::lAddMarkRelativ>(x, y);
            }),
            platform::bind<I::MarkGetIndex>([](Self& self, double x, double y) {
                return self.GetHelper().Item<StageDevice::lGetIndex>(x, y);
            }),
            platform::bind<I::ZdrNull>(
                [](Self& self) { return self.GetHelper().PassToItem<StageDevice::ZdrNull>(); }),
            ItemBoolEntry<I::IsBusy, StageDevice::bIsBusy>(),
            platform::bindProperty<I::SwitchManual>(
                [](Self& self, std::int16_t joystick) {
                    // An indexed property: the joystick number is the argument of the read and the
                    // index of the write, with the new state following it.
                    return self.GetHelper().Item<StageDevice::bSwitchOnManual>(joystick);
                },
                [](Self& self, std::int16_t joystick, std::int16_t on) {
                    // A write without a current stage is dropped silently, so the script sees no
                    // error.
                    if (self.GetHelper().HasCurrentItem())
                        self.GetHelper().PutItemAt<StageDevice::bSwitchOnManual>(joystick, on);
                }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
