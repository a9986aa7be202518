// Selecting the system state, and the slider's state after a login.
#include <user-interface/shell/glob_fkt.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>

#include <platform/automation/variant.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;

constexpr std::int32_t kKindMotorized = 2;

struct StateRow {
    SystemState state;
    const char* moveText; // two blanks before the quoted position
    void (Tools::*preset)();
};
constexpr StateRow kStates[] = {
    {SystemState::Kyr, "Move the Tubus slider to position  'KYR'", &Tools::SetupLightPathKyr},
    {SystemState::Fcs, "Move the Tubus slider to position  'FCS'", &Tools::SetupLightPathFcs},
    {SystemState::Vis, "Move the Tubus slider to position  'VIS'", &Tools::SetupLightPathVis},
    {SystemState::Tv, "Move the Tubus slider to position  'TV'", &Tools::SetupLightPathTv},
};

const StateRow& RowOf(SystemState state) {
    for (const StateRow& row : kStates)
        if (row.state == state)
            return row;
    return kStates[0];
}

} // namespace

void GlobFkt::Select(SystemState target) {
    const StateRow& row = RowOf(target);
    const auto wanted = static_cast<std::int16_t>(target);
    try {
        platform::Variant state(std::int32_t{0});
        platform::Variant kind(std::int32_t{0});
        (void)Call<IKyr7Info::GetSystemState>(m_state.kyr7Info, platform::Variant::byRef(state),
                                              platform::Variant::byRef(kind));
        const bool there = state.toI4().valueOr(0) == wanted;
        if (!there) {
            // A refused move goes unnoticed: the preset follows all the same.
            if (kind.toI4().valueOr(0) == kKindMotorized)
                (void)Call<IKyr7Info::SetSystemState>(m_state.kyr7Info, std::int32_t{wanted});
            else
                m_tools.ShowInfoMessage(row.moveText, "");
        }
        const bool changed = m_state.systemState != wanted;
        if (changed)
            (m_tools.*row.preset)();
        m_state.systemState = wanted;
        // The slider's own event may have been shown while the move was still under way.
        if (changed && m_stateShown)
            m_stateShown();
    } catch (const platform::DispatchException&) {
        // The selection ends quietly; the selected state stays the one before.
    }
}

void GlobFkt::SelectSystemStateKyr() {
    Select(SystemState::Kyr);
}

void GlobFkt::SelectSystemStateFcs() {
    Select(SystemState::Fcs);
}

void GlobFkt::SelectSystemStateVis() {
    Select(SystemState::Vis);
}

void GlobFkt::SelectSystemStateTv() {
    Select(SystemState::Tv);
}

void GlobFkt::ApplyTubusSliderState() {
    m_state.systemState = 0;
    switch (Call<IKyr7Info::GetTubusSliderState>(m_state.kyr7Info)) {
    case 1:
        SelectSystemStateKyr();
        break;
    case 2:
        SelectSystemStateFcs();
        break;
    case 3:
        SelectSystemStateVis();
        break;
    case 4:
        SelectSystemStateTv();
        break;
    default:
        break;
    }
    if (m_state.infoMsgVisible)
        m_ui.KillInfoMessage();
}

void GlobFkt::ResetSavedPositions() {
    m_state.savedPositions = SavedStandPositions{};
}

} // namespace kyr710
