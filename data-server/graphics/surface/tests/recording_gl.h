// The OpenGL binding of the surface tests bound to the recording stand-in
// (recording_gl_library.cpp), with what it recorded read back by name and argument.
#pragma once

#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/surface/tests/recorded_gl_call.h>

#include <platform/base/shared_library.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra::testing {

struct GlCall {
    std::string name;
    std::vector<double> args;
    double progress = 0;
};

class RecordingGl {
public:
    RecordingGl() {
        // gl and m_library must open the same file: the functions resolved below read the globals
        // that calls through gl fill.
        const std::string path = std::string(KYR_TEST_FAKES_DIR) + "/fake_surface_gl.so";
        gl.SetLibraryFiles(path, path);
        EXPECT_EQ(gl.Load(), 1);
        EXPECT_TRUE(m_library.open(path).ok());
        m_calls = reinterpret_cast<RecordedGlCallsFunction>(m_library.resolve("recordedGlCalls"));
        m_reset = reinterpret_cast<RecordedGlResetFunction>(m_library.resolve("recordedGlReset"));
        m_lists =
            reinterpret_cast<RecordedGlSetListsFunction>(m_library.resolve("recordedGlSetLists"));
        m_matrix =
            reinterpret_cast<RecordedGlSetMatrixFunction>(m_library.resolve("recordedGlSetMatrix"));
        m_probe =
            reinterpret_cast<RecordedGlSetProbeFunction>(m_library.resolve("recordedGlSetProbe"));
        m_reset();
        m_lists(1);
        m_probe(nullptr);
    }
    // The library holds the probe in a global, so it is cleared while m_library is still open.
    ~RecordingGl() { m_probe(nullptr); }
    RecordingGl(const RecordingGl&) = delete;
    RecordingGl& operator=(const RecordingGl&) = delete;

    std::vector<GlCall> Calls() const {
        int n = 0;
        // Points into the library's own list, which the next recorded call may move, hence the
        // copies.
        const RecordedGlCall* recorded = m_calls(&n);
        std::vector<GlCall> calls;
        for (int i = 0; i < n; ++i)
            calls.push_back(
                {recorded[i].name,
                 std::vector<double>(recorded[i].args, recorded[i].args + recorded[i].count),
                 recorded[i].progress});
        return calls;
    }
    // The names only, one string.
    std::string Names() const {
        // glBegin then glEnd gives "glBegin glEnd"; no calls give an empty string.
        std::string names;
        for (const GlCall& c : Calls())
            names += (names.empty() ? "" : " ") + c.name;
        return names;
    }
    // Drops the calls only; list number, matrices and probe stay as set.
    void Reset() { m_reset(); }
    void SetLists(unsigned first) { m_lists(first); }
    void SetMatrix(unsigned which, const double* columns) { m_matrix(which, columns); }
    void SetProbe(double (*probe)()) { m_probe(probe); }

    CGlLibrary gl;

private:
    platform::SharedLibrary m_library;
    RecordedGlCallsFunction m_calls = nullptr;
    RecordedGlResetFunction m_reset = nullptr;
    RecordedGlSetListsFunction m_lists = nullptr;
    RecordedGlSetMatrixFunction m_matrix = nullptr;
    RecordedGlSetProbeFunction m_probe = nullptr;
};

} // namespace ostra::testing
