// The names a host registers for its macros.
#include <platform/macro/host_names.h>

#include <platform/base/strings.h>
#include <platform/macro/project_image.h>

#include <algorithm>

namespace platform::macro {

namespace {

// Keeps the host's names in one list per kind and answers each lookup with a linear scan that
// ignores case. Every named entry is added through checkNew, which refuses a name that is no
// identifier or is already in the same list, so a lookup has at most one match. The refusals share
// this code and differ in their text.
constexpr int kRefusedName = 1002;

// The lists hold different row types, so nameOf picks the name out of a row. Only the given list
// is searched: an object and a type may share a name, while "Chart" and "CHART" of one kind
// collide.
template <class Rows, class NameOf>
Status checkNew(std::string_view kind, std::string_view name, const Rows& rows, NameOf nameOf) {
    if (!isIdentifier(name)) {
        return Error{kRefusedName,
                     std::string(kind) + " name '" + std::string(name) + "' is no identifier"};
    }
    for (const auto& row : rows) {
        if (equalsNoCase(nameOf(row), name)) {
            return Error{kRefusedName,
                         std::string(kind) + " " + std::string(name) + " is registered already"};
        }
    }
    return {};
}

} // namespace

Status HostNames::addObject(std::string name, ComPtr<IDispatch> object) {
    if (Status s = checkNew("Object", name, m_objects, [](const auto& o) { return o.name; }); !s) {
        return s;
    }
    // With null refused here, a null from object() means that the name is not registered.
    if (!object) {
        return Error{kRefusedName, "Object " + name + " is null"};
    }
    m_objects.push_back({std::move(name), std::move(object)});
    return {};
}

Status HostNames::addTypeName(std::string name) {
    if (Status s = checkNew("Type", name, m_typeNames, [](const auto& n) { return n; }); !s) {
        return s;
    }
    m_typeNames.push_back(std::move(name));
    return {};
}

Status HostNames::addConstant(std::string name, Variant value) {
    if (Status s = checkNew("Constant", name, m_constants, [](const auto& c) { return c.name; });
        !s) {
        return s;
    }
    m_constants.push_back({std::move(name), std::move(value)});
    return {};
}

Status HostNames::addConstants(std::span<const EnumConstant> table) {
    const std::size_t before = m_constants.size();
    for (const EnumConstant& row : table) {
        if (Status s = addConstant(row.name, Variant(row.value)); !s) {
            // New rows sit at the end, so cutting back to the old size removes just this table's.
            // With 10 constants before and the third row refused, 12 shrink to 10.
            m_constants.resize(before);
            return s;
        }
    }
    return {};
}

std::vector<std::pair<std::string, ComPtr<IDispatch>>> HostNames::objects() const {
    std::vector<std::pair<std::string, ComPtr<IDispatch>>> out;
    out.reserve(m_objects.size());
    for (const NamedObject& named : m_objects) {
        out.emplace_back(named.name, named.object);
    }
    return out;
}

ComPtr<IDispatch> HostNames::object(std::string_view name) const {
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [&](const NamedObject& o) { return equalsNoCase(o.name, name); });
    return it == m_objects.end() ? ComPtr<IDispatch>() : it->object;
}

bool HostNames::isTypeName(std::string_view name) const {
    return std::any_of(m_typeNames.begin(), m_typeNames.end(),
                       [&](const std::string& n) { return equalsNoCase(n, name); });
}

// An empty optional means an unknown name, which differs from a constant whose value is an empty
// Variant.
std::optional<Variant> HostNames::constant(std::string_view name) const {
    const auto it =
        std::find_if(m_constants.begin(), m_constants.end(),
                     [&](const NamedConstant& c) { return equalsNoCase(c.name, name); });
    return it == m_constants.end() ? std::nullopt : std::optional<Variant>(it->value);
}

} // namespace platform::macro
