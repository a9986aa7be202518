// The graphics devices' speed figures, each beside a baseline measured in the same run. Run it on
// an X server with OpenGL (scripts/tests/run_under_xvfb.sh
// build/default/tests/graphics_device_benchmark).
//   present   a 1024 x 768 picture drawn, read back and shown by the window, beside glReadPixels
//             of the same size alone; and the same without the drawing; and the drawing alone,
//             the floor of the first on this renderer
//   render    1000 StartRender / CancelRender pairs on an idle worker, beside 1000 plain event
//             set / wait round trips between two threads
//   direct3d  600,000 vertices through DrawTriangleList (cut at 65535) and presented, beside the
//             same arrays drawn with glDrawArrays through the OpenGL binding and swapped
#include <data-server/graphics/device/opengl_render_thread.h>
#include <data-server/graphics/device/opengl_window.h>
#include <data-server/graphics/device/render_device_thread.h>
#include <data-server/graphics/device/render_mode.h>

#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>

#include <QApplication>
#include <QWidget>

#include <platform/sync/event.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per run of each, the best of `rounds` rounds of `runs`, the two measured in turn so
// that a change of the machine's load weighs on both alike.
template <class Subject, class Baseline>
std::pair<double, double> alternating(int rounds, int runs, Subject subject, Baseline baseline) {
    double best[2] = {1e300, 1e300};
    const auto time = [runs](auto& run) {
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i)
            run();
        return std::chrono::duration<double>(Clock::now() - start).count() / runs;
    };
    for (int round = 0; round < rounds; ++round) {
        best[0] = std::min(best[0], time(subject));
        best[1] = std::min(best[1], time(baseline));
    }
    return {best[0], best[1]};
}

void print(const char* what, std::pair<double, double> seconds, double limit) {
    const double ratio = seconds.first / seconds.second;
    std::printf("%-48s %8.3f ms  baseline %8.3f ms  ratio %5.2f  (goal <= %.1f)%s\n", what,
                seconds.first * 1e3, seconds.second * 1e3, ratio, limit,
                ratio <= limit ? "" : "  MISSED");
}

void presentFigures() {
    constexpr int width = 1024, height = 768;
    QWidget owner;
    owner.resize(width, height);
    ostra::COpenGlWindow window;
    window.SetRenderMode(ostra::RenderMode::kOpenGlGeneric);
    if (!window.Create(&owner, ostra::kOpenGlWindowChildId) ||
        !window.SetPlacement(QRect(0, 0, width, height), 1)) {
        std::fprintf(stderr, "no OpenGL window\n");
        return;
    }
    owner.show();
    QApplication::processEvents();
    if (!window.MakeCurrent()) {
        std::fprintf(stderr, "no OpenGL context\n");
        return;
    }
    const ostra::CGlLibrary& gl = window.GetLibrary();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto seconds = alternating(
        5, 20,
        [&] {
            gl.glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
            gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl.glBegin(GL_TRIANGLES);
            gl.glColor3f(1, 0, 0);
            gl.glVertex3f(-0.8f, -0.8f, 0);
            gl.glVertex3f(0.8f, -0.8f, 0);
            gl.glVertex3f(0, 0.8f, 0);
            gl.glEnd();
            window.SwapBuffers();
            QApplication::processEvents(); // the window paints what was presented
        },
        [&] { gl.glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()); });
    // The present alone, without drawing: what the window adds to the read.
    const auto handOver = alternating(
        5, 20,
        [&] {
            window.SwapBuffers();
            QApplication::processEvents();
        },
        [&] { gl.glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()); });
    // The floor of the first row on this renderer: the same drawing finished, with no read back
    // and nothing shown. Mesa's software rasterizer draws a frame in several times a read back.
    const auto drawing = alternating(
        5, 20,
        [&] {
            gl.glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
            gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl.glBegin(GL_TRIANGLES);
            gl.glColor3f(1, 0, 0);
            gl.glVertex3f(-0.8f, -0.8f, 0);
            gl.glVertex3f(0.8f, -0.8f, 0);
            gl.glVertex3f(0, 0.8f, 0);
            gl.glEnd();
            gl.glFinish();
        },
        [&] { gl.glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()); });
    window.DoneCurrent();
    print("present 1024 x 768 (draw, read back, show)", seconds, 2.0);
    print("present 1024 x 768 (read back, show)", handOver, 2.0);
    std::printf("%-48s %8.3f ms  baseline %8.3f ms  ratio %5.2f  (the first row's floor here)\n",
                "draw 1024 x 768 alone (clear, triangle, finish)", drawing.first * 1e3,
                drawing.second * 1e3, drawing.first / drawing.second);
}

// A render thread whose rendering does nothing.
class IdleRenderThread final : public ostra::COpenGlRenderThread {
protected:
    ~IdleRenderThread() override = default;
    ostra::GlBool Render() override { return 1; }
};

void renderThreadFigures() {
    constexpr int pairs = 1000;
    auto* thread = new IdleRenderThread;
    thread->StartRender();
    thread->CancelRender(ostra::COpenGlRenderThread::kCancelTimeoutMs);
    platform::Event ping(false, false), pong(false, false);
    std::atomic<bool> done{false};
    std::thread partner([&] {
        while (ping.wait(-1) && !done.load())
            pong.set();
    });
    const auto seconds = alternating(
        5, 1,
        [&] {
            for (int i = 0; i < pairs; ++i) {
                thread->StartRender();
                thread->CancelRender(ostra::COpenGlRenderThread::kCancelTimeoutMs);
            }
        },
        [&] {
            for (int i = 0; i < pairs; ++i) {
                ping.set();
                pong.wait(-1);
            }
        });
    done = true;
    ping.set();
    partner.join();
    thread->Release();
    print("1000 StartRender / CancelRender, idle worker", seconds, 2.0);
}

class BenchmarkDeviceThread final : public ostra::CRenderDeviceThread {
protected:
    ~BenchmarkDeviceThread() override = default;
};

void direct3dFigures() {
    constexpr int side = 256;
    constexpr int vertices = 600000;
    constexpr int piece = ostra::D3d::kMaxVerticesPerCall; // a multiple of 3
    QWidget owner;
    owner.resize(2 * side + 20, side);
    auto* direct3d = new BenchmarkDeviceThread;
    auto* opengl = new BenchmarkDeviceThread;
    direct3d->SetRenderMode(ostra::RenderMode::kDirect3dSoftware);
    opengl->SetRenderMode(ostra::RenderMode::kOpenGlGeneric);
    if (!direct3d->Create(&owner, 1) || !opengl->Create(&owner, 2)) {
        std::fprintf(stderr, "no Direct3D or OpenGL window\n");
        return;
    }
    direct3d->SetPlacement(QRect(0, 0, side, side), 1);
    opengl->SetPlacement(QRect(side + 20, 0, side, side), 1);
    owner.show();
    QApplication::processEvents();
    std::vector<ostra::LitVertex> v(vertices);
    for (int i = 0; i < vertices; ++i) {
        const float t = static_cast<float>(i % 3);
        v[static_cast<std::size_t>(i)] = {
            -0.9f + 0.01f * t, -0.9f + 0.02f * static_cast<float>(i % 7), 0.5f, 0, 0, -1};
    }
    ostra::CDirect3dContext& d3d = direct3d->GetDirect3dContext();
    d3d.SetRenderState(ostra::D3d::kRsLighting, 0);
    opengl->MakeCurrent();
    const ostra::CGlLibrary& gl = opengl->GetLibrary();
    const auto& e = gl.Entries();
    const auto vertexPointer = e.Gl<void (*)(GLint, GLenum, GLsizei, const void*)>(
        ostra::GlEntryPoints::k_glVertexPointer);
    const auto normalPointer =
        e.Gl<void (*)(GLenum, GLsizei, const void*)>(ostra::GlEntryPoints::k_glNormalPointer);
    const auto enableClient = e.Gl<void (*)(GLenum)>(ostra::GlEntryPoints::k_glEnableClientState);
    const auto drawArrays =
        e.Gl<void (*)(GLenum, GLint, GLsizei)>(ostra::GlEntryPoints::k_glDrawArrays);
    enableClient(GL_VERTEX_ARRAY);
    enableClient(GL_NORMAL_ARRAY);
    const auto seconds = alternating(
        5, 3,
        [&] {
            d3d.BeginScene();
            for (int first = 0; first < vertices; first += piece)
                d3d.DrawTriangleList(v.data() + first, std::min(piece, vertices - first));
            d3d.EndScene();
            direct3d->SwapBuffers();
        },
        [&] {
            for (int first = 0; first < vertices; first += piece) {
                vertexPointer(3, GL_FLOAT, sizeof(ostra::LitVertex),
                              &v[static_cast<std::size_t>(first)].x);
                normalPointer(GL_FLOAT, sizeof(ostra::LitVertex),
                              &v[static_cast<std::size_t>(first)].nx);
                drawArrays(GL_TRIANGLES, 0, std::min(piece, vertices - first));
            }
            opengl->SwapBuffers();
        });
    opengl->DoneCurrent();
    print("DrawTriangleList 600,000 vertices, presented", seconds, 1.3);
    direct3d->Destroy();
    opengl->Destroy();
    direct3d->Release();
    opengl->Release();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    renderThreadFigures();
    if (!platform::gl::ContextsAvailable()) {
        std::fprintf(stderr, "no OpenGL on platform %s: run it on an X server\n",
                     qPrintable(QApplication::platformName()));
        return 1;
    }
    presentFigures();
    direct3dFigures();
    return 0;
}
