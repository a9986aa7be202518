// libostra, the data server: the library's own entry points; its content comes from the
// libraries of its folders.
#include <data-server/core/ostra_export.h>

#include <platform/base/version.h>

namespace ostra {

OSTRA_EXPORT const char* OstraLibraryVersion() {
    return platform::suiteVersion();
}

} // namespace ostra
