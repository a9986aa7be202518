// Variant: the value that automation calls carry, with the conversions of VariantChangeType.
//
// Usage:
//   Variant a(std::int32_t{5});            // I4        Variant b(1.5);          // R8
//   Variant s("text");                     // BSTR (UTF-8)
//   Variant t(true);                       // BOOL, stored as -1 (VARIANT_BOOL)
//   Variant d = Variant::fromDate(45000.5); Variant m = Variant::missing();
//   Variant o(ComPtr<IDispatch>(obj));     // DISPATCH
//   Variant arr(SafeArray::create1D(VarType::UI1, 230).value());
//   auto n = Variant("1.5").toR8();        // Expected<double>: 1.5 in any user locale
//   auto x = b.changeType(VarType::Bstr);  // "1.5"
//   Variant out; call(..., Variant::byRef(out)) // the callee writes `out`
//
// Conversions follow VariantChangeType in the C locale: numbers to text as VB writes them
// ("1.5", "1E+20"), text to numbers with '.' as the decimal point, BOOL as -1/0 and
// "True"/"False", banker's rounding to integers, DISP_E_OVERFLOW when a value does not fit and
// DISP_E_TYPEMISMATCH when there is no conversion.
//
// Copies are deep: copying a Variant that holds an array copies the array. A by-reference
// Variant (Variant::byRef) refers to a caller's Variant for the length of one call; type() and
// the accessors look through the reference, vt() shows the VT_BYREF flag. Copying a
// by-reference Variant copies the value it refers to, so a stored copy never dangles; moves keep
// the reference. So build argument lists with makeArgs (or emplace_back): a braced
// std::vector<Variant>{...} copies its elements and would drop the references.
#pragma once

#include <platform/base/oledate.h>

#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class IDispatch;
class SafeArray;

// The VARTYPE numbers, so that a Variant's type means the same here, on the wire and in the
// texts of the Parts.
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    I2 = 2,
    I4 = 3,
    R4 = 4,
    R8 = 5,
    Cy = 6,
    Date = 7,
    Bstr = 8,
    Dispatch = 9,
    Error = 10,
    Bool = 11,
    Variant = 12, // as an element or parameter type: any value
    Unknown = 13,
    I1 = 16,
    UI1 = 17,
    UI2 = 18,
    UI4 = 19,
    Array = 0x2000, // the type() of a Variant holding a SafeArray
};

inline constexpr std::uint16_t VT_ARRAY = 0x2000;
inline constexpr std::uint16_t VT_BYREF = 0x4000;

// The VARIANT_BOOL values.
inline constexpr std::int16_t VARIANT_TRUE = -1;
inline constexpr std::int16_t VARIANT_FALSE = 0;

// "I4", "BSTR", ...: for messages and type listings.
const char* varTypeName(VarType type);

// Tag type for currency, which shares its C++ representation with a plain integer (dates use
// platform::OleDate of platform/base).
struct Currency {
    std::int64_t scaled = 0; // the amount times 10000
    friend bool operator==(Currency, Currency) = default;
};

class Variant {
public:
    Variant() noexcept = default;
    Variant(std::int8_t value) : m_type(VarType::I1) { m_scalar.integer = value; }
    Variant(std::uint8_t value) : m_type(VarType::UI1) { m_scalar.integer = value; }
    Variant(std::int16_t value) : m_type(VarType::I2) { m_scalar.integer = value; }
    Variant(std::uint16_t value) : m_type(VarType::UI2) { m_scalar.integer = value; }
    Variant(std::int32_t value) : m_type(VarType::I4) { m_scalar.integer = value; }
    Variant(std::uint32_t value) : m_type(VarType::UI4) { m_scalar.integer = value; }
    Variant(float value);
    Variant(double value);
    Variant(bool value);
    Variant(const char* text);
    Variant(std::string_view text);
    Variant(std::string text);
    Variant(OleDate date);
    Variant(Currency amount);
    // DISPATCH when the object answers IDispatch, else UNKNOWN; a null pointer gives DISPATCH
    // holding nothing, as VB's Nothing.
    template <class T>
    requires std::is_base_of_v<IUnknown, T> Variant(const ComPtr<T>& object)
        : Variant(ObjectTag{}, object.get()) {}
    Variant(SafeArray array);
    // No silent guesses for the types that have no VARTYPE of their own here.
    Variant(char) = delete;
    Variant(long) = delete;
    Variant(unsigned long) = delete;
    Variant(const void*) = delete;

    static Variant null();
    // UNKNOWN even when the object also answers IDispatch.
    static Variant unknown(const ComPtr<IUnknown>& object);
    static Variant fromDate(double oleDate) { return Variant(OleDate{oleDate}); }
    static Variant fromError(HResult code);
    // A missing optional argument: ERROR holding DISP_E_PARAMNOTFOUND.
    static Variant missing() { return fromError(DISP_E_PARAMNOTFOUND); }
    // Refers to `target` (or to what `target` refers to): the callee's writes land there.
    static Variant byRef(Variant& target);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept { moveFrom(other); }
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept {
        if (this == &other) {
            return *this;
        }
        if (other.m_ref == this) {
            // A reference to ourselves would loop; the value is already here.
            other.m_ref = nullptr;
            return *this;
        }
        clear();
        moveFrom(other);
        return *this;
    }
    // Inline, as are the moves and clear(): automation calls make and drop several Variants
    // each, most holding a number.
    ~Variant() = default;

    // The type of the value, looking through a reference; Array for a SafeArray.
    VarType type() const { return m_ref ? m_ref->m_type : m_type; }
    // The VARTYPE word as COM would show it: VT_ARRAY | element type, VT_BYREF when by
    // reference.
    std::uint16_t vt() const;

    bool isByRef() const { return m_ref != nullptr; }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isArray() const { return type() == VarType::Array; }
    bool isObject() const { return type() == VarType::Dispatch || type() == VarType::Unknown; }
    // ERROR with DISP_E_PARAMNOTFOUND: VB's IsMissing.
    bool isMissing() const;

    // The Variant the value lives in: the referenced one, or this one.
    Variant& deref() { return m_ref ? *m_ref : *this; }
    const Variant& deref() const { return m_ref ? *m_ref : *this; }

    void clear() {
        m_type = VarType::Empty;
        m_scalar.integer = 0;
        m_text.clear();
        m_object.reset();
        m_array.reset();
        m_ref = nullptr;
    }

    // Converted copies; errors carry DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW.
    Expected<Variant> changeType(VarType target) const;
    Expected<std::int8_t> toI1() const;
    Expected<std::uint8_t> toUI1() const;
    Expected<std::int16_t> toI2() const;
    Expected<std::uint16_t> toUI2() const;
    // An I4 is read here, as most calls answer one.
    Expected<std::int32_t> toI4() const {
        const Variant& value = deref();
        if (value.m_type == VarType::I4) {
            return static_cast<std::int32_t>(value.m_scalar.integer);
        }
        return convertToI4();
    }
    Expected<std::uint32_t> toUI4() const;
    Expected<float> toR4() const;
    Expected<double> toR8() const;
    Expected<bool> toBool() const;
    Expected<std::string> toString() const&;
    // The same, taking the text out of a Variant that is going away instead of copying it.
    Expected<std::string> toString() &&;
    Expected<OleDate> toDate() const;
    Expected<Currency> toCurrency() const;
    // Null and Empty give a null pointer; other non-object values are a type mismatch.
    Expected<ComPtr<IDispatch>> toDispatch() const;
    Expected<ComPtr<IUnknown>> toUnknown() const;

    // Direct reads of a value known to be of that type (asserted), looking through a
    // reference.
    std::int64_t integerValue() const; // I1 ... UI4, BOOL (-1/0), ERROR
    double realValue() const;          // R4, R8, DATE
    const std::string& stringValue() const;
    // Appends to a BSTR value where it is (asserted), looking through a reference; the text's
    // storage grows by doubling, so that a text built piece by piece takes linear time.
    void appendText(std::string_view text);
    Currency currencyValue() const;
    HResult errorCode() const;
    ComPtr<IUnknown> object() const;

    // The array, or null when the value is not an array.
    const SafeArray* array() const;
    SafeArray* array();

    // Same type and same value (arrays element by element, objects by identity).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct ObjectTag {};
    Variant(ObjectTag, IUnknown* object);
    void copyFrom(const Variant& other);
    Expected<std::int32_t> convertToI4() const;
    // `this` holds nothing (just made or cleared): only the parts `other` fills are taken over.
    void moveFrom(Variant& other) noexcept {
        m_type = std::exchange(other.m_type, VarType::Empty);
        m_scalar = other.m_scalar;
        other.m_scalar.integer = 0;
        if (!other.m_text.empty()) {
            m_text = std::move(other.m_text);
            other.m_text.clear();
        }
        if (other.m_object) {
            m_object = std::move(other.m_object);
        }
        if (other.m_array) {
            m_array = std::move(other.m_array);
        }
        m_ref = std::exchange(other.m_ref, nullptr);
    }
    // Deletes an array where SafeArray is known, so that the header need not know it.
    struct ArrayDeleter {
        void operator()(SafeArray* array) const noexcept;
    };

    VarType m_type = VarType::Empty;
    union {
        std::int64_t integer; // I1 ... UI4, BOOL, ERROR, CY
        double real;          // R4 (as float, widened), R8, DATE
    } m_scalar{0};
    std::string m_text;
    ComPtr<IUnknown> m_object;
    std::unique_ptr<SafeArray, ArrayDeleter> m_array;
    Variant* m_ref = nullptr;
};

// An argument list, moving each value in so that Variant::byRef arguments stay references.
template <class... A>
std::vector<Variant> makeArgs(A&&... args) {
    std::vector<Variant> list;
    list.reserve(sizeof...(A));
    (list.emplace_back(std::forward<A>(args)), ...);
    return list;
}

} // namespace platform
