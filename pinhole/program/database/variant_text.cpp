// Field values as display text.
#include <pinhole/program/database/variant_text.h>

#include <platform/base/cformat.h>
#include <platform/base/oledate.h>
#include <platform/base/vb.h>

#include <array>
#include <string_view>

namespace irisett {

namespace {

// The names of codes 0..72; null where the code has none.
constexpr std::array<const char*, 73> kNames = [] {
    // Value-initialised, so the codes that no loop below fills, 15 and 32 to 63, stay null.
    std::array<const char*, 73> names{};
    const char* const low[] = {"VT_EMPTY", "VT_NULL", "VT_I2",      "VT_I4",      "VT_R4",
                               "VT_R8",    "VT_CY",   "VT_DATE",    "VT_BSTR",    "VT_DISPATCH",
                               "VT_ERROR", "VT_BOOL", "VT_VARIANT", "VT_UNKNOWN", "VT_DECIMAL"};
    for (std::size_t i = 0; i < std::size(low); ++i)
        names[i] = low[i];
    const char* const middle[] = {"VT_I1",     "VT_UI1",         "VT_UI2",   "VT_UI4",
                                  "VT_I8",     "VT_UI8",         "VT_INT",   "VT_UINT",
                                  "VT_VOID",   "VT_HRESULT",     "VT_PTR",   "VT_SAFEARRAY",
                                  "VT_CARRAY", "VT_USERDEFINED", "VT_LPSTR", "VT_LPWSTR"};
    // The position in this list plus 16 is the code: VT_UI1 at index 1 becomes 17. A name inserted
    // or left out would shift those after it.
    for (std::size_t i = 0; i < std::size(middle); ++i)
        names[16 + i] = middle[i];
    const char* const high[] = {
        "VT_FILETIME",      "VT_BLOB",        "VT_STREAM", "VT_STORAGE", "VT_STREAMED_OBJECT",
        "VT_STORED_OBJECT", "VT_BLOB_OBJECT", "VT_CF",     "VT_CLSID"};
    for (std::size_t i = 0; i < std::size(high); ++i)
        names[64 + i] = high[i];
    return names;
}();

// Codes whose value is printed, not named.
bool Printed(std::uint16_t code) {
    // These are the codes PrintedValue has a case for; a code added here alone would come out as
    // empty text.
    return code <= 8 || code == 11 || code == 17;
}

// Base types named after "Array of " or "Pointer to ": 0..13, 16..31, 64..72.
bool NamedAsBase(std::uint16_t code) {
    return code <= 13 || (code >= 16 && code <= 31) || (code >= 64 && code <= 72);
}

// Month, day and two-digit year, so 5 March 2024 reads "03 05 24".
std::string DateText(double oleDate) {
    const platform::CalendarTime t = platform::calendarFromOleDate(oleDate);
    return platform::formatC("%02d %02d %02d", t.month, t.day, t.year % 100);
}

// A value that cannot be converted to the asked type falls back to zero, false or an empty string,
// so the caller gets text and no error.
std::string PrintedValue(std::uint16_t code, const platform::Variant& value) {
    switch (code) {
    case 0:
    case 1:
        return "NULL";
    case 2:
        return platform::formatC("%hd", value.toI2().valueOr(0));
    case 3:
        return platform::formatC("%d", value.toI4().valueOr(0));
    case 4:
    case 5:
        return platform::formatC("%e", value.toR8().valueOr(0.0));
    case 6:
        // Currency is held as an integer in ten-thousandths: a scaled 25000 is 2.5 before
        // formatting.
        return platform::vb::Format(
            static_cast<double>(value.toCurrency().valueOr(platform::Currency{}).scaled) / 10000.0,
            "Standard");
    case 7:
        return DateText(value.toDate().valueOr(platform::OleDate{}).value);
    case 8:
        return value.toString().valueOr(std::string());
    case 11:
        return value.toBool().valueOr(false) ? "true" : "false";
    case 17:
        return platform::formatC("0x%02hX", static_cast<unsigned short>(value.toUI1().valueOr(0)));
    default:
        return {};
    }
}

} // namespace

std::string VariantTypeName(std::uint16_t code) {
    // The range check must come before the lookup, since codes above 72 lie outside the array. The
    // null check turns a gap such as 15 into an empty name.
    return code < kNames.size() && kNames[code] != nullptr ? kNames[code] : "";
}

std::string VariantToText(const platform::Variant& value) {
    return VariantToText(value.vt(), value);
}

std::string VariantToText(std::uint16_t vt, const platform::Variant& value) {
    const bool array = (vt & platform::VT_ARRAY) != 0;
    const bool reference = (vt & platform::VT_BYREF) != 0;
    // Both flags are removed to get the element type: 0x2011 leaves 0x11, which is 17, and gives
    // "Array of VT_UI1".
    const auto base = static_cast<std::uint16_t>(vt & ~(platform::VT_ARRAY | platform::VT_BYREF));
    if (array || reference) {
        std::string text = array ? "Array of " : "";
        if (reference)
            text += "Pointer to ";
        // A base without a permitted name adds nothing, so an array of code 14 reads just "Array
        // of ".
        if (NamedAsBase(base))
            text += VariantTypeName(base);
        return text;
    }
    if (Printed(base))
        return PrintedValue(base, value);
    // 14 (VT_DECIMAL), 15, 32..63 and above 72 have no text.
    if (base == 14 || !NamedAsBase(base))
        return "Fish";
    // Reached by the named codes whose values are not printed, such as 9 or 64.
    return VariantTypeName(base);
}

} // namespace irisett
