// The 3-D window's transparency modes with the data server's own engines, on the offscreen
// platform where no OpenGL window can be made: "Transparency rendering with textures" (1507) says
// that the OpenGL rendering window cannot be made and draws nothing, while "Transprency rendering
// from voxels" (1510) paints the stack.
#include <data-server/module/tests/render_view3d_fixture.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/graphics/volume/software_volume_engines.h>
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <QGuiApplication>

#include <algorithm>

namespace ostra {
namespace {

using testing::Eventually;
using testing::RenderView3dProcess;

constexpr const char* kNoOpenGl =
    "Can not initialize the OpenGL rendering window.\nNo OpenGL driver installed?";

TEST_F(RenderView3dProcess, OffscreenTexturesSayTheWindowIsMissingAndVoxelsPaint) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    RegisterTextureVolumeEngine();
    RegisterSoftwareVolumeEngines();
    testing::RegisteredFakeHost host;
    ASSERT_NO_FATAL_FAILURE(ScanStackIn3d());
    ASSERT_NO_FATAL_FAILURE(ClickBar(Render3dStrip::Transparency, Render3dBarId::kTexture));
    ASSERT_TRUE(Eventually([&] { return m_view->Model().Mode() == TransparencyTextures; }));
    ASSERT_TRUE(Eventually([&] {
        const std::vector<std::string> texts = host.host.texts();
        return std::count(texts.begin(), texts.end(), kNoOpenGl) == 1;
    })) << "the missing window is said once";
    EXPECT_FALSE(m_view->HasRenderWindow());
    EXPECT_EQ(PictureCentre(), QColor(Qt::white)) << "no picture without the window";

    ASSERT_NO_FATAL_FAILURE(
        ClickBar(Render3dStrip::Transparency, Render3dBarId::kTransparencyVoxel));
    ASSERT_TRUE(Eventually([&] { return m_view->Model().Mode() == TransparencyVoxels; }));
    // The stack composited on the white background.
    ASSERT_TRUE(Eventually([&] { return PictureCentre() != QColor(Qt::white); }))
        << PictureCentre().name().toStdString();
    const std::vector<std::string> texts = host.host.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kNoOpenGl), 1) << "and not again";
}

} // namespace
} // namespace ostra
