// The stage panel's fields, map and handlers.
#include <user-interface/hardware-admin/stage_panel_model.h>

#include <user-interface/shell/tools.h>

#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/safe_array.h>
#include <platform/base/vb.h>

#include <cmath>
#include <span>

namespace kyr710 {
namespace {

using mavik::IStage;
using StageCommon = mavik::FamilyCommonRows<mavik::kStageIds>;

constexpr double kFullRange = 50000;
constexpr double kMapExtent = 100000;
constexpr std::int32_t kXAxis = 0;
constexpr std::int32_t kYAxis = 1;
constexpr std::int32_t kZdrAxis = 2;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;

constexpr const char* kStagePanelModelNotMoved = "The stage was not moved.";

std::string Millimetres(double micrometres) {
    return platform::vb::Format(micrometres / 1000, "0.000");
}

} // namespace

double LabelNumber(const std::string& text) {
    std::string read = text;
    if (const std::size_t comma = read.find(','); comma != std::string::npos)
        read[comma] = '.';
    return platform::vb::Val(read);
}

StagePanelModel::StagePanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kStageInterface.interfaceName), m_state(state) {}

void StagePanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_stage = choice.object;
    if (m_firstChoose)
        InitStage();
    m_firstChoose = false;
    m_hasZdr = FineZDriveCount(m_state, Shared().names) != 0;
    m_display.zdrEnabled = m_hasZdr;
    ReadStageState();
    DrawStageArea();
}

void StagePanelModel::InitStage() {
    if (!m_stage)
        return;
    const FlagCleared refreshing(ReadyFlag());
    const FlagCleared busy(IdleFlag());
    const ClassCalls& stage = Calls();
    double x = 0;
    double y = 0;
    platform::Variant vx;
    platform::Variant vy;
    stage.Call<IStage::ReadPosition>(m_stage, platform::Variant::byRef(vx),
                                     platform::Variant::byRef(vy));
    x = vx.toR8().valueOr(0.0);
    y = vy.toR8().valueOr(0.0);
    m_display.actPos = {Millimetres(x), Millimetres(y)};
    SliderChanged(0, false);
    SliderChanged(1, false);
    for (const std::int32_t axis : {kXAxis, kYAxis}) {
        stage.Put<IStage::dLowerLimit>(m_stage, axis, -kFullRange);
        stage.Put<IStage::dUpperLimit>(m_stage, axis, kFullRange);
    }
    for (std::int32_t i = 0; i < 3; ++i)
        m_display.speedCaptions.at(static_cast<std::size_t>(i)) =
            platform::vb::Format(stage.Call<IStage::dGetStageSpeed>(m_stage, i), "0");
}

void StagePanelModel::ReadStageState() {
    if (!m_stage)
        return;
    const FlagCleared busy(IdleFlag());
    const ClassCalls& stage = Calls();
    Display& d = m_display;
    {
        const FlagCleared refreshing(ReadyFlag());
        d.manual = stage.Call<IStage::bSwitchOnManual>(m_stage, std::int16_t{0}) != 0;
        d.joystick = stage.Call<IStage::bSwitchOnManual>(m_stage, std::int16_t{1}) != 0;
        d.joystickEnabled = d.manual;
    }
    d.radius = FieldText(stage.Call<IStage::MinMarkDist>(m_stage));
    SetSlider(0, ClampedTo(LabelNumber(d.actPos[0]) * 1000, d.x.min, d.x.max));
    SetSlider(1, ClampedTo(LabelNumber(d.actPos[1]) * 1000, d.y.min, d.y.max));
    const FlagCleared refreshing(ReadyFlag());
    d.speed = stage.Call<IStage::lMotorSpeed>(m_stage);
}

void StagePanelModel::DrawStageArea() {
    if (!m_stage)
        return;
    const FlagCleared busy(IdleFlag());
    const ClassCalls& stage = Calls();
    Display& d = m_display;
    Map& map = d.map;
    map.zdrLines.clear();
    map.marks.clear();
    const double bottom = d.y.max - d.y.min;
    if (d.showZdr && m_hasZdr) {
        const double lo = stage.Call<IStage::dLowerLimit>(m_stage, kZdrAxis) - d.x.min;
        const double hi = stage.Call<IStage::dUpperLimit>(m_stage, kZdrAxis) - d.x.min;
        map.zdrLines = {{lo, kBlue}, {(lo + hi) / 2, kRed}, {hi, kBlue}};
    }
    // Every mark in one call: a long list costs one round trip to the stage, not one per mark.
    const platform::Variant positions = stage.Call<IStage::vMarkPositions>(m_stage);
    const platform::SafeArray* array = positions.array();
    const std::span<const double> xy =
        array != nullptr ? array->data<double>() : std::span<const double>();
    const std::size_t n = xy.size() / 2;
    d.markCount = FieldText(static_cast<double>(n));
    const double radius = platform::vb::Val(d.radius);
    for (std::size_t i = 0; i < n; ++i)
        map.marks.push_back({xy[2 * i] - d.x.min, xy[2 * i + 1] - d.y.min, radius});
    map.crossX = d.x.value - d.x.min;
    map.crossY = d.y.value - d.y.min;
    map.crossBottom = bottom;
    map.crossRight = d.x.max - d.x.min;
}

void StagePanelModel::Update(std::int32_t subCode, const platform::Variant& value) {
    const Redraw redraw(*this);
    switch (subCode) {
    case 1:
    case 2:
        m_display.actPos.at(static_cast<std::size_t>(subCode - 1)) =
            Millimetres(value.toR8().valueOr(0.0));
        return;
    case 3:
        DrawStageArea();
        return;
    default:
        return;
    }
}

void StagePanelModel::Timer() {
    if (!Idle() || !m_stage)
        return;
    const Redraw redraw(*this);
    ShowBusy(Calls().Call<IStage::bIsBusy>(m_stage));
}

void StagePanelModel::SetSlider(int axis, double value) {
    (axis == 0 ? m_display.x : m_display.y).value = value;
    SliderChanged(axis, false);
}

void StagePanelModel::SliderChanged(int axis, bool tracking) {
    const Slider& s = axis == 0 ? m_display.x : m_display.y;
    m_display.position.at(static_cast<std::size_t>(axis)) = Millimetres(s.value);
    if (!tracking && !Ready())
        return;
    m_targetX = m_display.x.value;
    m_targetY = m_display.y.value;
    DrawStageArea();
}

void StagePanelModel::MoveXSlider(double value, bool tracking) {
    ActReported("Stage_XPos", [&] {
        m_display.x.value = ClampedTo(value, m_display.x.min, m_display.x.max);
        SliderChanged(0, tracking);
    });
}

void StagePanelModel::MoveYSlider(double value, bool tracking) {
    ActReported("Stage_YPos", [&] {
        m_display.y.value = ClampedTo(value, m_display.y.min, m_display.y.max);
        SliderChanged(1, tracking);
    });
}

void StagePanelModel::PressMap(Button button) {
    if (button == Button::Right)
        m_rightButtonArmed = true;
}

std::optional<StagePanelModel::Menu> StagePanelModel::ReleaseMap(Button button, double x,
                                                                 double y) {
    if (button != Button::Right || !m_rightButtonArmed || !m_stage)
        return std::nullopt;
    m_rightButtonArmed = false;
    m_targetX = platform::vb::bankersRound(m_display.x.min + x);
    m_targetY = platform::vb::bankersRound(m_display.y.min + y);
    std::optional<Menu> menu;
    ActReported("Stage_Area", [&] {
        const FlagCleared busy(IdleFlag());
        Menu opened;
        opened.clearEnabled = Calls().Call<IStage::lMarkCount>(m_stage) != 0;
        opened.moveEnabled = Calls().Call<IStage::bIsBusy>(m_stage) == 0;
        menu = opened;
    });
    return menu;
}

void StagePanelModel::MenuSetMark() {
    ActReported("mnuStageSet", [&] {
        if (!m_stage)
            return;
        {
            const FlagCleared busy(IdleFlag());
            (void)Calls().Call<IStage::lAddMark>(m_stage, m_targetX, m_targetY);
        }
        DrawStageArea();
    });
}

void StagePanelModel::MenuClearMark() {
    ActReported("mnuStageClear", [&] {
        if (!m_stage)
            return;
        {
            const FlagCleared busy(IdleFlag());
            const std::int32_t i = Calls().Call<IStage::lGetIndex>(m_stage, m_targetX, m_targetY);
            if (Calls().Call<IStage::ClearMark>(m_stage, i) == 0)
                Shared().tools.BeepIfEnabled();
        }
        DrawStageArea();
    });
}

void StagePanelModel::MenuMoveTo() {
    ActReported("mnuStageMoveTo", [&] {
        if (!m_stage)
            return;
        const FlagCleared refreshing(ReadyFlag());
        SetSlider(0, ClampedTo(m_targetX, m_display.x.min, m_display.x.max));
        SetSlider(1, ClampedTo(m_targetY, m_display.y.min, m_display.y.max));
        {
            const FlagCleared busy(IdleFlag());
            const std::int32_t i = Calls().Call<IStage::lGetIndex>(m_stage, m_targetX, m_targetY);
            if (i == -1)
                MoveWithinLimits(m_targetX, m_targetY);
            else
                Calls().Call<IStage::MoveToMark>(m_stage, i);
        }
        DrawStageArea();
    });
}

void StagePanelModel::MoveWithinLimits(double x, double y) {
    const ClassCalls& stage = Calls();
    const double xLow = stage.Call<IStage::dLowerLimit>(m_stage, kXAxis);
    const double xHigh = stage.Call<IStage::dUpperLimit>(m_stage, kXAxis);
    const double yLow = stage.Call<IStage::dLowerLimit>(m_stage, kYAxis);
    const double yHigh = stage.Call<IStage::dUpperLimit>(m_stage, kYAxis);
    if (!(x >= xLow && x <= xHigh && y >= yLow && y <= yHigh)) {
        using platform::vb::CStr;
        Shared().tools.ShowErrorMessage(kStagePanelModelNotMoved,
                                        "The target must lie within X " + CStr(xLow) + " to " +
                                            CStr(xHigh) + " and Y " + CStr(yLow) + " to " +
                                            CStr(yHigh) + " \xC2\xB5m");
        return;
    }
    stage.Call<IStage::MoveToPosition>(m_stage, x, y);
}

void StagePanelModel::Add() {
    ActReported("Stage_Add_MF", [&] {
        if (!m_stage)
            return;
        {
            const FlagCleared busy(IdleFlag());
            (void)Calls().Call<IStage::lAddMark>(m_stage, m_display.x.value, m_display.y.value);
        }
        DrawStageArea();
    });
}

void StagePanelModel::ClearAll() {
    ActReported("Stage_ClearAll_MF", [&] {
        if (!m_stage)
            return;
        {
            const FlagCleared busy(IdleFlag());
            Calls().Call<IStage::ClearAllMarks>(m_stage);
        }
        DrawStageArea();
    });
}

void StagePanelModel::Goto() {
    ActReported("Stage_SetPosition", [&] {
        if (!m_stage)
            return;
        m_targetX = m_display.x.value;
        m_targetY = m_display.y.value;
        const FlagCleared busy(IdleFlag());
        MoveWithinLimits(m_targetX, m_targetY);
    });
}

void StagePanelModel::GotoZero() {
    ActReported("Stage_MoveToZero", [&] {
        if (!m_stage)
            return;
        {
            const FlagCleared refreshing(ReadyFlag());
            SetSlider(0, ClampedTo(0, m_display.x.min, m_display.x.max));
            SetSlider(1, ClampedTo(0, m_display.y.min, m_display.y.max));
        }
        SliderChanged(0, true);
        const FlagCleared busy(IdleFlag());
        MoveWithinLimits(0, 0);
    });
}

void StagePanelModel::TakeActualPosition() {
    SetSlider(0, LabelNumber(m_display.actPos[0]) * 1000);
    SetSlider(1, LabelNumber(m_display.actPos[1]) * 1000);
}

void StagePanelModel::GetActual() {
    ActReported("Stage_GetPosition", [&] { TakeActualPosition(); });
}

void StagePanelModel::DefZero() {
    ActReported("Stage_Zero", [&] {
        if (!m_stage)
            return;
        {
            const FlagCleared refreshing(ReadyFlag());
            TakeActualPosition();
            Display& d = m_display;
            m_zeroX = d.x.value;
            m_zeroY = d.y.value;
            m_savedXMin = d.x.min;
            m_savedXMax = d.x.max;
            d.x.min = m_savedXMin - m_zeroX;
            d.x.max = m_savedXMax - m_zeroX;
            d.y.min -= m_zeroY;
            d.y.max -= m_zeroY;
            {
                const FlagCleared busy(IdleFlag());
                Calls().Call<IStage::Zero>(m_stage);
            }
            SetSlider(0, 0);
            SetSlider(1, 0);
        }
        DrawStageArea();
    });
}

void StagePanelModel::Boot() {
    ActReported("Stage_Boot", [&] {
        if (!m_stage)
            return;
        const FlagCleared busy(IdleFlag());
        (void)Calls().Call<StageCommon::bReboot>(m_stage);
        ReadStageState();
    });
}

void StagePanelModel::ZdrNull() {
    ActReported("Stage_ZdrNull", [&] {
        if (m_stage)
            Calls().Call<IStage::ZdrNull>(m_stage);
    });
}

void StagePanelModel::SetManual(int index, bool on) {
    ActReported("Stage_Manuell", [&] {
        (index == 0 ? m_display.manual : m_display.joystick) = on;
        if (index == 0)
            m_display.joystickEnabled = on;
        if (!Ready() || !m_stage)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<IStage::bSwitchOnManual>(m_stage, static_cast<std::int16_t>(index),
                                             static_cast<std::int16_t>(on ? 1 : 0));
    });
}

void StagePanelModel::SelectSpeed(std::int32_t index) {
    ActReported("Option_Speed", [&] {
        m_display.speed = index;
        if (!Ready() || !m_stage)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<IStage::lMotorSpeed>(m_stage, index);
    });
}

void StagePanelModel::SetMinRadius(std::int32_t value) {
    ActReported("Stage_MinRadius", [&] {
        if (!m_stage)
            return;
        const FlagCleared busy(IdleFlag());
        Calls().Put<IStage::MinMarkDist>(m_stage, static_cast<double>(value));
        m_display.radius = FieldText(static_cast<double>(value));
        DrawStageArea();
    });
}

void StagePanelModel::SetShowZdr(bool on) {
    ActReported("Stage_ZDR_Range", [&] {
        m_display.showZdr = on;
        DrawStageArea();
    });
}

void StagePanelModel::SetUseZdr(bool on) {
    ActReported("Stage_ZDR_Range", [&] {
        if (!m_stage)
            return;
        m_display.useZdr = on;
        Slider& x = m_display.x;
        if (on) {
            double lower = 0;
            double upper = 0;
            {
                const FlagCleared busy(IdleFlag());
                lower = Calls().Call<IStage::dLowerLimit>(m_stage, kZdrAxis);
                upper = Calls().Call<IStage::dUpperLimit>(m_stage, kZdrAxis);
            }
            const double v = ClampedTo(x.value, lower, upper);
            x.min = lower;
            x.max = upper;
            x.value = v;
            m_display.map.width = upper - lower;
        } else {
            x.min = m_savedXMin - m_zeroX;
            x.max = m_savedXMax - m_zeroX;
            x.value = ClampedTo(x.value, x.min, x.max);
            m_display.map.width = kMapExtent;
        }
        m_display.map.height = kMapExtent;
        SliderChanged(0, false);
        DrawStageArea();
    });
}

} // namespace kyr710
