// The stack machine: runs a compiled program's procedures over Variants, with VB's error
// handling (On Error, Resume, Err), calls by value and by reference, and late-bound calls
// into automation objects.
//
// States: idle -> running (run) -> idle; running -> running a nested run (run from a host
// call) -> running. A run ends when its first procedure returns, at End or Stop, or with an
// error no handler of its own frames takes; module variables keep their values between runs.
#pragma once

#include <platform/macro/bytecode.h>
#include <platform/macro/err_object.h>
#include <platform/macro/event_connections.h>
#include <platform/macro/macro_host.h>
#include <platform/macro/memory_budget.h>
#include <platform/macro/run_control.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::macro {

// How deep procedures may call one another before the run fails with error 28.
inline constexpr std::size_t kMaxCallDepth = 2000;
// How many runs may wait in host calls of one another (event handlers within event
// handlers); the next fails with error 28.
inline constexpr int kMaxNestedRuns = 32;

// Where an unhandled error ended a run.
struct RunFailure {
    int number = 0;
    std::string description;
    std::string module;
    std::string procedure;
    int line = 0;
};

// "Run-time error 'n': text (in Module.Procedure, line l)". A number that is a failure code
// rather than one of VB's (a negative one) follows with its hexadecimal form, as
// "'-2147467259 (80004005)'".
std::string runFailureMessage(const RunFailure& failure);

class Machine {
public:
    // `control` (optional) brings break requests and the single-step switch; `projectName`
    // (optional) is the source of the errors the project's code raises. Both outlive the
    // machine.
    Machine(Program& program, MacroHost& host, RunControl* control = nullptr,
            const std::string* projectName = nullptr);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    // Runs the module-level declarations (constants, fixed arrays) once.
    Status initialize();

    // Runs procedure `index` with `args` (by value). Its result, or the unhandled error: code
    // is the error number, the message runFailureMessage's; failure() gives the parts. A run may
    // start from a host call of another run (an event handler); End in it ends the waiting run as
    // well. With `byReference`, arguments that are references (Variant::byRef) stay references: a
    // parameter taken by reference then changes the variable given.
    Expected<Variant> run(std::int32_t index, std::vector<Variant> args, bool byReference = false);
    const RunFailure& failure() const { return m_lastFailure; }

    // Ends every run in progress when the innermost returns, as End would (an event
    // procedure failed).
    void endWaitingRuns();
    // Ends every run in progress when the innermost returns, each with `error` (a WithEvents
    // variable's event procedure failed with it), which no error handler takes; the module
    // variables are cleared as after End.
    void failWaitingRuns(const Error& error);
    // The connections of the WithEvents variables, which go with the module variables.
    EventConnections& eventConnections() { return *m_events; }

    // Makes the module variables of `other`'s program, module for module, this machine's own:
    // a line run in a program compiled with one module more sees the project's state.
    void shareModuleVariables(const Machine& other);
    bool isRunning() const { return !m_frames.empty(); }

    // ---- a debugger's view, while the machine is paused (or any time its code runs) ----
    // The procedures on the stack, the innermost first, waiting runs included.
    std::vector<StackEntry> callStack() const;
    // The named locals of the procedure `fromTop` entries down the call stack (0: the
    // innermost), in the order the source declares them; none past the stack.
    std::vector<LocalValue> locals(std::size_t fromTop) const;
    // The same procedure's locals as the arguments of a procedure that takes each by reference
    // in that order (what a line run in that scope is given). Unboxed ones are copied into
    // `boxes` first, which must stay until unbindLocals has written them back.
    std::vector<Variant> bindLocals(std::size_t fromTop, std::vector<Variant>& boxes);
    void unbindLocals(std::size_t fromTop, const std::vector<Variant>& boxes);
    // Whether the last outermost run asked for the module variables to be cleared: it ended
    // with End or was broken.
    bool resetRequested() const { return m_resetRequested; }

private:
    struct Writeback;
    struct Frame;
    void execute();
    // Runs the frame's instructions from its pc, typed code itself and the rest by step(),
    // until the frame calls or returns, the run stops, or an instruction fails (its error).
    Status runFrame(Frame& frame);
    // One instruction the Variant machine runs; frame.pc is past it.
    Status step(Frame& frame, const Instr& in);
    // `statements`: how many ran since the last statement that went the slow way.
    void atStatement(Frame& frame, std::uint32_t statements);
    // Whether a debugger wants the run held before the frame's statement.
    bool pausesAt(Frame& frame) const;
    // Holds the run before the frame's statement until the host's pause returns; a break
    // requested meanwhile ends the run.
    void pause(const Frame& frame);
    const Frame* frameFromTop(std::size_t fromTop) const;
    void raise(const Error& error);
    Status callProcedure(std::int32_t index, std::size_t argCount, bool keepResult);
    void returnFromFrame();
    Status memberCall(const Instr& in, InvokeKind kind, bool keepResult);
    // Stores the value into register `reg` of an unboxed variable of `kind`, converted as a
    // store into a Variant of that kind converts it.
    Status storeScalar(Frame& frame, std::int32_t reg, VarType kind, Variant&& value);
    Status callDefault(Variant& target, std::span<Variant> args, InvokeKind kind, Variant* result);
    Status index(Variant& variable, std::size_t count, bool asReference);
    Status storeIndex(Variant& variable, std::size_t count, bool isSet);
    Status dimArray(Variant& variable, const Instr& in, bool preserve);
    Status store(Variant& variable, Variant value, std::int32_t type, bool isSet);
    // variable = variable & each of the top `count` values, in order (they are popped), or
    // & the constant when one is given.
    Status append(Variant& variable, std::int32_t type, std::size_t count, const Variant* constant);
    Status forEachNext(Frame& frame, const Instr& in);
    // Whether a For loop goes on, its counter, limit and step as Variants (text converted).
    Expected<bool> forTest(Variant& counter, Variant& limit, Variant& stepValue);
    // Which way a For loop with a counter register steps: with its limit and step as integers,
    // as Doubles, or (0) as Variants.
    void prepareLoop(Frame& frame, const Instr& in);
    // Where the array variable `ref` of the frame has its elements, when they are of `kind` in
    // `dimensions`.
    bool fillView(Frame& frame, std::int32_t ref, VarType kind, int dimensions,
                  ArrayView& view) const;
    Status print(const Variant& value, std::int32_t separator);
    Expected<Variant> plainValue(Variant value);
    Expected<std::vector<std::int32_t>> indices(std::size_t count);
    Variant& variable(Frame& frame, std::int32_t slot, std::int32_t scope);
    Variant initialValue(std::int32_t type) const;
    Variant pop();
    // Writes back the by-reference array elements of the call whose arguments start at
    // `argumentBase` on the operand stack.
    void runWritebacks(Frame& frame, std::size_t argumentBase);
    // The budget of texts and arrays: `value` (a text or an array; anything else is free) or
    // `bytes` were just made, or are about to be when `pending` (then no measure finds them).
    // Error 7 when what the run holds passes the budget.
    Status charge(const Variant& value, bool pending = false);
    Status chargeBytes(std::size_t bytes, bool pending);
    // What the variables, write-backs and operand stack hold in texts and arrays.
    std::size_t measureHeld() const;

    Program& m_program;
    MacroHost& m_host;
    ComPtr<ErrObject> m_err;
    std::vector<std::shared_ptr<std::vector<Variant>>> m_moduleVariables;
    std::shared_ptr<EventConnections> m_events;
    std::vector<Frame> m_frames;
    std::vector<Variant> m_stack;
    Variant m_result;
    RunFailure m_failure;
    RunFailure m_lastFailure;
    bool m_failed = false;
    // Frames below this belong to runs waiting in a host call.
    std::size_t m_runFloor = 0;
    int m_runDepth = 0;
    bool m_stopRun = false;
    bool m_resetRequested = false;
    RunControl* m_control;
    const std::string* m_projectName;
    // The host's Stop button (error 18) or a break request (kExecutionInterrupted) was seen:
    // every run waiting ends with this code.
    int m_interruptCode = 0;
    std::string m_interruptText; // the description that goes with it, when not VB's own
    std::int64_t m_lastYieldMs = 0;
    std::uint32_t m_statementsSinceYieldCheck = 0;
    std::string m_printLine;
    std::uint32_t m_randomState;
    double m_lastRandom = 0.0;
    std::uint32_t m_statementsSinceCheck = 0;
    MemoryBudget m_budget;
    // Counts the Variant instructions run: an array view of an older one may be stale.
    std::uint64_t m_epoch = 1;
    // Statements left until one goes the slow way (break, stop and yield checks), and how many
    // were given since the last one; kept by runFrame while it runs.
    std::uint32_t m_fastStatements = 1;
    std::uint32_t m_fastStatementsGiven = 1;
};

} // namespace platform::macro
