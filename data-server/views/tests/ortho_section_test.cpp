// The orthogonal sections apart from their window: the layout at zoomed sizes and sharing the
// window in fit-to-window, the kind of drag a click starts, the drag table, the limits of the
// point to the volume and the cursor of every hit.
#include <data-server/display/render/z_run_stack.h>
#include <data-server/views/ortho_section_copies.h>
#include <data-server/views/ortho_section_copy_thread.h>
#include <data-server/views/ortho_section_drag.h>
#include <data-server/views/ortho_section_layout.h>
#include <data-server/views/recording_view_state.h>
#include <data-server/views/view_cursors.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ostream>

namespace ostra {

// Sits in ostra itself, not in the unnamed namespace below: gtest finds a printer by
// argument-dependent lookup, which does not look into unnamed namespaces. Without it a failed
// comparison of two points would print their raw bytes.
static std::ostream& operator<<(std::ostream& os, const VolumePoint& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

namespace {

// A rectangle as left, top, right, bottom, comparable and printable.
std::array<std::int32_t, 4> OrthoEdges(const ClipRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// A 512 x 512 x 31 stack at factor 1.
constexpr OrthoSectionSizes kStack{512, 512, 31, 31};

TEST(OrthoLayout, AtZoomedSizesSectionsSitInTheirFramesFourPixelsApart) {
    // Along each axis two sections lie side by side, each with a 2-pixel frame on both sides: 2 +
    // 512 + 2 + 2 + 31 + 2 = 551.
    const ClipRect content = OrthoContentSize(kStack);
    EXPECT_EQ(OrthoEdges(content), (std::array<std::int32_t, 4>{0, 0, 512 + 31 + 8, 512 + 31 + 8}));
    const OrthoLayout layout = LayOutOrthoSections(kStack, {10, 20, 10 + 551, 20 + 551}, false);
    // The rectangle starts at 10, 20, so the 2-pixel frame puts the first section at 12, 22. xy
    // then starts at 22 + 31 + 4 = 57, and yz at 12 + 512 + 4 = 528 on the same top line as xy.
    EXPECT_EQ(OrthoEdges(layout.xz), (std::array<std::int32_t, 4>{12, 22, 12 + 512, 22 + 31}));
    EXPECT_EQ(OrthoEdges(layout.xy),
              (std::array<std::int32_t, 4>{12, 22 + 31 + 4, 12 + 512, 57 + 512}));
    EXPECT_EQ(OrthoEdges(layout.yz),
              (std::array<std::int32_t, 4>{12 + 512 + 4, 57, 528 + 31, 57 + 512}));
    // The frames of xz and xy touch: the 2-pixel frame below xz ends where xy's begins.
    EXPECT_EQ(layout.xz.bottom + 2, layout.xy.top - 2);
    // The corner right of xz and above yz, which no section covers. It starts where the frame of
    // yz does (528 - 2 = 526), ends at the right edge of the rectangle (10 + 551 = 561) and stops
    // at the frame above yz (57 - 2 = 55).
    EXPECT_EQ(OrthoEdges(layout.extraBackground),
              (std::array<std::int32_t, 4>{526, 20, 561, 22 + 31 + 2}));
    // Addresses are compared, so Of has to return the layout's own member and not a copy.
    EXPECT_EQ(&layout.Of(OrthoSection::kYz), &layout.yz);
}

TEST(OrthoLayout, FitToWindowSharesTheImageRectangleByTheNaturalSizes) {
    // The frames take 8 pixels of each axis first; 592 x 792 is shared in the ratio 512 : 31. Each
    // axis is shared by itself, so the square xy section becomes 746 x 558 here.
    const OrthoLayout layout = LayOutOrthoSections(kStack, {0, 0, 800, 600}, true);
    EXPECT_EQ(RectHeight(layout.xy), 558); // trunc(592 * 512 / 543)
    EXPECT_EQ(RectWidth(layout.xy), 746);  // trunc(792 * 512 / 543)
    EXPECT_EQ(RectWidth(layout.xz), 746);
    // xz and yz get what xy leaves (34 high, 46 wide) instead of a truncated share of their own.
    // The pixel lost by rounding down thus goes to them, and the outer frames end exactly at 800
    // and 600.
    EXPECT_EQ(RectHeight(layout.xz), 600 - 558 - 8);
    EXPECT_EQ(RectWidth(layout.yz), 800 - 746 - 8);
    EXPECT_EQ(RectHeight(layout.yz), 558);
    EXPECT_EQ(layout.yz.right + 2, 800);
    EXPECT_EQ(layout.xy.bottom + 2, 600);
}

TEST(OrthoLayout, AScrolledImageKeepsItsSectionsWhole) {
    // The rectangle is the full 551 x 551 content moved up and left. Negative edges are kept as
    // they are: xz runs from -80 to -49 and is not cut at 0, which would change its scale.
    const OrthoLayout layout = LayOutOrthoSections(kStack, {-30, -82, 521, 469}, false);
    EXPECT_EQ(OrthoEdges(layout.xz), (std::array<std::int32_t, 4>{-28, -80, 484, -49}));
    EXPECT_EQ(OrthoEdges(layout.xy), (std::array<std::int32_t, 4>{-28, -45, 484, 467}));
}

TEST(OrthoLayout, FitWithoutSizesOrRoomGivesEmptySectionsNeverNegativeOnes) {
    // With every size zero the natural sizes add up to 0, so there is no divisor to share the
    // window by.
    const OrthoLayout none = LayOutOrthoSections({}, {0, 0, 800, 600}, true);
    EXPECT_EQ(RectWidth(none.xy), 0);
    EXPECT_EQ(RectHeight(none.xy), 0);
    // 5 pixels less the 8 for the frames is -3, which must come out as an empty section and not as
    // one whose right edge lies before its left.
    const OrthoLayout tiny = LayOutOrthoSections(kStack, {0, 0, 5, 5}, true);
    for (const ClipRect* r : {&tiny.xy, &tiny.xz, &tiny.yz})
        EXPECT_TRUE(RectIsEmpty(*r) && RectWidth(*r) >= 0 && RectHeight(*r) >= 0)
            << OrthoEdges(*r)[2];
}

TEST(OrthoLayout, EachSectionKeepsTheMonoBitWithItsOwnWord) {
    // Of the word passed in only bit 0x0800 comes through: 0x0845 loses its low bits, and 0x0012
    // loses everything, which leaves the 0x2001 of xz alone.
    EXPECT_EQ(SectionFormatWord(OrthoSection::kXy, 0x0845), 0x0800);
    EXPECT_EQ(SectionFormatWord(OrthoSection::kXz, 0x0012), 0x2001);
    EXPECT_EQ(SectionFormatWord(OrthoSection::kYz, 0x0800), 0x1807);
    // The other two sections' colours mark where they cut each section.
    EXPECT_EQ(StyleOf(OrthoSection::kXy).verticalLineColor, StyleOf(OrthoSection::kYz).frameColor);
    // The xy plane cuts the other two sections at one z. z runs across in yz and downwards in xz,
    // so the colour of xy belongs to the vertical line of one and to the horizontal line of the
    // other.
    EXPECT_EQ(StyleOf(OrthoSection::kYz).verticalLineColor, StyleOf(OrthoSection::kXy).frameColor);
    EXPECT_EQ(StyleOf(OrthoSection::kXz).horizontalLineColor, OrthoColor::kXy);
}

TEST(OrthoDrag, AClickWithinFivePixelsOfALineDragsItFartherJumps) {
    const IntPoint crossing{100, 200};
    struct Case {
        IntPoint click;
        OrthoDragKind kind;
    };
    // Each axis is tested by itself and the limit of 5 is inclusive. A line counts over its whole
    // length, so 60 pixels along it do not matter. (104, 196) is 4 from both lines and therefore
    // takes the crossing.
    const Case cases[] = {
        {{95, 260}, OrthoDragKind::kVertical},   // 5 left of the vertical line
        {{94, 260}, OrthoDragKind::kJump},       // 6 left
        {{105, 140}, OrthoDragKind::kVertical},  // 5 right, far above
        {{30, 205}, OrthoDragKind::kHorizontal}, // 5 below the horizontal line
        {{30, 206}, OrthoDragKind::kJump},       {{104, 196}, OrthoDragKind::kCrossing},
        {{100, 200}, OrthoDragKind::kCrossing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitKind(crossing, c.click), c.kind) << c.click.x << ", " << c.click.y;
}

TEST(OrthoDrag, EachSectionMovesOnlyTheCoordinatesItShows) {
    const VolumePoint point{1, 2, 3};
    const VolumePoint mapped{10, 20, 30};
    using K = OrthoDragKind;
    using S = OrthoSection;
    struct Case {
        S section;
        K kind;
        VolumePoint expected;
    };
    // Dragging the vertical line changes the coordinate that runs across the section: x in xy and
    // xz, z in yz. Dragging the horizontal line changes the one that runs down: y in xy and yz, z
    // in xz. A crossing or a jump takes both, and without a section the point stays.
    const Case cases[] = {
        {S::kXy, K::kCrossing, {10, 20, 3}},  {S::kXz, K::kCrossing, {10, 2, 30}},
        {S::kYz, K::kCrossing, {1, 20, 30}},  {S::kXy, K::kVertical, {10, 2, 3}},
        {S::kXz, K::kVertical, {10, 2, 3}},   {S::kYz, K::kVertical, {1, 2, 30}},
        {S::kXy, K::kHorizontal, {1, 20, 3}}, {S::kXz, K::kHorizontal, {1, 2, 30}},
        {S::kYz, K::kHorizontal, {1, 20, 3}}, {S::kYz, K::kJump, {1, 20, 30}},
        {S::kNone, K::kCrossing, {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragSectionPoint(c.section, c.kind, point, mapped), c.expected)
            << int(c.section) << " kind " << int(c.kind);
}

TEST(OrthoDrag, PointsOutsideTheVolumeAreLimitedToItsLastVoxel) {
    const VolumeSize size{512, 512, 31};
    // A bar field of 0 taken minus one, a point beyond a smaller new volume, a huge index.
    EXPECT_EQ(ClampToVolume(-1, 0, 0, size), (VolumePoint{0, 0, 0}));
    // Each axis is limited separately: 600 becomes 511, 511 is already the last voxel and stays,
    // 40 becomes 30.
    EXPECT_EQ(ClampToVolume(600, 511, 40, size), (VolumePoint{511, 511, 30}));
    // 4294967295 needs a 64-bit parameter. Narrowed to a signed 32-bit value it would be -1 and
    // end at 0 instead of 511.
    EXPECT_EQ(ClampToVolume(4294967295LL, 3, 15, size), (VolumePoint{511, 3, 15}));
    // In an empty volume the last index would be -1; the lower limit of 0 wins.
    EXPECT_EQ(ClampToVolume(5, 5, 5, VolumeSize{}), (VolumePoint{0, 0, 0}));
}

TEST(OrthoDrag, CursorFollowsTheModeTheHitAndTheDrag) {
    using K = OrthoDragKind;
    using S = OrthoSection;
    const std::int32_t point = MouseMode::kOrthoPoint;
    struct Case {
        std::int32_t mode;
        bool dragging;
        S hit;
        K kind;
        std::int32_t cursor;
    };
    // The mode decides first: zoom keeps its cursor even over the crossing. In point mode the kind
    // under the mouse chooses, with the arrow outside the sections. A jump has its own cursor only
    // before the button goes down; while dragging it shows the arrow.
    const Case cases[] = {
        {point, false, S::kXy, K::kVertical, ViewCursor::kMoveSideways},
        {point, false, S::kXz, K::kHorizontal, ViewCursor::kMoveUpDown},
        {point, false, S::kYz, K::kCrossing, ViewCursor::kMoveCrossing},
        {point, false, S::kXy, K::kJump, ViewCursor::kJump},
        {point, false, S::kNone, K::kJump, ViewCursor::kArrow},
        {point, true, S::kXy, K::kCrossing, ViewCursor::kMoveCrossing},
        {point, true, S::kXy, K::kJump, ViewCursor::kArrow},
        {MouseMode::kZoom, false, S::kXy, K::kCrossing, ViewCursor::kZoom},
        {MouseMode::kNone, false, S::kXy, K::kCrossing, ViewCursor::kArrow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrthoCursor(c.mode, c.dragging, c.hit, c.kind), c.cursor)
            << c.mode << " " << c.dragging << " " << int(c.hit) << " " << int(c.kind);
}

TEST(OrthoDrag, AMoveKeepsTheSectionsWhosePlaneStays) {
    const VolumePoint from{5, 6, 7};
    struct Case {
        VolumePoint to;
        bool xy, xz, yz;
    };
    // A section shows one fixed coordinate, z for xy, y for xz and x for yz, and is kept when that
    // one is unchanged. From {5, 6, 7} to {9, 8, 7} only z stays, so only xy is kept.
    const Case cases[] = {
        {{9, 8, 7}, true, false, false}, // the crossing dragged in xy
        {{5, 8, 1}, false, false, true}, // the crossing dragged in yz
        {{9, 6, 1}, false, true, false}, // the crossing dragged in xz
        {{5, 6, 7}, true, true, true},   // no move
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SectionKeptByMove(OrthoSection::kXy, from, c.to), c.xy) << c.to.x;
        EXPECT_EQ(SectionKeptByMove(OrthoSection::kXz, from, c.to), c.xz) << c.to.x;
        EXPECT_EQ(SectionKeptByMove(OrthoSection::kYz, from, c.to), c.yz) << c.to.x;
    }
    // No section is never kept, even when the point has not moved.
    EXPECT_FALSE(SectionKeptByMove(OrthoSection::kNone, from, from));
}

// The copies of an image of two 8-bit channels, 2 time points of 5 planes of 4 lines of 6
// columns, as the yz draws of a view come.
class OrthoCopies : public ::testing::Test {
protected:
    using Clock = OrthoZRunCopies::Clock;
    // gtest's ASSERT macros cannot be used in a constructor, so the result of Allocate goes into
    // m_ok and each test asserts it before touching the image.
    OrthoCopies() {
        const std::vector<std::int32_t> types(2, SampleType::k8Bit);
        m_ok = m_image->Allocate(2, 2, 5, 4, 6, types, AllocationKind::kCommitted, nullptr);
        m_copies.SetQuietTime(std::chrono::seconds(1));
    }
    ~OrthoCopies() override { m_image->Release(); }
    // A yz draw, and the copying it may start waited for; then whether a redraw at the same
    // column finds a copy of every channel's stack t while it draws, and none after.
    bool Draw(std::int32_t x, std::int32_t t, Clock::duration after) {
        m_copies.BeforeYzDraw(*m_image, x, t, m_start + after);
        m_copies.AfterYzDraw();
        EXPECT_TRUE(platform::testing::WaitUntil([&] {
            (void)m_copies.TakeFinished();
            return !m_copies.IsCopying();
        }));
        // Same column, time point and clock value as before, so this draw can only use what the
        // first one had copied; it does not count as a drag.
        m_copies.BeforeYzDraw(*m_image, x, t, m_start + after);
        // Read before AfterYzDraw, because the copies can be found only between the two calls.
        const bool found = Found(t);
        m_copies.AfterYzDraw();
        EXPECT_FALSE(Found(t)) << "a copy outside a draw";
        return found;
    }
    // Whether each channel's stack t has a copy the renderer finds.
    bool Found(std::int32_t t) {
        ImageDimensions d;
        // The tables are read and searched under the image's lock, which is given back only if it
        // was obtained. A null table counts as not found.
        const ImageTable channels = m_image->LockData(&d);
        bool all = channels != nullptr;
        for (std::size_t c = 0; all && c < 2; ++c)
            all = ZRunStacks::Find(ImageTables::Child(ImageTables::Child(channels, c),
                                                      static_cast<std::size_t>(t)),
                                   1, d.samples, d.lines, d.planes) != nullptr;
        if (channels)
            m_image->UnlockData();
        return all;
    }
    CImageContainer* m_image = new CImageContainer;
    bool m_ok = false;
    OrthoZRunCopies m_copies;
    // Draws and sample changes are given times relative to this one, so the quiet second is tested
    // without sleeping.
    Clock::time_point m_start = Clock::now();
};

TEST_F(OrthoCopies, ADragAcrossXPublishesTheStackUntilTheTimeOrTheSamplesChange) {
    ASSERT_TRUE(m_ok);
    using std::chrono::milliseconds;
    struct Step {
        const char* what;
        std::int32_t x;
        std::int32_t t;
        int afterMs;
        bool changeFirst;
        bool published;
    };
    // A copy needs a column change at an unchanged time point and a full quiet second since the
    // last sample change. The change comes at 2100 ms, so the draw at 2500 is 400 ms after it and
    // gets none, while the one at 3200 is 1100 ms after it and does.
    const Step steps[] = {
        {"a first draw", 3, 0, 2000, false, false},
        {"again at the same column", 3, 0, 2000, false, false},
        {"at another column", 4, 0, 2000, false, true},
        {"the drag goes on", 5, 0, 2000, false, true},
        {"another time point", 5, 1, 2000, false, false},
        {"a drag there", 6, 1, 2000, false, true},
        {"lines arrived", 7, 1, 2100, true, false},
        {"a drag soon after", 8, 1, 2500, false, false},
        {"a drag after a quiet second", 9, 1, 3200, false, true},
    };
    for (const Step& s : steps) {
        if (s.changeFirst)
            m_copies.OnSamplesChanged(m_start + milliseconds(s.afterMs));
        EXPECT_EQ(Draw(s.x, s.t, milliseconds(s.afterMs)), s.published) << s.what;
        // The copies stay with their owner between draws, although Draw has just checked that the
        // renderer no longer finds them.
        EXPECT_EQ(m_copies.HasCopies(), s.published) << s.what;
    }
    m_copies.OnSamplesChanged(m_start);
    EXPECT_FALSE(m_copies.HasCopies());
}

TEST_F(OrthoCopies, AStackAboveTheLimitIsNotCopied) {
    ASSERT_TRUE(m_ok);
    // Two channels of 6 x 4 x 5 one-byte samples are 240 bytes. A limit of 239 refuses them and
    // 240 lets them through, so the limit is inclusive.
    m_copies.SetLimit(2 * 6 * 4 * 5 - 1);
    EXPECT_FALSE(Draw(1, 0, std::chrono::seconds(2)));
    EXPECT_FALSE(Draw(2, 0, std::chrono::seconds(2)));
    EXPECT_FALSE(m_copies.HasCopies());
    m_copies.SetLimit(2 * 6 * 4 * 5);
    // Makes the next draw a first one again: it comes at another column and after the quiet
    // second, yet copies nothing, and only the move to column 2 does.
    m_copies.OnSamplesChanged(m_start);
    EXPECT_FALSE(Draw(1, 0, std::chrono::seconds(2)));
    EXPECT_TRUE(Draw(2, 0, std::chrono::seconds(2)));
}

TEST_F(OrthoCopies, TheCopiesGoWithTheirOwner) {
    ASSERT_TRUE(m_ok);
    {
        OrthoZRunCopies owner;
        // No quiet time, so the second draw may start a copy at once.
        owner.SetQuietTime({});
        owner.BeforeYzDraw(*m_image, 1, 0);
        owner.BeforeYzDraw(*m_image, 2, 0);
        ASSERT_TRUE(platform::testing::WaitUntil([&] { return owner.TakeFinished(); }));
        // Publishes the collected copies. AfterYzDraw is left out on purpose, so the draw is still
        // open when the owner is destroyed at the end of the block.
        owner.BeforeYzDraw(*m_image, 2, 0);
        EXPECT_TRUE(Found(0)) << "published during a draw, which its owner's end ends";
        // A copy under way when its owner goes is never published.
        OrthoZRunCopies second;
        second.SetQuietTime({});
        second.BeforeYzDraw(*m_image, 1, 1);
        second.BeforeYzDraw(*m_image, 2, 1);
        EXPECT_TRUE(second.IsCopying());
    }
    EXPECT_FALSE(Found(0));
    EXPECT_FALSE(Found(1));
}

TEST_F(OrthoCopies, TheWorkerCopiesEveryChannelUnlessStoppedFirst) {
    ASSERT_TRUE(m_ok);
    auto* worker = new COrthoCopyThread(*m_image, 1);
    ASSERT_TRUE(worker->Start());
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return worker->IsDone(); }));
    // Taken only once IsDone reports the end, so the list is complete.
    const std::vector<COrthoCopyThread::StackCopy> copies = worker->TakeCopies();
    ASSERT_EQ(copies.size(), 2u);
    for (const COrthoCopyThread::StackCopy& s : copies)
        EXPECT_TRUE(s.copy && s.copy->HasShape(1, 6, 4, 5));
    worker->Release();

    // Held up by the image's lock until it has been asked to stop.
    auto* stopped = new COrthoCopyThread(*m_image, 1);
    // The lock is taken before Start and released after RequestStop. In any other order the worker
    // could finish its copies before it sees the request, and the list would not be reliably
    // empty.
    ASSERT_TRUE(m_image->LockData());
    ASSERT_TRUE(stopped->Start());
    (void)stopped->RequestStop();
    m_image->UnlockData();
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return stopped->IsDone(); }));
    EXPECT_TRUE(stopped->TakeCopies().empty());
    stopped->Release();
}

} // namespace
} // namespace ostra
