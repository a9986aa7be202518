// Comparing variants for sorting.
#include <platform/automation/variant_compare.h>

#include <string>

namespace platform {

namespace {

// Sorts both operands into coarse kinds and lets the pair of kinds decide how, or whether, they
// are compared. The tests run in a fixed order: a kind that cannot be compared fails the call,
// then Null gives Unordered, then a text on either side decides, and the pairs left over are
// compared as doubles. References are followed first, so the kinds are those of the values
// referred to.
enum class Kind { Null, Empty, Number, Text, Other };

Kind kindOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Null:
        return Kind::Null;
    case VarType::Empty:
        return Kind::Empty;
    case VarType::Bstr:
        return Kind::Text;
    case VarType::I1:
    case VarType::UI1:
    case VarType::I2:
    case VarType::UI2:
    case VarType::I4:
    case VarType::UI4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Date:
    case VarType::Bool:
        return Kind::Number;
    case VarType::Dispatch:
    case VarType::Unknown:
    case VarType::Error:
    case VarType::Variant:
    case VarType::Array:
        return Kind::Other;
    }
    return Kind::Other;
}

template <class T>
VariantOrder orderOf(const T& a, const T& b) {
    // Needs only operator<, so one template serves both texts and doubles.
    if (a < b)
        return VariantOrder::Less;
    if (b < a)
        return VariantOrder::Greater;
    return VariantOrder::Equal;
}

double numberOf(const Variant& v) {
    return v.type() == VarType::Empty ? 0.0 : v.toR8().valueOr(0.0);
}

} // namespace

Expected<VariantOrder> compareVariants(const Variant& aIn, const Variant& bIn) {
    const Variant& a = aIn.deref();
    const Variant& b = bIn.deref();
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Other || kb == Kind::Other)
        return automationError(DISP_E_TYPEMISMATCH, std::string("Cannot compare ") +
                                                        varTypeName(a.type()) + " with " +
                                                        varTypeName(b.type()));
    // Tested after Other, so Null against an array is an error, not Unordered.
    if (ka == Kind::Null || kb == Kind::Null)
        return VariantOrder::Unordered;
    if (ka == Kind::Text || kb == Kind::Text) {
        if (ka == Kind::Number)
            return VariantOrder::Less; // a number sorts before a text
        if (kb == Kind::Number)
            return VariantOrder::Greater;
        // The other side can only be Text or Empty by now, and Empty takes part as a text without
        // characters, which sorts before "a".
        const std::string& sa = ka == Kind::Text ? a.stringValue() : std::string();
        const std::string& sb = kb == Kind::Text ? b.stringValue() : std::string();
        // Byte order of UTF-8 is the order of the characters' codes.
        return orderOf(sa, sb);
    }
    return orderOf(numberOf(a), numberOf(b));
}

} // namespace platform
