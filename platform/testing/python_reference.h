// Numerical references of the tests: arrays written as NumPy ".npy" files, a script of the
// caller's tests/reference/ folder run on them with Debian's python3, and the arrays it wrote read
// back. The script gets the folder as its one argument, finds the inputs there as <name>.npy and
// saves its results there the same way. A reference that cannot be computed fails the test: the
// result says why, naming a missing module (scripts/setup.sh installs NumPy and SciPy).
#pragma once

#include <platform/testing/command_output.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace platform::testing {

// A little-endian array in C order: NumPy's type text ("|u1", "<u2", "<f4", ...), its shape and
// its bytes.
struct NpyArray {
    std::string dtype;
    std::vector<std::size_t> shape;
    std::vector<std::byte> data;

    template <class T>
    static NpyArray Of(std::span<const T> values, std::vector<std::size_t> shape) {
        NpyArray a;
        a.dtype = DtypeOf<T>();
        a.shape = std::move(shape);
        const auto* bytes = reinterpret_cast<const std::byte*>(values.data());
        a.data.assign(bytes, bytes + values.size_bytes());
        return a;
    }
    template <class T>
    std::vector<T> As() const {
        std::vector<T> out(data.size() / sizeof(T));
        std::memcpy(out.data(), data.data(), out.size() * sizeof(T));
        return out;
    }
    template <class T>
    static std::string DtypeOf() {
        static_assert(std::is_arithmetic_v<T>);
        const char kind = std::is_floating_point_v<T> ? 'f' : std::is_signed_v<T> ? 'i' : 'u';
        return std::string(sizeof(T) == 1 ? "|" : "<") + kind + std::to_string(sizeof(T));
    }
};

inline bool WriteNpy(const std::filesystem::path& path, const NpyArray& a) {
    std::string shape = "(";
    for (const std::size_t n : a.shape)
        shape += std::to_string(n) + ",";
    shape += ")";
    std::string header =
        "{'descr': '" + a.dtype + "', 'fortran_order': False, 'shape': " + shape + ", }";
    // Magic, version 1.0, a 16-bit header length; the header ends in a newline at a multiple of 64.
    const std::size_t prefix = 10;
    header.append(63 - (prefix + header.size()) % 64, ' ');
    header += '\n';
    std::ofstream out(path, std::ios::binary);
    const auto length = static_cast<std::uint16_t>(header.size());
    out.write("\x93NUMPY\x01\x00", 8);
    const char le[2] = {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    out.write(le, 2);
    out << header;
    out.write(reinterpret_cast<const char*>(a.data.data()),
              static_cast<std::streamsize>(a.data.size()));
    return static_cast<bool>(out);
}

// Version 1 and 2 files in C order; none for anything else.
inline std::optional<NpyArray> ReadNpy(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 10 || bytes.compare(0, 6, "\x93NUMPY") != 0)
        return std::nullopt;
    const auto byte = [&](std::size_t i) {
        return static_cast<std::size_t>(std::uint8_t(bytes[i]));
    };
    const bool wide = bytes[6] >= 2;
    const std::size_t start = wide ? 12 : 10;
    if (bytes.size() < start)
        return std::nullopt;
    const std::size_t length =
        wide ? byte(8) | byte(9) << 8 | byte(10) << 16 | byte(11) << 24 : byte(8) | byte(9) << 8;
    if (bytes.size() < start + length)
        return std::nullopt;
    const std::string header = bytes.substr(start, length);
    const auto field = [&](const std::string& key) {
        const std::size_t at = header.find("'" + key + "':");
        return at == std::string::npos ? std::string() : header.substr(at + key.size() + 3);
    };
    NpyArray a;
    const std::string descr = field("descr");
    const std::size_t open = descr.find('\'');
    const std::size_t close = descr.find('\'', open + 1);
    if (open == std::string::npos || close == std::string::npos ||
        field("fortran_order").rfind(" False", 0) != 0)
        return std::nullopt;
    a.dtype = descr.substr(open + 1, close - open - 1);
    const std::string shape = field("shape");
    std::size_t element = 1;
    for (std::size_t i = shape.find('(') + 1; i < shape.size() && shape[i] != ')';) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(shape.c_str() + i, &end, 10);
        if (end == shape.c_str() + i) {
            ++i;
            continue;
        }
        a.shape.push_back(n);
        element *= n;
        i = static_cast<std::size_t>(end - shape.c_str());
    }
    const std::size_t width = std::strtoull(a.dtype.c_str() + 2, nullptr, 10);
    const std::size_t size = element * width;
    if (bytes.size() < start + length + size)
        return std::nullopt;
    const auto* data = reinterpret_cast<const std::byte*>(bytes.data() + start + length);
    a.data.assign(data, data + size);
    return a;
}

struct PythonReference {
    bool ok = false;
    std::string error; // why the reference could not be had
    std::map<std::string, NpyArray> outputs;
};

// Runs `script` on the inputs and reads back the outputs named in `outputs`.
inline PythonReference RunPythonReference(const std::filesystem::path& script,
                                          const std::map<std::string, NpyArray>& inputs,
                                          const std::vector<std::string>& outputs) {
    PythonReference result;
    std::string folder = (std::filesystem::temp_directory_path() / "pyref-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        result.error = "no temporary folder for the reference";
        return result;
    }
    for (const auto& [name, array] : inputs)
        if (!WriteNpy(std::filesystem::path(folder) / (name + ".npy"), array)) {
            result.error = "cannot write " + name + ".npy";
            return result;
        }
    // Debian's interpreter, which the setup script gives NumPy and SciPy, before any other.
    const std::string python =
        ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    const std::string said = CommandOutput(python + " '" + script.string() + "' '" + folder +
                                           "' 2>&1; echo \"exit=$?\"");
    const std::size_t missing = said.find("No module named '");
    if (missing != std::string::npos) {
        const std::size_t from = missing + 17;
        result.error = "python3 has no module '" + said.substr(from, said.find('\'', from) - from) +
                       "' (scripts/setup.sh installs it)";
    } else if (said.find("exit=0") == std::string::npos) {
        result.error = "the reference script failed: " + said;
    } else {
        result.ok = true;
        for (const std::string& name : outputs) {
            std::optional<NpyArray> array =
                ReadNpy(std::filesystem::path(folder) / (name + ".npy"));
            if (!array) {
                result.ok = false;
                result.error = "the reference wrote no " + name + ".npy";
                break;
            }
            result.outputs[name] = std::move(*array);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

} // namespace platform::testing
