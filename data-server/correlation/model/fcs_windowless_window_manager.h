// CFcsWindowlessWindowManager: the window manager of correlation documents in sessions without a
// display and in tests. It shows nothing: it keeps the view kind asked for, counts the refreshes,
// and stands in for the views as the target of the commands posted to them, which it routes to
// its document on the user-interface thread. Without a view it has no correlation view and no
// report view, so their calls answer false.
#pragma once

#include <data-server/correlation/model/fcs_window_manager.h>

#include <platform/sync/message_queue.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace ostra {

class CFcsWindowlessWindowManager final : public IFcsWindowManager,
                                          private platform::MessageTarget {
public:
    static constexpr std::uint32_t WM_COMMAND = 0x0111;

    explicit CFcsWindowlessWindowManager(CFcsDocument& document) : m_document(document) {}

    bool OpenWindow(CFcsDocument& document, std::int32_t kind, bool hosted,
                    bool makeVisible) override;
    bool CreateViews(CFcsDocument& document, void* frame, bool flag) override;
    void ShowNewData() override;
    void RefreshCurrentView() override { ++m_refreshes; }
    std::int32_t GetCurrentViewKind() const override { return m_kind.load(); }
    std::int64_t GetStackingRank() const override { return m_rank; }

    bool SetDisplayedDiagrams(bool, bool, bool, bool) override { return false; }
    bool BeginReport() override { return false; }
    bool AddReportItem(std::int32_t, std::int32_t, std::int32_t) override { return false; }
    bool EndReport(std::int32_t) override { return false; }

    bool PostCommandToViews(std::uint32_t command) override;
    bool PostCommandToFirstView(std::uint32_t command) override;
    void CloseFrames() override;
    bool HasUsableFrame() const override { return HasFrame() && !m_minimised; }

    // Brings the frame to the top of the stacking order (its activation).
    void RaiseFrame();
    bool HasFrame() const { return m_rank >= 0; }
    void SetMinimised(bool minimised) { m_minimised = minimised; }
    std::int32_t Refreshes() const { return m_refreshes.load(); }
    std::int32_t NewDataShown() const { return m_newDataShown.load(); }
    // The commands routed to the document, in order.
    std::vector<std::uint32_t> RoutedCommands() const { return m_routed; }

private:
    void onMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;

    CFcsDocument& m_document;
    std::atomic<std::int32_t> m_kind{0};
    std::atomic<std::int32_t> m_refreshes{0};
    std::atomic<std::int32_t> m_newDataShown{0};
    std::int64_t m_rank = -1;
    bool m_minimised = false;
    std::vector<std::uint32_t> m_routed;
};

} // namespace ostra
