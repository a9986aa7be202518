// ParameterProfile: where the image operations' parameter blocks read and write their values,
// with the meaning of the data server's profile routines; the application profile is the one in
// use, tests put a profile of their own in its place.
#pragma once

#include <cstdint>

namespace ostra {

class ParameterProfile {
public:
    virtual ~ParameterProfile() = default;

    // The stored number parsed and raised to the minimum, then lowered to the maximum; the
    // default (as it is) for a missing or unparsable text.
    virtual std::int32_t GetLong(const char* section, const char* key, std::int32_t defaultValue,
                                 std::int32_t minimum, std::int32_t maximum) const = 0;
    virtual double GetDouble(const char* section, const char* key, double defaultValue,
                             double minimum, double maximum) const = 0;
    // "%ld" and "%.*lf" texts; false when the value was not written.
    virtual bool WriteLong(const char* section, const char* key, std::int32_t value) = 0;
    virtual bool WriteDouble(const char* section, const char* key, double value,
                             std::int32_t decimals) = 0;
};

// The data server's profile (GetProfileLong and the routines beside it). Safe on any thread.
ParameterProfile& ApplicationParameterProfile();

} // namespace ostra
