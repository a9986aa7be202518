// The suite's version as the programs report it.
#include <platform/base/version.h>

#include <platform/base/version_config.h>

namespace platform {

const char* suiteVersion() {
    return KYR_VERSION_STRING;
}

} // namespace platform
