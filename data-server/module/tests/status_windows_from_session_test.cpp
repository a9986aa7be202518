// The session's status and signal-processor load windows through IOstra on the loaded data
// server: the real windows over the hardware control program's sources, the client hearing
// event 11 whenever the status window is shown or hidden.
#include "loaded_data_server.h"

#include <data-server/interface/iostra_interface.h>
#include <data-server/recording/ui/dsp_load_dialog.h>
#include <data-server/recording/ui/status_dialog.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/variant.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace ostra {
namespace {

// The client's event handler: the numbers of the events it was thrown.
class EventLog : public platform::DispatchObject<EventLog> {
public:
    // The map is built on the first call and then shared by every EventLog. It routes an incoming
    // ThrowEvent call to Throw on the object that received it.
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface", {platform::bind<IEventInferface::ThrowEvent>(&EventLog::Throw)});
        return map;
    }
    // The second argument is dropped. Numbers are kept in order of arrival and repeats stay in, so
    // an event thrown twice shows up as two entries.
    void Throw(std::int32_t number, const platform::Variant&) { numbers.push_back(number); }
    std::vector<std::int32_t> numbers;
};

// A short result of a call, or 99 when the call itself failed.
template <class Result>
int Short(const Result& result) {
    // Automation booleans are -1 for true and 0 for false, so 99 matches neither expected value. A
    // failed call then shows up as a failed comparison, and the result is not read when it holds
    // no value.
    return result.ok() ? int(*result) : 99;
}

template <class Window>
int CountTopLevel() {
    // Hidden top-level widgets are listed by Qt too, so this counts windows that exist, shown or
    // not. That is how a test tells "never made" from "made but hidden".
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<Window*>(widget) != nullptr;
    return count;
}

class StatusWindowsFromSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        // The handler is registered before a test acts, so an empty list of numbers later means
        // that no event was thrown, not that nobody was listening.
        ASSERT_EQ(Short(platform::call<IOstra::SetEventHandler>(
                      client, platform::ComPtr<platform::IDispatch>(events))),
                  -1);
    }
    testing::LoadedDataServer server; // outlives the session and its windows
    // Members are destroyed in reverse order, so events, client and root are released before
    // server. Moving server below them would break that.
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    // The same object as root, seen through automation: tests make a client's calls here and reach
    // the C++ methods through root.
    platform::ComPtr<platform::IDispatch> client{root};
    platform::ComPtr<EventLog> events = platform::makeCom<EventLog>();
};

constexpr std::int32_t kStatusVisibilityChanged = 11;

TEST_F(StatusWindowsFromSession, HidingFirstMakesNothingAndShowAndHideAreHeard) {
    // Hiding when there is no window still succeeds with -1.
    EXPECT_EQ(Short(platform::call<IOstra::ShowStatusDialog>(client, std::int16_t{0})), -1);
    EXPECT_EQ(CountTopLevel<CStatusDialog>(), 0) << "hiding a window never shown makes none";
    EXPECT_EQ(Short(platform::call<IOstra::IsStatusDialogVisible>(client)), 0);
    EXPECT_TRUE(events->numbers.empty());

    EXPECT_EQ(Short(platform::call<IOstra::ShowStatusDialog>(client, std::int16_t{-1})), -1);
    EXPECT_EQ(CountTopLevel<CStatusDialog>(), 1);
    EXPECT_EQ(Short(platform::call<IOstra::IsStatusDialogVisible>(client)), -1);
    EXPECT_EQ(events->numbers, std::vector<std::int32_t>{kStatusVisibilityChanged});

    EXPECT_EQ(Short(platform::call<IOstra::ShowStatusDialog>(client, std::int16_t{0})), -1);
    EXPECT_EQ(Short(platform::call<IOstra::IsStatusDialogVisible>(client)), 0);
    // Hiding throws the same number as showing, so the number alone does not tell a client which
    // happened. It has to ask IsStatusDialogVisible.
    EXPECT_EQ(events->numbers,
              (std::vector<std::int32_t>{kStatusVisibilityChanged, kStatusVisibilityChanged}));
}

TEST_F(StatusWindowsFromSession, HardwareEventsReachTheStatusWindowBeforeItIsFirstShown) {
    // The stage position arrives as a double and the focus as an integer. They are read back below
    // as X 12.5 and Z 3.0, without the window having been shown.
    root->FirePropertyChanged(0, "Stage", 1, platform::Variant(12.5));
    root->FirePropertyChanged(0, "focus", 1, platform::Variant(std::int32_t{3}));
    CStatusDialog* dialog = nullptr;
    // The window is still hidden, so it is looked up by its type among the top-level widgets. The
    // pointer is kept to check later that showing reuses this very window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* status = dynamic_cast<CStatusDialog*>(widget))
            dialog = status;
    ASSERT_NE(dialog, nullptr) << "made with the first event";
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Short(platform::call<IOstra::IsStatusDialogVisible>(client)), 0);
    EXPECT_TRUE(events->numbers.empty()) << "nothing shown, nothing heard";
    EXPECT_EQ(dialog->HardwareState().X(), 12.5);
    EXPECT_EQ(dialog->HardwareState().Z(), 3.0);

    EXPECT_EQ(Short(platform::call<IOstra::ShowStatusDialog>(client, std::int16_t{-1})), -1);
    EXPECT_EQ(CountTopLevel<CStatusDialog>(), 1) << "the same window is shown";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StatusWindowsFromSession, TheLoadWindowIsMadeOnceAndShown) {
    EXPECT_EQ(Short(platform::call<IOstra::DspLoadDisplay>(client)), -1);
    // The second call must find the window of the first: a window made per call would give a count
    // of 2 below.
    EXPECT_EQ(Short(platform::call<IOstra::DspLoadDisplay>(client)), -1);
    EXPECT_EQ(CountTopLevel<CDspLoadDialog>(), 1);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<CDspLoadDialog*>(widget)) {
            EXPECT_TRUE(widget->isVisible());
        }
    }
}

} // namespace
} // namespace ostra
