// Nanoseconds per iteration (thread CPU time, best of five rounds) of macro loops, each beside
// the same loop in C++ and, when python3 is on the path, in CPython measured in the same run: a
// Long sum, a Double sum, a pass over a 1,000,000-element Long array (read, add, write), string
// building, and a late-bound property read (beside a direct Invoke of the same member).
//   macro_benchmark [iterations]
#include "memory_host.h"

#include "platform/automation/tests/sample_object.h"

#include <platform/macro/macro_project.h>

#include <stdio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::macro;

namespace {

template <class T>
void keep(T& value) {
    asm volatile("" : "+m"(value));
}

// CPU time of this thread, so that other processes on a loaded machine do not count.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kRounds = 5;

// The best of a few rounds: on a shared machine the other rounds only add noise.
template <class F>
double nanosecondsPer(std::int64_t iterations, F&& run) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const double start = threadSeconds();
        run();
        best = std::min(best, (threadSeconds() - start) * 1e9 / static_cast<double>(iterations));
    }
    return best;
}

// `declarations` go before Sub Main(n), whose body is `body`.
double macroNanoseconds(testing::MemoryHost& host, const std::string& body, std::int64_t n,
                        const std::string& declarations = {}) {
    MacroProject project(host);
    const std::string source = declarations + "Sub Main(n)\n" + body + "\nEnd Sub\n";
    if (Status s = project.addModule("Bench", source); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        std::exit(1);
    }
    if (Status s = project.compile(); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        std::exit(1);
    }
    double ns = 0;
    ns = nanosecondsPer(n, [&] {
        auto r = project.run("Main", makeArgs(Variant(static_cast<std::int32_t>(n))));
        if (!r) {
            std::fprintf(stderr, "%s\n", r.error().message.c_str());
            std::exit(1);
        }
    });
    return ns;
}

void report(const char* what, double macro, double baseline, const char* baselineName) {
    std::printf("%-28s %9.1f ns   %-22s %7.2f ns   ratio %7.2f\n", what, macro, baselineName,
                baseline, macro / baseline);
}

// The same loops in CPython (functions with local variables, the best of five rounds of thread
// CPU time): nanoseconds per iteration of the Long sum, the float sum and the list pass, or
// nothing when python3 is not there.
constexpr const char* kPythonLoops = R"(
import sys, time
def ints(n):
    s = 0
    for i in range(1, n + 1):
        s = s + 1
    return s
def floats(n):
    s = 0.0
    for i in range(1, n + 1):
        s = s + 1.5
    return s
def elements(a):
    for i in range(len(a)):
        a[i] = a[i] + 1
def text(n):
    s = ""
    for i in range(1, n + 1):
        s = s + "x"
    return s
def best(f, arg, count):
    b = 1e300
    for _ in range(5):
        t = time.thread_time()
        f(arg)
        b = min(b, time.thread_time() - t)
    return b * 1e9 / count
n = int(sys.argv[1])
a = [0] * 1000000
print(best(ints, n, n), best(floats, n, n), best(elements, a, len(a)),
      *[best(text, k, k) for k in map(int, sys.argv[2:])])
)";

// The CPython loops, then text building of each of the lengths.
std::optional<std::vector<double>> pythonNanoseconds(std::int64_t n,
                                                     const std::vector<std::int64_t>& texts) {
    std::string command = "python3 -c '" + std::string(kPythonLoops) + "' " + std::to_string(n);
    for (const std::int64_t length : texts) {
        command += " " + std::to_string(length);
    }
    command += " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::vector<double> ns(3 + texts.size());
    std::size_t read = 0;
    while (read < ns.size() && std::fscanf(pipe, "%lf", &ns[read]) == 1) {
        ++read;
    }
    const int status = ::pclose(pipe);
    if (read != ns.size() || status != 0) {
        return std::nullopt;
    }
    return ns;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t n = argc > 1 ? std::atoll(argv[1]) : 2000000;
    // Text building at two lengths ten times apart: linear time gives the same time per step.
    const std::vector<std::int64_t> textLengths = {std::min<std::int64_t>(n, 20000),
                                                   std::min<std::int64_t>(n, 200000)};
    testing::MemoryHost host;
    (void)host.registry.registerClass(
        "Kyr.Sample", "{6B29FC40-CA47-1067-B31D-00DD010662DA}", Instancing::MultipleUse,
        []() -> Expected<ComPtr<IUnknown>> { return ComPtr<IUnknown>(makeCom<sample::Sample>()); });

    // A Long loop.
    const double macroLoop =
        macroNanoseconds(host, "Dim i As Long, s As Long\nFor i = 1 To n\ns = s + 1\nNext", n);
    const double cppLoop = nanosecondsPer(n, [&] {
        std::int32_t s = 0;
        for (std::int32_t i = 1; i <= static_cast<std::int32_t>(n); ++i) {
            s = s + 1;
            keep(s);
        }
    });
    report("Long loop", macroLoop, cppLoop, "C++ loop");
    const auto python = pythonNanoseconds(n, textLengths);
    if (python) {
        report("Long loop", macroLoop, (*python)[0], "CPython loop");
    }

    // A Double loop.
    const double macroReal =
        macroNanoseconds(host, "Dim i As Long, s As Double\nFor i = 1 To n\ns = s + 1.5\nNext", n);
    const double cppReal = nanosecondsPer(n, [&] {
        double s = 0;
        for (std::int32_t i = 1; i <= static_cast<std::int32_t>(n); ++i) {
            s = s + 1.5;
            keep(s);
        }
    });
    report("Double loop", macroReal, cppReal, "C++ loop");
    if (python) {
        report("Double loop", macroReal, (*python)[1], "CPython loop");
    }

    // A pass over a Long array of a million elements, kept between the rounds.
    constexpr std::int64_t kElements = 1000000;
    const double macroArray =
        macroNanoseconds(host, "Dim i As Long\nFor i = 0 To 999999\na(i) = a(i) + 1\nNext",
                         kElements, "Dim a(999999) As Long\n");
    std::vector<std::int32_t> elements(kElements);
    const double cppArray = nanosecondsPer(kElements, [&] {
        for (std::int64_t i = 0; i < kElements; ++i) {
            elements[static_cast<std::size_t>(i)] = elements[static_cast<std::size_t>(i)] + 1;
            keep(elements[static_cast<std::size_t>(i)]);
        }
    });
    report("Long array pass", macroArray, cppArray, "C++ loop");
    if (python) {
        report("Long array pass", macroArray, (*python)[2], "CPython list loop");
    }

    // String building, one character per iteration.
    std::vector<double> macroTexts;
    for (std::size_t k = 0; k < textLengths.size(); ++k) {
        const std::int64_t length = textLengths[k];
        const double macroText = macroNanoseconds(
            host, "Dim i As Long, s As String\nFor i = 1 To n\ns = s & \"x\"\nNext", length);
        macroTexts.push_back(macroText);
        const double cppText = nanosecondsPer(length, [&] {
            std::string s;
            for (std::int64_t i = 0; i < length; ++i) {
                s += "x";
                keep(s);
            }
        });
        const std::string what = "String building (" + std::to_string(length) + ")";
        report(what.c_str(), macroText, cppText, "C++ append");
        if (python) {
            report(what.c_str(), macroText, (*python)[3 + k], "CPython s = s + 'x'");
        }
    }
    std::printf("%-28s %9.2f (goal: within 2 of each other)\n", "String building, long/short",
                macroTexts[1] / macroTexts[0]);

    // A late-bound property read.
    const double macroRead = macroNanoseconds(
        host,
        "Dim i As Long, x As Long\nSet o = CreateObject(\"Kyr.Sample\")\nFor i = 1 To n\nx = "
        "o.lCount\nNext",
        n);
    auto object = host.registry.createObject("Kyr.Sample");
    const DispId id = *(*object)->GetIDsOfNames("lCount");
    const double directRead = nanosecondsPer(n, [&] {
        Variant result;
        for (std::int64_t i = 0; i < n; ++i) {
            (void)(*object)->Invoke(id, InvokeKind::Method | InvokeKind::PropertyGet, {}, &result);
            keep(result);
        }
    });
    report("Late-bound property read", macroRead, directRead, "direct Invoke");
    report("  less the Long loop", macroRead - macroLoop, directRead, "direct Invoke");
    return 0;
}
