// The whole recording chain of a session of the loaded data server: a view's calls reach the
// session root and what it keeps, a switch of the display reaches the client's event handler, and
// a call that nothing along the chain carries out ends with the null result.
#include "client_event_log.h"
#include "loaded_data_server.h"

#include <data-server/module/session_recording_set.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_stand_in_view.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

constexpr std::int32_t kImageWindowDisplaySwitched = 205; // client event
constexpr std::int32_t kHistogramMode = 7;                // display mode of window type 14

class RecordingChainFromSession : public ::testing::Test {
protected:
    // A new 8 x 8 image document of the session with its XY window shown; its window manager.
    CRecordingWindowManager* MakeShownDocument() {
        auto made = platform::call<IOstra::MakeNewImageDocument>(client, 8, 8, 1, 1, 1, 1,
                                                                 std::int16_t{-1});
        auto* set = dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments());
        if (!made.ok() || !*made || !set || set->GetDocuments().empty())
            return nullptr;
        return dynamic_cast<CRecordingWindowManager*>(
            &set->GetDocuments().back()->GetWindowManager());
    }

    testing::LoadedDataServer server; // outlives the session and its documents
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    platform::ComPtr<platform::IDispatch> client{root};
};

TEST_F(RecordingChainFromSession, AViewsScanRegionCallsReachTheSessionsStore) {
    ASSERT_TRUE(server.Loaded());
    CRecordingWindowManager* first = MakeShownDocument();
    CRecordingWindowManager* second = MakeShownDocument();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->GetActiveWindow(), nullptr);
    CScanRegionPipe& view = first->GetActiveWindow()->Pipes().scanRegion;

    std::vector<std::uint32_t> mask = {0x0F, 0xF0};
    ASSERT_TRUE(view.SetScanRegionMask(mask, 32, 2, 3, 4));
    std::int32_t left = 0, top = 0;
    CSelectionImageStore& store = root->GetRootPipes().SelectionImages();
    ASSERT_TRUE(store.GetScanRegionLeft(left));
    ASSERT_TRUE(store.GetScanRegionTop(top));
    EXPECT_EQ(left, 3);
    EXPECT_EQ(top, 4);
    std::int32_t width = 0;
    ASSERT_TRUE(view.GetScanRegionWidth(width)) << "and read back through the chain";
    EXPECT_EQ(width, 32);

    // The store asks the root, which asks the windows of every document of the session.
    EXPECT_TRUE(view.QueryWindowsForRegionChange());
    EXPECT_TRUE(root->GetRootPipes().ScanRegionPipe().CanChangeScanRegions());
    EXPECT_TRUE(second->GetActiveWindow()->Pipes().scanRegion.NotifyWindowsOfRegionChange());
}

TEST_F(RecordingChainFromSession, ASwitchOfTheDisplayReachesTheClientsEventHandler) {
    ASSERT_TRUE(server.Loaded());
    auto handler = platform::makeCom<testing::ClientEventLog>();
    ASSERT_EQ(root->SetEventHandler(platform::ComPtr<platform::IDispatch>(handler)), -1);
    CRecordingWindowManager* windows = MakeShownDocument();
    ASSERT_TRUE(windows);
    const std::size_t before = handler->Count(kImageWindowDisplaySwitched);

    ASSERT_TRUE(windows->SwitchToDisplayMode(kHistogramMode));
    EXPECT_EQ(windows->GetCurrentWindowType(), 14);
    EXPECT_EQ(handler->Count(kImageWindowDisplaySwitched), before + 1);
    EXPECT_EQ(handler->events.back(), std::make_pair(kImageWindowDisplaySwitched, 0));
}

TEST_F(RecordingChainFromSession, ACallNothingCarriesOutEndsWithTheNullResult) {
    ASSERT_TRUE(server.Loaded());
    CRecordingWindowManager* windows = MakeShownDocument();
    ASSERT_TRUE(windows);
    CRecordingViewPipes& view = windows->GetActiveWindow()->Pipes();

    // No correlation part takes positions, and no line-scan view is shown.
    double x = 1.0;
    EXPECT_FALSE(view.fcsPosition.SetRazPosition(&x, nullptr, nullptr));
    EXPECT_FALSE(view.fcsPosition.TakeSelectedPosition());
    double angle = 5.0;
    EXPECT_FALSE(root->GetRootPipes().LineScanPipe().GetLineAngle(angle));
    EXPECT_EQ(angle, 5.0) << "the out-parameter stays untouched";
}

} // namespace
} // namespace ostra
