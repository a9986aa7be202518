// Step 1: the microscope setup.
#include <user-interface/guided/microscope_setup_model.h>

#include <user-interface/guided/step_actions.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>

namespace kyr710 {

namespace {

// Ties the stand model to the system state that the step needs: Load hands the selection of the
// eyepiece state to the stand, and AfterNext selects the scanning state. Property events go
// straight to the stand model. Failures are written to the trace under one prefix, whether the
// stand reports them or Load catches them.
constexpr const char* kTracePrefix = "Microscope setup: ";

} // namespace

MicroscopeSetupModel::MicroscopeSetupModel(ShellState& state, ISystemStateSelection& systemState,
                                           Tools& tools, const StandDescription& stand,
                                           std::uint32_t seed)
    : m_state(state), m_systemState(systemState), m_tools(tools), m_stand(state, stand, seed) {
    // The handler keeps a pointer to this object, so the object must stay at its address for as
    // long as the stand can call it.
    m_stand.SetFailureTrace(
        [this](const std::string& error) { m_tools.TraceText(kTracePrefix + error); });
}

void MicroscopeSetupModel::Load() {
    try {
        m_stand.Load([this] { m_systemState.SelectSystemStateVis(); });
    } catch (const platform::DispatchException& error) {
        // The window opens with what could be filled.
        m_tools.TraceText(kTracePrefix + error.description());
    }
}

void MicroscopeSetupModel::Update(std::int32_t code, const std::string& objectName,
                                  std::int32_t subCode, const platform::Variant& value) {
    m_stand.Update(code, objectName, subCode, value);
}

void MicroscopeSetupModel::StageDialog() {
    if (Call<kyr7vba::IKyr7::IsLoggedIn>(m_state.kyr7))
        ShowStageDialog(m_state, true);
}

void MicroscopeSetupModel::AfterNext() {
    m_systemState.SelectSystemStateKyr();
}

} // namespace kyr710
