// What a running macro reaches outside itself: the message boxes, the Debug window, the beep,
// the event pump, the objects it may create and the named objects the host puts in scope.
// Programs implement it with windows; tests answer in memory.
#pragma once

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch.h>
#include <platform/base/clock.h>
#include <platform/macro/host_names.h>
#include <platform/macro/memory_budget.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::macro {

class MacroHost {
public:
    virtual ~MacroHost() = default;

    // One finished line of Debug.Print output.
    virtual void debugPrint(std::string_view line) = 0;
    // MsgBox: the button pressed (vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7, ...).
    virtual std::int32_t msgBox(std::string_view prompt, std::int32_t buttons,
                                std::string_view title) = 0;
    // InputBox: the text entered, or "" when cancelled.
    virtual std::string inputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultText) = 0;
    virtual void beep() {}
    // DoEvents: the host handles its pending events, which may run procedures of the project
    // (re-entrantly).
    virtual void doEvents() {}
    // Called every 100 ms while macro code runs (the clock is read every 16 statements, so a
    // statement that waits in a slow call delays it), so that the host keeps its windows (the
    // Stop button) and its event queue alive on the thread that runs the macro.
    virtual void yield() {}
    // A pause: the run stands before this statement (at a break point, at Stop, or while it
    // steps) until the call returns. `depth` counts the procedures on the stack, 1 for the one
    // the run started with. While it lasts the host may look at the project's call stack and
    // locals, run lines in the paused scope, and choose how the run goes on (the project's
    // resume); a host that returns without choosing leaves the step mode as it was.
    virtual void beforeStatement(std::string_view module, std::string_view procedure, int line,
                                 int depth) {
        (void)module;
        (void)procedure;
        (void)line;
        (void)depth;
    }
    // Whether the host can hold a paused run (it has a debugger a person uses): Stop then
    // pauses there, else it ends the run as End does, without resetting the project.
    virtual bool canPause() const { return false; }
    // The host's Stop button: a true answer ends the run with error 18 at the next statement.
    virtual bool stopRequested() { return false; }

    // Where CreateObject finds classes. Nothing else is ever started or loaded.
    virtual ClassRegistry& classes() { return classRegistry(); }
    // CreateObject: the class by its ProgID or class ID, from classes(); a host may reach
    // further (in-process servers by their registration). A failure becomes error 429.
    virtual Expected<ComPtr<IDispatch>> createObject(std::string_view progIdOrClassId) {
        return classes().createObject(progIdOrClassId);
    }
    // What the host registered for its macros; the three lookups below answer from it.
    HostNames& names() { return m_names; }
    // A named object the host puts in scope ("kyr7"), or null when the name is none.
    virtual ComPtr<IDispatch> globalObject(std::string_view name) { return m_names.object(name); }
    // The host's application object: a name that is no variable, procedure, constant, built-in
    // or named object but one of its members is that member, so `ProjectCount` reads
    // `Application.ProjectCount`. Asked when code is compiled and again when it runs.
    virtual ComPtr<IDispatch> applicationObject() { return m_names.applicationObject(); }
    // Whether a name may follow As as a class of the host's object model.
    virtual bool isClassName(std::string_view name) const { return m_names.isTypeName(name); }
    // The value of a constant of the host's type library, after the language's own constants.
    virtual std::optional<Variant> constant(std::string_view name) const {
        return m_names.constant(name);
    }
    // How many bytes of texts and arrays a run may hold in its variables and values at once;
    // the statement that passes it fails with error 7, which On Error can take.
    virtual std::size_t memoryBudget() const { return kDefaultMemoryBudget; }
    // Now and Timer read this clock; Rnd starts from this seed.
    virtual const Clock& clock() const { return systemClock(); }
    virtual std::uint32_t randomSeed() const { return 327680; }

private:
    HostNames m_names;
};

} // namespace platform::macro
