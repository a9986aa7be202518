// The library's shared values.
#include <pinhole/library/library_values.h>

namespace tolven {

LibraryValues& SharedLibraryValues() {
    static LibraryValues values;
    return values;
}

} // namespace tolven
