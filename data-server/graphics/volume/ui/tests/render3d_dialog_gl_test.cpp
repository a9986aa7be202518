// The "3D Renderer" dialog under Mesa with the real probes: the software OpenGL row names the
// platform's OpenGL.
#include <data-server/graphics/volume/ui/render3d_dialog.h>

#include <platform/gl/rendering_context.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QLabel>

namespace ostra {
namespace {

TEST(Render3dDialogGl, TheSoftwareRowNamesThePlatformsOpenGl) {
    ASSERT_TRUE(platform::gl::ContextsAvailable());
    const platform::gl::RendererInfo& info = platform::gl::Renderer();
    CRender3dDialog dialog(nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    const auto text = [&](int id) {
        auto* label = qobject_cast<QLabel*>(platform::findControl(&dialog, id));
        return label ? label->text().toStdString() : std::string("<none>");
    };
    EXPECT_EQ(text(2145), info.vendor);
    EXPECT_EQ(text(2146), info.renderer);
    EXPECT_EQ(text(2147), info.version);
    EXPECT_NE(text(2145), "Not available");
}

} // namespace
} // namespace ostra
