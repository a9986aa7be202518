// The suite's version, one for every program and library.
#pragma once

namespace platform {

// "major.minor.patch" as set in the top-level CMake project.
const char* suiteVersion();

} // namespace platform
