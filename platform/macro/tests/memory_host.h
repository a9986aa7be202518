// A macro host that answers in memory: it records Debug.Print lines, message boxes and beeps,
// answers message and input boxes from queues, and serves its own class registry and named
// objects.
#pragma once

#include <platform/automation/class_registry.h>
#include <platform/base/clock.h>
#include <platform/base/strings.h>
#include <platform/macro/macro_host.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::macro::testing {

class MemoryHost : public MacroHost {
public:
    std::vector<std::string> printed;
    std::vector<std::string> messages;
    std::deque<std::int32_t> msgBoxAnswers;
    std::deque<std::string> inputAnswers;
    int beeps = 0;
    int eventPumps = 0;
    int stopAfterPumps = -1; // the Stop button, pressed after this many DoEvents
    std::map<std::string, ComPtr<IDispatch>> globals; // lower-case names
    std::vector<std::string> classNames;
    ClassRegistry registry;
    ManualClock manualClock{1700000000000};

    void debugPrint(std::string_view line) override { printed.emplace_back(line); }
    std::int32_t msgBox(std::string_view prompt, std::int32_t, std::string_view) override {
        messages.emplace_back(prompt);
        if (msgBoxAnswers.empty()) {
            return 1;
        }
        const std::int32_t answer = msgBoxAnswers.front();
        msgBoxAnswers.pop_front();
        return answer;
    }
    std::string inputBox(std::string_view prompt, std::string_view, std::string_view) override {
        messages.emplace_back(prompt);
        if (inputAnswers.empty()) {
            return {};
        }
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }
    std::function<void()> onDoEvents; // an event the host delivers while the macro pumps
    void doEvents() override {
        ++eventPumps;
        if (onDoEvents) {
            onDoEvents();
        }
    }
    std::vector<std::string> steps; // "Module.Procedure:line" of every statement stepped
    std::vector<int> depths;        // the call depth of each
    // A debugger's choice at each pause; without one the host only records where it was.
    std::function<void()> onPause;
    bool pauses = false; // whether the host can hold a run (Stop pauses then)
    void beforeStatement(std::string_view module, std::string_view procedure, int line,
                         int depth) override {
        steps.push_back(std::string(module) + "." + std::string(procedure) + ":" +
                        std::to_string(line));
        depths.push_back(depth);
        if (onPause) {
            onPause();
        }
    }
    bool canPause() const override { return pauses; }
    std::function<void()> onYield;
    int yields = 0;
    void yield() override {
        ++yields;
        if (onYield) {
            onYield();
        }
    }
    bool stopRequested() override { return stopAfterPumps >= 0 && eventPumps >= stopAfterPumps; }
    ClassRegistry& classes() override { return registry; }
    ComPtr<IDispatch> globalObject(std::string_view name) override {
        const auto it = globals.find(toLowerAscii(name));
        return it == globals.end() ? ComPtr<IDispatch>() : it->second;
    }
    bool isClassName(std::string_view name) const override {
        for (const std::string& known : classNames) {
            if (equalsNoCase(known, name)) {
                return true;
            }
        }
        return false;
    }
    std::size_t budget = kDefaultMemoryBudget;
    std::size_t memoryBudget() const override { return budget; }
    const Clock* clockInUse = &manualClock;
    const Clock& clock() const override { return *clockInUse; }

    // The printed lines joined with "|".
    std::string output() const {
        std::string out;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            out += (i ? "|" : "") + printed[i];
        }
        return out;
    }
};

} // namespace platform::macro::testing
