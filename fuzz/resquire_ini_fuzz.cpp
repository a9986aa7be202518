// Fuzz target: Resquire.ini as the backup categories read it.
//
// Input: the bytes of an ini file. Every value the categories read fits its buffer; a value
// written is read back as written, and writing it again leaves the file's bytes as they are.
#include "fuzz_check.h"

#include <tools/common/profile_ini.h>

#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;
using tools_common::ProfileFile;

constexpr const char* kSections[] = {"Hardware Database",
                                     "Macro Files",
                                     "Scanner Files",
                                     "Pinhole Files",
                                     "FCS Methods Files",
                                     "Firmware Parameter",
                                     "Registry Entries CurrentUser",
                                     "Registry Entries LocalMachine"};
constexpr const char* kKeys[] = {"RegistryKey", "RegistrySubKey", "DatabaseName", "FilePath"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = kyrfuzz::asText(data, size);
    const ProfileFile profile = ProfileFile::parse(file);
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            const std::string value = profile.text(section, key, "\\bin", 260);
            FUZZ_CHECK(value.size() <= 259 * 3, escaped(file));
        }
        const std::int32_t number = profile.number(section, "Number", -1);
        for (std::int32_t i = 0; i < std::min(number, 64); ++i) {
            FUZZ_CHECK(profile.text(section, std::to_string(i), "", 256).size() <= 255 * 3,
                       escaped(file));
        }
    }
    // A value written reads back, and the same write again changes nothing.
    ProfileFile changed = profile;
    changed.setValue("Scanner Files", "Number", "7");
    FUZZ_CHECK(changed.number("Scanner Files", "Number", -1) == 7, escaped(file));
    const std::string bytes = changed.bytes();
    ProfileFile again = ProfileFile::parse(bytes);
    FUZZ_CHECK(again.number("Scanner Files", "Number", -1) == 7,
               escaped(file) + " wrote " + escaped(bytes));
    again.setValue("Scanner Files", "Number", "7");
    FUZZ_CHECK(again.bytes() == bytes, escaped(file) + " wrote " + escaped(bytes));
    return 0;
}
