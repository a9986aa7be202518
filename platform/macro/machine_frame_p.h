// The frame of a running procedure and the array elements it passes by reference: shared by
// the Variant machine and the runner of typed code.
#pragma once

#include <platform/macro/machine.h>
#include <platform/macro/syntax_tree.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::macro {

// An array element passed by reference: the callee writes `value`, which goes back into the
// element when the call returns. It belongs to the call whose argument sits at `stackSlot`:
// calls made while the later arguments are evaluated leave it alone, so the reference stays
// valid until its own call returns.
struct Machine::Writeback {
    Variant* array = nullptr;
    std::vector<std::int32_t> indices;
    std::unique_ptr<Variant> value;
    std::size_t stackSlot = 0;
};

struct Machine::Frame {
    CompiledProcedure* proc = nullptr;
    std::vector<Variant> locals;
    std::size_t pc = 0;
    std::size_t stackBase = 0;
    bool keepResult = false;
    // Error handling: the mode of the last On Error, and whether a handler is running.
    OnErrorKind mode = OnErrorKind::GoToZero;
    std::size_t handlerPc = 0;
    bool inHandler = false;
    std::size_t resumePc = 0;
    std::size_t resumeNextPc = 0;
    // The statement running now: its line and where Resume Next continues are in its
    // instruction.
    std::size_t statementPc = 0;
    std::vector<Writeback> writebacks;
    // The line of the statement a debugger last looked at in this frame: a break point holds
    // the run once when it enters the line, not at each statement on it.
    int watchedLine = 0;
    // Unboxed variables, constants and temporaries of typed code.
    std::vector<Scalar> scalars;

    const Instr* statement() const {
        const Instr& in = proc->code[statementPc];
        return in.op == Op::Statement ? &in : nullptr;
    }
    int line() const { return statement() ? statement()->a : 0; }
    std::size_t nextPc() const {
        return statement() ? static_cast<std::size_t>(statement()->b) : statementPc;
    }
};

} // namespace platform::macro
