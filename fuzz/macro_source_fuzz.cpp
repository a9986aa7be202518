// Fuzz target: macro source through the lexer, the parser, the compiler and a short run.
//
// Input: any text, as the source of one module. Whatever it holds, each stage ends with a
// result or a compile error naming a line and column, the bytecode it gives jumps only within
// its procedure, and a Sub Main runs until it ends or the host stops it after a few thousand
// statements. Compiled with and without typed code, a run that ends by itself prints the same
// and ends the same way both times. The host's application object answers a few members by
// their names alone.
#include "fuzz_check.h"

#include <platform/automation/dispatch_map.h>
#include <platform/base/clock.h>
#include <platform/macro/bytecode.h>
#include <platform/macro/compiler.h>
#include <platform/macro/lexer.h>
#include <platform/macro/machine.h>
#include <platform/macro/parser.h>

#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;
using platform::macro::Op;

struct IFuzzApplication {
    using V = platform::VarType;
    static constexpr platform::MemberInfo ProjectFilePath{1, "ProjectFilePath", platform::kProperty,
                                                          V::Bstr};
    static constexpr platform::MemberInfo ProjectCount{8, "ProjectCount", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo ProjectTitle{
        10,
        "ProjectTitle",
        platform::kMethod,
        V::Bstr,
        {platform::param("Index", V::I4), platform::outParam("Success", V::I2)}};
};

// An application object whose members a macro calls unqualified.
class FuzzApplication : public platform::DispatchObject<FuzzApplication> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using I = IFuzzApplication;
        static const platform::DispatchMap map(
            "IFuzzApplication",
            {platform::bindProperty<I::ProjectFilePath>(
                 [](FuzzApplication& self) { return self.m_folder; },
                 [](FuzzApplication& self, std::string folder) {
                     self.m_folder = std::move(folder);
                 }),
             platform::bind<I::ProjectCount>([](FuzzApplication&) { return std::int32_t{2}; }),
             platform::bind<I::ProjectTitle>(
                 [](FuzzApplication&, std::int32_t index, std::int16_t& success) {
                     success = index == 0 || index == 1 ? 1 : 0;
                     return success != 0 ? std::string("P") + std::to_string(index) : std::string();
                 })});
        return map;
    }

private:
    std::string m_folder = "/macros";
};

// A host with one named object and one class name, so that both resolve.
class FuzzHost : public platform::macro::MacroHost {
public:
    platform::ComPtr<platform::IDispatch> applicationObject() override { return m_application; }
    void debugPrint(std::string_view line) override {
        if (printed.size() < 100000) {
            printed.append(line).append(1, '\n');
        }
    }
    std::int32_t msgBox(std::string_view, std::int32_t, std::string_view) override { return 1; }
    std::string inputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    bool isClassName(std::string_view name) const override { return name == "OstraTrack"; }
    // The machine asks every 1024 statements: a run ends after about four thousand.
    bool stopRequested() override { return ++m_checks > 4; }
    platform::ClassRegistry& classes() override { return m_registry; }
    // Now, Timer and Randomize the same in every run.
    const platform::Clock& clock() const override { return m_clock; }
    // Smaller than a host's: a fuzz run holds little.
    std::size_t memoryBudget() const override { return std::size_t{64} << 20; }

    std::string printed;
    bool stopped() const { return m_checks > 4; }

private:
    int m_checks = 0;
    platform::ClassRegistry m_registry;
    platform::ComPtr<platform::IDispatch> m_application{platform::makeCom<FuzzApplication>()};
    platform::ManualClock m_clock{1700000000000};
};

// How a run of Sub Main ended: what it printed and its error (0 when it ran to its end).
struct Ending {
    std::string printed;
    int error = 0;
    bool stopped = false;
};

Ending runMain(platform::macro::Program& program, std::string_view text) {
    FuzzHost host;
    platform::macro::Machine machine(program, host);
    Ending ending;
    if (platform::Status s = machine.initialize(); !s) {
        ending.error = s.code();
    }
    for (std::size_t i = 0; ending.error == 0 && i < program.procedures.size(); ++i) {
        const auto& proc = program.procedures[i];
        if (proc.name == "Main" && proc.params.empty()) {
            auto result = machine.run(static_cast<std::int32_t>(i), {});
            FUZZ_CHECK(result || result.error().code != 0, escaped(text));
            FUZZ_CHECK(!machine.isRunning(), escaped(text));
            ending.error = result ? 0 : result.error().code;
            break;
        }
    }
    ending.printed = std::move(host.printed);
    ending.stopped = host.stopped();
    return ending;
}

void checkError(const platform::Error& error, std::string_view text) {
    FUZZ_CHECK(error.code == platform::macro::kCompileErrorCode, escaped(text));
    FUZZ_CHECK(error.message.find("(line ") != std::string::npos,
               escaped(text) + " -> " + error.message);
}

void checkJumps(const platform::macro::Program& program, std::string_view text) {
    for (const auto& proc : program.procedures) {
        const auto size = static_cast<std::int32_t>(proc.code.size());
        FUZZ_CHECK(size > 0 && proc.code.back().op == Op::Return, escaped(text) + " " + proc.name);
        for (const auto& in : proc.code) {
            switch (in.op) {
            case Op::Jump:
            case Op::JumpIfFalse:
            case Op::JumpIfTrue:
                FUZZ_CHECK(in.a >= 0 && in.a < size, escaped(text) + " " + proc.name);
                break;
            case Op::Statement:
            case Op::OnError:
            case Op::Resume:
                FUZZ_CHECK(in.b >= 0 && in.b < size, escaped(text) + " " + proc.name);
                break;
            default:
                break;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);
    auto tokens = platform::macro::tokenize(text, "Fuzz");
    if (!tokens) {
        checkError(tokens.error(), text);
    }
    auto module = platform::macro::parseModule(text, "Fuzz");
    if (!module) {
        checkError(module.error(), text);
        return 0;
    }
    FuzzHost host;
    auto program = platform::macro::compileProgram(std::span(&*module, 1), host);
    if (!program) {
        checkError(program.error(), text);
        return 0;
    }
    checkJumps(*program, text);
    const Ending typed = runMain(*program, text);
    auto variants = platform::macro::compileProgram(std::span(&*module, 1), host, false);
    FUZZ_CHECK(variants.ok(), escaped(text));
    const Ending variantsOnly = runMain(*variants, text);
    // The host's stop comes after so many statements, counted in other steps by typed code.
    if (!typed.stopped && !variantsOnly.stopped) {
        FUZZ_CHECK(typed.error == variantsOnly.error, escaped(text));
        FUZZ_CHECK(typed.printed == variantsOnly.printed, escaped(text));
    }
    return 0;
}
