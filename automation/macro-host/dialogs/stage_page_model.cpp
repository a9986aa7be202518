// The xy stage as the stage page shows and moves it.
#include <automation/macro-host/dialogs/stage_page_model.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/hardware-objects/mavik_stages.h>

#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/base/cformat.h>

#include <cmath>

namespace kyr7vba {

namespace {
using S = mavik::IStage;

constexpr const char* kStageName = "Stage";
constexpr std::int16_t kJoystick = 0;
constexpr std::int32_t kStagePageModelSpeeds = 3;
// A mark stored without z carries a z of this size (its sign differs between releases).
constexpr double kNoZMagnitude = 1e9;

enum StageProperty : std::int32_t { kX = 1, kY = 2, kNull = 3, kMarks = 4 };

bool HasZ(double z) {
    return std::isfinite(z) && std::fabs(z) < kNoZMagnitude;
}
} // namespace

std::vector<std::string> StageSpeedLines() {
    std::vector<std::string> lines;
    for (long i = 1; i <= kStagePageModelSpeeds; ++i)
        lines.push_back(platform::formatC("%s %ld", "Speed", i));
    return lines;
}

CStagePageModel::CStagePageModel(const CDispatchDriver<HardwareFace>* hardware,
                                 StageDisplayFrame frame)
    : m_frame(frame) {
    (void)m_stage.Attach(hardware);
    (void)m_focus.Attach(hardware);
    (void)m_zdr.Attach(hardware);
}

void CStagePageModel::ReadPosition() {
    ReadStagePosition(m_stage, m_position.x, m_position.y);
    m_lastTarget = {m_position.x, m_position.y};
}

std::string CStagePageModel::PositionXText() const {
    return platform::formatC("x = %0.2f µm", HardwareToDisplay(m_frame, m_position).x);
}

std::string CStagePageModel::PositionYText() const {
    return platform::formatC("y = %0.2f µm", HardwareToDisplay(m_frame, m_position).y);
}

std::int32_t CStagePageModel::MotorSpeed() const {
    return m_stage.Item<S::lMotorSpeed>();
}

void CStagePageModel::SetMotorSpeed(std::int32_t index) {
    m_stage.PutItem<S::lMotorSpeed>(index);
}

bool CStagePageModel::Manual() const {
    return m_stage.Item<S::bSwitchOnManual>(kJoystick) == 1;
}

void CStagePageModel::SetManual(bool on) {
    m_stage.PutItemAt<S::bSwitchOnManual>(kJoystick, static_cast<std::int16_t>(on ? 1 : 0));
}

std::int32_t CStagePageModel::MarkCount() const {
    const std::int32_t count = m_stage.Item<S::lMarkCount>();
    return count < 0 || count > kMaxStageMarks ? 0 : count;
}

StageMarksList CStagePageModel::MarksList() const {
    StageMarksList list;
    const std::int32_t count = MarkCount();
    for (std::int32_t i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        double z = 0;
        (void)GetMarkZ(m_stage, i, x, y, z);
        const StagePoint d = HardwareToDisplay(m_frame, {x, y});
        list.lines.push_back(
            HasZ(z) ? platform::formatC("% 3d:  x = % 8.2f  y = % 8.2f  z = % 8.3f", int(i + 1),
                                        d.x, d.y, z)
                    : platform::formatC("% 3d:  x = % 8.2f  y = % 8.2f", int(i + 1), d.x, d.y));
        if (d.x == 0.0 && d.y == 0.0)
            list.selected = static_cast<int>(i);
    }
    if (!list.lines.empty() && list.selected < 0)
        list.selected = 0;
    return list;
}

std::vector<StageMapMark> CStagePageModel::MapMarks() const {
    std::vector<StageMapMark> marks;
    const std::int32_t count = MarkCount();
    for (std::int32_t i = 0; i < count; ++i) {
        platform::Variant x(0.0);
        platform::Variant y(0.0);
        (void)m_stage.Item<S::GetMark>(i, platform::Variant::byRef(x), platform::Variant::byRef(y));
        const StagePoint d =
            HardwareToDisplay(m_frame, {x.toR8().valueOr(0.0), y.toR8().valueOr(0.0)});
        marks.push_back({i + 1, d.x, d.y});
    }
    return marks;
}

void CStagePageModel::Arrow(StageArrow arrow, double step) {
    if (const auto target = MoveBy(m_frame, arrow, step, m_position, m_lastTarget))
        MoveStageTo(m_stage, target->x, target->y);
}

void CStagePageModel::MoveToOrigin() {
    MoveStageTo(m_stage, 0.0, 0.0);
}

void CStagePageModel::Zero() {
    (void)m_stage.PassToItem<S::Zero>();
}

void CStagePageModel::MarkPosition() {
    if (m_focus.HasCurrentItem())
        (void)AddMarkZ(m_stage, m_position.x, m_position.y,
                       m_focus.Item<mavik::IFocus::dPosition>());
    else
        (void)m_stage.Item<S::lAddMark>(m_position.x, m_position.y);
}

void CStagePageModel::RemoveMark(std::int32_t index) {
    (void)m_stage.Item<S::ClearMark>(index);
}

void CStagePageModel::RemoveAllMarks() {
    (void)m_stage.PassToItem<S::ClearAllMarks>();
}

void CStagePageModel::MoveToMark(std::int32_t index) {
    MoveToMarkZ(m_stage, index);
}

void CStagePageModel::ZdrZero() {
    (void)m_stage.PassToItem<S::ZdrNull>();
}

StageEventReaction CStagePageModel::OnPropertyEvent(std::int32_t eventNr,
                                                    std::string_view objectName,
                                                    std::int32_t propertyNr,
                                                    const platform::Variant& value) {
    if (eventNr != enumPropertyEvent::ePropertyEventStage || objectName != kStageName)
        return StageEventReaction::None;
    const bool isDouble = value.type() == platform::VarType::R8;
    switch (propertyNr) {
    case kX:
        if (isDouble)
            m_position.x = value.toR8().valueOr(m_position.x);
        return StageEventReaction::Position;
    case kY:
        if (isDouble)
            m_position.y = value.toR8().valueOr(m_position.y);
        return StageEventReaction::Position;
    case kNull:
        return StageEventReaction::Settings;
    case kMarks:
        return StageEventReaction::Marks;
    default:
        return StageEventReaction::None;
    }
}

} // namespace kyr7vba
