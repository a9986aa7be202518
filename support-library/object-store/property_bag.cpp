// The property bag and its contents.
#include <support-library/object-store/property_bag.h>

#include <support-library/core/errors.h>
#include <support-library/core/key_text.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/automation/safe_array.h>

#include <cstring>

namespace calivox {

namespace {

using platform::Variant;
using platform::VarType;

constexpr std::uint8_t kTag[4] = {'C', 'V', 'P', 'B'};
constexpr std::uint16_t kByteArray = platform::VT_ARRAY | static_cast<std::uint16_t>(VarType::UI1);

bool isByteArray(const Variant& value) {
    return value.isArray() && value.array()->elementType() == VarType::UI1 &&
           value.array()->dimensions() == 1;
}

class Writer {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    template <class T>
    void little(T value) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &value, sizeof(T)); // the machine is little-endian, as the layout
        bytes(b, sizeof(T));
    }
    void counted(std::string_view text) {
        little(static_cast<std::uint32_t>(text.size()));
        bytes(text.data(), text.size());
    }
    std::vector<std::uint8_t> take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : m_in(in) {}
    bool has(std::size_t n) const { return n <= m_in.size() - m_at; }
    std::size_t offset() const { return m_at; }
    bool atEnd() const { return m_at == m_in.size(); }
    template <class T>
    bool little(T& value) {
        if (!has(sizeof(T)))
            return false;
        std::memcpy(&value, m_in.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool span(std::size_t n, std::span<const std::uint8_t>& out) {
        if (!has(n))
            return false;
        out = m_in.subspan(m_at, n);
        m_at += n;
        return true;
    }

private:
    std::span<const std::uint8_t> m_in;
    std::size_t m_at = 0;
};

platform::Error malformed(std::size_t offset, const std::string& what) {
    return platform::Error{runtime_error::kInvalidCall,
                           "Malformed property bag contents at offset " + std::to_string(offset) +
                               ": " + what};
}

void encodeValue(Writer& out, const Variant& value) {
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        break;
    case VarType::I1:
        out.little(static_cast<std::int8_t>(value.integerValue()));
        break;
    case VarType::UI1:
        out.little(static_cast<std::uint8_t>(value.integerValue()));
        break;
    case VarType::I2:
        out.little(static_cast<std::int16_t>(value.integerValue()));
        break;
    case VarType::UI2:
        out.little(static_cast<std::uint16_t>(value.integerValue()));
        break;
    case VarType::Bool:
        out.little(static_cast<std::int16_t>(value.integerValue() != 0 ? -1 : 0));
        break;
    case VarType::I4:
    case VarType::Error:
        out.little(static_cast<std::int32_t>(value.integerValue()));
        break;
    case VarType::UI4:
        out.little(static_cast<std::uint32_t>(value.integerValue()));
        break;
    case VarType::R4:
        out.little(static_cast<float>(value.realValue()));
        break;
    case VarType::R8:
    case VarType::Date:
        out.little(value.realValue());
        break;
    case VarType::Cy:
        out.little(value.currencyValue().scaled);
        break;
    case VarType::Bstr:
        out.counted(value.stringValue());
        break;
    case VarType::Array: {
        const auto bytes = value.array()->data<std::uint8_t>();
        out.little(static_cast<std::uint32_t>(bytes.size()));
        out.bytes(bytes.data(), bytes.size());
        break;
    }
    case VarType::Dispatch:
    case VarType::Unknown:
    case VarType::Variant:
        break; // refused by WriteProperty before it gets here
    }
}

std::uint16_t typeWord(const Variant& value) {
    return value.isArray() ? kByteArray : static_cast<std::uint16_t>(value.type());
}

platform::Expected<Variant> decodeValue(Reader& in, std::uint16_t type) {
    const std::size_t at = in.offset();
    auto cut = [&] {
        return malformed(at, "the value of type " + std::to_string(type) + " is cut");
    };
    switch (type) {
    case static_cast<std::uint16_t>(VarType::Empty):
        return Variant();
    case static_cast<std::uint16_t>(VarType::Null):
        return Variant::null();
    case static_cast<std::uint16_t>(VarType::I1): {
        std::int8_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::UI1): {
        std::uint8_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::I2): {
        std::int16_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::UI2): {
        std::uint16_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::Bool): {
        std::int16_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v != 0)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::I4): {
        std::int32_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::Error): {
        std::int32_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant::fromError(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::UI4): {
        std::uint32_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::R4): {
        float v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::R8): {
        double v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::Date): {
        double v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant::fromDate(v)) : cut();
    }
    case static_cast<std::uint16_t>(VarType::Cy): {
        std::int64_t v = 0;
        return in.little(v) ? platform::Expected<Variant>(Variant(platform::Currency{v})) : cut();
    }
    case static_cast<std::uint16_t>(VarType::Bstr):
    case kByteArray: {
        std::uint32_t length = 0;
        std::span<const std::uint8_t> bytes;
        if (!in.little(length) || !in.span(length, bytes))
            return cut();
        if (type == kByteArray)
            return Variant(platform::SafeArray::fromBytes(bytes));
        return Variant(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    default:
        return malformed(at, "unknown value type " + std::to_string(type));
    }
}

} // namespace

std::vector<std::uint8_t> bytesOf(const Variant& value) {
    if (!isByteArray(value))
        raiseRunTimeError(runtime_error::kTypeMismatch);
    const auto bytes = value.array()->data<std::uint8_t>();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> PropertyBag::encode(const std::vector<NamedValue>& values) {
    Writer out;
    out.bytes(kTag, sizeof kTag);
    out.little(static_cast<std::uint32_t>(values.size()));
    for (const NamedValue& named : values) {
        out.little(static_cast<std::uint16_t>(named.name.size()));
        out.bytes(named.name.data(), named.name.size());
        out.little(typeWord(named.value));
        encodeValue(out, named.value);
    }
    return out.take();
}

platform::Expected<std::vector<PropertyBag::NamedValue>>
PropertyBag::decode(std::span<const std::uint8_t> contents) {
    Reader in(contents);
    std::span<const std::uint8_t> tag;
    if (!in.span(sizeof kTag, tag) || std::memcmp(tag.data(), kTag, sizeof kTag) != 0)
        return malformed(0, "no \"CVPB\" tag");
    std::uint32_t count = 0;
    if (!in.little(count))
        return malformed(in.offset(), "the count is cut");
    // Every value takes at least four bytes: a count past that is a lie, not a size to reserve.
    if (!in.has(std::size_t{count} * 4))
        return malformed(in.offset(), std::to_string(count) + " values cannot fit the rest");
    std::vector<NamedValue> values;
    values.reserve(count);
    std::vector<std::string> folded;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = in.offset();
        std::uint16_t nameLength = 0;
        std::span<const std::uint8_t> name;
        std::uint16_t type = 0;
        if (!in.little(nameLength) || !in.span(nameLength, name) || !in.little(type))
            return malformed(at, "value " + std::to_string(i + 1) + " is cut");
        auto value = decodeValue(in, type);
        if (!value)
            return value.error();
        std::string text(reinterpret_cast<const char*>(name.data()), name.size());
        std::string key = foldKey(text);
        for (const std::string& seen : folded)
            if (seen == key)
                return malformed(at, "the name \"" + text + "\" is there twice");
        folded.push_back(std::move(key));
        values.push_back(NamedValue{std::move(text), std::move(*value)});
    }
    if (!in.atEnd())
        return malformed(in.offset(), "bytes follow the last value");
    return values;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value) {
    const Variant& plain = value.deref();
    const bool keepable = plain.isArray() ? isByteArray(plain) : !plain.isObject();
    if (!keepable)
        raiseRunTimeError(runtime_error::kTypeMismatch);
    for (NamedValue& named : m_values)
        if (foldKey(named.name) == foldKey(name)) {
            named.value = plain;
            return;
        }
    m_values.push_back(NamedValue{std::string(name), plain});
}

const Variant* PropertyBag::find(std::string_view name) const {
    const std::string key = foldKey(name);
    for (const NamedValue& named : m_values)
        if (foldKey(named.name) == key)
            return &named.value;
    return nullptr;
}

Variant PropertyBag::ReadProperty(std::string_view name) const {
    const Variant* value = find(name);
    if (value == nullptr)
        raiseRunTimeError(runtime_error::kDataValueNotFound);
    return *value;
}

std::vector<std::uint8_t> PropertyBag::Contents() const {
    return encode(m_values);
}

void PropertyBag::SetContents(std::span<const std::uint8_t> contents) {
    auto values = decode(contents);
    if (!values)
        throw platform::DispatchException(runTimeErrorCode(runtime_error::kInvalidCall),
                                          values.error().message);
    m_values = std::move(*values);
}

void PropertyBag::SetContents(const Variant& contents) {
    SetContents(bytesOf(contents.deref()));
}

const platform::DispatchMap& PropertyBag::dispatchMap() {
    using B = PropertyBag;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IPropertyBag::kName, IPropertyBag::kRows,
        {bind<IPropertyBag::ReadProperty>([](B& b, std::string_view name, const Variant& fallback) {
             if (const Variant* value = b.find(name))
                 return *value;
             if (fallback.isMissing())
                 raiseRunTimeError(runtime_error::kDataValueNotFound);
             return fallback;
         }),
         bind<IPropertyBag::WriteProperty>(
             [](B& b, std::string_view name, const Variant& value, const Variant& fallback) {
                 // A value equal to the default is not written, as the run time's bag does.
                 if (!fallback.isMissing() && value.deref() == fallback.deref())
                     return;
                 b.WriteProperty(name, value);
             }),
         bindProperty<IPropertyBag::Contents>(
             [](B& b) { return Variant(platform::SafeArray::fromBytes(b.Contents())); },
             [](B& b, const Variant& contents) { b.SetContents(contents); })});
    return map;
}

} // namespace calivox
