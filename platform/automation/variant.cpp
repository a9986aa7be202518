// Variant construction, copying, direct access and comparison.
#include <platform/automation/variant.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/safe_array.h>

#include <cassert>

namespace platform {

const char* varTypeName(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::I2:
        return "I2";
    case VarType::I4:
        return "I4";
    case VarType::R4:
        return "R4";
    case VarType::R8:
        return "R8";
    case VarType::Cy:
        return "CY";
    case VarType::Date:
        return "DATE";
    case VarType::Bstr:
        return "BSTR";
    case VarType::Dispatch:
        return "DISPATCH";
    case VarType::Error:
        return "ERROR";
    case VarType::Bool:
        return "BOOL";
    case VarType::Variant:
        return "VARIANT";
    case VarType::Unknown:
        return "UNKNOWN";
    case VarType::I1:
        return "I1";
    case VarType::UI1:
        return "UI1";
    case VarType::UI2:
        return "UI2";
    case VarType::UI4:
        return "UI4";
    case VarType::Array:
        return "ARRAY";
    }
    return "?";
}

Variant::Variant(float value) : m_type(VarType::R4) {
    m_scalar.real = value;
}
Variant::Variant(double value) : m_type(VarType::R8) {
    m_scalar.real = value;
}
Variant::Variant(bool value) : m_type(VarType::Bool) {
    m_scalar.integer = value ? VARIANT_TRUE : VARIANT_FALSE;
}
Variant::Variant(const char* text) : m_type(VarType::Bstr), m_text(text ? text : "") {}
Variant::Variant(std::string_view text) : m_type(VarType::Bstr), m_text(text) {}
Variant::Variant(std::string text) : m_type(VarType::Bstr), m_text(std::move(text)) {}
Variant::Variant(OleDate date) : m_type(VarType::Date) {
    m_scalar.real = date.value;
}
Variant::Variant(Currency amount) : m_type(VarType::Cy) {
    m_scalar.integer = amount.scaled;
}
Variant::Variant(SafeArray array)
    : m_type(VarType::Array), m_array(new SafeArray(std::move(array))) {}

Variant::Variant(ObjectTag, IUnknown* object) : m_object(object) {
    const bool isDispatch = !object || dynamic_cast<IDispatch*>(object) != nullptr;
    m_type = isDispatch ? VarType::Dispatch : VarType::Unknown;
}

Variant Variant::null() {
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

Variant Variant::unknown(const ComPtr<IUnknown>& object) {
    Variant v(ObjectTag{}, object.get());
    v.m_type = VarType::Unknown;
    return v;
}

Variant Variant::fromError(HResult code) {
    Variant v;
    v.m_type = VarType::Error;
    v.m_scalar.integer = code;
    return v;
}

Variant Variant::byRef(Variant& target) {
    Variant v;
    v.m_ref = &target.deref();
    return v;
}

Variant::Variant(const Variant& other) {
    copyFrom(other);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

void Variant::ArrayDeleter::operator()(SafeArray* array) const noexcept {
    delete array;
}

void Variant::copyFrom(const Variant& other) {
    // A copy never keeps a reference to the caller's storage: it takes the value.
    const Variant& source = other.deref();
    m_type = source.m_type;
    m_scalar = source.m_scalar;
    m_text = source.m_text;
    m_object = source.m_object;
    m_array.reset(source.m_array ? new SafeArray(*source.m_array) : nullptr);
    m_ref = nullptr;
}

std::uint16_t Variant::vt() const {
    const Variant& value = deref();
    std::uint16_t word =
        value.m_array ? static_cast<std::uint16_t>(
                            VT_ARRAY | static_cast<std::uint16_t>(value.m_array->elementType()))
                      : static_cast<std::uint16_t>(value.m_type);
    if (m_ref) {
        word |= VT_BYREF;
    }
    return word;
}

bool Variant::isMissing() const {
    const Variant& value = deref();
    return value.m_type == VarType::Error && value.m_scalar.integer == DISP_E_PARAMNOTFOUND;
}

std::int64_t Variant::integerValue() const {
    const Variant& value = deref();
    assert((value.m_type == VarType::I1 || value.m_type == VarType::UI1 ||
            value.m_type == VarType::I2 || value.m_type == VarType::UI2 ||
            value.m_type == VarType::I4 || value.m_type == VarType::UI4 ||
            value.m_type == VarType::Bool || value.m_type == VarType::Error) &&
           "integerValue() of a Variant that holds no integer");
    return value.m_scalar.integer;
}

double Variant::realValue() const {
    const Variant& value = deref();
    assert((value.m_type == VarType::R4 || value.m_type == VarType::R8 ||
            value.m_type == VarType::Date) &&
           "realValue() of a Variant that holds no real number");
    return value.m_scalar.real;
}

const std::string& Variant::stringValue() const {
    const Variant& value = deref();
    assert(value.m_type == VarType::Bstr && "stringValue() of a Variant that holds no BSTR");
    return value.m_text;
}

void Variant::appendText(std::string_view text) {
    Variant& value = deref();
    assert(value.m_type == VarType::Bstr && "appendText() to a Variant that holds no BSTR");
    value.m_text.append(text);
}

Currency Variant::currencyValue() const {
    const Variant& value = deref();
    assert(value.m_type == VarType::Cy && "currencyValue() of a Variant that holds no CY");
    return Currency{value.m_scalar.integer};
}

HResult Variant::errorCode() const {
    const Variant& value = deref();
    assert(value.m_type == VarType::Error && "errorCode() of a Variant that holds no ERROR");
    return static_cast<HResult>(value.m_scalar.integer);
}

ComPtr<IUnknown> Variant::object() const {
    return deref().m_object;
}

const SafeArray* Variant::array() const {
    return deref().m_array.get();
}
SafeArray* Variant::array() {
    return deref().m_array.get();
}

bool operator==(const Variant& left, const Variant& right) {
    const Variant& a = left.deref();
    const Variant& b = right.deref();
    if (a.m_type != b.m_type) {
        return false;
    }
    switch (a.m_type) {
    case VarType::Empty:
    case VarType::Null:
        return true;
    case VarType::R4:
    case VarType::R8:
    case VarType::Date:
        return a.m_scalar.real == b.m_scalar.real;
    case VarType::Bstr:
        return a.m_text == b.m_text;
    case VarType::Dispatch:
    case VarType::Unknown:
        return a.m_object == b.m_object;
    case VarType::Array:
        return *a.m_array == *b.m_array;
    case VarType::I1:
    case VarType::UI1:
    case VarType::I2:
    case VarType::UI2:
    case VarType::I4:
    case VarType::UI4:
    case VarType::Bool:
    case VarType::Error:
    case VarType::Cy:
    case VarType::Variant:
        return a.m_scalar.integer == b.m_scalar.integer;
    }
    return false;
}

} // namespace platform
