// PropertyBag: a set of named values (names compared without case, kept in the order first
// written) that reads and writes itself whole as one byte array, its Contents. The object store
// keeps every stored state of an object in one.
//
// Contents layout (little-endian, no padding):
//   offset  size  type      meaning
//   0       4     "CVPB"    tag
//   4       4     u32       count of values
//   then per value:
//           2     u16       name length n
//           n     UTF-8     name
//           2     u16       variant type (VarType; 0x2011 for a byte array)
//           ...             value: I1/UI1 1 byte; I2/UI2/BOOL 2; I4/UI4/R4 4; R8/DATE/CY 8;
//                           BSTR and byte array: u32 length + bytes; EMPTY and NULL nothing
// Contents that are cut or malformed (a length past the end, an unknown type, a name twice,
// bytes after the last value) fail with error 5 and leave the bag as it was.
#pragma once

#include <support-library/interface/object_store_rows.h>

#include <platform/automation/dispatch_map.h>
#include <platform/base/result.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calivox {

class PropertyBag : public platform::DispatchObject<PropertyBag> {
public:
    static const platform::DispatchMap& dispatchMap();

    // Replaces a value of the same name in place. Objects and arrays other than byte arrays
    // cannot be kept (13).
    void WriteProperty(std::string_view name, const platform::Variant& value);
    // 327 "Data value named not found" when the name is absent.
    platform::Variant ReadProperty(std::string_view name) const;
    const platform::Variant* find(std::string_view name) const;

    std::vector<std::uint8_t> Contents() const;
    void SetContents(std::span<const std::uint8_t> contents);
    // The same for a byte array held by a variant (13 for anything else).
    void SetContents(const platform::Variant& contents);

    std::size_t size() const { return m_values.size(); }

    struct NamedValue {
        std::string name;
        platform::Variant value;
    };
    // The values of contents; an Error with 5 and the offset for malformed ones.
    static platform::Expected<std::vector<NamedValue>>
    decode(std::span<const std::uint8_t> contents);
    static std::vector<std::uint8_t> encode(const std::vector<NamedValue>& values);

private:
    std::vector<NamedValue> m_values;
};

// The bytes of a byte array held by a variant, or 13.
std::vector<std::uint8_t> bytesOf(const platform::Variant& value);

} // namespace calivox
