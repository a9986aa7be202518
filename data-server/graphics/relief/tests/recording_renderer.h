// A progressive relief renderer for the tests over the recording OpenGL stand-in: its contexts
// are "made current" without a window (the calls go to the stand-in), its swaps are counted, and
// its worker can be held before it draws. The stand-in's log is read through FakeGlLog.
#pragma once

#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/tests/fake_relief_gl.h>

#include <platform/base/shared_library.h>
#include <platform/sync/event.h>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <atomic>
#include <string>
#include <vector>

namespace ostra::testing {

inline std::string FakeReliefGlPath() {
    return std::string(KYR_TEST_FAKES_DIR) + "/fake_relief_gl.so";
}

class RecordingRenderer : public CPseudo3dProgressiveRenderer {
public:
    std::atomic<int> swaps{0};
    std::atomic<int> workerSwaps{0};
    // The worker's MakeCurrent waits while this is reset.
    platform::Event gate{true, true};

    RecordingRenderer() {
        GetLibrary().SetLibraryFiles(FakeReliefGlPath(), FakeReliefGlPath());
        EXPECT_EQ(GetLibrary().Load(), 1) << FakeReliefGlPath();
    }

    GlBool MakeCurrent() override {
        if (IsWorkerThread())
            (void)gate.wait(20000);
        return 1;
    }
    GlBool DoneCurrent() override { return 1; }
    GlBool DeleteContext() override { return 1; }
    GlBool SwapBuffers() override {
        ++swaps;
        if (IsWorkerThread())
            ++workerSwaps;
        return 1;
    }

protected:
    ~RecordingRenderer() override = default;
};

// The renderer, released at the end of the test.
struct Renderer {
    RecordingRenderer* r = new RecordingRenderer;
    ~Renderer() {
        r->gate.set();
        r->Release();
    }
    RecordingRenderer* operator->() const { return r; }
    RecordingRenderer& operator*() const { return *r; }
};

class FakeGlLog {
public:
    FakeGlLog() {
        EXPECT_TRUE(m_library.open(FakeReliefGlPath()).ok());
        m_reset = reinterpret_cast<FakeGlReset>(m_library.resolve("fakeReliefGlReset"));
        m_clear = reinterpret_cast<FakeGlClear>(m_library.resolve("fakeReliefGlClear"));
        m_copy = reinterpret_cast<FakeGlCopy>(m_library.resolve("fakeReliefGlCopy"));
        if (m_reset)
            m_reset();
    }
    // Forgets the calls so far; the state stays.
    void Reset() const {
        if (m_clear)
            m_clear();
    }
    std::vector<FakeGlCall> Calls() const {
        if (!m_copy)
            return {};
        std::vector<FakeGlCall> calls(m_copy(nullptr, 0));
        calls.resize(m_copy(calls.data(), calls.size()));
        return calls;
    }

private:
    platform::SharedLibrary m_library;
    FakeGlReset m_reset = nullptr;
    FakeGlClear m_clear = nullptr;
    FakeGlCopy m_copy = nullptr;
};

// One triangle strip, quad strip or line list of a log: its mode and its (normal, vertex)
// pairs; a vertex without a normal since the strip began has none.
struct Primitive {
    GLenum mode = 0;
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<double, 3>> normals; // the normal current at each vertex
    int thread = 0;
};

// The passes of a log, each from its glViewport on, as primitives.
struct LoggedPass {
    std::vector<Primitive> primitives;
    int thread = 0;
    std::size_t firstCall = 0;
};

inline std::vector<LoggedPass> PassesOf(const std::vector<FakeGlCall>& calls) {
    std::vector<LoggedPass> passes;
    std::array<double, 3> normal{0, 0, 1};
    Primitive* open = nullptr;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const FakeGlCall& c = calls[i];
        if (c.Is("glViewport")) {
            passes.push_back({{}, c.thread, i});
            open = nullptr;
        } else if (passes.empty()) {
            continue;
        } else if (c.Is("glBegin")) {
            passes.back().primitives.push_back({GLenum(c.values[0]), {}, {}, c.thread});
            open = &passes.back().primitives.back();
        } else if (c.Is("glEnd")) {
            open = nullptr;
        } else if (c.Is("glNormal3f")) {
            normal = {c.values[0], c.values[1], c.values[2]};
        } else if (c.Is("glVertex3f") && open) {
            open->vertices.push_back({c.values[0], c.values[1], c.values[2]});
            open->normals.push_back(normal);
        }
    }
    return passes;
}

// The band strips of a pass: triangle strips that begin with the left wall's normal.
inline std::vector<const Primitive*> BandsOf(const LoggedPass& pass) {
    std::vector<const Primitive*> bands;
    for (const Primitive& p : pass.primitives)
        if (p.mode == GL_TRIANGLE_STRIP && !p.normals.empty() && p.normals[0][0] == -1.0)
            bands.push_back(&p);
    return bands;
}

inline int CountCalls(const std::vector<FakeGlCall>& calls, const char* name) {
    int n = 0;
    for (const FakeGlCall& c : calls)
        n += c.Is(name) ? 1 : 0;
    return n;
}

} // namespace ostra::testing
