// The description of one automation member (DISPID, name, kind, parameters, result type): the
// rows an interface is written as, shared by the serving class and its clients.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace platform {

// The default of an optional parameter, kept as a constant so that rows stay constexpr.
struct DefaultValue {
    enum class Kind : std::uint8_t { None, Integer, Real, Text };
    Kind kind = Kind::None;
    std::int64_t integer = 0;
    double real = 0.0;
    const char* text = nullptr;

    constexpr DefaultValue() = default;
    constexpr DefaultValue(int value) : kind(Kind::Integer), integer(value) {}
    constexpr DefaultValue(double value) : kind(Kind::Real), real(value) {}
    constexpr DefaultValue(const char* value) : kind(Kind::Text), text(value) {}
    // bool would otherwise become an int: VB's True is -1.
    constexpr DefaultValue(bool value) : kind(Kind::Integer), integer(value ? -1 : 0) {}

    constexpr bool isSet() const { return kind != Kind::None; }
    Variant toVariant() const;
};

struct ParamInfo {
    const char* name = "";
    VarType type = VarType::Variant;
    bool byRef = false;    // an out or in/out parameter: the caller passes Variant::byRef
    bool optional = false; // may be left out; takes `defaultValue` (or Missing for VARIANT)
    DefaultValue defaultValue{};
    // A by-value VARIANT that the handler sees as the caller passed it, VT_BYREF included (as
    // a COM server sees a VARIANT argument); other by-value VARIANTs arrive looked through.
    bool asPassed = false;
};

// One-line spellings for rows: param("lMode", VarType::I4), outParam("plCount", VarType::I4),
// optionalParam("bHide", VarType::I2, 0).
constexpr ParamInfo param(const char* name, VarType type) {
    return {name, type, false, false, {}};
}
constexpr ParamInfo outParam(const char* name, VarType type) {
    return {name, type, true, false, {}};
}
constexpr ParamInfo optionalParam(const char* name, VarType type, DefaultValue value = {}) {
    return {name, type, false, true, value};
}
// A VARIANT whose handler decides by how it was passed (an item lookup that takes an I2 by
// reference but no I4 by reference).
constexpr ParamInfo variantAsPassed(const char* name) {
    return {name, VarType::Variant, false, false, {}, true};
}

// The kinds a member answers, as InvokeKind bits.
inline constexpr InvokeKind kMethod = InvokeKind::Method;
inline constexpr InvokeKind kPropertyGet = InvokeKind::PropertyGet;
inline constexpr InvokeKind kPropertyPut = InvokeKind::PropertyPut;
inline constexpr InvokeKind kProperty = InvokeKind::PropertyGet | InvokeKind::PropertyPut;

inline constexpr std::size_t kMaxParams = 24;

// For a method, `result` is the return type (Empty for none). For a property it is the type
// of the property; `params` are then the index parameters of an indexed property, and a put
// takes them followed by the value.
struct MemberInfo {
    DispId id = 0;
    const char* name = "";
    InvokeKind kinds = kMethod;
    VarType result = VarType::Empty;
    std::array<ParamInfo, kMaxParams> params{};
    std::size_t paramCount = 0;

    constexpr MemberInfo() = default;
    constexpr MemberInfo(DispId dispid, const char* memberName, InvokeKind memberKinds,
                         VarType resultType, std::initializer_list<ParamInfo> parameters = {})
        : id(dispid), name(memberName), kinds(memberKinds), result(resultType) {
        if (parameters.size() > kMaxParams) {
            throw "too many parameters for one member"; // a compile error in a constexpr row
        }
        bool sawOptional = false;
        for (const ParamInfo& p : parameters) {
            if (sawOptional && !p.optional) {
                throw "a required parameter follows an optional one";
            }
            sawOptional = sawOptional || p.optional;
            params[paramCount++] = p;
        }
    }

    std::span<const ParamInfo> parameters() const { return {params.data(), paramCount}; }
    constexpr std::size_t requiredCount() const {
        std::size_t n = 0;
        while (n < paramCount && !params[n].optional) {
            ++n;
        }
        return n;
    }
    constexpr bool answers(InvokeKind kind) const { return hasKind(kinds, kind); }
};

} // namespace platform
