// The application profile behind the parameter blocks.
#include <data-server/image-operations/parameter_profile.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {

// Passes the reads and writes of the parameter blocks on to the data server's profile routines,
// with arguments and results unchanged. The class has no fields, so the values live in the profile
// store alone. ApplicationParameterProfile creates the single instance on its first call and
// returns a reference to it from then on; callers borrow it and must not delete it. Range limits
// and defaults are left to the routines, and a failed write shows only in the returned bool.
class ApplicationProfile final : public ParameterProfile {
public:
    std::int32_t GetLong(const char* section, const char* key, std::int32_t defaultValue,
                         std::int32_t minimum, std::int32_t maximum) const override {
        return GetProfileLong(section, key, defaultValue, minimum, maximum);
    }
    double GetDouble(const char* section, const char* key, double defaultValue, double minimum,
                     double maximum) const override {
        return GetProfileDouble(section, key, defaultValue, minimum, maximum);
    }
    bool WriteLong(const char* section, const char* key, std::int32_t value) override {
        return WriteProfileLong(section, key, value);
    }
    bool WriteDouble(const char* section, const char* key, double value,
                     std::int32_t decimals) override {
        return WriteProfileDouble(section, key, value, decimals);
    }
};

} // namespace

ParameterProfile& ApplicationParameterProfile() {
    // Stateless: every call goes to the profile store in use at that moment.
    static ApplicationProfile profile;
    return profile;
}

} // namespace ostra
