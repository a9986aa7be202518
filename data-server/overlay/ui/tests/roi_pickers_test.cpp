// The colour sample and the pickers: the sample's frame, fill and automatic ramp, and a picked
// cell reaching the region editor.
#include <data-server/overlay/ui/roi_pickers.h>

#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/ui/roi_editor_dialog.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(ColorSwatch, FramedSampleOfTheColour) {
    const QImage image = MakeColorSwatchBitmap(QRect(5, 5, 24, 12), 0x0000FF); // red
    ASSERT_EQ(image.size(), QSize(24, 12));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(23, 11), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 6), QColor(255, 0, 0));
    EXPECT_TRUE(MakeColorSwatchBitmap(QRect(0, 0, 0, 5), 0).isNull());
}

TEST(ColorSwatch, AutomaticRampsFromBlueToDarkRed) {
    const QImage image = MakeColorSwatchBitmap(QRect(0, 0, 64, 40), -1);
    // Column x mixes the colours around t = 8x / width; row 1 lies above the text.
    struct Case {
        int x;
        QColor color;
    };
    for (const Case& c : {Case{1, QColor(0, 16, 255)}, Case{32, QColor(210, 230, 0)},
                          Case{36, QColor(230, 235, 0)}, Case{62, QColor(195, 0, 0)}})
        EXPECT_EQ(image.pixelColor(c.x, 1), c.color) << c.x;
    EXPECT_EQ(image.pixelColor(0, 20), QColor(Qt::black));
}

class NoSession final : public IRoiEditorSession {
public:
    CVectorOverlayModel* GetEditedRoiList(bool, std::int32_t) override { return &list; }
    bool GetFitFramesizeToROIs() override { return false; }
    void SetFitFramesizeToROIs(bool) override {}
    void RaiseRoiFilesChanged() override {}
    CVectorOverlayModel list;
};

TEST(RoiPickers, PickedCellsReachTheEditor) {
    platform::setNonInteractive(true);
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    RegisterRoiEditorTemplates();
    NoSession session;
    CRoiEditorDialog editor(nullptr);
    ASSERT_TRUE(editor.Show(&session, false, 0));

    editor.OnCommand(RoiEditorId::kColor, 0, nullptr);
    ASSERT_NE(editor.ColorPicker(), nullptr);
    ASSERT_EQ(editor.ColorPicker()->CellCount(), 20);
    editor.ColorPicker()->Pick(1);
    EXPECT_EQ(editor.ColorSetting(), 0x00FFFF);
    EXPECT_EQ(session.list.ColorField(), 0x00FFFFu);

    editor.OnCommand(RoiEditorId::kLineWidth, 0, nullptr);
    ASSERT_NE(editor.LineWidthPicker(), nullptr);
    editor.LineWidthPicker()->Pick(4);
    EXPECT_EQ(editor.LineWidthSetting(), 5);
    EXPECT_EQ(session.list.LineWidthField(), 5);

    // The settings last: a new editor starts with them.
    CRoiEditorDialog again(nullptr);
    EXPECT_EQ(again.ColorSetting(), 0x00FFFF);
    EXPECT_EQ(again.LineWidthSetting(), 5);
}

} // namespace
} // namespace ostra
