// Reads and writes the load-reduction choices in the profile.
#include <data-server/display/render/load_reduction_settings.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {

// Moves the load-reduction settings to and from the profile by walking one table that ties each
// entry name to a settings field, its default and its range. Reading and saving share the table,
// so a new setting needs just one more row.
constexpr const char* kSection = "LoadReduction";

struct ReductionKey {
    const char* name;
    std::int32_t LoadReductionSettings::*field;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
};

constexpr ReductionKey kKeys[] = {
    {"EveryNthPixel", &LoadReductionSettings::everyNthPixel, 2, 1, 16},
    {"EveryNthPlane", &LoadReductionSettings::everyNthPlane, 2, 1, 16},
    {"EveryNthStack", &LoadReductionSettings::everyNthStack, 2, 1, 16},
    {"Force8Bit", &LoadReductionSettings::force8Bit, 0, 0, 1},
};

} // namespace

void ReadLoadReductionSettings(LoadReductionSettings& settings) {
    for (const ReductionKey& key : kKeys)
        settings.*key.field =
            GetProfileLong(kSection, key.name, key.defaultValue, key.minimum, key.maximum);
}

// Values are written without a range check; an everyNthPixel of 40 is stored as 40 and clamped to
// 16 when read.
void SaveLoadReductionSettings(const LoadReductionSettings& settings) {
    for (const ReductionKey& key : kKeys)
        WriteProfileLong(kSection, key.name, settings.*key.field);
}

} // namespace ostra
