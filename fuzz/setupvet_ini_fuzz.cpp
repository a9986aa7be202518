// Fuzz target: Setupvet.ini as the check and the recording read and write it.
//
// Input: the bytes of a reference list. Every name and path the check reads fits its buffer and
// gives a full path; the versions and sizes the recording writes read back for every listed name
// that a section header can hold, and the list's other values stay as they were.
#include "fuzz_check.h"

#include <tools/common/profile_ini.h>
#include <tools/install-check/setupvet_app.h>
#include <tools/install-check/setupvet_strings.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kyrfuzz::escaped;
using tools_common::ProfileFile;

// A name that stands in "[name]" and is found again by it.
bool holdsAsSection(const std::string& name) {
    return !name.empty() && name.find_first_of("]\r\n") == std::string::npos &&
           name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = kyrfuzz::asText(data, size);
    ProfileFile profile = ProfileFile::parse(file);
    setupvet::CSetupvetApp app("/program");
    std::vector<std::string> names;
    for (std::string_view list : setupvet::kListSections) {
        const std::int32_t number = profile.number(list, "Number", 0);
        for (std::int32_t i = 0; i < std::min(number, 32); ++i) {
            const std::string name = profile.text(list, std::to_string(i), "", 250);
            const std::string folder = profile.text(name, "Path", "", 250);
            FUZZ_CHECK(name.size() <= 249 * 3 && folder.size() <= 249 * 3, escaped(file));
            FUZZ_CHECK(!app.FullPathOf(name, folder).empty(), escaped(file));
            if (holdsAsSection(name)) {
                names.push_back(name);
            }
        }
    }
    const std::string kept = profile.text("Other", "Key", "none", 260);
    for (const std::string& name : names) {
        profile.setValue(name, "FileVersion", "1.0.0");
        profile.setValue(name, "FileSize", "1.234");
    }
    const std::string bytes = profile.bytes();
    const ProfileFile written = ProfileFile::parse(bytes);
    for (const std::string& name : names) {
        FUZZ_CHECK(written.text(name, "FileVersion", "", 100) == "1.0.0" &&
                       written.text(name, "FileSize", "", 100) == "1.234",
                   escaped(file) + " wrote " + escaped(bytes) + " for " + escaped(name));
    }
    FUZZ_CHECK(written.text("Other", "Key", "none", 260) == kept, escaped(file));
    return 0;
}
