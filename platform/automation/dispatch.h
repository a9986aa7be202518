// IDispatch: late-bound calls by DISPID, the one entry point that servers and proxies implement.
//
// Usage (caller side; see dispatch_client.h for typed helpers):
//   auto id = object->GetIDsOfNames("bBootAll");          // any case
//   std::vector<Variant> args{Variant(std::int32_t{2})};
//   Variant result;
//   Status s = object->Invoke(id.value(), InvokeKind::Method, args, &result);
//
// Arguments are given in the order the caller writes them: args[0] is the first argument.
// (COM passes them reversed; this layer does not.) A property put passes the index arguments
// of an indexed property first and the new value last. A missing optional argument is passed
// as Variant::missing(), or trailing ones are left out. By-reference arguments are
// Variant::byRef(callerVariant); the callee writes through them.
//
// Invoke never throws. A failure is a Status whose code is an HRESULT (DISP_E_MEMBERNOTFOUND,
// DISP_E_TYPEMISMATCH, DISP_E_BADPARAMCOUNT, ..., or the code a member raised with
// DispatchException) and whose message is the description COM's exception info would carry.
#pragma once

#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class DispatchMap;

using DispId = std::int32_t;

// The standard DISPIDs that callers use.
inline constexpr DispId DISPID_VALUE = 0;
inline constexpr DispId DISPID_UNKNOWN = -1;
inline constexpr DispId DISPID_NEWENUM = -4;

// What a call asks for. A caller that cannot tell a method from a property (VB reading
// `x = obj.Name`) passes Method | PropertyGet, as COM callers do.
enum class InvokeKind : std::uint8_t {
    Method = 1,
    PropertyGet = 2,
    PropertyPut = 4,
    PropertyPutRef = 8,
};

constexpr InvokeKind operator|(InvokeKind a, InvokeKind b) {
    return static_cast<InvokeKind>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasKind(InvokeKind set, InvokeKind kind) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(kind)) != 0;
}

class IDispatch : public IUnknown {
public:
    // DISP_E_UNKNOWNNAME when the object has no member of that name (names compare without
    // case).
    virtual Expected<DispId> GetIDsOfNames(std::string_view name) = 0;
    // `result` may be null when the caller wants no result. Never throws.
    virtual Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) = 0;
    // The member table (the type information), or null when the object has none at hand
    // (a proxy answers from the table it was given).
    virtual const DispatchMap* GetTypeInfo() const { return nullptr; }
};

// Raised by a member to fail the call with its own code and description, as an automation
// server fills in COM's exception info. Invoke turns it into the Status.
class DispatchException : public std::exception {
public:
    DispatchException(HResult code, std::string description, std::string source = {})
        : m_code(code), m_description(std::move(description)), m_source(std::move(source)) {}

    HResult code() const noexcept { return m_code; }
    const std::string& description() const noexcept { return m_description; }
    const std::string& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    HResult m_code;
    std::string m_description;
    std::string m_source;
};

} // namespace platform
