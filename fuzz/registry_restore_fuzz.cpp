// Fuzz target: the pinhole adjustment's restore of a saved registry key (xReg::RestoreKey), which
// moves every section of a REGEDIT4 file below the key it restores into.
//
// Input: the bytes of a saved key. A restore that succeeds leaves the key holding exactly what a
// save of it, restored into a second key, reproduces: nothing lands outside the key it was
// restored into, and a save and restore change nothing.
#include "fuzz_check.h"

#include <pinhole/shared/x_reg.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using kyrfuzz::escaped;

std::filesystem::path g_folder;

std::string BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of a saved key with its own path taken out, so that two keys' saves compare.
std::string Relative(std::string text, const std::string& path) {
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
        text.erase(at, path.size());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-xreg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    g_folder = pattern;
    ::setenv("KYR_REGISTRY_DIR", (g_folder / "registry").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = kyrfuzz::asText(data, size);
    const std::filesystem::path input = g_folder / "input.reg";
    const std::filesystem::path saved = g_folder / "saved.reg";
    const std::filesystem::path again = g_folder / "again.reg";
    {
        std::ofstream(input, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(size));
    }

    pinhole::xReg reg;
    FUZZ_CHECK(reg.Connect(pinhole::RootKey::CurrentUser), "connect");
    (void)reg.DeleteKey("Fuzz");
    FUZZ_CHECK(reg.CreateKey("Fuzz\\First"), "first key");
    if (!reg.RestoreKey(input.c_str(), 0))
        return 0;
    FUZZ_CHECK(reg.SaveKey(saved.c_str(), nullptr), escaped(bytes));
    FUZZ_CHECK(reg.CreateKey("Fuzz\\Second"), "second key");
    FUZZ_CHECK(reg.RestoreKey(saved.c_str(), 0),
               escaped(bytes) + " saved " + escaped(BytesOf(saved)));
    FUZZ_CHECK(reg.SaveKey(again.c_str(), nullptr), escaped(bytes));
    const std::string first = Relative(BytesOf(saved), "\\Fuzz\\First");
    const std::string second = Relative(BytesOf(again), "\\Fuzz\\Second");
    FUZZ_CHECK(first == second,
               escaped(bytes) + " saved " + escaped(first) + " then " + escaped(second));
    // Nothing outside the keys it was restored into.
    FUZZ_CHECK(reg.OpenKey("Fuzz", pinhole::KEY_READ) && reg.QueryInfo() &&
                   reg.GetSubkeyCount() == 2 && reg.GetValueCount() == 0,
               escaped(bytes));
    FUZZ_CHECK(reg.OpenKey("", pinhole::KEY_READ) && reg.QueryInfo() && reg.GetSubkeyCount() == 1,
               escaped(bytes));
    return 0;
}
