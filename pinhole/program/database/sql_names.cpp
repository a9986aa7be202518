// The checks of names that go into SQL text.
#include <pinhole/program/database/sql_names.h>

#include <cctype>

namespace irisett {

namespace {

// Decides which strings may stand as names in SQL text by accepting fixed forms, not by escaping.
// Bracketed checks nothing itself, so IsPlainName has to accept the name first.
bool IsControl(char c) {
    // With a signed char, a byte such as 0xC3 would be negative and count as a control character.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool IsBareName(std::string_view name) {
    if (name.empty())
        return false;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_')
            return false;
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty())
        return false;
    for (const char c : name)
        if (c == ']' || c == ';' || IsControl(c))
            return false;
    return true;
}

std::string Bracketed(std::string_view name) {
    return "[" + std::string(name) + "]";
}

bool IsColumnList(std::string_view fields) {
    if (Trimmed(fields) == "*")
        return true;
    // No "]" may close a name early: each item is a whole bracketed name or a bare one.
    while (true) {
        // The split comes before brackets are looked at, so "[a,b]" falls into "[a" and "b]" and
        // is refused, although IsPlainName accepts "a,b".
        const std::size_t comma = fields.find(',');
        const std::string_view item = Trimmed(fields.substr(0, comma));
        // More than two characters, so that "[]" fails.
        const bool bracketed = item.size() > 2 && item.front() == '[' && item.back() == ']' &&
                               IsPlainName(item.substr(1, item.size() - 2)) &&
                               item.substr(1, item.size() - 2).find('[') == std::string_view::npos;
        if (!bracketed && !IsBareName(item))
            return false;
        if (comma == std::string_view::npos)
            return true;
        // After a trailing comma the rest is empty, which fails as a bare name: "a," is refused.
        fields.remove_prefix(comma + 1);
    }
}

} // namespace irisett
