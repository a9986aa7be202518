// cScrollBars over a fake window's bars: its defaults, the range arithmetic, the scrolling it
// does for each scroll code, and when it raises Change and Scroll.
#include <support-library/controls/scroll_bars.h>

#include <support-library/core/errors.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/expect_error.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace calivox {
namespace {

using message::WM_HSCROLL;
using message::WM_KEYDOWN;
using message::WM_KEYUP;
using message::WM_VSCROLL;

using platform::makeCom;
using testing::raisedBy;

// Two windows (7 and 8) with two bars each, kept as the system keeps them.
class FakeBars : public ScrollBarService {
public:
    struct Bar {
        ScrollInfo info;
        bool shown = false;
        // Stays -1 until enableBar is called, which keeps an untouched bar apart from an enabled
        // one, whose flag value is 0.
        std::int32_t enable = -1;
    };
    std::map<std::int32_t, std::array<Bar, 2>> windows{{7, {}}, {8, {}}};
    // A set, so attaching the same message twice counts once and a size of 4 means four different
    // messages.
    std::set<std::pair<std::int32_t, std::int32_t>> attached;
    std::vector<std::pair<std::int32_t, std::int32_t>> styles; // property, style

    // Any bar number but 0 is the vertical one. The lookup adds an empty window for a handle it
    // does not know, so existence must be tested with count, as attach does.
    Bar& bar(std::int32_t hwnd, std::int32_t which) { return windows[hwnd][which == 0 ? 0 : 1]; }

    void attach(const platform::ComPtr<platform::IUnknown>&, std::int32_t hwnd,
                std::int32_t msg) override {
        // The refusal comes before the insert, so a window that does not exist leaves nothing
        // attached.
        if (windows.count(hwnd) == 0)
            raiseLibraryError(subclass_error::kInvalidWindow, subclass_error::kSource,
                              subclass_error::kInvalidWindowText);
        attached.insert({hwnd, msg});
    }
    void detach(const platform::IUnknown*, std::int32_t hwnd, std::int32_t msg) override {
        attached.erase({hwnd, msg});
    }
    void initializeFlat(std::int32_t) override {}
    void uninitializeFlat(std::int32_t) override {}
    void setStyleProperty(std::int32_t, std::int32_t property, std::int32_t style) override {
        styles.emplace_back(property, style);
    }
    void showBar(std::int32_t hwnd, std::int32_t which, bool show) override {
        bar(hwnd, which).shown = show;
    }
    void enableBar(std::int32_t hwnd, std::int32_t which, std::int32_t flags) override {
        bar(hwnd, which).enable = flags;
    }
    // Returns a copy with every field filled, whatever the mask asks for; the mask is just noted
    // in the result.
    ScrollInfo readInfo(std::int32_t hwnd, std::int32_t which, std::uint32_t mask) override {
        ScrollInfo info = bar(hwnd, which).info;
        info.mask = mask;
        return info;
    }
    ScrollInfo writeInfo(std::int32_t hwnd, std::int32_t which, const ScrollInfo& given) override {
        ScrollInfo& kept = bar(hwnd, which).info;
        // Merges the given fields into the kept ones, and the caller gets the bar as it stands
        // afterwards, not an echo of its request.
        writeScrollFields(kept, given);
        return kept;
    }
};

// Counts the events by kind and bar; may write Value from its first Change. Reached through
// Invoke (its dispatch map), which it counts.
class BarsSink : public platform::DispatchObject<BarsSink> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using E = IcScrollBarsEvents;
        // Built once, on the first call, and shared by all sinks. Both handlers count the call and
        // then use the same methods as the typed sink, so the two kinds record alike.
        static const platform::DispatchMap map(
            E::kName, E::kRows,
            {platform::bind<E::Scroll>([](BarsSink& s, std::int32_t& bar) {
                 ++s.invoked;
                 s.scrolled(bar);
             }),
             platform::bind<E::Change>([](BarsSink& s, std::int32_t& bar) {
                 ++s.invoked;
                 s.changed(bar);
             })});
        return map;
    }
    void scrolled(std::int32_t bar) { events.push_back("Scroll" + std::to_string(bar)); }
    void changed(std::int32_t bar) {
        events.push_back("Change" + std::to_string(bar));
        if (moveTo >= 0 && bars) {
            // The target is taken out before SetValue, because that call raises Change and comes
            // back into this method. The nested call finds -1 and merely records its event.
            const std::int32_t target = std::exchange(moveTo, -1);
            bars->SetValue(bar, target);
        }
    }
    std::vector<std::string> events;
    std::size_t invoked = 0;
    // A negative value means that the handler moves nothing.
    std::int32_t moveTo = -1;
    // Borrowed: the test that sets it owns the bars and must keep them alive while events can
    // arrive.
    cScrollBars* bars = nullptr;
};

// The same sink as C++ code writes one: the bars call its typed face.
class TypedBarsSink : public BarsSink, public IcScrollBarsEvents::Sink {
public:
    // Leaves invoked alone, so a count above 0 on this sink means that the call came through the
    // dispatch map.
    void Scroll(std::int32_t& bar) override { scrolled(bar); }
    void Change(std::int32_t& bar) override { changed(bar); }
};

class ScrollBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The choice is made here and not in a constructor, where a virtual call would not reach
        // the derived class. The sink must also be final before Advise below.
        if (typedSink())
            sink = makeCom<TypedBarsSink>();
        bars->Create(7);
        ASSERT_TRUE(bars->eventPoint().Advise(sink));
        // The position starts at 0 and neither write moves it, so the tests begin with no events
        // recorded.
        bars->SetValMax(eskVert, 100);
        bars->SetLargeChange(eskVert, 10);
    }
    void scroll(std::int32_t code, std::int32_t lParam = 0) {
        (void)bars->WindowProc(7, WM_VSCROLL, code, lParam);
    }
    virtual bool typedSink() const { return false; }
    // The bars keep the address of this service and detach through it when they end. It must stay
    // declared before them, so that it is destroyed after them.
    FakeBars service;
    platform::ComPtr<cScrollBars> bars = makeCom<cScrollBars>(&service);
    platform::ComPtr<BarsSink> sink = makeCom<BarsSink>();
};

// The events alike to a sink reached through Invoke (a macro's) and to a typed C++ one.
class ScrollBarsEvents : public ScrollBarsTest, public ::testing::WithParamInterface<bool> {
protected:
    bool typedSink() const override { return GetParam(); }
    void TearDown() override {
        // Recording the right events does not show which way they came, so the typed runs also
        // require that Invoke was never used.
        if (typedSink()) {
            EXPECT_EQ(sink->invoked, 0u) << "a typed sink is called through its face";
        }
    }
};

INSTANTIATE_TEST_SUITE_P(ScrollBars, ScrollBarsEvents, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Typed" : "ThroughInvoke";
                         });

TEST(ScrollBarsDefaults, ANewObjectHasItsInitialSettings) {
    FakeBars service;
    auto bars = makeCom<cScrollBars>(&service);
    for (std::int32_t bar : {eskHorz, eskVert}) {
        EXPECT_EQ(bars->SmallChange(bar), 1);
        EXPECT_FALSE(bars->Visible(bar));
        EXPECT_FALSE(bars->Enabled(bar));
    }
    EXPECT_EQ(bars->Style(), essRegular);
    EXPECT_EQ(bars->Orientation(), esoBoth);
    EXPECT_TRUE(bars->CanBeFlat());
    EXPECT_EQ(bars->MsgResponse(), emrPostProcess);
}

TEST_F(ScrollBarsTest, TheRangeKeepsValMaxAcrossPageWritesAndAddsThePageToTheBarsMaximum) {
    // The bar's own maximum is ValMax plus the page, 100 + 10. Reading ValMax takes the page off
    // again, so a page write has to rewrite the maximum: with 25 it must become 125 for ValMax to
    // stay 100.
    EXPECT_EQ(service.bar(7, eskVert).info.max, 110);
    EXPECT_EQ(bars->ValMax(eskVert), 100);
    bars->SetLargeChange(eskVert, 25);
    EXPECT_EQ(bars->ValMax(eskVert), 100);
    EXPECT_EQ(bars->LargeChange(eskVert), 25);
    bars->SetValMin(eskVert, 5);
    EXPECT_EQ(bars->ValMin(eskVert), 5);
    EXPECT_EQ(bars->ValMax(eskVert), 100);
    // The value is 15 below the largest 32-bit number and the page is 25, so the sum does not fit.
    EXPECT_EQ(raisedBy([&] { bars->SetValMax(eskVert, 0x7FFFFFF0); }).code,
              static_cast<std::int32_t>(0x800A0006u))
        << "a maximum past 32 bits overflows";
}

TEST_F(ScrollBarsTest, EachScrollCodeMovesThePositionWithinTheRange) {
    struct Case {
        std::int32_t from;
        std::int32_t code;
        std::int32_t to;
    };
    // With a maximum of 110 and a page of 10, the bar itself allows positions up to 110 - 10 + 1 =
    // 101. Line steps and SB_BOTTOM stop at ValMax, 100, while a page step from 95 asks for 105
    // and is held at 101. The end code and the unknown code 99 move nothing.
    const Case cases[] = {
        {50, SB_LINEDOWN, 51}, {100, SB_LINEDOWN, 100}, {50, SB_LINEUP, 49}, {0, SB_LINEUP, 0},
        {50, SB_PAGEDOWN, 60}, {95, SB_PAGEDOWN, 101},  {5, SB_PAGEUP, 0},   {50, SB_TOP, 0},
        {50, SB_BOTTOM, 100},  {50, SB_ENDSCROLL, 50},  {50, 99, 50},
    };
    for (const Case& c : cases) {
        // Written straight into the fake, so each case starts where it says, without going through
        // SetValue.
        service.bar(7, eskVert).info.pos = c.from;
        scroll(c.code);
        EXPECT_EQ(bars->Value(eskVert), c.to) << "from " << c.from << " code " << c.code;
    }
    // A bar of its own (lParam its handle) scrolls the same bar.
    service.bar(7, eskVert).info.pos = 50;
    scroll(SB_LINEDOWN, 4711);
    EXPECT_EQ(bars->Value(eskVert), 51);
    (void)bars->WindowProc(7, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(bars->Value(eskHorz), 0) << "the horizontal bar has an empty range";
    bars->SetValMax(eskHorz, 20); // without a page the whole range is the position's
    bars->SetValue(eskHorz, 20);
    EXPECT_EQ(bars->Value(eskHorz), 20);
}

TEST_P(ScrollBarsEvents, ANewValueRaisesChangeOnceAndTheSameValueNothing) {
    bars->SetValue(eskVert, 0);
    EXPECT_TRUE(sink->events.empty());
    bars->SetValue(eskVert, 30);
    bars->SetValue(eskVert, 30);
    EXPECT_EQ(sink->events, std::vector<std::string>{"Change1"});
    // The steps go from 30 to 31 and 32, and each is a new value with its own event.
    scroll(SB_LINEDOWN);
    scroll(SB_LINEDOWN);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Change1", "Change1", "Change1"}));
    // A page past the end stops at the highest position (101), reported once.
    bars->SetValue(eskVert, 95);
    sink->events.clear();
    scroll(SB_PAGEDOWN);
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(sink->events, std::vector<std::string>{"Change1"});
    EXPECT_EQ(bars->Value(eskVert), 101);
}

TEST_P(ScrollBarsEvents, ADragOfTheThumbRaisesChangeForEachPositionAndNoScroll) {
    for (std::int32_t position : {3, 7, 9}) {
        // While the thumb is dragged, the new position is taken from trackPos, so the fake has to
        // supply it before each message.
        service.bar(7, eskVert).info.trackPos = position;
        scroll(SB_THUMBTRACK);
    }
    // Both codes arrive with the position already at 9, which has been reported, so neither adds
    // an event.
    scroll(SB_THUMBPOSITION);
    scroll(SB_ENDSCROLL);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Change1", "Change1", "Change1"}));
    EXPECT_EQ(bars->Value(eskVert), 9);
}

TEST_P(ScrollBarsEvents, AMoveMadeByAHandlerIsReportedOnce) {
    sink->bars = bars.get();
    sink->moveTo = 40;
    // The step from 0 to 1 raises the first Change. Its handler sets 40, which raises the second
    // before the first has returned.
    scroll(SB_LINEDOWN);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Change1", "Change1"}))
        << "one for the step, one for the handler's move";
    EXPECT_EQ(bars->Value(eskVert), 40);
    // If the outer call noted 1 as the last reported value after the handler had moved on to 40,
    // this message would raise a third event.
    scroll(SB_ENDSCROLL);
    EXPECT_EQ(sink->events.size(), 2u);
}

TEST_P(ScrollBarsEvents, ARangeWriteThatMovedThePositionIsReportedAtTheNextMessage) {
    bars->SetValue(eskVert, 90);
    sink->events.clear();
    bars->SetValMax(eskVert, 50); // the system pulls the position to 50
    EXPECT_TRUE(sink->events.empty());
    // The end code moves nothing itself. The event comes from comparing the position with the last
    // one reported, which is still 90.
    scroll(SB_ENDSCROLL);
    EXPECT_EQ(sink->events, std::vector<std::string>{"Change1"});
}

TEST_F(ScrollBarsTest, ASecondCreateReleasesTheFirstWindowsFourMessages) {
    const std::set<std::pair<std::int32_t, std::int32_t>> onSeven{
        {7, WM_HSCROLL}, {7, WM_VSCROLL}, {7, WM_KEYUP}, {7, WM_KEYDOWN}};
    EXPECT_EQ(service.attached, onSeven);
    // The old window must be released before its handle is replaced, or its four messages would
    // stay attached with nobody left to detach them.
    bars->Create(8);
    EXPECT_EQ(service.attached.size(), 4u);
    EXPECT_EQ(service.attached.count({7, WM_VSCROLL}), 0u);
    EXPECT_EQ(service.attached.count({8, WM_KEYDOWN}), 1u);
    EXPECT_EQ(bars->window(), 8);
    bars.reset();
    EXPECT_TRUE(service.attached.empty()) << "the object's end released its window";
}

TEST_F(ScrollBarsTest, CreateOnNoWindowRaises13083AndHoldsTheHandleUnattached) {
    // Neither handle is in the fake's map, so attach refuses both. The window attached in SetUp is
    // let go all the same, and window() afterwards gives the refused handle.
    for (std::int32_t none : {0, 9}) {
        const auto raised = raisedBy([&] { bars->Create(none); });
        EXPECT_EQ(raised.code, -2147208421); // 0x80040000 + 13083
        EXPECT_EQ(raised.description, "Invalid window");
        EXPECT_EQ(bars->window(), none);
        EXPECT_TRUE(service.attached.empty()) << "the first window was let go";
    }
}

TEST_F(ScrollBarsTest, VisibleEnabledOrientationAndStyleReachTheBars) {
    bars->SetVisible(eskVert, true);
    bars->SetEnabled(eskHorz, true);
    bars->SetEnabled(eskVert, false);
    EXPECT_TRUE(service.bar(7, eskVert).shown);
    EXPECT_EQ(service.bar(7, eskHorz).enable, ESB_ENABLE_BOTH);
    EXPECT_EQ(service.bar(7, eskVert).enable, ESB_DISABLE_BOTH);
    bars->SetOrientation(esoHorizontal);
    // The horizontal bar was never made visible by SetVisible, so it is the orientation that shows
    // it and hides the other.
    EXPECT_TRUE(service.bar(7, eskHorz).shown);
    EXPECT_FALSE(service.bar(7, eskVert).shown);
    EXPECT_TRUE(bars->Visible(eskVert)) << "the orientation keeps the stored flags";
    service.styles.clear();
    // With the orientation now horizontal, the style goes to the horizontal property alone; the
    // result depends on the SetOrientation call above.
    bars->SetStyle(esssFlat);
    EXPECT_EQ(service.styles,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{WSB_PROP_HSTYLE, esssFlat}}));
    EXPECT_EQ(bars->Style(), esssFlat);
}

} // namespace
} // namespace calivox
