// NumPy as the tests' independent reference: a script run by Debian's interpreter on samples
// written to a file, printing whole numbers separated by blanks or lines. A missing interpreter
// or module gives no numbers, which fails the comparison rather than skipping it.
#pragma once

#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/command_output.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ostra::test_support {

// Debian's interpreter, with the python3-numpy package the setup script installs.
inline constexpr const char* kReferencePython = "/usr/bin/python3";

// Runs `script` with the samples as `s` (a NumPy array of `dtype`, e.g. "uint8" or "uint16")
// and returns the numbers it prints.
template <class Sample>
std::vector<std::int64_t> NumpyNumbers(const std::vector<Sample>& samples, const char* dtype,
                                       const std::string& script) {
    const platform::testing::TempFolder folder;
    const std::string data = (folder.path() / "samples.raw").string();
    const std::string code = (folder.path() / "reference.py").string();
    {
        std::ofstream out(data, std::ios::binary);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(Sample)));
    }
    {
        std::ofstream out(code);
        out << "import sys\nimport numpy as np\n"
            << "s = np.fromfile(sys.argv[1], dtype=np." << dtype << ").astype(np.int64)\n"
            << script << "\n";
    }
    std::istringstream printed(platform::testing::CommandOutput(
        std::string(kReferencePython) + " '" + code + "' '" + data + "' 2>/dev/null"));
    std::vector<std::int64_t> numbers;
    for (std::int64_t v = 0; printed >> v;)
        numbers.push_back(v);
    return numbers;
}

} // namespace ostra::test_support
