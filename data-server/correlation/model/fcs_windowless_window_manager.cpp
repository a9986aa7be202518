/*
 * Stands in for real frames with two values, a view kind and a stacking rank, and passes posted
 * commands on to the document. Opening or raising draws a rank from a counter shared by all
 * managers; closing sets it to -1, which HasFrame reads as no frame. A posted command waits in the
 * user-interface queue until onMessage forwards it.
 */
#include <data-server/correlation/model/fcs_windowless_window_manager.h>

#include <data-server/correlation/model/fcs_document.h>

namespace ostra {
namespace {

// Frames raised later stand higher.
std::atomic<std::int64_t> g_windowlessStackingCounter{0};

} // namespace

bool CFcsWindowlessWindowManager::OpenWindow(CFcsDocument& /*document*/, std::int32_t kind,
                                             bool /*hosted*/, bool /*makeVisible*/) {
    m_kind = kind;
    RaiseFrame();
    return true;
}

bool CFcsWindowlessWindowManager::CreateViews(CFcsDocument& /*document*/, void* /*frame*/,
                                              bool /*flag*/) {
    return true;
}

void CFcsWindowlessWindowManager::ShowNewData() {
    m_kind = eFcsViewCorrelation;
    ++m_newDataShown;
    ++m_refreshes;
}

void CFcsWindowlessWindowManager::RaiseFrame() {
    // The increment comes first, so ranks start at 1; if another manager holds 4, this one gets 5.
    m_rank = ++g_windowlessStackingCounter;
}

bool CFcsWindowlessWindowManager::PostCommandToViews(std::uint32_t command) {
    platform::uiQueue().post(this, WM_COMMAND, command, 0);
    return true;
}

bool CFcsWindowlessWindowManager::PostCommandToFirstView(std::uint32_t command) {
    return PostCommandToViews(command);
}

void CFcsWindowlessWindowManager::CloseFrames() {
    m_kind = 0;
    m_rank = -1;
}

void CFcsWindowlessWindowManager::onMessage(std::uint32_t msg, std::uintptr_t wParam,
                                            std::intptr_t /*lParam*/) {
    if (msg != WM_COMMAND)
        return;
    // Recorded before the call, so the list already holds the command while the document handles
    // it.
    m_routed.push_back(std::uint32_t(wParam));
    m_document.OnCommand(std::uint32_t(wParam));
}

} // namespace ostra
