// The colours of a line of macro source.
#include <platform/macro/syntax_colouring.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace platform::macro {

namespace {

// Lower case, sorted: the statements, declarations, types, operators and literals of the
// language as the editor marks them.
constexpr std::string_view kKeywords[] = {
    "and",        "as",         "binary",  "boolean", "byref",    "byte",     "byval",
    "call",       "case",       "compare", "const",   "currency", "date",     "declare",
    "dim",        "do",         "double",  "each",    "else",     "elseif",   "empty",
    "end",        "eqv",        "erase",   "error",   "exit",     "explicit", "false",
    "for",        "function",   "get",     "global",  "gosub",    "goto",     "if",
    "imp",        "in",         "integer", "is",      "let",      "like",     "long",
    "loop",       "lset",       "me",      "mod",     "new",      "next",     "not",
    "nothing",    "null",       "object",  "on",      "option",   "optional", "or",
    "paramarray", "preserve",   "print",   "private", "property", "public",   "redim",
    "rem",        "resume",     "return",  "rset",    "select",   "set",      "single",
    "static",     "step",       "stop",    "string",  "sub",      "text",     "then",
    "to",         "true",       "type",    "until",   "variant",  "wend",     "while",
    "with",       "withevents", "xor",
};

// Length of "paramarray" and "withevents". It sizes the buffer in isKeyword and rejects longer
// words up front, so a longer keyword added to the table would never match until this grows.
constexpr std::size_t kLongestKeyword = 10;

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(char16_t c) {
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
bool isNameChar(char16_t c) {
    return isAsciiLetter(c) || isDecimalDigit(c) || c == u'_';
}
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool isTypeSuffix(char16_t c) {
    return c == u'%' || c == u'&' || c == u'!' || c == u'#' || c == u'@' || c == u'$';
}

// Where a number that starts at `at` ends: digits with a fraction and an exponent, or &H and &O
// forms, each with an optional type suffix.
std::size_t numberEnd(std::u16string_view line, std::size_t at) {
    // Traced on "1.5E-3#" from 0: the digits and fraction end at 3, the exponent at 6, and the
    // suffix takes the end to 7.
    std::size_t i = at;
    // The next character is read without a bounds check; colourLine calls this for an ampersand
    // only after checking that two more characters follow.
    if (line[i] == u'&') {
        const bool hex = line[i + 1] == u'H' || line[i + 1] == u'h';
        i += 2;
        while (i < line.size() && (hex ? isHexDigit(line[i]) : isDecimalDigit(line[i]))) {
            ++i;
        }
    } else {
        while (i < line.size() && isDecimalDigit(line[i])) {
            ++i;
        }
        if (i < line.size() && line[i] == u'.') {
            ++i;
            while (i < line.size() && isDecimalDigit(line[i])) {
                ++i;
            }
        }
        if (i < line.size() &&
            (line[i] == u'e' || line[i] == u'E' || line[i] == u'd' || line[i] == u'D')) {
            // The exponent is looked at through `j` and accepted only once a digit is found. In
            // "2Else" the E is followed by a letter, so the number ends after the 2 and Else is
            // still read as a word.
            std::size_t j = i + 1;
            if (j < line.size() && (line[j] == u'+' || line[j] == u'-')) {
                ++j;
            }
            if (j < line.size() && isDecimalDigit(line[j])) {
                i = j;
                while (i < line.size() && isDecimalDigit(line[i])) {
                    ++i;
                }
            }
        }
    }
    // The dollar sign marks text, so it does not belong to a number.
    if (i < line.size() && isTypeSuffix(line[i]) && line[i] != u'$') {
        ++i;
    }
    return i;
}

// Collects the spans of one line in the caller's vector, which it clears on construction and must
// not outlive. Column limits are enforced here alone, so colourLine can pass the true ends of its
// tokens.
class SpanWriter {
public:
    explicit SpanWriter(std::vector<SyntaxSpan>& spans) : m_spans(spans) { m_spans.clear(); }
    void add(std::size_t start, std::size_t end, SyntaxKind kind) {
        if (start >= kMaxColouredColumns || end <= start) {
            return;
        }
        // A stretch crossing the limit is cut, not dropped: 4090 to 4100 is stored with length 6.
        // The cut also keeps both values well within 32 bits.
        end = std::min(end, kMaxColouredColumns);
        m_spans.push_back(
            {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start), kind});
    }

private:
    std::vector<SyntaxSpan>& m_spans;
};

} // namespace

// Lowers the word into a fixed buffer and searches the table. The length check protects that
// buffer, and a digit or underscore rules the word out, since no keyword contains one.
bool isKeyword(std::u16string_view word) {
    if (word.empty() || word.size() > kLongestKeyword) {
        return false;
    }
    char lower[kLongestKeyword];
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (!isAsciiLetter(c)) {
            return false;
        }
        lower[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    const std::string_view key(lower, word.size());
    // Binary search needs kKeywords in sorted order; an entry out of place could make itself or
    // others unfindable.
    return std::binary_search(std::begin(kKeywords), std::end(kKeywords), key);
}

// Walks the line once from left to right, taking a whole token at each step, so an apostrophe
// inside a string is never seen as a comment and digits inside a name never as a number. Every
// branch either advances `i` or returns.
void colourLine(std::u16string_view line, std::vector<SyntaxSpan>& spans) {
    SpanWriter out(spans);
    // Rem is a comment where a statement starts: after blanks at the line's start or a colon.
    bool statementStart = true;
    std::size_t i = 0;
    while (i < line.size()) {
        const char16_t c = line[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        const bool wasStatementStart = statementStart;
        // Blanks skip this line and so leave the flag as it was. In "x = 1: Rem note" the colon
        // sets it, the space keeps it, and Rem at 7 colours the remaining 8 characters as a
        // comment.
        statementStart = c == u':';
        if (c == u'\'') {
            out.add(i, line.size(), SyntaxKind::Comment);
            return;
        }
        if (c == u'"') {
            std::size_t end = i + 1;
            // A string without a closing quote runs to the end of the line.
            while (end < line.size()) {
                if (line[end] == u'"') {
                    if (end + 1 < line.size() && line[end + 1] == u'"') {
                        end += 2; // a doubled quote stands for one
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            out.add(i, end, SyntaxKind::String);
            i = end;
            continue;
        }
        // An ampersand is also an operator, so it starts a number only with a radix letter and a
        // digit behind it. The length check here is what numberEnd depends on.
        const bool radix = c == u'&' && i + 2 < line.size() &&
                           (line[i + 1] == u'H' || line[i + 1] == u'h' || line[i + 1] == u'O' ||
                            line[i + 1] == u'o') &&
                           isHexDigit(line[i + 2]);
        // A dot after a name character or a closing parenthesis is taken as member access, so ".5"
        // counts as a number in "= .5" but the dot does not start one in "f(1).5".
        const bool fraction = c == u'.' && i + 1 < line.size() && isDecimalDigit(line[i + 1]) &&
                              (i == 0 || (!isNameChar(line[i - 1]) && line[i - 1] != u')'));
        if (isDecimalDigit(c) || radix || fraction) {
            const std::size_t end = numberEnd(line, i);
            out.add(i, end, SyntaxKind::Number);
            i = end;
            continue;
        }
        if (isAsciiLetter(c)) {
            std::size_t end = i + 1;
            while (end < line.size() && isNameChar(line[end])) {
                ++end;
            }
            const std::u16string_view word = line.substr(i, end - i);
            // A member after a dot is a name of its object, whatever it spells.
            const bool member = i > 0 && line[i - 1] == u'.';
            if (!member && isKeyword(word)) {
                const bool rem = word.size() == 3 && (word[0] == u'R' || word[0] == u'r') &&
                                 (word[1] == u'E' || word[1] == u'e') &&
                                 (word[2] == u'M' || word[2] == u'm');
                // Elsewhere in a statement Rem falls through and is coloured as an ordinary
                // keyword.
                if (rem && wasStatementStart) {
                    out.add(i, line.size(), SyntaxKind::Comment);
                    return;
                }
                out.add(i, end, SyntaxKind::Keyword);
            }
            // The suffix is skipped but left out of the span, so "String$" colours six characters.
            // Skipping it also stops the ampersand of a name like "n&" from being examined as the
            // start of a number.
            if (end < line.size() && isTypeSuffix(line[end])) {
                ++end;
            }
            i = end;
            continue;
        }
        // Operators, punctuation and other characters get no span.
        ++i;
    }
}

} // namespace platform::macro
