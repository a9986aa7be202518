// Fuzz entry for a file found where the method database belongs: any bytes are checked for the
// method database's tables without being changed, and a file that the check accepts opens.
#include <data-server/correlation/control/fcs_method_database_file.h>

#include "../../../../fuzz/fuzz_check.h"

#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ostra::fuzz {

int FcsMethodDatabaseFileOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("fcs_method_database_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Methods.mdb";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const bool accepted = IsMethodDatabaseFile(file.c_str());
    const auto after = platform::readWholeFile(file);
    FUZZ_CHECK(after && *after == bytes, "the check changed the file");
    if (accepted)
        FUZZ_CHECK(platform::Database::open(file, platform::OpenMode::ReadOnly).ok(),
                   "an accepted file does not open");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsMethodDatabaseFileOneInput(data, size);
}
#endif
