// The lexer of macro modules.
#include <platform/macro/lexer.h>

#include <platform/base/cformat.h>
#include <platform/base/strings.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::macro {

namespace {

// Splits macro source into tokens in one pass from left to right. next() looks at the character at
// m_at and hands it to the reader for its form, which moves m_at past what it took and pushes at
// most one token. The order of the tests in next() matters, as one character can begin several
// forms; the last token and m_spaceBefore settle some of these cases. The first error ends the run
// with its module and position.
bool isIdentStart(char c) {
    // A byte from 0x80 up counts as a letter, so a UTF-8 name stays whole without being decoded.
    // Where char is signed such bytes are negative, hence the cast.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isIdentChar(char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Good for one run, since run() moves the tokens out. The source and module name are views and
// must outlive the lexer.
class Lexer {
public:
    Lexer(std::string_view source, std::string_view module) : m_src(source), m_module(module) {}

    Expected<std::vector<Token>> run() {
        while (m_at < m_src.size()) {
            if (auto s = next(); !s) {
                return s.error();
            }
        }
        // Ends the last statement even if the source has no final line break; if it has one, two
        // Newline tokens stand before End.
        push(TokenKind::Newline, "\n");
        push(TokenKind::End, "");
        return std::move(m_tokens);
    }

private:
    // Past the end this gives '\0', so the readers can look ahead without checking bounds.
    char peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_src.size() ? m_src[m_at + ahead] : '\0';
    }
    // Columns count bytes from 1: a tab is one column, a two-byte letter two.
    SourcePos pos() const { return {m_line, static_cast<int>(m_at - m_lineStart) + 1}; }
    // Takes the position as an argument because most readers have moved m_at by the time they
    // push. The blank flag is used up here, so it describes only the gap before this token.
    void push(TokenKind kind, std::string text, SourcePos at) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.pos = at;
        t.spaceBefore = m_spaceBefore;
        m_spaceBefore = false;
        m_tokens.push_back(std::move(t));
    }
    void push(TokenKind kind, std::string text) { push(kind, std::move(text), pos()); }
    // To be called once m_at is past the line break, as columns are measured from this m_at.
    void newLine() {
        ++m_line;
        m_lineStart = m_at;
    }
    void skipToLineEnd() {
        while (m_at < m_src.size() && m_src[m_at] != '\n' && m_src[m_at] != '\r') {
            ++m_at;
        }
    }
    // With no text given, any token of the kind matches.
    bool lastIs(TokenKind kind, std::string_view text = {}) const {
        return !m_tokens.empty() && m_tokens.back().kind == kind &&
               (text.empty() || m_tokens.back().text == text);
    }
    bool atStatementStart() const {
        return m_tokens.empty() || lastIs(TokenKind::Newline) || lastIs(TokenKind::Colon);
    }

    Status next() {
        const char c = peek();
        if (isSpaceOrTab(c)) {
            ++m_at;
            m_spaceBefore = true;
            return {};
        }
        if (c == '\r' || c == '\n') {
            const SourcePos at = pos();
            // CR LF is one break; taken as two it would count the line twice.
            m_at += (c == '\r' && peek(1) == '\n') ? 2 : 1;
            // Blank and comment lines add no further Newline token, but newLine() still counts
            // them, so that positions stay right.
            if (!lastIs(TokenKind::Newline) || m_tokens.size() == 0) {
                push(TokenKind::Newline, "\n", at);
            }
            newLine();
            return {};
        }
        if (c == '\'') {
            skipToLineEnd();
            return {};
        }
        // Underscores inside a name are taken by identifier(). If other text follows this one on
        // its line, it falls through to punctuation(), which refuses it.
        if (c == '_' && m_spaceBefore && isLineContinuation()) {
            return {};
        }
        if (c == '"') {
            return string();
        }
        // ".5" is a number, but after a name or ")" the dot stays an operator.
        if (isDigit(c) || (c == '.' && isDigit(peek(1)) && !lastIs(TokenKind::Identifier) &&
                           !lastIs(TokenKind::Operator, ")"))) {
            return number();
        }
        // Tested before punctuation(), which would take the "&" as an operator.
        if (c == '&' && (peek(1) == 'H' || peek(1) == 'h' || peek(1) == 'O' || peek(1) == 'o') &&
            std::isxdigit(static_cast<unsigned char>(peek(2)))) {
            return radixNumber();
        }
        if (isIdentStart(c)) {
            return identifier();
        }
        if (c == '[') {
            return bracketedIdentifier();
        }
        return punctuation();
    }

    // " _" then blanks up to the end of the line: the statement goes on on the next line.
    bool isLineContinuation() {
        std::size_t i = m_at + 1;
        while (i < m_src.size() && isSpaceOrTab(m_src[i])) {
            ++i;
        }
        if (i < m_src.size() && m_src[i] != '\r' && m_src[i] != '\n') {
            return false;
        }
        // m_at moves only once the rest of the line is known to be blank, so a false result leaves
        // the position untouched.
        m_at = i;
        if (m_at < m_src.size()) {
            m_at +=
                (m_src[m_at] == '\r' && m_at + 1 < m_src.size() && m_src[m_at + 1] == '\n') ? 2 : 1;
            newLine();
        }
        // The break counts as a blank, which also lets the next line begin with a continuation of
        // its own.
        m_spaceBefore = true;
        return true;
    }

    Status string() {
        const SourcePos at = pos();
        ++m_at;
        std::string text;
        for (;;) {
            // A string cannot cross a line end; the error points to its opening quote.
            if (m_at >= m_src.size() || peek() == '\n' || peek() == '\r') {
                return compileError(m_module, at, "Expected: \" (the string has no end)");
            }
            const char c = m_src[m_at++];
            if (c == '"') {
                // A doubled quote stands for one: the second is skipped and c, still a quote,
                // joins the text, so "a""b" gives a"b.
                if (peek() != '"') {
                    break;
                }
                ++m_at;
            }
            text += c;
        }
        push(TokenKind::String, std::move(text), at);
        return {};
    }

    Status number() {
        const SourcePos at = pos();
        const std::size_t start = m_at;
        bool real = false;
        while (isDigit(peek())) {
            ++m_at;
        }
        // The dot belongs to the number unless a letter follows: "1.5" and "1." are real, while in
        // "1.x" the number ends after the 1.
        if (peek() == '.' && (isDigit(peek(1)) || !isIdentStart(peek(1)))) {
            real = true;
            ++m_at;
            while (isDigit(peek())) {
                ++m_at;
            }
        }
        // The letter is an exponent only when a digit follows, with or without a sign between. The
        // step of 2 passes the letter and the sign or first digit; the loop takes the rest.
        if ((peek() == 'E' || peek() == 'e' || peek() == 'D' || peek() == 'd') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            real = true;
            m_at += 2;
            while (isDigit(peek())) {
                ++m_at;
            }
        }
        std::string digits(m_src.substr(start, m_at - start));
        // The language also writes exponents with D: "1D3" is handed to parseDouble as "1E3".
        for (char& d : digits) {
            if (d == 'D' || d == 'd') {
                d = 'E';
            }
        }
        const auto parsed = parseDouble(digits);
        if (!parsed) {
            return compileError(m_module, at, "Overflow (the number is out of range)");
        }
        const double value = *parsed;
        // Read after the digits were cut out, so the suffix shows in the type of the token's value
        // but not in its text.
        const char suffix = typeSuffix();
        Variant v;
        if (auto s = numberOfForm(value, real, suffix, v); !s) {
            return compileError(m_module, at, s.message());
        }
        push(TokenKind::Number, digits, at);
        m_tokens.back().value = std::move(v);
        return {};
    }

    char typeSuffix() {
        const char c = peek();
        if (c == '%' || c == '&' || c == '!' || c == '#' || c == '@') {
            // "&" is also concatenation: a suffix only when no operand follows right away.
            if (c == '&' && (isIdentChar(peek(1)) || peek(1) == '"')) {
                return 0;
            }
            // "#" may start a date literal elsewhere; after a number it is a suffix.
            ++m_at;
            return c;
        }
        return 0;
    }

    // A suffix fixes the type, and "%" or "&" fails on a real number or one out of range, as in
    // 40000%. Without a suffix the smallest fitting type is taken: 5 is an Integer, 40000 a Long,
    // and 3000000000 or any number with a dot or exponent a Double.
    static Status numberOfForm(double value, bool real, char suffix, Variant& out) {
        const auto fits = [&](double lo, double hi) { return value >= lo && value <= hi; };
        switch (suffix) {
        case '%':
            if (real || !fits(-32768, 32767)) {
                return Status::failure(6, "Overflow");
            }
            out = Variant(static_cast<std::int16_t>(value));
            return {};
        case '&':
            if (real || !fits(-2147483648.0, 2147483647.0)) {
                return Status::failure(6, "Overflow");
            }
            out = Variant(static_cast<std::int32_t>(value));
            return {};
        case '!':
            out = Variant(static_cast<float>(value));
            return {};
        case '@':
            // Scaled to ten-thousandths: 1.5@ is stored as 15000.
            out = Variant(Currency{static_cast<std::int64_t>(std::llround(value * 10000.0))});
            return {};
        case '#':
            out = Variant(value);
            return {};
        default:
            break;
        }
        if (!real && fits(-32768, 32767)) {
            out = Variant(static_cast<std::int16_t>(value));
        } else if (!real && fits(-2147483648.0, 2147483647.0)) {
            out = Variant(static_cast<std::int32_t>(value));
        } else {
            out = Variant(value);
        }
        return {};
    }

    // &H1F, &O17: up to four hex (six octal) digits are an Integer, more a Long.
    Status radixNumber() {
        const SourcePos at = pos();
        const bool hex = peek(1) == 'H' || peek(1) == 'h';
        m_at += 2;
        std::uint64_t value = 0;
        int digits = 0;
        for (;;) {
            const char c = peek();
            int d = -1;
            if (isDigit(c)) {
                d = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                d = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                d = c - 'A' + 10;
            }
            if (d < 0 || (!hex && d > 7)) {
                break;
            }
            value = value * (hex ? 16 : 8) + static_cast<unsigned>(d);
            ++m_at;
            // Tested after each digit, so at most 0xFFFFFFFF enters the next multiplication and
            // the 64-bit value cannot wrap.
            if (++digits > (hex ? 8 : 11) || value > 0xFFFFFFFFull) {
                return compileError(m_module, at, "Overflow (the number is out of range)");
            }
        }
        const char suffix = typeSuffix();
        // The count of digits decides as well as the value: &HFFFF is the Integer -1, while
        // &H0FFFF and &HFFFF& are the Long 65535. Six octal digits can exceed 16 bits, hence the
        // test of the value.
        const bool asLong = suffix == '&' || digits > (hex ? 4 : 6) || value > 0xFFFF;
        Variant v = asLong ? Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)))
                           : Variant(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
        push(TokenKind::Number, {}, at);
        m_tokens.back().value = std::move(v);
        return {};
    }

    Status identifier() {
        const SourcePos at = pos();
        const std::size_t start = m_at;
        while (isIdentChar(peek())) {
            ++m_at;
        }
        std::string name(m_src.substr(start, m_at - start));
        // Rem opens a comment only at the start of a statement; elsewhere it is an ordinary name.
        if (equalsNoCase(name, "Rem") && !lastIs(TokenKind::Operator, ".") && atStatementStart()) {
            skipToLineEnd();
            return {};
        }
        char suffix = 0;
        const char c = peek();
        // "&" is judged more strictly than after a number: before a blank or "(" it also stays an
        // operator. A "#" with a digit right after it is left as a token of its own.
        if (c == '$' || c == '%' || c == '!' || c == '#' || c == '@' ||
            (c == '&' && !isIdentChar(peek(1)) && peek(1) != '"' && !isSpaceOrTab(peek(1)) &&
             peek(1) != '(')) {
            // "a&" is a Long, "a & b" a concatenation.
            if (c != '#' || !isDigit(peek(1))) {
                suffix = c;
                ++m_at;
            }
        }
        push(TokenKind::Identifier, std::move(name), at);
        m_tokens.back().suffix = suffix;
        return {};
    }

    Status bracketedIdentifier() {
        const SourcePos at = pos();
        const std::size_t end = m_src.find(']', m_at);
        const std::size_t lineEnd = m_src.find_first_of("\r\n", m_at);
        // On the last line lineEnd is npos, which no found bracket exceeds. Empty brackets are
        // refused; otherwise the text between them is taken unchecked, blanks included.
        if (end == std::string_view::npos || end <= m_at + 1 || end > lineEnd) {
            return compileError(m_module, at, "Expected: identifier");
        }
        push(TokenKind::Identifier, std::string(m_src.substr(m_at + 1, end - m_at - 1)), at);
        m_at = end + 1;
        return {};
    }

    Status punctuation() {
        const SourcePos at = pos();
        const char c = peek();
        const char d = peek(1);
        // Pairs are tried before single characters, or "<=" would become two tokens. Only these
        // spellings join: "=<" gives "=" and "<".
        if ((c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=')) {
            m_at += 2;
            push(TokenKind::Operator, std::string{c, d}, at);
            return {};
        }
        // Must precede the lone colon, which marks the start of a new statement: "Name:=1" would
        // be torn apart.
        if (c == ':' && d == '=') {
            m_at += 2;
            push(TokenKind::Operator, ":=", at);
            return {};
        }
        if (c == ':') {
            ++m_at;
            push(TokenKind::Colon, ":", at);
            return {};
        }
        static constexpr std::string_view kSingle = "+-*/\\^&=<>(),;.#";
        if (kSingle.find(c) == std::string_view::npos) {
            return compileError(m_module, at, "Invalid character");
        }
        ++m_at;
        push(TokenKind::Operator, std::string{c}, at);
        return {};
    }

    std::string_view m_src;
    std::string_view m_module;
    std::size_t m_at = 0;
    std::size_t m_lineStart = 0;
    int m_line = 1;
    bool m_spaceBefore = false;
    std::vector<Token> m_tokens;
};

} // namespace

Expected<std::vector<Token>> tokenize(std::string_view source, std::string_view module) {
    return Lexer(source, module).run();
}

} // namespace platform::macro
