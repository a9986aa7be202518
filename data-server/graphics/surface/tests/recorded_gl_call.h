// One OpenGL call as the surface tests' recording stand-in for the OpenGL library keeps it: the
// entry's name, its numeric arguments in order (arrays spelled out) and the progress the test's
// probe read when the call came. Shared by the stand-in and the tests that read it back.
#pragma once

namespace ostra::testing {

struct RecordedGlCall {
    char name[24];
    int count; // arguments kept
    double args[16];
    double progress; // what the probe said, 0 without one
};

// The stand-in's exports, looked up by these names.
using RecordedGlCallsFunction = const RecordedGlCall* (*)(int* count);
using RecordedGlResetFunction = void (*)();
// What glGenLists answers from now on.
using RecordedGlSetListsFunction = void (*)(unsigned first);
// What glGetDoublev answers for GL_PROJECTION_MATRIX and GL_MODELVIEW_MATRIX (column order).
using RecordedGlSetMatrixFunction = void (*)(unsigned which, const double* columns);
using RecordedGlSetProbeFunction = void (*)(double (*probe)());

} // namespace ostra::testing
