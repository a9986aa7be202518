// What the relief's recording OpenGL stand-in (fake_relief_gl.cpp) keeps of each call: its
// name, its numbers and the thread that made it. It keeps the matrices, the viewport, the colour
// and the line width as OpenGL would, so that the renderer's reads of them answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostra::testing {

struct FakeGlCall {
    char name[24] = {};
    // The arguments as numbers in order (a matrix or a vector read: its values).
    double values[16] = {};
    int count = 0;
    // The thread that called, by the stand-in's own numbering (1 for the first thread seen).
    int thread = 0;

    bool Is(const char* n) const { return std::strcmp(name, n) == 0; }
};

// The stand-in's entries for the tests, resolved by name: a fresh start (calls and state), the
// calls forgotten, and a copy of the calls (their count returned).
using FakeGlReset = void (*)();
using FakeGlClear = void (*)();
using FakeGlCopy = std::size_t (*)(FakeGlCall* out, std::size_t max);

} // namespace ostra::testing
