// The "3D Rendering" window offscreen: the short and the long form, the rows its arrangement
// places for the view's groups, the logarithmic distance slider, the ramp graph dragged with the
// mouse, and the channel buttons named from the recording's colour table.
#include <data-server/graphics/volume/ui/render_define_dialog_window.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>

#include <data-server/graphics/volume/ui/tests/dialog_controls.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <filesystem>

namespace ostra {
namespace {

namespace Id = RenderDefineControlId;
namespace Cmd = RenderDefineCommand;

using test_support::Control;

// Answers the dialog's question for channel colours with a table of its own, so a channel can be
// named without a recording. The dialog gets a bare pointer; the table stays owned by this object.
class ColourTablePipe final : public CImagePipe {
public:
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    CChannelColorTable table;
};

// Points the profile store, KYR_HOME and XDG_DATA_HOME into a temporary folder, so the values a
// test reads back are its own. SetUp leaves the window requested for two channels; a test then
// picks the groups and calls Define().
class RenderDefineWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_program);
        // Set before the window is made, since the dialog keeps its values in this store.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        m_owner.setGeometry(40, 60, 400, 300);
        m_owner.show();
        // Commands are only collected, in order, so m_posted.back() is the latest one.
        m_state.SetCommandTarget([this](std::int32_t id) { m_posted.push_back(id); });
        m_state.ImagePipe().SetPeer(&m_colours);
        (void)m_colours.table.SetChannelName(1, "FITC");
        // With two channels the third channel button stays hidden, which the first test checks.
        m_state.SetChannelCount(2);
        ASSERT_TRUE(m_window.CreateWindow());
        (void)m_state.SetAvailable(true);
        (void)m_state.SetDocumentActive(true);
        ASSERT_TRUE(m_state.SetRequested(true));
    }
    // The store is process-wide while its folder goes with the fixture, so it is taken out before
    // the members are destroyed.
    void TearDown() override { SetProfileStore(nullptr); }
    // Clicks only from the short form. ASSERT leaves just this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Define() {
        if (!m_state.IsDefinitionShown())
            Control<QAbstractButton>(m_window, Id::kDefine)->click();
        ASSERT_TRUE(m_state.IsDefinitionShown());
    }

    testing::TempFolder m_folder;
    // Built from m_folder, and m_home takes its text in turn: these members must keep their order.
    std::filesystem::path m_program = m_folder.path() / "program";
    testing::ScopedEnv m_home{"KYR_HOME", m_program.c_str()};
    testing::ScopedEnv m_data{"XDG_DATA_HOME", (m_folder.path() / "data").c_str()};
    QWidget m_owner;
    ColourTablePipe m_colours;
    CRenderDefineDialog m_state;
    // Declared after the state and the owner it refers to, so it is destroyed before both.
    CRenderDefineDialogWindow m_window{m_state, &m_owner};
    std::vector<std::int32_t> m_posted;
};

TEST_F(RenderDefineWindow, TheLongFormShowsTheRowsOfTheViewsGroups) {
    EXPECT_EQ(m_window.windowTitle(), "3D Rendering");
    ASSERT_EQ(m_window.List()->count(), 1);
    EXPECT_EQ(m_window.List()->item(0)->text(), "Default");
    EXPECT_FALSE(m_window.IsItemVisible(Id::kLightFrame)) << "the short form";
    const int shortHeight = m_window.height();

    m_state.ShowShadingGroups();
    ASSERT_NO_FATAL_FAILURE(Define());
    EXPECT_GT(m_window.height(), shortHeight);
    // The fallback is 9, so reading 1 proves that the click stored the long form.
    EXPECT_EQ(GetProfileLong("RenderC3D", "Define", 9, 0, 9), 1);
    for (unsigned id : {2071U, 2087U, 2098U, 2125U, Id::kMaterialFrame, Id::kAddToList})
        EXPECT_TRUE(m_window.IsItemVisible(id)) << id;
    EXPECT_FALSE(m_window.IsItemVisible(2122)) << "no ramp in the shading groups";
    EXPECT_TRUE(m_window.GraphImage().isNull());

    // Channel colours take the material colour buttons away.
    m_state.SetUseChannelColors(false);
    EXPECT_TRUE(m_window.IsItemVisible(Id::kMaterialSpecularColour));
    // The option was just set to false, so this one click turns it on.
    Control<QAbstractButton>(m_window, Id::kUseChannelColors)->click();
    EXPECT_EQ(m_state.Parameters().useChannelColors, 1);
    EXPECT_FALSE(m_window.IsItemVisible(Id::kMaterialSpecularColour));
    EXPECT_FALSE(m_window.IsItemVisible(Id::kMaterialAmbientColour));
    EXPECT_EQ(m_posted.back(), Cmd::kUseChannelColorsChanged);

    // The second channel's button carries its name; choosing it makes it current.
    auto* second = Control<QAbstractButton>(m_window, Id::kChannelButtons[1]);
    ASSERT_TRUE(second && second->isVisible());
    second->click();
    EXPECT_EQ(m_state.CurrentChannel(), 1);
    EXPECT_FALSE(Control<QAbstractButton>(m_window, Id::kChannelButtons[2])->isVisible());

    // The projection distance slider is logarithmic: 1.0 sits at ln 10 / ln 1.2.
    auto* distance = Control<QSlider>(m_window, 2128);
    ASSERT_NE(distance, nullptr);
    // The slider stands for 0.1 * 1.2^value: ln 10 / ln 1.2 is about 12.63, cut to 12.
    EXPECT_EQ(distance->value(), int(std::log(10.0) / std::log(1.2) + 0.001));
    // Emptied so that the comparison below also proves the move sends exactly one command.
    m_posted.clear();
    distance->setValue(10);
    // 1.2^10 is about 6.19, a tenth of it 0.619; the edit rounds that to 0.6.
    EXPECT_NEAR(m_state.Parameters().projectionDistance, 0.619, 0.001);
    EXPECT_EQ(m_posted, std::vector<std::int32_t>{Cmd::kProjectionChanged});
    EXPECT_EQ(Control<QLineEdit>(m_window, Id::kProjectionDistanceEdit)->text(), "0.6");
}

TEST_F(RenderDefineWindow, DraggingTheRampEndRedrawsTheGraphAndStoresTheChannel) {
    m_state.ShowTransparencyGroup();
    ASSERT_NO_FATAL_FAILURE(Define());
    m_state.SelectChannel(0);
    const RampGraphArea area = m_window.Arrangement().graph;
    ASSERT_GT(area.width, 20);
    ASSERT_GT(area.height, 20);
    const QImage before = m_window.GraphImage();
    EXPECT_TRUE(m_window.IsItemVisible(2134)) << "the colour row of the transparency modes";

    // From the plateau's right end (ramp end 0.625 at the default ramp) to the middle, higher.
    const QPoint from(area.right() - 3, area.top + 2);
    // Half the width gives a ramp end of 0.5, a quarter down from the top a maximum of 0.75.
    const QPoint to(area.left + area.width / 2, area.top + area.height / 4);
    QTest::mousePress(&m_window, Qt::LeftButton, {}, from);
    QTest::mouseMove(&m_window, to);
    // Built by hand so that the move carries the left button as held, which marks it as part of a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), m_window.mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&m_window, &move);
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, to);
    EXPECT_EQ(m_state.DraggedHandle(), RampHandle::None);
    EXPECT_NE(m_window.GraphImage(), before);
    EXPECT_NEAR(m_state.Ramp().maximum, 0.75, 0.03);
    EXPECT_NEAR(m_state.Ramp().threshold + m_state.Ramp().ramp, 0.5, 0.02);
    const double ascent = m_state.Parameters().GetTransparencyAscent(0);
    EXPECT_NE(ascent, 2.0);
    // The key counts channels from 0. The fallback 0 differs from the ascent, so a missing entry
    // would fail here.
    EXPECT_NEAR(GetProfileDouble("RenderC3D", "TransparencyAscent0", 0, 0, 1000), ascent, 1e-3);
    EXPECT_EQ(m_state.Parameters().GetTransparencyAscent(1), 2.0) << "the other channel stays";
    EXPECT_EQ(m_posted.back(), Cmd::kTransparencyChanged);
    // The threshold edit shows what the drag left.
    EXPECT_NEAR(Control<QLineEdit>(m_window, Id::kThresholdEdit)->text().toDouble(),
                m_state.Ramp().threshold * 100, 0.5);
}

} // namespace
} // namespace ostra
