// What reaches a project's runs from outside them: a break request from any thread, and the
// debugger's part, which the host sets on its UI thread: how the run steps, the break points,
// and the pauses in progress.
#pragma once

#include <platform/automation/variant.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::macro {

class Machine;

// Where the run pauses next, besides its break points.
enum class StepMode : std::uint8_t {
    None, // at break points and Stop only
    Into, // at every statement
    Over, // at the next statement at the paused call depth or below it
    Out,  // at the next statement below the paused call depth
};

// A statement a run is paused at. The depth counts the procedures on the stack of the machine
// that pauses: 1 in the procedure a run started with.
struct PausePlace {
    std::string module;
    std::string procedure;
    int line = 0;
    int depth = 0;
};

// One procedure on a machine's stack: where it stands (the statement that runs, or the one
// that called the procedure above it).
struct StackEntry {
    std::string module;
    std::string procedure;
    int line = 0;
};

// A local of a procedure on the stack, as a debugger shows it.
struct LocalValue {
    std::string name;
    Variant value;
    // The declared type (kAnyType for a Variant or an array, kObjectType for an object).
    std::int32_t type = -1;
    bool isArray = false;
    bool isConstant = false;
};

struct Pause {
    Machine* machine = nullptr;
    PausePlace place;
    // Set once the host chose how the run goes on; the host's pause then returns.
    bool resumed = false;
};

struct RunControl {
    // Set by any thread while a run is in progress; every machine of the project ends its
    // runs at the next statement when it sees it, also a run that is paused.
    std::atomic<bool> breakRequested{false};
    // Outermost runs in progress, over all machines of the project.
    std::atomic<int> activeRuns{0};

    // ---- UI thread only ----
    StepMode stepMode = StepMode::None;
    // The depth a Step Over or Step Out counts from.
    int stepDepth = 0;
    // The break point lines of each module, by its index in the project's program; sorted.
    std::vector<std::vector<int>> breakLines;
    bool hasBreakPoints = false;
    // The pauses in progress, innermost last: a line run from a pause may pause again.
    std::vector<Pause> pauses;

    // Whether every statement must be looked at (not only one in so many).
    bool watchesStatements() const { return stepMode != StepMode::None || hasBreakPoints; }
};

} // namespace platform::macro
