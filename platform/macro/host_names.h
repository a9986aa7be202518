// The names a host puts into the scope of its macros: named global objects ("Kyr7"), the
// application object whose members a macro calls without naming it, the type names of its
// object model for `Dim ... As`, and the enumeration constants of its type library. Looked up
// without regard to case, as the language does.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>
#include <platform/base/result.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::macro {

// One row of an enumeration of a type library.
struct EnumConstant {
    const char* name;
    std::int32_t value;
};

class HostNames {
public:
    // Each name must be an identifier and new among the registered names of its kind; an
    // object must not be null.
    Status addObject(std::string name, ComPtr<IDispatch> object);
    Status addTypeName(std::string name);
    Status addConstant(std::string name, Variant value);
    // Every row of the table, or none when a name is refused.
    Status addConstants(std::span<const EnumConstant> table);
    // The application object (null: none); a later one replaces it.
    void setApplicationObject(ComPtr<IDispatch> object) { m_application = std::move(object); }

    ComPtr<IDispatch> object(std::string_view name) const;
    // The named objects in the order they were added: name, object.
    std::vector<std::pair<std::string, ComPtr<IDispatch>>> objects() const;
    bool isTypeName(std::string_view name) const;
    std::optional<Variant> constant(std::string_view name) const;
    const ComPtr<IDispatch>& applicationObject() const { return m_application; }

private:
    struct NamedObject {
        std::string name;
        ComPtr<IDispatch> object;
    };
    struct NamedConstant {
        std::string name;
        Variant value;
    };
    std::vector<NamedObject> m_objects;
    std::vector<std::string> m_typeNames;
    std::vector<NamedConstant> m_constants;
    ComPtr<IDispatch> m_application;
};

} // namespace platform::macro
