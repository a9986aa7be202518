// The type library's names for the macro engine.
#include <automation/object-model/application/type_library_names.h>

#include <automation/interface/kyr7vba_type_library.h>

#include <platform/macro/host_names.h>

namespace kyr7vba {

// Registers class names, then device class names, then each enumeration followed by its constants,
// and stops at the first refusal. Names added before that point stay in the scope, because nothing
// here takes them back.
platform::Status AddTypeLibraryNames(platform::macro::HostNames& names) {
    for (const TypeLibraryClass& c : kKyr7VbaClasses)
        if (auto added = names.addTypeName(c.name); !added.ok())
            return added;
    for (const MavikObjectClass& c : kMavikObjectClasses)
        if (auto added = names.addTypeName(c.className); !added.ok())
            return added;
    // An enumeration's own name goes in ahead of its constants.
    for (const TypeLibraryEnum& e : kKyr7VbaEnums) {
        if (auto added = names.addTypeName(e.name); !added.ok())
            return added;
        for (const TypeLibraryConstant& c : e.constants)
            if (auto added = names.addConstant(c.name, platform::Variant(c.value)); !added.ok())
                return added;
    }
    return {};
}

} // namespace kyr7vba
