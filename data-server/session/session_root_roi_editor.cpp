// The session root's region editor: one modeless dialog, made on first use, for the scan
// regions or the bleach regions of the live recording.
#include <data-server/session/roi_editor_host.h>
#include <data-server/session/session_root.h>

#include <data-server/core/error_report.h>
#include <data-server/session/session_member_guard.h>

namespace ostra {

namespace {
// "System is low on memory."
constexpr ErrorCodeWord kEditorNotMade = 0x13007005;
} // namespace

bool COstraSessionRoot::ShowRoiEditor(bool bleach, std::int32_t index) {
    if (!m_roiEditor && m_services.makeRoiEditor)
        m_roiEditor = m_services.makeRoiEditor(*this);
    if (!m_roiEditor || !m_roiEditor->Show(bleach, index)) {
        ReportError(kEditorNotMade);
        return false;
    }
    return true;
}

CRoiPipe* COstraSessionRoot::GetRoiDialogPipe() {
    return m_roiEditor ? m_roiEditor->Pipe() : nullptr;
}

std::int16_t COstraSessionRoot::DefineRoisModlessDialog() {
    return Guarded(std::int16_t{0},
                   [&]() -> std::int16_t { return ShowRoiEditor(false, 0) ? -1 : 0; });
}

std::int16_t COstraSessionRoot::DefineBleachRoisModlessDialog(std::int32_t multiplexOrder) {
    return Guarded(std::int16_t{0},
                   [&]() -> std::int16_t { return ShowRoiEditor(true, multiplexOrder) ? -1 : 0; });
}

} // namespace ostra
