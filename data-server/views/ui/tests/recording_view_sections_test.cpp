// The cut view offscreen with the real painter and the plain bars: the first cut through the
// stack's centre, the bar's negated angles, angles too close to be taken, trilinear
// interpolation, the failed first layout, the picture of a level cut and the read-out of the time
// point shown.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_sections.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <platform/testing/qt_wait_until.h>

#include <QTest>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using CutFrame = test_support::FakeViewFrame;

// Counts its paints.
class CountingCutView final : public CRecordingViewSections {
public:
    using CRecordingViewSections::CRecordingViewSections;
    // Repainted() compares this count before and after its wait, so it has to rise with each
    // OnDraw call.
    int paints = 0;

protected:
    void OnDraw(QPainter& painter) override {
        ++paints;
        CRecordingViewSections::OnDraw(painter);
    }
};

// Order matters to the tests: MakeStack comes first, then any change to the display format, and
// Open last, because Open runs the first update on whatever image and format it finds.
class CutView : public ::testing::Test {
protected:
    // Samples 40 + plane + 100 x time point, one channel.
    void MakeStack(std::uint32_t columns, std::uint32_t lines, std::uint32_t planes,
                   std::uint32_t times) {
        // MakeImage takes channels, time points, planes, lines, columns, so the sizes go in the
        // reverse of MakeStack's own order.
        CImageContainer* image = m_owner.image.MakeImage(1, times, planes, lines, columns);
        ASSERT_TRUE(image);
        image->SetVoxelSize(0.2e-6, 0.2e-6, 0.2e-6);
        std::vector<std::uint8_t> line(columns);
        for (std::uint32_t t = 0; t < times; ++t)
            for (std::uint32_t z = 0; z < planes; ++z) {
                // The value tells plane and time point apart: plane 4 of time point 1 holds 40 + 4
                // + 100 = 144. The cast wraps at 256, which the stacks used here stay below (at
                // most 40 + 8 + 100 = 148).
                std::fill(line.begin(), line.end(), std::uint8_t(40 + z + 100 * t));
                for (std::uint32_t y = 0; y < lines; ++y)
                    ASSERT_TRUE(
                        image->WriteLine(0, t, z, y, columns, SampleType::k8Bit, line.data()));
            }
    }
    void Open() {
        m_owner.painter.GetFormat().SetFitFlag(0);
        m_owner.channelControl.ContainerPipe().SetPeer(&m_owner.image);
        // Type 8 is registered in the fixture's own factory, so Create yields the counting
        // subclass and the dynamic_cast below succeeds.
        m_factory.Register(8, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CountingCutView(type, parent);
        });
        m_frame.resize(300, 250);
        m_view = dynamic_cast<CountingCutView*>(m_factory.Create(8, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 300, 250);
        m_frame.active = m_view;
        m_frame.show();
        // A window that is not exposed gets no paint events, and Repainted() would then wait in
        // vain.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_view->OnInitialUpdate();
        // Runs after the first update, so the bar shows the centre which that update has chosen.
        m_view->RefreshDisplayState();
    }
    CDisplayFormat& Format() { return m_owner.painter.GetFormat(); }
    CCutDialogBar& Bar() { return m_owner.bars.cut; }
    // Paints the pending update and tells whether one came.
    bool Repainted() {
        // Paints that ran before this call do not count, but one still pending from an earlier
        // command does, so a test has to consume that one first.
        const int before = m_view->paints;
        return platform::testing::WaitProcessingEvents([&] { return m_view->paints > before; });
    }

    // Declared first, so it is built before the other members and destroyed after them. Its host
    // collects the error texts that the tests read.
    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    CutFrame m_frame;
    CRecordingViewFactory m_factory;
    CountingCutView* m_view = nullptr;
};

TEST_F(CutView, AStackOpensWithALevelCutThroughItsCentre) {
    MakeStack(512, 512, 40, 1);
    Open();
    EXPECT_EQ(Format().GetPlaneMode(), FormatWord::kCutPlane);
    EXPECT_EQ(Format().GetCutCentreColumn(), 256);
    EXPECT_EQ(Format().GetCutCentreLine(), 256);
    // Half of 40 planes is 20 counted from zero, which the bar shows as 20 + 1 = 21.
    EXPECT_EQ(Format().GetCutCentrePlane(), 20);
    EXPECT_DOUBLE_EQ(Format().GetCutTiltAngle(), 0.0);
    EXPECT_DOUBLE_EQ(Format().GetCutRotationAngle(), 0.0);
    EXPECT_EQ(Bar().Z().value, 21) << "the bar shows 1-based positions";
    EXPECT_EQ(Bar().X().maximum, 512);
    EXPECT_TRUE(m_app.host.texts().empty());
}

TEST_F(CutView, ACentreAlreadySetIsKeptByTheFirstUpdate) {
    MakeStack(64, 48, 9, 1);
    Format().SetCutCentrePlane(2);
    Open();
    EXPECT_EQ(Format().GetCutCentrePlane(), 2);
    // Setting the plane alone is enough to keep the whole centre: the column stays at 0 instead of
    // moving to 64 / 2 = 32.
    EXPECT_EQ(Format().GetCutCentreColumn(), 0);
}

TEST_F(CutView, TheBarShowsAnglesNegatedBothWays) {
    MakeStack(64, 48, 9, 1);
    Open();
    ASSERT_TRUE(Bar().ChangeValue(CutBarControl::kPitchSlider, 30));
    // The new bar value reaches the format only through the command, which flips its sign: 30 on
    // the slider becomes a tilt of -30.
    m_view->OnCommand(CutBarControl::kPitchSlider, 0);
    EXPECT_DOUBLE_EQ(Format().GetCutTiltAngle(), -30.0);
    ASSERT_TRUE(Bar().ChangeValue(CutBarControl::kYawField, -45));
    m_view->OnCommand(CutBarControl::kYawField, 0);
    EXPECT_DOUBLE_EQ(Format().GetCutRotationAngle(), 45.0);
    // Overwrites the bar's pitch, so the 30 read below can only come from the format's -30,
    // negated on the way back.
    Bar().SetPitch(0);
    m_view->RefreshDisplayState();
    EXPECT_DOUBLE_EQ(Bar().GetPitch(), 30.0);
    EXPECT_DOUBLE_EQ(Bar().GetYaw(), -45.0);
    EXPECT_EQ(Format().GetPlaneMode(), FormatWord::kCutPlane);
}

TEST_F(CutView, AnAngleWithinAHundredthIsNotTakenThoughTheWindowIsDrawnAgain) {
    MakeStack(64, 48, 9, 1);
    Open();
    ASSERT_TRUE(Bar().ChangeValue(CutBarControl::kPitchField, 20));
    m_view->OnCommand(CutBarControl::kPitchField, 0);
    // Uses up the paint of the first command, so that the next Repainted() answers for the 20.005
    // command.
    ASSERT_TRUE(Repainted());
    ASSERT_TRUE(Bar().ChangeValue(CutBarControl::kPitchField, 20.005));
    m_view->OnCommand(CutBarControl::kPitchField, 0);
    // 20.005 is only 0.005 away from the 20 in force and is dropped, while 20.02 further down is
    // 0.02 away and is taken.
    EXPECT_DOUBLE_EQ(Format().GetCutTiltAngle(), -20.0);
    EXPECT_TRUE(Repainted());
    ASSERT_TRUE(Bar().ChangeValue(CutBarControl::kPitchField, 20.02));
    m_view->OnCommand(CutBarControl::kPitchField, 0);
    EXPECT_DOUBLE_EQ(Format().GetCutTiltAngle(), -20.02);
}

TEST_F(CutView, CentreCommandsTakeTheBarsOneBasedPositions) {
    MakeStack(64, 48, 9, 1);
    Open();
    // The number given to the setter comes back as the centre without an offset: 10 stays column
    // 10, and 0 for Z stays plane 0.
    Bar().SetX(10);
    m_view->OnCommand(CutBarControl::kXSlider, 0);
    Bar().SetZ(0);
    m_view->OnCommand(CutBarControl::kZField, 0);
    EXPECT_EQ(Format().GetCutCentreColumn(), 10);
    EXPECT_EQ(Format().GetCutCentrePlane(), 0);
    ASSERT_TRUE(Bar().Click(CutBarControl::kTrilinear));
    m_view->OnCommand(CutBarControl::kTrilinear, 0);
    EXPECT_EQ(Format().GetInterpolation(), 1);
}

TEST_F(CutView, ALevelCutShowsThePlaneThroughItsCentre) {
    MakeStack(64, 48, 9, 1);
    // All three coordinates are set before Open, since a centre that is already set is not moved
    // to the middle of the stack.
    Format().SetCutCentrePlane(6);
    Format().SetCutCentreColumn(32);
    Format().SetCutCentreLine(24);
    Open();
    const QImage shot = m_view->grab().toImage();
    ASSERT_FALSE(m_view->Tiles().empty());
    const QRect tile = ToQRect(m_view->Tiles()[0]);
    EXPECT_EQ(qRed(shot.pixel(tile.center())), 40 + 6);
    // A second point away from the centre has the same value 46. A tilted cut would meet other
    // planes there and show other values.
    EXPECT_EQ(qRed(shot.pixel(tile.center() + QPoint(20, -15))), 40 + 6);
}

TEST_F(CutView, ItsBarsAreTheCutBarAndASliceBarForTimeSeriesThenTheCutBarGoes) {
    MakeStack(64, 48, 9, 2);
    Open();
    m_view->ShowDisplayBars();
    EXPECT_TRUE(m_owner.barsShown.at(RecordingDialogBar::Cut));
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Overlay));
    EXPECT_EQ(m_owner.bars.select.IsEnabled(1005), 1) << "Slice for two time points";
    EXPECT_EQ(m_owner.bars.select.IsEnabled(1010), 0) << "no crop";
    m_view->HideDisplayBars();
    EXPECT_FALSE(m_owner.barsShown.at(RecordingDialogBar::Cut));
}

TEST_F(CutView, WithoutImageTheFirstLayoutIsReported) {
    // MakeStack is left out on purpose: with no image the first layout fails, and the error text
    // lands in the host.
    Open();
    const std::vector<std::string> texts = m_app.host.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("Can not initialize the scrollbars for the new Window."),
              std::string::npos)
        << texts.back();
}

TEST_F(CutView, TheReadoutNamesTheValuesOfTheTimePointShown) {
    MakeStack(64, 48, 9, 2);
    Open();
    // The bar counts time points from one, so its 2 becomes time index 1 in the format.
    m_owner.bars.slice.SetTimeIndex(2, true);
    m_view->OnCommand(SliceBarControl::kTimeSlider, 0);
    EXPECT_EQ(Format().GetTimeIndex(), 1);
    const QRect tile = ToQRect(m_view->Tiles()[0]);
    CRecordingViewState::Position at;
    ASSERT_TRUE(m_view->GetVoxelAtPoint(tile.center(), at));
    EXPECT_EQ(at.time, 1);
    // The first update put the centre at 9 / 2 = 4, rounded down.
    EXPECT_EQ(at.plane, 4);
    // AppendIntensityText takes no position, so the cursor itself is moved to the point that was
    // just looked up.
    QCursor::setPos(m_view->mapToGlobal(tile.center()));
    const auto text = m_view->AppendIntensityText();
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(": " + std::to_string(100 + 40 + 4)), std::string::npos) << *text;
    // rfind with start position 0 can match only at the very beginning, so this checks the prefix
    // of the text.
    EXPECT_EQ(text->rfind(", Intensity (", 0), 0u) << *text;
}

} // namespace
} // namespace ostra
