// libkyr7vba, the automation server: the library's own entry points; its content comes from the
// libraries of its folders.
#include <automation/kyr7vba_export.h>

#include <platform/base/version.h>

namespace kyr7vba {

KYR7VBA_EXPORT const char* Kyr7VbaLibraryVersion() {
    return platform::suiteVersion();
}

} // namespace kyr7vba
