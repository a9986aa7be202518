// The built-in functions and constants of the macro language.
#include <platform/macro/builtins.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>
#include <platform/base/codepage.h>
#include <platform/base/oledate.h>
#include <platform/base/strings.h>
#include <platform/base/vb.h>
#include <platform/macro/run_error.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace platform::macro {
namespace {

using Args = std::span<const Variant>;

bool given(Args args, std::size_t i) {
    return i < args.size() && !args[i].isMissing();
}

Expected<double> realArg(const Variant& v) {
    if (v.isNull()) {
        return runError(kErrInvalidNull);
    }
    if (v.isEmpty()) {
        return 0.0;
    }
    auto r = v.toR8();
    if (!r) {
        return errorOfConversion(r.error());
    }
    return r;
}

// A result of platform/base's VB conversions, whose one failure is an overflow.
template <class T>
Expected<T> overflowChecked(Expected<T> value) {
    if (!value) {
        return runError(kErrOverflow);
    }
    return value;
}

Expected<std::int32_t> longArg(const Variant& v) {
    auto r = realArg(v);
    if (!r) {
        return r.error();
    }
    return overflowChecked(vb::CLng(*r));
}

Expected<std::string> textArg(const Variant& v) {
    if (v.isNull()) {
        return runError(kErrInvalidNull);
    }
    if (v.isEmpty()) {
        return std::string();
    }
    if (v.type() == VarType::R8) {
        return vb::CStr(v.realValue());
    }
    auto s = v.toString();
    if (!s) {
        return errorOfConversion(s.error());
    }
    return s;
}

// ---- UTF-8 text by characters ----
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) {
        (void)nextUtf8CodePoint(text, pos);
    }
    return n;
}
// The byte offset of character `index` (0-based), or the size when it is past the end.
std::size_t byteOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
        (void)nextUtf8CodePoint(text, pos);
    }
    return pos;
}
std::string_view characters(std::string_view text, std::size_t first, std::size_t count) {
    const std::size_t begin = byteOffset(text, first);
    const std::size_t end = begin + byteOffset(text.substr(begin), count);
    return text.substr(begin, end - begin);
}

// ---- conversions ----
template <class Convert>
Expected<Variant> convertWith(Args args, Convert convert) {
    if (args[0].isNull()) {
        return runError(kErrInvalidNull);
    }
    auto r = convert(args[0]);
    if (!r) {
        return errorOfConversion(r.error());
    }
    return Variant(std::move(*r));
}

// The value as a Variant, or its error.
template <class T>
Expected<Variant> variantOf(Expected<T> value) {
    if (!value) {
        return value.error();
    }
    return Variant(std::move(*value));
}

Expected<Variant> cint(Args args, BuiltinContext&) {
    auto r = realArg(args[0]);
    return r ? variantOf(overflowChecked(vb::CInt(*r))) : r.error();
}
Expected<Variant> clng(Args args, BuiltinContext&) {
    return variantOf(longArg(args[0]));
}
Expected<Variant> cdbl(Args args, BuiltinContext&) {
    return variantOf(realArg(args[0]));
}
Expected<Variant> csng(Args args, BuiltinContext&) {
    return convertWith(args, [](const Variant& v) { return v.toR4(); });
}
Expected<Variant> cstr(Args args, BuiltinContext&) {
    return variantOf(textArg(args[0]));
}
Expected<Variant> cbool(Args args, BuiltinContext&) {
    return convertWith(args, [](const Variant& v) { return v.toBool(); });
}
Expected<Variant> cbyte(Args args, BuiltinContext&) {
    return convertWith(args, [](const Variant& v) { return v.toUI1(); });
}
Expected<Variant> ccur(Args args, BuiltinContext&) {
    return convertWith(args, [](const Variant& v) { return v.toCurrency(); });
}
Expected<Variant> cdate(Args args, BuiltinContext&) {
    return convertWith(args, [](const Variant& v) { return v.toDate(); });
}
Expected<Variant> cvar(Args args, BuiltinContext&) {
    return Variant(args[0]);
}
Expected<Variant> val(Args args, BuiltinContext&) {
    auto s = textArg(args[0]);
    return s ? variantOf(overflowChecked(vb::ValChecked(*s))) : s.error();
}
Expected<Variant> str(Args args, BuiltinContext&) {
    if (args[0].isNull()) {
        return Variant::null();
    }
    auto r = realArg(args[0]);
    if (!r) {
        return r.error();
    }
    return Variant(vb::Str(*r));
}
Expected<Variant> format(Args args, BuiltinContext&) {
    const Variant& v = args[0];
    std::string pattern;
    if (given(args, 1)) {
        auto p = textArg(args[1]);
        if (!p) {
            return p.error();
        }
        pattern = std::move(*p);
    }
    if (v.isNull() || v.isEmpty()) {
        return Variant(std::string());
    }
    if (v.type() == VarType::Date) {
        return Variant(pattern.empty() ? *v.toString() : vb::FormatTime(v.realValue(), pattern));
    }
    if (v.type() == VarType::Bstr) {
        auto r = v.toR8();
        if (!r) {
            return Variant(v.stringValue());
        }
        return Variant(vb::Format(*r, pattern));
    }
    auto r = realArg(v);
    if (!r) {
        return r.error();
    }
    if (pattern.empty()) {
        auto s = textArg(v);
        return s ? Variant(std::move(*s)) : Variant(vb::CStr(*r));
    }
    return Variant(vb::Format(*r, pattern));
}

// ---- text ----
Expected<Variant> len(Args args, BuiltinContext&) {
    if (args[0].isNull()) {
        return Variant::null();
    }
    auto s = textArg(args[0]);
    if (!s) {
        return s.error();
    }
    return Variant(static_cast<std::int32_t>(characterCount(*s)));
}
Expected<Variant> leftOrRight(Args args, bool left) {
    if (args[0].isNull()) {
        return Variant::null();
    }
    auto s = textArg(args[0]);
    auto n = longArg(args[1]);
    if (!s) {
        return s.error();
    }
    if (!n) {
        return n.error();
    }
    if (*n < 0) {
        return runError(kErrInvalidCall);
    }
    const std::size_t count = characterCount(*s);
    const auto take = std::min<std::size_t>(static_cast<std::size_t>(*n), count);
    return Variant(
        std::string(left ? characters(*s, 0, take) : characters(*s, count - take, take)));
}
Expected<Variant> left(Args args, BuiltinContext&) {
    return leftOrRight(args, true);
}
Expected<Variant> right(Args args, BuiltinContext&) {
    return leftOrRight(args, false);
}
Expected<Variant> mid(Args args, BuiltinContext&) {
    if (args[0].isNull()) {
        return Variant::null();
    }
    auto s = textArg(args[0]);
    auto start = longArg(args[1]);
    if (!s) {
        return s.error();
    }
    if (!start) {
        return start.error();
    }
    std::int64_t length = std::numeric_limits<std::int32_t>::max();
    if (given(args, 2)) {
        auto l = longArg(args[2]);
        if (!l) {
            return l.error();
        }
        length = *l;
    }
    if (*start < 1 || length < 0) {
        return runError(kErrInvalidCall);
    }
    return Variant(std::string(
        characters(*s, static_cast<std::size_t>(*start - 1), static_cast<std::size_t>(length))));
}
Expected<Variant> instr(Args args, BuiltinContext&) {
    std::size_t first = 0;
    std::size_t start = 1;
    // InStr(start, text, find) or InStr(text, find).
    if (args.size() >= 3 && !args[0].isMissing()) {
        auto s = longArg(args[0]);
        if (!s) {
            return s.error();
        }
        if (*s < 1) {
            return runError(kErrInvalidCall);
        }
        start = static_cast<std::size_t>(*s);
        first = 1;
    } else if (args.size() < 2 || !given(args, 1)) {
        return runError(kErrArgumentNotOptional);
    }
    if (args[first].isNull() || args[first + 1].isNull()) {
        return Variant::null();
    }
    auto text = textArg(args[first]);
    auto find = textArg(args[first + 1]);
    if (!text) {
        return text.error();
    }
    if (!find) {
        return find.error();
    }
    const std::size_t from = byteOffset(*text, start - 1);
    if (from > text->size() || (start - 1) > characterCount(*text)) {
        return Variant(std::int32_t{0});
    }
    const std::size_t at = find->empty() ? from : text->find(*find, from);
    if (at == std::string::npos) {
        return Variant(std::int32_t{0});
    }
    return Variant(
        static_cast<std::int32_t>(characterCount(std::string_view(*text).substr(0, at)) + 1));
}
Expected<Variant> replace(Args args, BuiltinContext&) {
    auto text = textArg(args[0]);
    auto find = textArg(args[1]);
    auto with = textArg(args[2]);
    if (!text || !find || !with) {
        return runError(kErrInvalidNull);
    }
    if (find->empty()) {
        return Variant(std::move(*text));
    }
    if (with->size() > find->size()) {
        std::size_t count = 0;
        for (std::size_t at = text->find(*find); at != std::string::npos;
             at = text->find(*find, at + find->size())) {
            ++count;
        }
        if (text->size() + count * (with->size() - find->size()) > kMaxStringLength) {
            return runError(kErrOutOfStringSpace);
        }
    }
    return Variant(replaceAll(*text, *find, *with));
}
Expected<Variant> split(Args args, BuiltinContext&) {
    auto text = textArg(args[0]);
    if (!text) {
        return text.error();
    }
    std::string separator = " ";
    if (given(args, 1)) {
        auto s = textArg(args[1]);
        if (!s) {
            return s.error();
        }
        separator = std::move(*s);
    }
    std::vector<std::string> parts;
    if (!text->empty()) {
        if (separator.empty()) {
            parts.push_back(*text);
        } else {
            std::size_t from = 0;
            for (;;) {
                if (parts.size() == kMaxArrayElements) {
                    return runError(kErrOutOfMemory);
                }
                const std::size_t at = text->find(separator, from);
                parts.push_back(text->substr(from, at - from));
                if (at == std::string::npos) {
                    break;
                }
                from = at + separator.size();
            }
        }
    }
    auto array = SafeArray::create1D(VarType::Bstr, static_cast<std::uint32_t>(parts.size()));
    if (!array) {
        return runError(kErrOutOfMemory);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        (void)array->put(static_cast<std::int32_t>(i), Variant(std::move(parts[i])));
    }
    return Variant(std::move(*array));
}
Expected<Variant> join(Args args, BuiltinContext&) {
    const SafeArray* array = args[0].array();
    if (!array || array->dimensions() != 1) {
        return runError(kErrTypeMismatch);
    }
    std::string separator = " ";
    if (given(args, 1)) {
        auto s = textArg(args[1]);
        if (!s) {
            return s.error();
        }
        separator = std::move(*s);
    }
    std::string out;
    for (std::size_t i = 0; i < array->elementCount(); ++i) {
        auto s = textArg(array->at(i));
        if (!s) {
            return s.error();
        }
        out += (i ? separator : std::string()) + *s;
        if (out.size() > kMaxStringLength) {
            return runError(kErrOutOfStringSpace);
        }
    }
    return Variant(std::move(out));
}
template <class Trim>
Expected<Variant> trimmed(Args args, Trim trim) {
    if (args[0].isNull()) {
        return Variant::null();
    }
    auto s = textArg(args[0]);
    if (!s) {
        return s.error();
    }
    std::string_view view = *s;
    return Variant(std::string(trim(view)));
}
std::string_view trimSpaces(std::string_view t, bool leftSide, bool rightSide) {
    while (leftSide && !t.empty() && t.front() == ' ') {
        t.remove_prefix(1);
    }
    while (rightSide && !t.empty() && t.back() == ' ') {
        t.remove_suffix(1);
    }
    return t;
}
Expected<Variant> trimBoth(Args args, BuiltinContext&) {
    return trimmed(args, [](std::string_view t) { return trimSpaces(t, true, true); });
}
Expected<Variant> ltrim(Args args, BuiltinContext&) {
    return trimmed(args, [](std::string_view t) { return trimSpaces(t, true, false); });
}
Expected<Variant> rtrim(Args args, BuiltinContext&) {
    return trimmed(args, [](std::string_view t) { return trimSpaces(t, false, true); });
}
Expected<Variant> ucase(Args args, BuiltinContext&) {
    return trimmed(args, [](std::string_view t) { return toUpperAscii(t); });
}
Expected<Variant> lcase(Args args, BuiltinContext&) {
    return trimmed(args, [](std::string_view t) { return toLowerAscii(t); });
}
Expected<Variant> chr(Args args, BuiltinContext&) {
    auto n = longArg(args[0]);
    if (!n) {
        return n.error();
    }
    if (*n < 0 || *n > 255) {
        return runError(kErrInvalidCall);
    }
    std::string out;
    appendUtf8(out, cp1252ToCodePoint(static_cast<std::uint8_t>(*n)));
    return Variant(std::move(out));
}
Expected<Variant> asc(Args args, BuiltinContext&) {
    auto s = textArg(args[0]);
    if (!s) {
        return s.error();
    }
    if (s->empty()) {
        return runError(kErrInvalidCall);
    }
    const std::string bytes = utf8ToCp1252(characters(*s, 0, 1));
    return Variant(
        static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes.empty() ? '?' : bytes[0])));
}
Expected<Variant> space(Args args, BuiltinContext&) {
    auto n = longArg(args[0]);
    if (!n) {
        return n.error();
    }
    if (*n < 0) {
        return runError(kErrInvalidCall);
    }
    if (static_cast<std::size_t>(*n) > kMaxStringLength) {
        return runError(kErrOutOfStringSpace);
    }
    return Variant(std::string(static_cast<std::size_t>(*n), ' '));
}
// String(n, c): n times the character with code c (taken Mod 256), or the first character of
// the text c.
Expected<Variant> stringOf(Args args, BuiltinContext&) {
    if (args[0].isNull() || args[1].isNull()) {
        return Variant::null();
    }
    auto n = longArg(args[0]);
    if (!n) {
        return n.error();
    }
    std::string character;
    if (args[1].type() == VarType::Bstr) {
        character = std::string(characters(args[1].stringValue(), 0, 1));
    } else {
        auto code = longArg(args[1]);
        if (!code) {
            return code.error();
        }
        appendUtf8(character,
                   cp1252ToCodePoint(static_cast<std::uint8_t>(((*code % 256) + 256) % 256)));
    }
    if (*n < 0 || character.empty()) {
        return runError(kErrInvalidCall);
    }
    if (static_cast<std::size_t>(*n) > kMaxStringLength / character.size()) {
        return runError(kErrOutOfStringSpace);
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(*n) * character.size());
    for (std::int32_t i = 0; i < *n; ++i) {
        out += character;
    }
    return Variant(std::move(out));
}
Expected<Variant> hex(Args args, BuiltinContext&) {
    auto n = longArg(args[0]);
    if (!n) {
        return n.error();
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<std::uint32_t>(*n));
    return Variant(std::string(buffer));
}

// ---- numbers ----
// A numeric argument as it is, for the functions that keep the type (Abs, Int, Fix).
Expected<Variant> sameTypeReal(Args args, double (*f)(double)) {
    const Variant& v = args[0];
    if (v.isNull()) {
        return Variant::null();
    }
    auto r = realArg(v);
    if (!r) {
        return r.error();
    }
    const double result = f(*r);
    switch (v.type()) {
    case VarType::UI1:
    case VarType::I2:
    case VarType::I4:
    case VarType::Bool:
    case VarType::Empty: {
        if (result >= -32768 && result <= 32767 && v.type() != VarType::I4) {
            return Variant(static_cast<std::int16_t>(result));
        }
        if (result >= -2147483648.0 && result <= 2147483647.0) {
            return Variant(static_cast<std::int32_t>(result));
        }
        return runError(kErrOverflow);
    }
    case VarType::R4:
        return Variant(static_cast<float>(result));
    default:
        return Variant(result);
    }
}
Expected<Variant> absValue(Args args, BuiltinContext&) {
    return sameTypeReal(args, [](double x) { return std::fabs(x); });
}
Expected<Variant> intValue(Args args, BuiltinContext&) {
    return sameTypeReal(args, [](double x) { return std::floor(x); });
}
Expected<Variant> fixValue(Args args, BuiltinContext&) {
    return sameTypeReal(args, [](double x) { return std::trunc(x); });
}
Expected<Variant> sgn(Args args, BuiltinContext&) {
    auto r = realArg(args[0]);
    if (!r) {
        return r.error();
    }
    return Variant(static_cast<std::int16_t>(*r > 0 ? 1 : *r < 0 ? -1 : 0));
}
Expected<Variant> round(Args args, BuiltinContext&) {
    auto r = realArg(args[0]);
    if (!r) {
        return r.error();
    }
    std::int32_t digits = 0;
    if (given(args, 1)) {
        auto d = longArg(args[1]);
        if (!d) {
            return d.error();
        }
        if (*d < 0 || *d > 22) {
            return runError(kErrInvalidCall);
        }
        digits = *d;
    }
    const double scale = std::pow(10.0, digits);
    const double rounded = vb::bankersRound(*r * scale) / scale;
    if (args[0].type() == VarType::I2 || args[0].type() == VarType::I4) {
        return Variant(args[0]);
    }
    return Variant(rounded);
}
template <double (*F)(double)>
Expected<Variant> mathFunction(Args args, BuiltinContext&) {
    auto r = realArg(args[0]);
    if (!r) {
        return r.error();
    }
    const double y = F(*r);
    if (std::isnan(y)) {
        return runError(kErrInvalidCall);
    }
    if (!std::isfinite(y)) {
        return runError(kErrOverflow);
    }
    return Variant(y);
}
double mathSqrt(double x) {
    return std::sqrt(x);
}
double mathExp(double x) {
    return std::exp(x);
}
double mathLog(double x) {
    return x <= 0 ? std::nan("") : std::log(x);
}
double mathSin(double x) {
    return std::sin(x);
}
double mathCos(double x) {
    return std::cos(x);
}
double mathTan(double x) {
    return std::tan(x);
}
double mathAtn(double x) {
    return std::atan(x);
}

// VB's generator: a 24-bit linear congruence.
Expected<Variant> rnd(Args args, BuiltinContext& ctx) {
    if (given(args, 0)) {
        auto r = realArg(args[0]);
        if (!r) {
            return r.error();
        }
        if (*r == 0) {
            return Variant(static_cast<float>(ctx.lastRandom));
        }
        if (*r < 0) {
            const auto f = static_cast<float>(*r);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            ctx.randomState = (bits + (bits >> 24)) & 0xFFFFFFu;
        }
    }
    ctx.randomState = (ctx.randomState * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    ctx.lastRandom = static_cast<double>(ctx.randomState) / 16777216.0;
    return Variant(static_cast<float>(ctx.lastRandom));
}
Expected<Variant> randomize(Args args, BuiltinContext& ctx) {
    (void)args;
    ctx.randomState = static_cast<std::uint32_t>(ctx.host.clock().wallMilliseconds()) & 0xFFFFFFu;
    return Variant();
}

double nowOf(const Clock& clock) {
    const auto ms = std::chrono::milliseconds(clock.wallMilliseconds());
    return oleDateFromTimePoint(std::chrono::system_clock::time_point(ms));
}
Expected<Variant> now(Args, BuiltinContext& ctx) {
    return Variant::fromDate(nowOf(ctx.host.clock()));
}
Expected<Variant> timer(Args, BuiltinContext& ctx) {
    const double date = nowOf(ctx.host.clock());
    const double fraction = date - std::floor(date);
    return Variant(static_cast<float>(fraction * 86400.0));
}
Expected<Variant> dateSerial(Args args, BuiltinContext&) {
    std::array<std::int32_t, 3> part{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto n = longArg(args[i]);
        if (!n) {
            return n.error();
        }
        part[i] = *n;
    }
    std::int64_t year = part[0];
    if (year >= 0 && year <= 29) {
        year += 2000;
    } else if (year >= 30 && year <= 99) {
        year += 1900;
    }
    // Months and days outside their range roll over, as in DateSerial(2024, 13, 0).
    const std::int64_t months = year * 12 + part[1] - 1;
    const std::int64_t y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const std::int64_t m = months - y * 12 + 1;
    if (y < 100 || y > 9999) {
        return runError(kErrInvalidCall);
    }
    const double days =
        static_cast<double>(daysFromCivil(static_cast<int>(y), static_cast<int>(m), 1) -
                            daysFromCivil(1899, 12, 30)) +
        part[2] - 1;
    if (days < -657434.0 || days > 2958465.0) {
        return runError(kErrInvalidCall);
    }
    return Variant::fromDate(days);
}

// ---- inspection ----
Expected<Variant> isNumeric(Args args, BuiltinContext&) {
    const Variant& v = args[0];
    switch (v.type()) {
    case VarType::Bstr:
        return Variant(static_cast<bool>(v.toR8()));
    case VarType::Null:
    case VarType::Date:
    case VarType::Error:
    case VarType::Dispatch:
    case VarType::Unknown:
    case VarType::Array:
        return Variant(false);
    default:
        return Variant(true);
    }
}
Expected<Variant> isMissing(Args args, BuiltinContext&) {
    return Variant(args[0].isMissing());
}
Expected<Variant> isEmpty(Args args, BuiltinContext&) {
    return Variant(args[0].isEmpty());
}
Expected<Variant> isNull(Args args, BuiltinContext&) {
    return Variant(args[0].isNull());
}
Expected<Variant> isObject(Args args, BuiltinContext&) {
    return Variant(args[0].isObject());
}
Expected<Variant> isArray(Args args, BuiltinContext&) {
    return Variant(args[0].isArray());
}

Expected<Variant> typeName(Args args, BuiltinContext&) {
    const Variant& v = args[0];
    if (const SafeArray* array = v.array()) {
        return Variant(typeNameOf(array->elementType()) + "()");
    }
    if (v.isObject()) {
        const ComPtr<IUnknown> object = v.object();
        if (!object) {
            return Variant("Nothing");
        }
        auto dispatch = v.toDispatch();
        if (dispatch && *dispatch && (*dispatch)->GetTypeInfo()) {
            return Variant((*dispatch)->GetTypeInfo()->interfaceName());
        }
        return Variant("Object");
    }
    return Variant(typeNameOf(v.type()));
}
Expected<Variant> varType(Args args, BuiltinContext&) {
    return Variant(static_cast<std::int16_t>(args[0].vt() & ~VT_BYREF));
}
Expected<Variant> arrayOf(Args args, BuiltinContext&) {
    auto array = SafeArray::create1D(VarType::Variant, static_cast<std::uint32_t>(args.size()));
    if (!array) {
        return runError(kErrOutOfMemory);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        (void)array->put(static_cast<std::int32_t>(i), args[i]);
    }
    return Variant(std::move(*array));
}
Expected<Variant> bound(Args args, bool upper) {
    const SafeArray* array = args[0].array();
    if (!array) {
        return runError(kErrTypeMismatch);
    }
    std::int32_t dimension = 1;
    if (given(args, 1)) {
        auto d = longArg(args[1]);
        if (!d) {
            return d.error();
        }
        dimension = *d;
    }
    if (dimension < 1 || dimension > array->dimensions()) {
        return runError(kErrSubscript);
    }
    if (upper) {
        return Variant(static_cast<std::int32_t>(array->upperBound(dimension - 1)));
    }
    return Variant(array->lowerBound(dimension - 1));
}
Expected<Variant> ubound(Args args, BuiltinContext&) {
    return bound(args, true);
}
Expected<Variant> lbound(Args args, BuiltinContext&) {
    return bound(args, false);
}

// ---- the host ----
Expected<Variant> msgBox(Args args, BuiltinContext& ctx) {
    auto prompt = textArg(args[0]);
    if (!prompt) {
        return prompt.error();
    }
    std::int32_t buttons = 0;
    if (given(args, 1)) {
        auto b = longArg(args[1]);
        if (!b) {
            return b.error();
        }
        buttons = *b;
    }
    std::string title;
    if (given(args, 2)) {
        auto t = textArg(args[2]);
        if (!t) {
            return t.error();
        }
        title = std::move(*t);
    }
    return Variant(static_cast<std::int16_t>(ctx.host.msgBox(*prompt, buttons, title)));
}
Expected<Variant> inputBox(Args args, BuiltinContext& ctx) {
    std::array<std::string, 3> text;
    for (std::size_t i = 0; i < 3; ++i) {
        if (given(args, i)) {
            auto t = textArg(args[i]);
            if (!t) {
                return t.error();
            }
            text[i] = std::move(*t);
        }
    }
    return Variant(ctx.host.inputBox(text[0], text[1], text[2]));
}
Expected<Variant> doEvents(Args, BuiltinContext& ctx) {
    ctx.host.doEvents();
    return Variant(std::int16_t{0});
}
Expected<Variant> beep(Args, BuiltinContext& ctx) {
    ctx.host.beep();
    return Variant();
}
Expected<Variant> createObject(Args args, BuiltinContext& ctx) {
    auto name = textArg(args[0]);
    if (!name) {
        return name.error();
    }
    auto object = ctx.host.createObject(*name);
    if (!object) {
        return runError(kErrCannotCreateObject,
                        errorText(kErrCannotCreateObject) + ": " + object.error().message);
    }
    return Variant(*object);
}
Expected<Variant> errObject(Args, BuiltinContext& ctx) {
    return Variant(ctx.errObject);
}
Expected<Variant> hostGlobal(Args args, BuiltinContext& ctx) {
    auto object = ctx.host.globalObject(args[0].stringValue());
    if (!object) {
        return runError(kErrObjectRequired);
    }
    return Variant(object);
}

Expected<Variant> hostApplication(Args, BuiltinContext& ctx) {
    auto object = ctx.host.applicationObject();
    if (!object) {
        return runError(kErrObjectRequired);
    }
    return Variant(object);
}

constexpr int kMany = 255;

constexpr Builtin kBuiltins[] = {
    {"(application)", 0, 0, hostApplication},
    {"(global)", 1, 1, hostGlobal},
    {"Abs", 1, 1, absValue},
    {"Array", 0, kMany, arrayOf},
    {"Asc", 1, 1, asc},
    {"Atn", 1, 1, mathFunction<mathAtn>},
    {"Beep", 0, 0, beep},
    {"CBool", 1, 1, cbool},
    {"CByte", 1, 1, cbyte},
    {"CCur", 1, 1, ccur},
    {"CDate", 1, 1, cdate},
    {"CDbl", 1, 1, cdbl},
    {"Chr", 1, 1, chr},
    {"CInt", 1, 1, cint},
    {"CLng", 1, 1, clng},
    {"Cos", 1, 1, mathFunction<mathCos>},
    {"CreateObject", 1, 2, createObject},
    {"CSng", 1, 1, csng},
    {"CStr", 1, 1, cstr},
    {"CVar", 1, 1, cvar},
    {"DateSerial", 3, 3, dateSerial},
    {"DoEvents", 0, 0, doEvents},
    {"Err", 0, 0, errObject},
    {"Exp", 1, 1, mathFunction<mathExp>},
    {"Fix", 1, 1, fixValue},
    {"Format", 1, 2, format},
    {"Hex", 1, 1, hex},
    {"InputBox", 1, 3, inputBox},
    {"InStr", 2, 3, instr},
    {"Int", 1, 1, intValue},
    {"IsArray", 1, 1, isArray},
    {"IsEmpty", 1, 1, isEmpty},
    {"IsMissing", 1, 1, isMissing},
    {"IsNull", 1, 1, isNull},
    {"IsNumeric", 1, 1, isNumeric},
    {"IsObject", 1, 1, isObject},
    {"Join", 1, 2, join},
    {"LBound", 1, 2, lbound},
    {"LCase", 1, 1, lcase},
    {"Left", 2, 2, left},
    {"Len", 1, 1, len},
    {"Log", 1, 1, mathFunction<mathLog>},
    {"LTrim", 1, 1, ltrim},
    {"Mid", 2, 3, mid},
    {"MsgBox", 1, 3, msgBox},
    {"Now", 0, 0, now},
    {"Randomize", 0, 1, randomize},
    {"Replace", 3, 3, replace},
    {"Right", 2, 2, right},
    {"Rnd", 0, 1, rnd},
    {"Round", 1, 2, round},
    {"RTrim", 1, 1, rtrim},
    {"Sgn", 1, 1, sgn},
    {"Sin", 1, 1, mathFunction<mathSin>},
    {"Space", 1, 1, space},
    {"Split", 1, 2, split},
    {"Sqr", 1, 1, mathFunction<mathSqrt>},
    {"Str", 1, 1, str},
    {"String", 2, 2, stringOf},
    {"Tan", 1, 1, mathFunction<mathTan>},
    {"Timer", 0, 0, timer},
    {"Trim", 1, 1, trimBoth},
    {"TypeName", 1, 1, typeName},
    {"UBound", 1, 2, ubound},
    {"UCase", 1, 1, ucase},
    {"Val", 1, 1, val},
    {"VarType", 1, 1, varType},
};

struct NamedConstant {
    std::string_view name;
    Variant (*value)();
};

template <std::int16_t N>
Variant integerConstant() {
    return Variant(N);
}
Variant crlf() {
    return Variant("\r\n");
}
Variant cr() {
    return Variant("\r");
}
Variant lf() {
    return Variant("\n");
}
Variant tab() {
    return Variant("\t");
}
Variant nullString() {
    return Variant(std::string());
}

constexpr NamedConstant kConstants[] = {
    {"vbAbort", integerConstant<3>},
    {"vbAbortRetryIgnore", integerConstant<2>},
    {"vbCancel", integerConstant<2>},
    {"vbCr", cr},
    {"vbCritical", integerConstant<16>},
    {"vbCrLf", crlf},
    {"vbDefaultButton1", integerConstant<0>},
    {"vbDefaultButton2", integerConstant<256>},
    {"vbDefaultButton3", integerConstant<512>},
    {"vbExclamation", integerConstant<48>},
    {"vbIgnore", integerConstant<5>},
    {"vbInformation", integerConstant<64>},
    {"vbLf", lf},
    {"vbNewLine", crlf},
    {"vbNo", integerConstant<7>},
    {"vbNullString", nullString},
    {"vbObjectError", [] { return Variant(std::int32_t{-2147221504}); }},
    {"vbOK", integerConstant<1>},
    {"vbOKCancel", integerConstant<1>},
    {"vbOKOnly", integerConstant<0>},
    {"vbQuestion", integerConstant<32>},
    {"vbRetry", integerConstant<4>},
    {"vbRetryCancel", integerConstant<5>},
    {"vbTab", tab},
    {"vbYes", integerConstant<6>},
    {"vbYesNo", integerConstant<4>},
    {"vbYesNoCancel", integerConstant<3>},
};

} // namespace

int findBuiltin(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kBuiltins); ++i) {
        if (equalsNoCase(kBuiltins[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Builtin& builtinAt(int index) {
    return kBuiltins[static_cast<std::size_t>(index)];
}

std::optional<Variant> builtinConstant(std::string_view name) {
    for (const NamedConstant& c : kConstants) {
        if (equalsNoCase(c.name, name)) {
            return c.value();
        }
    }
    return std::nullopt;
}

std::optional<VarType> builtinType(std::string_view name) {
    static constexpr std::pair<std::string_view, VarType> kTypes[] = {
        {"Integer", VarType::I2},      {"Long", VarType::I4},         {"Single", VarType::R4},
        {"Double", VarType::R8},       {"Currency", VarType::Cy},     {"Byte", VarType::UI1},
        {"Boolean", VarType::Bool},    {"String", VarType::Bstr},     {"Date", VarType::Date},
        {"Variant", VarType::Variant}, {"Object", VarType::Dispatch},
    };
    for (const auto& [typeName, type] : kTypes) {
        if (equalsNoCase(typeName, name)) {
            return type;
        }
    }
    return std::nullopt;
}

std::string typeNameOf(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::I2:
        return "Integer";
    case VarType::I4:
        return "Long";
    case VarType::R4:
        return "Single";
    case VarType::R8:
        return "Double";
    case VarType::Cy:
        return "Currency";
    case VarType::Date:
        return "Date";
    case VarType::Bstr:
        return "String";
    case VarType::Bool:
        return "Boolean";
    case VarType::UI1:
        return "Byte";
    case VarType::Error:
        return "Error";
    case VarType::Variant:
        return "Variant";
    case VarType::Dispatch:
    case VarType::Unknown:
        return "Object";
    default:
        return varTypeName(type);
    }
}
Expected<std::string> printText(const Variant& value) {
    const Variant& v = value.deref();
    switch (v.type()) {
    case VarType::Empty:
        return std::string();
    case VarType::Null:
        return std::string("Null");
    case VarType::Bstr:
        return v.stringValue();
    case VarType::Bool:
        return std::string(v.integerValue() != 0 ? "True" : "False");
    case VarType::R4: {
        // A Single shows the seven digits it holds, not the double it widens to.
        auto text = v.toString();
        return vb::Str(vb::Val(text ? *text : std::string())) + " ";
    }
    default:
        break;
    }
    if (v.type() != VarType::Date && v.type() != VarType::Error) {
        if (auto r = v.toR8()) {
            return vb::Str(*r) + " ";
        }
    }
    // Arrays and objects have no text to print.
    auto text = v.toString();
    if (!text) {
        return runError(kErrTypeMismatch);
    }
    return text;
}

} // namespace platform::macro
