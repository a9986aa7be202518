// The texture volume renderer's figures under Mesa, on a 256^3 8-bit volume drawn at 512 x 512:
// a resident frame beside a plain OpenGL loop that draws the same blended textured quads from one
// loaded texture, and a first frame beside converting its bricks alone plus a resident frame.
// Wall-clock times: Mesa's rasteriser works on threads of its own.
#include <data-server/graphics/volume/render_target_window.h>
#include <data-server/graphics/volume/tests/volume_benchmark_support.h>
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>

#include <data-server/graphics/device/gl_library.h>

#include <platform/gl/rendering_context.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <vector>

namespace ostra::benchmark {

namespace {

// The volume has this many voxels along x, y and z, so the baseline's square quads and one shared
// texture size fit its slices.
constexpr int kSide = 256;
constexpr int kPicture = 512;

// The clock's zero point is arbitrary, so a value has meaning only as a difference from another.
// The steady clock does not jump when the system time is set.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Subject and baseline take turns within a round, so a slow drift of the machine's load falls on
// both, and the smallest time of each is kept. The subject runs first, and the first-frame
// measurement relies on that. With no rounds the start value 1e300 comes back for both.
template <class Subject, class Baseline>
std::pair<double, double> alternatingWall(int rounds, Subject subject, Baseline baseline) {
    double best[2] = {1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        double start = wallSeconds();
        subject();
        best[0] = std::min(best[0], wallSeconds() - start);
        start = wallSeconds();
        baseline();
        best[1] = std::min(best[1], wallSeconds() - start);
    }
    return {best[0], best[1]};
}

// EnsureRenderers has to succeed before the last line, which dereferences the OpenGL renderer; the
// pointer is null until then.
void configure(CTextureVolumeRenderer& engine) {
    (void)engine.EnsureRenderers();
    (void)engine.SetTransparency(0, 1.0f, 0.1f, 0.6f);
    (void)engine.SetColour(0, 1.0f, 0.8f, 0.5f);
    (void)engine.SetBackgroundColour(0);
    (void)engine.SetCameraAngle(0.3f);
    // The cast comes before the shift, which gives 2^30 = 1073741824 in 64 bits. For comparison,
    // TextureStackBytes counts 256^3 x 12 = 201326592 bytes for this volume with 4-byte texels.
    engine.OpenGl()->SetTextureMemoryEstimate(std::int64_t(1) << 30);
}

// The plain loop: the renderer's own camera, one texture of a slice loaded once, the z stack's
// quads blended back to front.
void plainQuads(CGlLibrary& gl, COpenGlTextureBrickRenderer& camera, CImageContainer* volume,
                const CMatrix3D& view, GLuint texture) {
    const VolumeExtent extent = PhysicalExtent(volume);
    const QRect rect(0, 0, kPicture, kPicture);
    camera.SetupView(&gl, extent, rect, view);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    // The extent spans 255 gaps between 256 planes, so the step is one voxel size along z. One
    // edge length e serves x and y because the volume is a cube.
    const float e = float(extent.x), step = float(extent.z / (kSide - 1));
    // This blend depends on the order. The camera looks along -z and the view turns the volume by
    // only 20 and 10 degrees, so plane 0 is the farthest and rising z draws from back to front.
    for (int z = 0; z < kSide; ++z) {
        gl.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glBegin(GL_QUADS);
        gl.glColor3f(1, 1, 1);
        const float depth = float(z) * step;
        gl.glTexCoord2f(0, 0);
        gl.glVertex3f(0, 0, depth);
        gl.glTexCoord2f(0, 1);
        gl.glVertex3f(0, e, depth);
        gl.glTexCoord2f(1, 1);
        gl.glVertex3f(e, e, depth);
        gl.glTexCoord2f(1, 0);
        gl.glVertex3f(e, 0, depth);
        gl.glEnd();
    }
    gl.glDisable(GL_TEXTURE_2D);
    gl.glDisable(GL_BLEND);
    // Commands may still be queued when the calls return. Waiting here puts the rasterising inside
    // the measured time.
    gl.glFinish();
}

} // namespace

void TextureVolumeFigures() {
    static int argc = 1;
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static
    // instead of temporaries.
    static char name[] = "volume_render_benchmark";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QApplication>(argc, argv);
    // Without a context the figures are skipped with a message and no error reaches the caller.
    if (!platform::gl::ContextsAvailable()) {
        std::printf(
            "textures: no OpenGL context here (scripts/tests/run_under_xvfb.sh gives one)\n");
        return;
    }
    CRenderTargetWindow target;
    if (!target.PrepareForResult(CRenderTargetWindow::kAcceleratedFlag, kPicture, kPicture) ||
        !target.BeginRender()) {
        std::printf("textures: the render target cannot be made\n");
        return;
    }
    CGlLibrary& gl = target.GetLibrary();
    CImageContainer* volume = RadialVolume(kSide, [](double r) { return 255.0 - 2.0 * r; });
    CMatrix3D view;
    view.Rotate(20, 0, 1, 0);
    view.Rotate(10, 1, 0, 0);
    const QRect rect(0, 0, kPicture, kPicture);

    CTextureVolumeRenderer engine;
    configure(engine);
    (void)engine.RenderOpenGl(&gl, rect, view, volume, 0, nullptr); // the textures made
    // The plain loop's one texture: the middle plane's texels.
    std::vector<std::uint8_t> texels(std::size_t(kSide) * kSide * 4);
    // The reference stays valid across ReleaseOpenGl below, which drops the textures but keeps the
    // renderer object.
    COpenGlTextureBrickRenderer& renderer = *engine.OpenGl();
    (void)renderer.ExtractZSlice(texels.data(), 0, kTexelRgba, 0, kSide, 0, kSide, kSide / 2, 0,
                                 volume);
    GLuint texture = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The internal format 4 is OpenGL's old way to ask for four components. A row is 256 x 4 =
    // 1024 bytes, with no padding between rows.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, 4, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    const auto resident = alternatingWall(
        5, [&] { (void)engine.RenderOpenGl(&gl, rect, view, volume, 0, nullptr); },
        [&] { plainQuads(gl, renderer, volume, view, texture); });
    print("textures: resident frame, 256^3 at 512^2", resident, 1.3);

    // The first frame: the drawn stack's bricks converted and uploaded, then drawn.
    const auto first = alternatingWall(
        3,
        [&] {
            // Dropping the textures in every round forces the next rendering to convert and upload
            // again. The baseline then finds them resident, because it runs after the subject.
            engine.ReleaseOpenGl(&gl);
            (void)engine.RenderOpenGl(&gl, rect, view, volume, 0, nullptr);
        },
        [&] {
            // All 256 slices go through the same buffer, each overwriting the last, so this costs
            // conversion without any upload.
            for (int z = 0; z < kSide; ++z)
                (void)renderer.ExtractZSlice(texels.data(), 0, kTexelRgba, 0, kSide, 0, kSide, z, 0,
                                             volume);
            (void)engine.RenderOpenGl(&gl, rect, view, volume, 0, nullptr);
        });
    print("textures: first frame beside its conversion", first, 1.5);
    // OpenGL deletes textures only with their context current, so both releases come before
    // EndRender.
    gl.glDeleteTextures(1, &texture);
    engine.ReleaseOpenGl(&gl);
    (void)target.EndRender();
    volume->Release();
}

} // namespace ostra::benchmark
