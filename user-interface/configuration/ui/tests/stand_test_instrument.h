// The offline instrument's database copy of a test, turned into another stand's instrument:
// "ID Stand" of "Available Systems" names the stand, from which the system information reads
// which stand it is. Kept apart from the automation headers, with which the database layer's
// headers clash.
#pragma once

#include <filesystem>
#include <string>

namespace kyr710::test_support {

// Fails the test when the database cannot be changed.
void SetInstrumentStand(const std::filesystem::path& database, const std::string& stand);

} // namespace kyr710::test_support
