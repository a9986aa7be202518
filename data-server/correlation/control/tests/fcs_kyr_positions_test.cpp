// The correlation control's marks over an image window, the picked position and burning, against
// a scripted view at the far end of the position pipe.
#include <data-server/correlation/control/fcs_kyr_positions.h>

#include <data-server/correlation/model/fcs_sample_carrier.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ostra {
namespace {

using Axis = CFcsSampleCarrier::Axis;

// An image view: one pixel per micrometre of stage, at a pixel size the test sets; it keeps the
// stage positions it was asked to map and burns into an overlay of its own.
class ScriptedView final : public CFcsPositionPipe {
public:
    // The comma expression counts the call and then yields true, so a test can check how often
    // pick mode was asked for while the view never refuses it.
    bool EnterPositionMode() override { return ++pickModes, true; }
    bool RefreshPositionDisplay() override { return ++refreshes, true; }
    bool ShowPositionCursor(CVectorOverlayModel* marks) override {
        attached.push_back(marks);
        return true;
    }
    // A million pixels per metre, so x = 1e-4 m lands on sample 100; lround is needed because the
    // product may fall just below the whole number. The spacing handed back comes from pixelSize
    // and has no part in this mapping, so a test can change the size of a mark without moving its
    // centre.
    bool ConvertPositionToImage(std::int32_t& sample, std::int32_t& line, double& spacing, double x,
                                double y, double) override {
        asked.push_back({x, y});
        sample = static_cast<std::int32_t>(std::lround(x * 1e6));
        line = static_cast<std::int32_t>(std::lround(y * 1e6));
        spacing = pixelSize;
        return true;
    }
    bool GetSelectedPosition(double& x, double& y, double& z) override {
        x = pick[0], y = pick[1], z = pick[2];
        return true;
    }
    bool CanAddPositions() override { return true; }
    // A null model is refused before it is dereferenced. The elements go into the view's own image
    // model, so what was burned can be checked apart from the marks on display.
    bool TransferPositions(CVectorOverlayModel* marks) override {
        return marks && image->AppendElementsOf(*marks);
    }

    struct Stage {
        double x, y;
    };
    // Metres per pixel as reported to the caller. With it a marker of 6e-07 m across has a radius
    // of 3 pixels.
    double pixelSize = 1e-07;
    double pick[3] = {0, 0, 0};
    int pickModes = 0;
    int refreshes = 0;
    // Kept in call order and compared only as addresses; a null entry means that the marks were
    // taken away.
    std::vector<CVectorOverlayModel*> attached;
    std::vector<Stage> asked;
    platform::ComPtr<CVectorOverlayModel> image =
        platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel());
};

// Makes a carrier writable without a database or controller behind it.
class NoPeers final : public IFcsCarrierNavigator {
public:
    CFcsSampleCarrier* GetCarrierInUse(std::int32_t) override { return nullptr; }
};

class KyrPositions : public ::testing::Test {
protected:
    KyrPositions() {
        m_positions.SetSecond(&m_view);
        m_carrier->SetNavigator(&m_noPeers);
    }
    // This body runs before the members are destroyed, so the carrier drops its pointer while
    // m_noPeers still exists.
    ~KyrPositions() override { m_carrier->SetNavigator(nullptr); }

    // Carrier positions in metres.
    void SetCarrier(const std::vector<ScriptedView::Stage>& positions) {
        // The count comes first so that the indexes written in the loop lie within it.
        m_carrier->PutNumberSamplePositions(static_cast<std::int32_t>(positions.size()));
        for (std::size_t i = 0; i < positions.size(); ++i) {
            m_carrier->PutSamplePosition(std::int32_t(i), Axis::X, positions[i].x);
            m_carrier->PutSamplePosition(std::int32_t(i), Axis::Y, positions[i].y);
        }
    }
    CVectorOverlayModel& Marks() { return *m_positions.Marks(); }
    std::vector<std::int32_t> Types() {
        std::vector<std::int32_t> types;
        for (std::int32_t i = 0; i < Marks().GetNumberElements(); ++i)
            types.push_back(Marks().GetElementType(i));
        return types;
    }
    // Knot 0 is the centre and knot 1 a point of the rim at a greater y, so the difference in y
    // alone is the radius in pixels. It holds for circle elements only.
    double CircleRadius(std::int32_t element) {
        OverlayPoint centre, rim;
        EXPECT_TRUE(Marks().GetKnot(element, 0, centre));
        EXPECT_TRUE(Marks().GetKnot(element, 1, rim));
        return rim.y - centre.y;
    }

    // The order of these members matters: m_positions is declared last because its callbacks reach
    // the others through this, so they are built before it and destroyed after it.
    NoPeers m_noPeers;
    platform::ComPtr<CFcsSampleCarrier> m_carrier = platform::makeCom<CFcsSampleCarrier>();
    ScriptedView m_view;
    KyrMarkerOptions m_options;
    bool m_exchange = false;
    bool m_withCarrier = true;
    // The callbacks read the fixture's members when they are called, so a test changes the
    // options, the exchange flag or the carrier between two builds without making the object
    // again.
    CFcsKyrPositions m_positions{
        CFcsKyrPositions::Context{[this] { return m_withCarrier ? m_carrier.get() : nullptr; },
                                  [this] { return m_options; }, [this] { return m_exchange; }}};
};

constexpr std::int32_t kLine = OverlayMode::kLine;
constexpr std::int32_t kCircle = OverlayMode::kCircle;

TEST_F(KyrPositions, OnePositionHasAMarkWithoutNumberAndThreeAreNumberedOneToThree) {
    // Far from the picked position at 0, 0, whose mark comes last.
    SetCarrier({{1e-4, 1e-4}});
    ASSERT_TRUE(m_positions.BuildMarks(false));
    // Two crosses of two lines each: the carrier position first, then the picked position.
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{kLine, kLine, kLine, kLine}));
    EXPECT_EQ(Marks().GetElementNumber(1), 0);

    SetCarrier({{1e-4, 1e-4}, {2e-4, 1e-4}, {3e-4, 1e-4}});
    ASSERT_TRUE(m_positions.BuildMarks(false));
    // Three carrier positions and the picked one, two lines each.
    ASSERT_EQ(Marks().GetNumberElements(), 8);
    for (std::int32_t mark = 0; mark < 3; ++mark) {
        EXPECT_EQ(Marks().GetElementNumber(mark * 2), 0) << "the first arm of mark " << mark;
        // The number sits on the second arm: mark 1 owns elements 2 and 3, and element 3 carries
        // number 2.
        EXPECT_EQ(Marks().GetElementNumber(mark * 2 + 1), mark + 1);
    }
    EXPECT_EQ(Marks().GetElementNumber(7), 0) << "the picked position has no number";
    OverlayPoint start;
    // Element 2 is the first arm of the second mark, centred on pixel 200, 100. It runs level, so
    // its start is shifted in x only.
    ASSERT_TRUE(Marks().GetKnot(2, 0, start));
    EXPECT_DOUBLE_EQ(start.x, 200.0 - CFcsKyrPositions::kCrossArm) << "arms of 20 pixels";
    EXPECT_DOUBLE_EQ(start.y, 100.0);
}

TEST_F(KyrPositions, TheCircleRadiusFollowsThePixelSizeAndTheClampedOptions) {
    struct Case {
        double markerSize;
        std::int32_t shape;
        double pixelSize;
        std::vector<std::int32_t> mark;
        double radius;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The radius is half the marker size divided by the pixel size: 6e-07 / 2 / 1e-07 = 3. Pixel
    // sizes that are zero, NaN or as small as 5e-11 give 20 instead. A size of 5 m is cut to 1 m,
    // hence 1 / 2 / 1e-03 = 500, and a negative size gives 0. Shape 7 behaves as 2 and shape -3 as
    // 0.
    const Case cases[] = {
        {6e-07, 0, 1e-07, {kCircle}, 3.0},
        {6e-07, 0, 2e-07, {kCircle}, 0.0}, // 1.5 pixels is drawn as a point
        {6e-07, 0, 0.0, {kCircle}, 20.0},
        {6e-07, 0, 5e-11, {kCircle}, 20.0},
        {6e-07, 0, nan, {kCircle}, 20.0},
        {nan, 0, 1e-07, {kCircle}, 3.0}, // the default size
        {-1.0, 0, 1e-07, {kCircle}, 0.0},
        {5.0, 0, 1e-03, {kCircle}, 500.0}, // 1 m at most
        {6e-07, 2, 1e-07, {kLine, kLine, kCircle}, 3.0},
        {6e-07, 7, 1e-07, {kLine, kLine, kCircle}, 3.0},
        {6e-07, -3, 1e-07, {kCircle}, 3.0},
    };
    SetCarrier({{1e-4, 1e-4}});
    for (const Case& c : cases) {
        // The options take the shape first and then the size, the reverse of the order in Case.
        m_options = {c.shape, c.markerSize};
        m_view.pixelSize = c.pixelSize;
        ASSERT_TRUE(m_positions.BuildMarks(false));
        // The carrier position and the picked position are drawn in the same shape, so the
        // expected elements appear twice.
        std::vector<std::int32_t> both = c.mark;
        both.insert(both.end(), c.mark.begin(), c.mark.end());
        EXPECT_EQ(Types(), both) << c.markerSize << " shape " << c.shape;
        // The circle is the last element of a mark: index 0 when it stands alone, index 2 when a
        // cross comes before it.
        const double radius = CircleRadius(static_cast<std::int32_t>(c.mark.size()) - 1);
        EXPECT_TRUE(std::isfinite(radius));
        EXPECT_DOUBLE_EQ(radius, c.radius) << c.markerSize << " at " << c.pixelSize;
    }
}

TEST_F(KyrPositions, TheExchangeFlagSwapsCarrierPositionsAndThePickedCoordinates) {
    m_exchange = true;
    SetCarrier({{1e-3, 2e-3}});
    ASSERT_TRUE(m_positions.BuildMarks(false));
    ASSERT_FALSE(m_view.asked.empty());
    // The carrier's positions are mapped before the picked one, so the first request belongs to
    // the carrier, with x and y changed over.
    EXPECT_DOUBLE_EQ(m_view.asked[0].x, 2e-3);
    EXPECT_DOUBLE_EQ(m_view.asked[0].y, 1e-3);

    const double x = 1e-3, y = 2e-3, z = 3e-6;
    // Exact comparison is right below, since the coordinates are only moved and not computed with.
    // Reading them back changes x and y over and leaves z alone.
    EXPECT_TRUE(m_positions.SetRazPosition(&x, &y, &z));
    double gotX = 0, gotY = 0, gotZ = 0;
    (void)m_positions.GetKyrCoordinates(&gotX, &gotY, &gotZ);
    EXPECT_EQ(gotX, 2e-3);
    EXPECT_EQ(gotY, 1e-3);
    EXPECT_EQ(gotZ, 3e-6);
    // Requests pile up over several builds; after clearing, the last one is surely the picked
    // position of the build that follows.
    m_view.asked.clear();
    ASSERT_TRUE(m_positions.BuildMarks(false));
    EXPECT_DOUBLE_EQ(m_view.asked.back().x, 1e-3) << "the picked position is mapped unexchanged";
}

TEST_F(KyrPositions, BurningDrawsFixedCrossesWhateverTheShapeAndLeavesTheNormalMarks) {
    // Circles are chosen so that the lines found in the image can't come from the shape option.
    m_options.shape = KyrMarkerOptions::kCircle;
    SetCarrier({{1e-4, 1e-4}, {2e-4, 1e-4}});
    ASSERT_TRUE(m_positions.BurnKyrCoordinatesToOverlay());
    CVectorOverlayModel& burned = *m_view.image;
    ASSERT_EQ(burned.GetNumberElements(), 4) << "two crosses, no mark of the picked position";
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(burned.GetElementType(i), kLine);
        EXPECT_FALSE(burned.IsElementMovable(i));
    }
    EXPECT_EQ(burned.GetElementNumber(1), 1);
    EXPECT_EQ(burned.GetElementNumber(3), 2);
    // Burning must not leave its own crosses behind in the displayed model: two carrier circles
    // and the picked one are there again, and they can be moved.
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{kCircle, kCircle, kCircle}));
    EXPECT_TRUE(Marks().IsElementMovable(0));
}

TEST_F(KyrPositions, TheSelectionShowsTheMarksAndAPickMovesThePickedMark) {
    // Starting from -1 shows that the call writes zeros even though it returns false.
    double x = -1, y = -1, z = -1;
    EXPECT_FALSE(m_positions.GetKyrCoordinates(&x, &y, &z));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    EXPECT_FALSE(m_positions.TakeSelectedPosition()) << "no pick while the selection is off";

    ASSERT_TRUE(m_positions.SelectKyrImagePositions(true));
    EXPECT_EQ(m_view.pickModes, 1);
    ASSERT_EQ(m_view.attached.size(), 1U);
    EXPECT_EQ(m_view.attached[0], m_positions.Marks());

    m_view.pick[0] = 5e-5, m_view.pick[1] = 6e-5, m_view.pick[2] = 7e-6;
    ASSERT_TRUE(m_positions.TakeSelectedPosition());
    EXPECT_EQ(m_view.refreshes, 1);
    EXPECT_TRUE(m_positions.GetKyrCoordinates(&x, &y, &z));
    EXPECT_EQ(x, 5e-5);
    EXPECT_EQ(z, 7e-6);
    OverlayPoint start;
    // No carrier positions are set, so the picked cross is the only mark and starts at element 0.
    // The pick at 5e-5 m lies on pixel 50.
    ASSERT_TRUE(Marks().GetKnot(0, 0, start)) << "the picked position's cross";
    EXPECT_DOUBLE_EQ(start.x, 50.0 - CFcsKyrPositions::kCrossArm);

    EXPECT_TRUE(m_positions.OnPositionsChanged()) << "the view ended the selection";
    EXPECT_FALSE(m_positions.IsSelecting());
    EXPECT_EQ(m_view.attached.back(), nullptr);
    // The result tells whether the selection is on, while the coordinates are filled in either
    // way. The left side of && is evaluated first, so x is compared after the call has written it.
    EXPECT_TRUE(m_positions.GetKyrCoordinates(&x, &y, &z) == false && x == 5e-5)
        << "the pick survives the selection";
}

TEST_F(KyrPositions, WithoutAnImageWindowTheSelectionIsStillSwitchedButNothingIsUpdated) {
    m_positions.SetSecond(nullptr);
    SetCarrier({{1e-4, 1e-4}});
    EXPECT_TRUE(m_positions.SelectKyrImagePositions(true));
    EXPECT_TRUE(m_positions.IsSelecting());
    EXPECT_FALSE(m_positions.UpdateKyrCoordinatesToOverlay());
    EXPECT_TRUE(m_positions.BuildMarks(false));
    // Nothing can be mapped to pixels without a view, so the build succeeds with an empty model,
    // without even the picked mark.
    EXPECT_EQ(Marks().GetNumberElements(), 0);
    EXPECT_FALSE(m_positions.CanAddKyrPositions());
    EXPECT_FALSE(m_positions.OnActiveDocumentLeaving()) << "no view to take the marks from";
}

TEST_F(KyrPositions, LeavingADocumentTakesTheMarksAwayOnlyWhileSelecting) {
    // Outside a selection leaving counts as done without a call to the view.
    EXPECT_TRUE(m_positions.OnActiveDocumentLeaving());
    EXPECT_TRUE(m_view.attached.empty());
    ASSERT_TRUE(m_positions.SelectKyrImagePositions(true));
    EXPECT_TRUE(m_positions.OnActiveDocumentLeaving());
    EXPECT_EQ(m_view.attached.back(), nullptr);
    // Leaving took the marks from the view but did not end the selection, so entering attaches the
    // same model again.
    EXPECT_TRUE(m_positions.OnActiveDocumentEntered());
    EXPECT_EQ(m_view.attached.back(), m_positions.Marks());
    m_withCarrier = false;
    EXPECT_TRUE(m_positions.BuildMarks(false));
    EXPECT_EQ(Marks().GetNumberElements(), 2) << "only the picked position without carrier";
}

} // namespace
} // namespace ostra
