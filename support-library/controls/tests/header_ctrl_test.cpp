// cHeaderCtrl's rules over a fake desktop: its window and geometry, styles, columns and tags, and
// the notifications that reach it through a real message hook on the parent.
#include <support-library/controls/header_ctrl.h>
#include <support-library/controls/header_notify.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/header_sink.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/message_hook.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace calivox {
namespace {

using namespace header;
using platform::makeCom;
using platform::Variant;
using Lines = std::vector<std::string>;

// FakeHost knows this one parent: create() refuses every other handle, and clientRect() gives
// every other handle an empty rectangle.
constexpr std::int32_t kParent = 1000;
// imageCount() answers 3 for this handle and 0 for any other, so the indexes 0 to 2 name an image
// and 3 is the first that does not.
constexpr std::int32_t kImageList = 77; // a list of three images

// Stands in for the real window by storing whatever the control sets in public members, which the
// tests then read. The columns are kept in a real HeaderColumns, so the column tests run against
// that class and not against a stub.
class FakeWindow : public HeaderWindow {
public:
    FakeWindow(std::int32_t hwnd, std::int32_t style, const GdiRect& rect)
        : m_hwnd(hwnd), m_style(style), rect(rect) {}
    std::int32_t hwnd() const override { return m_hwnd; }
    HeaderColumns& columns() override { return m_columns; }
    std::int32_t style() const override { return m_style; }
    void setStyle(std::int32_t style) override { m_style = style; }
    void place(const GdiRect& to) override { rect = to; }
    void show(bool on) override { visible = on; }
    void enable(bool on) override { enabled = on; }
    void setFont(std::int32_t f) override { font = f; }
    void setImageList(std::int32_t list) override { imageList = list; }
    PixelPoint cursorPosition() const override { return cursor; }

    std::int32_t m_hwnd;
    std::int32_t m_style;
    HeaderColumns m_columns;
    GdiRect rect;
    // Starts true, so a false after Init can come only from a show(false) call by the control.
    bool visible = true;
    bool enabled = true;
    std::int32_t font = 0;
    std::int32_t imageList = 0;
    // In pixels; the right-click event is expected in twips, converted with the host's factors.
    PixelPoint cursor;
};

// MessageHook wants a property list when it is made. No test here reads window properties, so both
// calls drop their input.
class NoProperties : public WindowPropertyList {
public:
    void writeProperty(const std::string&, std::int32_t) override {}
    void removeProperty(const std::string&) override {}
};

// The desktop: one parent of 480 x 300, message hooks per window as the message layer keeps them.
class FakeHost : public HeaderHost {
public:
    // Handles count up and are never reused within a host. The test of a second Init relies on
    // this to tell the new window from the old one.
    std::unique_ptr<HeaderWindow> create(std::int32_t parent, std::int32_t style,
                                         const GdiRect& rect) override {
        if (parent != kParent)
            return nullptr;
        return std::make_unique<FakeWindow>(m_next++, style, rect);
    }
    GdiRect clientRect(std::int32_t hwnd) override {
        return hwnd == kParent ? GdiRect{0, 0, 480, 300} : GdiRect{};
    }
    // Attaching and detaching pass straight to the window's MessageHook, so its real dispatch
    // rules decide who hears a message and whether the parent's procedure runs.
    void attachMessage(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                       std::int32_t msg) override {
        hook(hwnd).attach(client, msg);
    }
    void detachMessage(const platform::IUnknown* client, std::int32_t hwnd,
                       std::int32_t msg) override {
        hook(hwnd).detach(client, msg);
    }
    int imageCount(std::int32_t list) override { return list == kImageList ? 3 : 0; }
    int logPixelsY(std::int32_t) override { return 96; }
    // Puts a real entry in the shared handle table, which lets the font test ask isLive() whether
    // the control has deleted it.
    std::int32_t createFont(const LogFont&) override {
        return handleTable().add(HandleKind::Font, std::make_shared<int>(0));
    }
    // 15 twips per pixel agrees with the 96 pixels per inch above: 1440 / 96 = 15.
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

    // Makes the hook on first use and keeps it for the host's lifetime. The map holds pointers, so
    // a returned reference stays valid when hooks for other windows are added.
    MessageHook& hook(std::int32_t hwnd) {
        auto& slot = m_hooks[hwnd];
        if (!slot)
            slot = std::make_unique<MessageHook>(hwnd, m_properties);
        return *slot;
    }
    bool attached(std::int32_t hwnd, std::int32_t msg) { return hook(hwnd).handles(msg); }

    // A window's notification to the parent, as the message layer delivers it: the answer the
    // sender reads, and how often the parent's own procedure ran.
    struct Delivered {
        std::int32_t answer;
        int parentCalls;
    };
    // Sends the notification as a record handle in the last message argument, the way a handler
    // expects to find it, and reads the outcome from both the return value and the record.
    Delivered notify(const NmHeader& notification) {
        // The record has to live until after dispatch, because a handler may write its answer into
        // it.
        SentRecord<NmHeader> record(notification);
        int calls = 0;
        // Counts its runs and returns 0, so a non-zero answer must come from a subscriber and not
        // from the parent.
        const PreviousProcedure parentProcedure = [&](std::int32_t, std::int32_t, std::int32_t,
                                                      std::int32_t) {
            ++calls;
            return 0;
        };
        std::int32_t answer =
            hook(kParent).dispatch(message::WM_NOTIFY, 0, record.handle(), parentProcedure);
        // An answer left in the record takes precedence over what dispatch returned, so it
        // survives whatever the rest of the chain returns.
        if (record.value().answer)
            answer = *record.value().answer;
        return {answer, calls};
    }

private:
    // Well away from kParent, so that no header's handle equals its parent's.
    std::int32_t m_next = 2000;
    NoProperties m_properties;
    // Declared after m_properties, which the hooks were built with; members are destroyed in
    // reverse order, so the hooks go first.
    std::map<std::int32_t, std::unique_ptr<MessageHook>> m_hooks;
};

// Without an item the optional stays empty, as for the click notifications, which carry a column
// alone.
NmHeader notification(std::int32_t from, std::int32_t code, std::int32_t column,
                      std::optional<HdItem> item = {}) {
    return NmHeader{from, 0, code, column, 0, std::move(item), {}};
}

// The mask says which fields of the item hold a value; here it is the width and nothing else.
HdItem width(std::int32_t cxy) {
    HdItem item;
    item.mask = HDI_WIDTH;
    item.cxy = cxy;
    return item;
}

// As width(), but for the position a dragged column is dropped at. A value of -1 stands for no new
// position.
HdItem order(std::int32_t iOrder) {
    HdItem item;
    item.mask = HDI_ORDER;
    item.iOrder = iOrder;
    return item;
}

// Each test gets a fresh host, sink and control. Init is left to the test, since its second
// argument picks user mode or design mode, and some tests look at the time before it.
class HeaderCtrlTest : public ::testing::Test {
protected:
    // The sink is connected before the control is handed out, so no event raised from Init onwards
    // is missed.
    platform::ComPtr<cHeaderCtrl> makeHeader() {
        auto made = makeCom<cHeaderCtrl>(host);
        (void)made->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(sink));
        return made;
    }
    // The cast holds because FakeHost::create makes nothing but FakeWindow. Call it only after
    // Init, when a window exists, and call it again after anything that recreates the window
    // instead of keeping the reference.
    FakeWindow& window(const platform::ComPtr<cHeaderCtrl>& of) {
        return *static_cast<FakeWindow*>(of->window());
    }

    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    platform::ComPtr<testing::HeaderSink> sink = makeCom<testing::HeaderSink>();
    // Must stay below host and sink: its initializer calls makeHeader(), which uses both.
    platform::ComPtr<cHeaderCtrl> h = makeHeader();
};

TEST_F(HeaderCtrlTest, EveryMemberAnswersByItsNameInAnyCaseAndTheEventsHaveTheirOwnIds) {
    std::set<platform::DispId> ids;
    for (const platform::MemberInfo* row : IcHeaderCtrl::kRows) {
        std::string lower = row->name;
        // std::tolower needs a value that fits an unsigned char, hence the parameter type; a
        // negative char would be undefined behaviour.
        std::ranges::transform(lower, lower.begin(),
                               [](unsigned char c) { return std::tolower(c); });
        const auto id = h->GetIDsOfNames(lower);
        ASSERT_TRUE(id) << row->name;
        EXPECT_EQ(*id, row->id) << row->name;
        // insert() reports false for an id already in the set, so two members sharing an id fail
        // here under the second one's name.
        EXPECT_TRUE(ids.insert(row->id).second) << row->name;
    }
    std::set<platform::DispId> events;
    for (const platform::MemberInfo* row : IcHeaderCtrlEvents::kRows)
        events.insert(row->id);
    // A shared id would be stored once and leave the set smaller than the table.
    EXPECT_EQ(events.size(), IcHeaderCtrlEvents::kRows.size());
}

TEST_F(HeaderCtrlTest, InitInUserModeMakesAHiddenHeaderThatShowsAcrossTheParentsTop) {
    h->Init(kParent, true);
    ASSERT_NE(h->window(), nullptr);
    EXPECT_FALSE(window(h).visible);
    h->SetVisible(true);
    EXPECT_TRUE(window(h).visible);
    const GdiRect r = window(h).rect;
    // The right edge of 480 is the parent's client width; the header's own height is 20.
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{0, 0, 480, 20}));
    // The style word carries WS_VISIBLE even though Init hides the window: FakeWindow keeps
    // visibility apart from the style. HDS_FULLDRAG is not among the defaults.
    EXPECT_EQ(window(h).style(), WS_CHILD | WS_VISIBLE | HDS_HOTTRACK | HDS_DRAGDROP | HDS_BUTTONS);
    // User mode needs two attachments: the layout question arrives at the header itself, while its
    // notifications are sent to the parent.
    EXPECT_TRUE(host->attached(h->hwnd(), HDM_LAYOUT));
    EXPECT_TRUE(host->attached(kParent, message::WM_NOTIFY));
    h->ClearUp();
    EXPECT_EQ(h->window(), nullptr);
    // The parent outlives the header, so an attachment left behind would still be called for a
    // control without a window.
    EXPECT_FALSE(host->attached(kParent, message::WM_NOTIFY));
}

TEST_F(HeaderCtrlTest, ASecondInitClearsTheFirstWindowUp) {
    h->Init(kParent, true);
    // Copied now, because after the second Init hwnd() answers with the new window.
    const std::int32_t first = h->hwnd();
    h->Init(kParent, true); // a second attachment would raise 13082
    EXPECT_NE(h->hwnd(), first);
    EXPECT_FALSE(host->attached(first, HDM_LAYOUT));
    EXPECT_TRUE(host->attached(h->hwnd(), HDM_LAYOUT));
}

TEST_F(HeaderCtrlTest, LeftBeforeInitIsLostAndAfterItMovesTheHeaderThroughAFullDragChange) {
    // There is no window to move yet and the value is not remembered, so Left() is still 0 after
    // Init.
    h->SetLeft(10);
    h->Init(kParent, true);
    EXPECT_EQ(h->Left(), 0);
    h->SetLeft(10);
    EXPECT_EQ(window(h).rect.left, 10);
    // Setting the left edge shifts the whole rectangle: 10 + 480 = 490.
    EXPECT_EQ(window(h).rect.right, 490) << "the width stays";
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    // Changing this style makes the window anew. The position is carried over but the columns are
    // not, and RecreateControl tells the owner to add them again.
    h->SetFullDrag(true);
    EXPECT_EQ(window(h).rect.left, 10);
    EXPECT_EQ(h->ColumnCount(), 0);
    EXPECT_TRUE(window(h).style() & HDS_FULLDRAG);
    EXPECT_EQ(sink->seen, Lines{"RecreateControl"});
    h->SetFullDrag(true);
    EXPECT_EQ(sink->seen.size(), 1U) << "the same value again changes nothing";
}

TEST_F(HeaderCtrlTest, GeometryBeyondThirtyTwoBitsRaisesOverflow) {
    h->Init(kParent, true);
    // With the width of 480 kept, the right edge would be 2147483647 + 480, which no signed 32-bit
    // number can hold.
    const auto raised = testing::raisedBy([&] { h->SetLeft(std::numeric_limits<int>::max()); });
    EXPECT_EQ(raised.code, runTimeErrorCode(runtime_error::kOverflow));
    // The error comes before anything is stored, so the old position stands.
    EXPECT_EQ(h->Left(), 0);
}

TEST_F(HeaderCtrlTest, DesignModeShowsTheSampleColumnAndHearsNoNotification) {
    h->Init(kParent, false);
    // Design mode adds one sample column by itself, without any AddColumn call.
    EXPECT_EQ(h->ColumnCount(), 1);
    EXPECT_EQ(h->ColumnHeader(0), "Header Control");
    EXPECT_EQ(h->ColumnWidth(0), 128);
    // Neither of the two attachments of user mode is made here.
    EXPECT_FALSE(host->attached(kParent, message::WM_NOTIFY));
    EXPECT_FALSE(host->attached(h->hwnd(), HDM_LAYOUT));
}

TEST_F(HeaderCtrlTest, AddColumnAppendsOrInsertsAndTheTagsMoveWithTheColumns) {
    // Before Init the call fails quietly with -1 instead of raising an error.
    EXPECT_EQ(h->AddColumn("A", 64, 0, 0, -1, -1), -1) << "no window, no column";
    h->Init(kParent, true);
    EXPECT_EQ(h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1), 0);
    EXPECT_EQ(h->AddColumn("B", 64, HdrTextALignLeft, 0, -1, -1), 1);
    EXPECT_EQ(h->ColumnWidth(0), 64);
    EXPECT_EQ(h->ColumnTextAlign(0), HdrTextALignLeft);
    h->SetColumnTag(0, "a");
    h->SetColumnTag(1, "b");
    // The last argument is the position to insert at: 0 puts the column in front, where -1
    // appended. The result is the new column's index.
    EXPECT_EQ(h->AddColumn("C", 64, HdrTextALignLeft, 0, -1, 0), 0);
    EXPECT_EQ(h->ColumnHeader(0), "C");
    // Inserting adds an empty tag at the same index, so "a" and "b" move up together with their
    // columns.
    EXPECT_EQ(h->tags(), (Lines{"", "a", "b"}));
    // Removes column "A" with its tag, leaving "C" and "B".
    h->RemoveColumn(1);
    EXPECT_EQ(h->tags(), (Lines{"", "b"}));
    EXPECT_EQ(h->ColumnHeader(1), "B");
}

TEST_F(HeaderCtrlTest, ColumnTagOutsideTheTableRaisesNineAndAPutBeyondTheColumnsIsIgnored) {
    h->Init(kParent, true);
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    const std::int32_t subscript = runTimeErrorCode(runtime_error::kSubscript);
    // One column means one tag at index 0, so reading index 1 is already out of range.
    EXPECT_EQ(testing::raisedBy([&] { (void)h->ColumnTag(1); }).code, subscript);
    EXPECT_EQ(testing::raisedBy([&] { h->SetColumnTag(-1, "x"); }).code, subscript);
    // Writing is more lenient than reading: an index past the columns is dropped without an error
    // (code 0), though a negative one raises.
    EXPECT_EQ(testing::raisedBy([&] { h->SetColumnTag(5, "x"); }).code, 0);
    EXPECT_EQ(h->tags(), Lines{""});
}

TEST_F(HeaderCtrlTest, ImagesNeedAnIndexInsideTheListAndAlignmentKeepsThem) {
    h->Init(kParent, true);
    Variant list(kImageList);
    h->SetImageList(0, list);
    EXPECT_EQ(window(h).imageList, kImageList);
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, 3, -1); // 3 images: 3 is none
    EXPECT_EQ(h->ColumnImage(0), -1);
    h->SetColumnImage(0, 2);
    h->SetColumnImageOnRight(0, true);
    // Alignment, image and image side belong to the same column, so a new alignment must leave the
    // other two as they were.
    h->SetColumnTextAlign(0, HdrTextALignCentre);
    EXPECT_EQ(h->ColumnImage(0), 2);
    EXPECT_TRUE(h->ColumnImageOnRight(0));
    EXPECT_EQ(h->ColumnTextAlign(0), HdrTextALignCentre);
    h->SetColumnImage(0, 5);
    EXPECT_EQ(h->ColumnImage(0), -1) << "an index outside the list takes the image away";
}

// An object with a property "hImageList" (or without one), as an image-list control.
class ListControl : public platform::DispatchObject<ListControl> {
public:
    // SetImageList finds the handle through this property name, so the spelling matters.
    static constexpr platform::MemberInfo kHandle{1, "hImageList", platform::kPropertyGet,
                                                  platform::VarType::I4};
    static constexpr platform::MemberInfo kOther{2, "Count", platform::kPropertyGet,
                                                 platform::VarType::I4};
    static constexpr std::array<const platform::MemberInfo*, 1> kWith{&kHandle};
    // Kept here but used by NoListControl, whose table has a valid property under another name.
    static constexpr std::array<const platform::MemberInfo*, 1> kWithout{&kOther};
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "ListControl", kWith,
            {platform::bindProperty<kHandle>([](ListControl&) { return kImageList; }, nullptr)});
        return map;
    }
};
// Answers late-bound calls like any object but has no "hImageList", so the lookup fails on the
// name and not on a missing object.
class NoListControl : public platform::DispatchObject<NoListControl> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("NoListControl", ListControl::kWithout,
                                               {platform::bindProperty<ListControl::kOther>(
                                                   [](NoListControl&) { return 1; }, nullptr)});
        return map;
    }
};

TEST_F(HeaderCtrlTest, SetImageListTakesAControlsHandleAndIgnoresAnObjectWithout) {
    h->Init(kParent, true);
    Variant without(platform::ComPtr<platform::IDispatch>(makeCom<NoListControl>()));
    // Code 0 means nothing was raised: the unsuitable object is ignored and the list stays 0.
    EXPECT_EQ(testing::raisedBy([&] { h->SetImageList(0, without); }).code, 0);
    EXPECT_EQ(h->imageList(), 0);
    Variant with(platform::ComPtr<platform::IDispatch>(makeCom<ListControl>()));
    h->SetImageList(0, with);
    EXPECT_EQ(h->imageList(), kImageList);
    EXPECT_EQ(window(h).imageList, kImageList);
    EXPECT_TRUE(sink->seen.empty());
}

TEST_F(HeaderCtrlTest, ColumnWidthRaisesChangedOnlyForANewWidth) {
    h->Init(kParent, true);
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    // Equal to the present width, so no event is raised.
    h->SetColumnWidth(0, 64);
    EXPECT_TRUE(sink->seen.empty());
    h->SetColumnWidth(0, 90);
    EXPECT_EQ(sink->seen, Lines{"ColumnWidthChanged 0 90"});
    // A column that does not exist is skipped without an event or an error.
    h->SetColumnWidth(4, 90); // no such column
    EXPECT_EQ(sink->seen.size(), 1U);
}

TEST_F(HeaderCtrlTest, DisablingTakesTheButtonStyleWhileHasButtonsStaysTrue) {
    h->Init(kParent, true);
    h->SetEnabled(false);
    // The style loses the bit while HasButtons() keeps the owner's choice; that remembered value
    // is what lets enabling put the bit back.
    EXPECT_FALSE(window(h).style() & HDS_BUTTONS);
    EXPECT_TRUE(h->HasButtons());
    EXPECT_FALSE(window(h).enabled);
    h->SetEnabled(true);
    EXPECT_TRUE(window(h).style() & HDS_BUTTONS);
    EXPECT_TRUE(window(h).enabled);
}

TEST_F(HeaderCtrlTest, TextsReadBackWhole254CharactersAtMostAndEmptyAsEmpty) {
    h->Init(kParent, true);
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    h->SetColumnHeader(0, "");
    EXPECT_EQ(h->ColumnHeader(0), "");
    // 300 characters go in and the first 254 come back.
    h->SetColumnHeader(0, std::string(300, 'x'));
    EXPECT_EQ(h->ColumnHeader(0), std::string(254, 'x'));
}

TEST_F(HeaderCtrlTest, NotificationsBecomeEventsAndACancelAnswersOne) {
    h->Init(kParent, true);
    // Three columns make the drop position 2 used further down a valid one.
    for (int i = 0; i < 3; ++i)
        (void)h->AddColumn("C" + std::to_string(i), 100, HdrTextALignLeft, 0, -1, -1);
    const std::int32_t me = h->hwnd();
    sink->cancelStart = true;
    // A cancel by the event's handler turns into the answer 1, which tells a header control not to
    // start tracking.
    EXPECT_EQ(host->notify(notification(me, HDN_BEGINTRACKA, 0, width(100))).answer, 1);
    sink->cancelStart = false;
    sink->cancelTrack = true;
    // The event is still raised with the proposed width of 110; cancelling changes the answer, not
    // whether the sink hears of it.
    EXPECT_EQ(host->notify(notification(me, HDN_TRACKA, 0, width(110))).answer, 1);
    sink->cancelTrack = false;
    EXPECT_EQ(host->notify(notification(me, HDN_TRACKA, 0, width(120))).answer, 0);
    std::vector<std::int32_t> inside;
    // Runs while the sink is handling an event, so it records what the control reports from within
    // the event.
    sink->inside = [&] { inside.push_back(h->ColumnWidth(0)); };
    const auto ended = host->notify(notification(me, HDN_ENDTRACKA, 0, width(140)));
    EXPECT_EQ(ended.parentCalls, 1) << "the end of a track reaches the parent first";
    // Exactly one event, during which ColumnWidth() gives the 140 from the notification instead of
    // the stored 100.
    EXPECT_EQ(inside, std::vector<std::int32_t>{140});
    EXPECT_EQ(h->ColumnWidth(0), 100) << "outside the event the control's width";
    sink->inside = [&] { inside.push_back(h->ColumnIndex(0)); };
    (void)host->notify(notification(me, HDN_ENDDRAG, 0, order(2)));
    (void)host->notify(notification(me, HDN_ENDDRAG, 1, order(-1))); // no new order: no event
    // Still the value of the first drag: ColumnIndex() answers the drop position from the
    // notification while the event runs.
    EXPECT_EQ(inside.back(), 2);
    // Dropped before more events arrive, as the lambda refers to a local vector and would be
    // called for each of them.
    sink->inside = nullptr;
    // 30 x 15 = 450 and 10 x 15 = 150, the position RightClick reports.
    window(h).cursor = PixelPoint{30, 10};
    for (const std::int32_t code :
         {HDN_DIVIDERDBLCLICKA, HDN_ITEMCLICKA, HDN_ITEMDBLCLICKA, HDN_BEGINDRAG, NM_RCLICK, -999})
        (void)host->notify(notification(me, code, 1));
    // Twelve notifications give ten events: the drag without a new order and the unknown code -999
    // raise none.
    EXPECT_EQ(sink->seen, (Lines{"StartColumnWidthChange 0 100", "ColumnWidthChanging 0 110",
                                 "ColumnWidthChanging 0 120", "ColumnWidthChanged 0 140",
                                 "ColumnEndDrag 0 2", "DividerDblClick 1", "ColumnClick 1",
                                 "ColumnDblClick 1", "ColumnBeginDrag 1", "RightClick 450 150"}));
}

TEST_F(HeaderCtrlTest, AnotherChildsNotificationGoesOnToTheParentAndRaisesNothing) {
    h->Init(kParent, true);
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    // A handle that no window of this host has, so the control must tell by the sender that the
    // notification is not its own.
    const auto other = host->notify(notification(h->hwnd() + 50, HDN_ITEMCLICKA, 0));
    EXPECT_EQ(other.parentCalls, 1);
    EXPECT_TRUE(sink->seen.empty());
    // Not a header's record at all (a tooltip's request, say).
    int calls = 0;
    const PreviousProcedure parent = [&](std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
        ++calls;
        return 0;
    };
    // The handle is live and of the right kind, but it holds an int and not an NmHeader. The
    // control has to check the content's type before reading it as a notification.
    const std::int32_t foreign = handleTable().add(HandleKind::Record, std::make_shared<int>(5));
    (void)host->hook(kParent).dispatch(message::WM_NOTIFY, 0, foreign, parent);
    (void)handleTable().free(foreign);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sink->seen.empty());
    // The counterpart: the header's own click is consumed, unlike the end of a track, which the
    // parent is given first.
    const auto own = host->notify(notification(h->hwnd(), HDN_ITEMCLICKA, 0));
    EXPECT_EQ(own.parentCalls, 0) << "emrConsume: the parent never sees the header's own";
}

TEST_F(HeaderCtrlTest, TwoHeadersOnOneParentEachHearOnlyTheirOwnAndKeepTheirAnswers) {
    auto secondSink = makeCom<testing::HeaderSink>();
    auto second = makeCom<cHeaderCtrl>(host);
    (void)second->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(secondSink));
    // Both controls share one host, so their WM_NOTIFY attachments meet in the same hook of
    // kParent.
    h->Init(kParent, true);
    second->Init(kParent, true);
    (void)h->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    (void)second->AddColumn("B", 64, HdrTextALignLeft, 0, -1, -1);
    (void)host->notify(notification(second->hwnd(), HDN_ITEMCLICKA, 0));
    EXPECT_TRUE(sink->seen.empty());
    EXPECT_EQ(secondSink->seen, Lines{"ColumnClick 0"});
    // The first header answers its own cancel although the second passes it on after it.
    sink->cancelStart = true;
    // The second sink cancels nothing, so the 1 can come only from the first header.
    EXPECT_EQ(host->notify(notification(h->hwnd(), HDN_BEGINTRACKA, 0, width(64))).answer, 1);
}

TEST_F(HeaderCtrlTest, TheLayoutQuestionIsAnsweredWithTheHeadersRectangle) {
    h->Init(kParent, true);
    // A height of -1 keeps the present one, which is why 20 is expected below.
    h->Move(5, 8, 200, -1);
    SentRecord<HdLayout> layout(HdLayout{GdiRect{0, 0, 480, 300}, WindowPos{}});
    // The default procedure returns 0, so the answer 1 shows that the control itself handled the
    // question.
    const std::int32_t answer = host->hook(h->hwnd()).dispatch(
        HDM_LAYOUT, 0, layout.handle(),
        [](std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; });
    EXPECT_EQ(answer, 1);
    // The reply is written into the record that was sent, so it is read from there after dispatch.
    const WindowPos& pos = layout.value().pos;
    EXPECT_EQ((std::vector<int>{pos.hwnd, pos.x, pos.y, pos.cx, pos.cy}),
              (std::vector<int>{h->hwnd(), 5, 8, 200, 20}));
}

TEST_F(HeaderCtrlTest, FontsAreOwnedAndReplaced) {
    h->Init(kParent, true);
    h->SetFont(0, nullptr);
    // Saved because the next SetFont replaces the handle that font() returns.
    const std::int32_t first = h->font();
    EXPECT_EQ(window(h).font, first);
    h->SetFont(0, nullptr);
    EXPECT_FALSE(handleTable().isLive(first)) << "the previous font is deleted";
    const std::int32_t second = h->font();
    // Clearing up must free the font still in use too, since no later SetFont will replace it.
    h->ClearUp();
    EXPECT_FALSE(handleTable().isLive(second));
}

} // namespace
} // namespace calivox
