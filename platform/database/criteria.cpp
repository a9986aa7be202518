// Parser and evaluator of find criteria.
#include <platform/database/criteria_p.h>

#include <platform/database/jet_errors.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::internal {

// Turns the text of find criteria into a tree of conditions and tests rows against it in
// three-valued logic. Criteria::parse first cuts the whole text into tokens, then a recursive
// descent over them builds the nodes, or fails with a syntax error that gives the position.
// resolveFields writes the position of each named field into its node, and matches walks the tree
// for one row, fetching values by those positions. resolveFields has to come before matches, since
// an unresolved field reads as Null. Matching leaves the tree unchanged.
enum class NodeKind { Or, And, Not, Compare, Like, IsNull, Between, In, Truth, Field, Literal };
// Null means unknown and survives a Not: for a row where a is null, neither "a = 1" nor "Not a =
// 1" holds.
enum class Tri { False, True, Null };

struct CriteriaNode {
    NodeKind kind = NodeKind::Literal;
    std::string op;   // comparison operator
    std::string name; // field name
    int field = -1;   // resolved position
    // Left as a default Value, which is Null, for the keyword Null.
    Value literal;
    // evaluate reads these by position: Compare has left and right, Like the value and the
    // pattern, Between the value, low and high bound, In the value followed by the list items. Or
    // and And have two or more, Not, IsNull and Truth exactly one, Field and Literal none.
    std::vector<std::unique_ptr<CriteriaNode>> children;
};

namespace {

using NodePtr = std::unique_ptr<CriteriaNode>;

NodePtr makeNode(NodeKind kind) {
    auto n = std::make_unique<CriteriaNode>();
    n->kind = kind;
    return n;
}

enum class TokenKind { End, Word, Field, Text, Number, Date, Operator, LParen, RParen, Comma };

// The text is used for keywords, field names, operators and error messages, and comes without the
// brackets of a field or the quotes of a text. The value is set for Text, Number and Date tokens.
// The position is a 0-based byte offset, which the error messages show 1-based.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    Value value;
    std::size_t position = 0;
};

// The cast matters: tolower has undefined behaviour for a negative char, which the bytes of a
// UTF-8 sequence are where char is signed.
char foldAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// Bytes of a multi-byte UTF-8 character. Accepting them in words lets a field name with accented
// letters be written without brackets.
bool isHighByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// `word` must be given in lower case, since only the token's text is folded. A bracketed name is a
// Field token and so never a keyword: [And] names a field.
bool keywordIs(const Token& t, std::string_view word) {
    if (t.kind != TokenKind::Word || t.text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (foldAscii(t.text[i]) != word[i])
            return false;
    }
    return true;
}

// Each level of precedence has its method: parseOr calls parseAnd, that calls parseNot, and that
// parsePredicate, so "a = 1 Or b = 2 And c = 3" groups the And first. On success a method leaves
// m_pos behind what it consumed. A parser is used for one text and one parseAll.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    Expected<NodePtr> parseAll() {
        if (auto s = tokenize(); !s)
            return s.error();
        auto root = parseOr();
        if (!root)
            return root;
        // The descent stops at the first token it has no use for. In "a = 1 b" that is b, and
        // without this check the rest of the text would be silently ignored.
        if (peek().kind != TokenKind::End)
            return fail("unexpected '" + peek().text + "'");
        return root;
    }

private:
    Error fail(const std::string& what) const {
        std::size_t pos = m_pos < m_tokens.size() ? m_tokens[m_pos].position : m_text.size();
        return jetError(kJetSyntaxError, "Syntax error in criteria \"" + std::string(m_text) +
                                             "\" at position " + std::to_string(pos + 1) + ": " +
                                             what + ".");
    }

    // For errors found while tokenizing, when m_pos does not yet point at the offending place.
    Error failAt(std::size_t pos, const std::string& what) const {
        return jetError(kJetSyntaxError, "Syntax error in criteria \"" + std::string(m_text) +
                                             "\" at position " + std::to_string(pos + 1) + ": " +
                                             what + ".");
    }

    Status tokenize() {
        std::size_t i = 0;
        const std::size_t n = m_text.size();
        while (i < n) {
            char c = m_text[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            Token t;
            t.position = i;
            if (c == '[') {
                // The name runs to the first ']' and is taken as it stands, blanks included, as in
                // [Order Date]. A name containing ']' cannot be written.
                auto close = m_text.find(']', i + 1);
                if (close == std::string_view::npos)
                    return failAt(i, "missing ']'");
                t.kind = TokenKind::Field;
                t.text = std::string(m_text.substr(i + 1, close - i - 1));
                if (t.text.empty())
                    return failAt(i, "empty field name");
                i = close + 1;
            } else if (c == '\'' || c == '"') {
                std::string s;
                std::size_t j = i + 1;
                bool closed = false;
                while (j < n) {
                    // A doubled quote stands for one quote inside the text, so 'it''s' gives it's.
                    // The other kind of quote needs no doubling: "it's" gives the same.
                    if (m_text[j] == c) {
                        if (j + 1 < n && m_text[j + 1] == c) {
                            s += c;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    s += m_text[j++];
                }
                if (!closed)
                    return failAt(i, "unterminated text");
                t.kind = TokenKind::Text;
                t.text = s;
                t.value = Value(std::move(s));
                i = j;
            } else if (c == '#') {
                auto close = m_text.find('#', i + 1);
                if (close == std::string_view::npos)
                    return failAt(i, "missing '#'");
                auto date = parseDate(m_text.substr(i + 1, close - i - 1));
                if (!date)
                    return failAt(i, "invalid date");
                t.kind = TokenKind::Date;
                t.value = Value::date(*date);
                t.text = std::string(m_text.substr(i, close - i + 1));
                i = close + 1;
            } else if (startsNumber(i)) {
                std::size_t j = i;
                if (c == '-')
                    ++j;
                while (j < n &&
                       (std::isdigit(static_cast<unsigned char>(m_text[j])) || m_text[j] == '.'))
                    ++j;
                // The exponent is taken only if a digit follows the 'e' and its optional sign. In
                // "1e" the number is 1 and the 'e' starts the next token.
                if (j < n && (m_text[j] == 'e' || m_text[j] == 'E')) {
                    std::size_t k = j + 1;
                    if (k < n && (m_text[k] == '+' || m_text[k] == '-'))
                        ++k;
                    if (k < n && std::isdigit(static_cast<unsigned char>(m_text[k]))) {
                        j = k;
                        while (j < n && std::isdigit(static_cast<unsigned char>(m_text[j])))
                            ++j;
                    }
                }
                std::string_view num = m_text.substr(i, j - i);
                double d = 0;
                auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), d);
                // The whole run must be used up: "1.2.3" is collected as one run, from_chars stops
                // at the second '.', and the text is refused instead of being read as two numbers.
                // A number out of the range of double fails here too.
                if (ec != std::errc() || end != num.data() + num.size())
                    return failAt(i, "invalid number");
                t.kind = TokenKind::Number;
                t.text = std::string(num);
                // Whole numbers that fit 32 bits become a Long and all others a Double: 5 is a
                // Long, while 5.0, 5e0 and 3000000000 are Doubles.
                bool integral = num.find_first_of(".eE") == std::string_view::npos;
                t.value = integral && d >= -2147483648.0 && d <= 2147483647.0
                              ? Value(static_cast<std::int32_t>(d))
                              : Value(d);
                i = j;
            } else if (isWordStart(c) || isHighByte(c)) {
                std::size_t j = i;
                while (j < n && (isWordChar(m_text[j]) || isHighByte(m_text[j])))
                    ++j;
                t.kind = TokenKind::Word;
                t.text = std::string(m_text.substr(i, j - i));
                i = j;
            } else if (c == '(' || c == ')' || c == ',') {
                t.kind = c == '(' ? TokenKind::LParen
                                  : (c == ')' ? TokenKind::RParen : TokenKind::Comma);
                t.text = std::string(1, c);
                ++i;
            } else if (c == '=' || c == '<' || c == '>' || c == '!') {
                std::size_t len = 1;
                // Takes the longer operator when there is one, so "<=" is not read as '<' and '='.
                // The two alternative spellings are then reduced to "<>" and "=", which leaves
                // opHolds with six operators to know.
                if (i + 1 < n && (m_text[i + 1] == '=' || (c == '<' && m_text[i + 1] == '>')))
                    len = 2;
                std::string op(m_text.substr(i, len));
                if (op == "!")
                    return failAt(i, "unexpected '!'");
                if (op == "!=")
                    op = "<>";
                if (op == "==")
                    op = "=";
                t.kind = TokenKind::Operator;
                t.text = op;
                i += len;
            } else {
                return failAt(i, std::string("unexpected character '") + c + "'");
            }
            m_tokens.push_back(std::move(t));
        }
        // The End token closes the list, so peek always has a token to return; no parse method
        // takes it. Its position lies just after the text: for "a =", three bytes long, the error
        // names position 4.
        Token end;
        end.position = n;
        m_tokens.push_back(end);
        return Status::success();
    }

    // A digit, a '.' before a digit, or a '-' before either where an operand is expected.
    bool startsNumber(std::size_t i) const {
        auto digitAt = [this](std::size_t k) {
            return k < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[k]));
        };
        char c = m_text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            return true;
        if (c == '.')
            return digitAt(i + 1);
        if (c != '-' ||
            !(digitAt(i + 1) || (i + 2 < m_text.size() && m_text[i + 1] == '.' && digitAt(i + 2))))
            return false;
        if (m_tokens.empty())
            return true;
        // Word counts because keywords are still plain words at this stage, as in "Between -5 And
        // -1". After a bracketed field, a literal or a ')' no operand can follow, so in "[a]-1"
        // the '-' is refused as an unexpected character.
        TokenKind last = m_tokens.back().kind;
        return last == TokenKind::Operator || last == TokenKind::LParen ||
               last == TokenKind::Comma || last == TokenKind::Word;
    }

    // Reads a date with an optional time, whose seconds are optional as well. Both 3/5/2024 14:30
    // and 2024-03-05 14:30 give the 5th of March 2024 at 14:30:00. Blanks may stand before a
    // number but not before a '/', '-' or ':'. Anything left over makes the date invalid.
    static std::optional<double> parseDate(std::string_view s) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
        auto number = [&s](int& out) {
            while (!s.empty() && s.front() == ' ')
                s.remove_prefix(1);
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
            if (ec != std::errc())
                return false;
            s.remove_prefix(static_cast<std::size_t>(end - s.data()));
            return true;
        };
        auto expect = [&s](char c) {
            if (s.empty() || s.front() != c)
                return false;
            s.remove_prefix(1);
            return true;
        };
        int a = 0;
        if (!number(a))
            return std::nullopt;
        // The separator after the first number decides the order: '-' means year-month-day,
        // anything else must be '/'.
        if (!s.empty() && s.front() == '-') {
            y = a;
            if (!expect('-') || !number(mo) || !expect('-') || !number(d))
                return std::nullopt;
        } else {
            // The engine's date literals are month/day/year.
            mo = a;
            if (!expect('/') || !number(d) || !expect('/') || !number(y))
                return std::nullopt;
        }
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        if (!s.empty()) {
            if (!number(h) || !expect(':') || !number(mi))
                return std::nullopt;
            if (!s.empty() && (!expect(':') || !number(se)))
                return std::nullopt;
            while (!s.empty() && s.front() == ' ')
                s.remove_prefix(1);
            if (!s.empty())
                return std::nullopt;
        }
        // The lower bounds are needed because from_chars accepts a minus sign: "12:-5" arrives
        // here with mi = -5.
        if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59 || h < 0 ||
            mi < 0 || se < 0)
            return std::nullopt;
        return oleDateOf(y, mo, d, h, mi, se);
    }

    const Token& peek() const { return m_tokens[m_pos]; }
    // The returned reference stays valid after the step, because the token list no longer changes
    // once tokenize has finished.
    const Token& take() { return m_tokens[m_pos++]; }

    // A run of Or (or And) operands becomes one node with all of them as children, so that a
    // long run costs no depth when the tree is evaluated or freed.
    Expected<NodePtr> parseOr() { return parseRun(NodeKind::Or, "or", &Parser::parseAnd); }
    Expected<NodePtr> parseAnd() { return parseRun(NodeKind::And, "and", &Parser::parseNot); }

    Expected<NodePtr> parseRun(NodeKind kind, std::string_view keyword,
                               Expected<NodePtr> (Parser::*operand)()) {
        auto first = (this->*operand)();
        // A single operand is passed up as it is, so an Or or And node always has at least two
        // children.
        if (!first || !keywordIs(peek(), keyword))
            return first;
        auto n = makeNode(kind);
        n->children.push_back(std::move(*first));
        while (keywordIs(peek(), keyword)) {
            take();
            auto next = (this->*operand)();
            if (!next)
                return next;
            n->children.push_back(std::move(*next));
        }
        return n;
    }

    // Counts one level of Not or parentheses for as long as it lives.
    class NestingLevel {
    public:
        // Holds a reference to the parser's counter and lowers it again on every way out of the
        // scope, error returns included.
        explicit NestingLevel(int& depth) : m_depth(++depth) {}
        ~NestingLevel() { --m_depth; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;

    private:
        int& m_depth;
    };

    Error tooDeep() const {
        return fail("more than " + std::to_string(kMaxNesting) + " levels of Not and parentheses");
    }

    Expected<NodePtr> parseNot() {
        if (keywordIs(peek(), "not")) {
            const NestingLevel level(m_depth);
            // The level is counted before the test, so 200 nested levels pass and the 201st fails
            // before the parser goes any deeper.
            if (m_depth > kMaxNesting)
                return tooDeep();
            take();
            // Not takes in the whole predicate after it, so "Not a = 1" negates the comparison and
            // not a. In "Not a = 1 And b = 2" it ends before the And.
            auto inner = parseNot();
            if (!inner)
                return inner;
            return negate(std::move(*inner));
        }
        return parsePredicate();
    }

    // Also serves "Is Not Null" and "Not Like", "Not Between" and "Not In", so that evaluate has
    // one place for negation, where unknown stays unknown.
    static NodePtr negate(NodePtr inner) {
        auto n = makeNode(NodeKind::Not);
        n->children.push_back(std::move(inner));
        return n;
    }

    Expected<NodePtr> parsePredicate() {
        // Parentheses enclose a condition, not an operand: after "(a)" the predicate is complete,
        // and "(a) = 1" fails at the '='.
        if (peek().kind == TokenKind::LParen) {
            const NestingLevel level(m_depth);
            if (m_depth > kMaxNesting)
                return tooDeep();
            take();
            auto inner = parseOr();
            if (!inner)
                return inner;
            if (peek().kind != TokenKind::RParen)
                return fail("missing ')'");
            take();
            return inner;
        }
        auto left = parseOperand();
        if (!left)
            return left;
        // Refers to this one token and does not move on with take, so the tests below look at the
        // word right after the left operand.
        const Token& t = peek();
        if (t.kind == TokenKind::Operator) {
            std::string op = take().text;
            auto right = parseOperand();
            if (!right)
                return right;
            auto n = makeNode(NodeKind::Compare);
            n->op = op;
            n->children.push_back(std::move(*left));
            n->children.push_back(std::move(*right));
            return n;
        }
        if (keywordIs(t, "is")) {
            take();
            bool negated = false;
            if (keywordIs(peek(), "not")) {
                take();
                negated = true;
            }
            if (!keywordIs(peek(), "null"))
                return fail("expected Null after Is");
            take();
            auto n = makeNode(NodeKind::IsNull);
            n->children.push_back(std::move(*left));
            return negated ? negate(std::move(n)) : std::move(n);
        }
        // This is the Not between an operand and its keyword, as in "a Not Like 'x*'"; the Not in
        // front of a condition is handled by parseNot.
        bool negated = false;
        if (keywordIs(t, "not")) {
            take();
            negated = true;
        }
        NodePtr n;
        if (keywordIs(peek(), "like")) {
            take();
            auto pattern = parseOperand();
            if (!pattern)
                return pattern;
            n = makeNode(NodeKind::Like);
            n->children.push_back(std::move(*left));
            n->children.push_back(std::move(*pattern));
        } else if (keywordIs(peek(), "between")) {
            take();
            auto low = parseOperand();
            if (!low)
                return low;
            // The And of Between has to be consumed here, before parseRun can see it as a logical
            // And. In "a Between 1 And 5 And b = 2" the first And separates the bounds and the
            // second joins the two conditions.
            if (!keywordIs(peek(), "and"))
                return fail("expected And in Between");
            take();
            auto high = parseOperand();
            if (!high)
                return high;
            n = makeNode(NodeKind::Between);
            n->children.push_back(std::move(*left));
            n->children.push_back(std::move(*low));
            n->children.push_back(std::move(*high));
        } else if (keywordIs(peek(), "in")) {
            take();
            if (peek().kind != TokenKind::LParen)
                return fail("expected '(' after In");
            take();
            n = makeNode(NodeKind::In);
            n->children.push_back(std::move(*left));
            // Reading an item before looking for ')' means the list needs at least one: "In ()"
            // fails at the ')'.
            while (true) {
                auto item = parseOperand();
                if (!item)
                    return item;
                n->children.push_back(std::move(*item));
                if (peek().kind == TokenKind::Comma) {
                    take();
                    continue;
                }
                if (peek().kind != TokenKind::RParen)
                    return fail("missing ')'");
                take();
                break;
            }
        } else if (negated) {
            return fail("expected Like, Between or In after Not");
        } else {
            // A lone operand, such as a yes/no field: true when non-zero.
            n = makeNode(NodeKind::Truth);
            n->children.push_back(std::move(*left));
            return n;
        }
        return negated ? negate(std::move(n)) : std::move(n);
    }

    Expected<NodePtr> parseOperand() {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Field: {
            auto n = makeNode(NodeKind::Field);
            n->name = take().text;
            return n;
        }
        case TokenKind::Text:
        case TokenKind::Number:
        case TokenKind::Date: {
            auto n = makeNode(NodeKind::Literal);
            n->literal = take().value;
            return n;
        }
        case TokenKind::Word: {
            auto n = makeNode(NodeKind::Literal);
            if (keywordIs(t, "null")) {
                take();
                return n;
            }
            // These words are values wherever an operand may stand, so a field named Yes or Null
            // has to be written in brackets.
            if (keywordIs(t, "true") || keywordIs(t, "yes")) {
                take();
                n->literal = Value::yesNo(true);
                return n;
            }
            if (keywordIs(t, "false") || keywordIs(t, "no")) {
                take();
                n->literal = Value::yesNo(false);
                return n;
            }
            // Without this check a misplaced keyword would become a field name: "a = And b = 1" is
            // reported as a syntax error at the And and not later as a missing field called And.
            for (auto kw : {"and", "or", "not", "like", "is", "between", "in"}) {
                if (keywordIs(t, kw))
                    return fail("expected a field or a value before '" + t.text + "'");
            }
            n->kind = NodeKind::Field;
            n->name = take().text;
            return n;
        }
        default:
            break;
        }
        // The End token has no text to quote, hence a message of its own.
        if (t.kind == TokenKind::End)
            return fail("criteria end too early");
        return fail("expected a field or a value, found '" + t.text + "'");
    }

    // The parser recurses once per level; the bound keeps hostile criteria off the stack's end.
    static constexpr int kMaxNesting = 200;

    std::string_view m_text;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

bool isNumeric(ValueType t) {
    return t == ValueType::Long || t == ValueType::YesNo || t == ValueType::Double ||
           t == ValueType::Date;
}

// Compares two non-null values: numbers as numbers, texts without regard to case, a text
// with a number as numbers when the text is one. Empty when they cannot be compared.
std::optional<int> compareValues(const Value& a, const Value& b) {
    if (isNumeric(a.type()) && isNumeric(b.type())) {
        double x = *a.toDouble(), y = *b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Two texts are never compared as numbers, even if both look like one: '10' sorts before '9'
    // because '1' is less than '9'. Against the number 9, the text '10' is the greater.
    if (a.type() == ValueType::Text && b.type() == ValueType::Text)
        return compareNoCase(a.rawText(), b.rawText());
    // Binary is comparable with binary alone, byte by byte; against any other type the result is
    // empty.
    if (a.type() == ValueType::Binary || b.type() == ValueType::Binary) {
        if (a.type() != b.type())
            return std::nullopt;
        return a.rawBinary() == b.rawBinary() ? 0 : (a.rawBinary() < b.rawBinary() ? -1 : 1);
    }
    auto x = a.toDouble();
    auto y = b.toDouble();
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    // Reached when one side is no number, for example 5 against 'abc': both are then compared in
    // their text form.
    auto s = a.toText();
    auto t = b.toText();
    if (s && t)
        return compareNoCase(*s, *t);
    return std::nullopt;
}

// `c` is negative, zero or positive, as compareValues returns it. Whatever is not one of the five
// operators tested counts as ">=", so a new operator needs its own test.
bool opHolds(std::string_view op, int c) {
    if (op == "=")
        return c == 0;
    if (op == "<>")
        return c != 0;
    if (op == "<")
        return c < 0;
    if (op == ">")
        return c > 0;
    if (op == "<=")
        return c <= 0;
    return c >= 0; // ">="
}

// The node must be a Literal or a Field, which is what parseOperand makes. A field without a
// position, or with one beyond the end of the row, reads as Null instead of reaching outside the
// row. The result refers into the node, the row or the static null, so nothing is copied per row.
const Value& operandValue(const CriteriaNode& n, std::span<const Value> row) {
    static const Value kNull;
    if (n.kind == NodeKind::Literal)
        return n.literal;
    if (n.field < 0 || static_cast<std::size_t>(n.field) >= row.size())
        return kNull;
    return row[static_cast<std::size_t>(n.field)];
}

Tri fromBool(bool b) {
    return b ? Tri::True : Tri::False;
}

Tri evaluate(const CriteriaNode& n, std::span<const Value> row) {
    switch (n.kind) {
    case NodeKind::Or:
    case NodeKind::And: {
        // True decides an Or and False an And; otherwise one unknown operand makes it unknown.
        const Tri decisive = n.kind == NodeKind::Or ? Tri::True : Tri::False;
        bool unknown = false;
        for (const auto& child : n.children) {
            const Tri t = evaluate(*child, row);
            if (t == decisive)
                return decisive;
            unknown = unknown || t == Tri::Null;
        }
        if (unknown)
            return Tri::Null;
        return decisive == Tri::True ? Tri::False : Tri::True;
    }
    case NodeKind::Not: {
        Tri a = evaluate(*n.children[0], row);
        return a == Tri::Null ? Tri::Null : fromBool(a == Tri::False);
    }
    case NodeKind::Compare: {
        const Value& a = operandValue(*n.children[0], row);
        const Value& b = operandValue(*n.children[1], row);
        if (a.isNull() || b.isNull())
            return Tri::Null;
        // Values that cannot be compared, such as binary with text, make the condition False for
        // each operator, "<>" included.
        auto c = compareValues(a, b);
        return c ? fromBool(opHolds(n.op, *c)) : Tri::False;
    }
    case NodeKind::Like: {
        const Value& a = operandValue(*n.children[0], row);
        const Value& p = operandValue(*n.children[1], row);
        if (a.isNull() || p.isNull())
            return Tri::Null;
        auto text = a.toText();
        auto pattern = p.toText();
        return text && pattern ? fromBool(likeMatches(*text, *pattern)) : Tri::False;
    }
    case NodeKind::IsNull:
        return fromBool(operandValue(*n.children[0], row).isNull());
    case NodeKind::Between: {
        const Value& a = operandValue(*n.children[0], row);
        const Value& lo = operandValue(*n.children[1], row);
        const Value& hi = operandValue(*n.children[2], row);
        if (a.isNull() || lo.isNull() || hi.isNull())
            return Tri::Null;
        auto c1 = compareValues(a, lo), c2 = compareValues(a, hi);
        // Both bounds are included, so 5 is Between 1 And 5. If either comparison is impossible,
        // the result is False.
        return fromBool(c1 && c2 && *c1 >= 0 && *c2 <= 0);
    }
    case NodeKind::In: {
        const Value& a = operandValue(*n.children[0], row);
        if (a.isNull())
            return Tri::Null;
        for (std::size_t i = 1; i < n.children.size(); ++i) {
            const Value& b = operandValue(*n.children[i], row);
            // A null item is passed over and does not make the result unknown: 2 In (1, Null) is
            // False.
            if (b.isNull())
                continue;
            auto c = compareValues(a, b);
            if (c && *c == 0)
                return Tri::True;
        }
        return Tri::False;
    }
    case NodeKind::Truth: {
        const Value& a = operandValue(*n.children[0], row);
        if (a.isNull())
            return Tri::Null;
        auto b = a.toYesNo();
        return b ? fromBool(*b) : Tri::False;
    }
    // Operands are fetched through operandValue and not evaluated; the parser wraps one that
    // stands alone in a Truth node.
    case NodeKind::Field:
    case NodeKind::Literal:
        return Tri::Null;
    }
    return Tri::Null;
}

// Goes through the whole tree, so fields are found on either side of an operator, in patterns and
// in lists. A negative index means there is no such field; the first one stops the walk, with the
// fields before it already set.
Status resolve(CriteriaNode& n, const std::function<int(std::string_view)>& fieldIndex) {
    if (n.kind == NodeKind::Field) {
        n.field = fieldIndex(n.name);
        if (n.field < 0)
            return jetError(kJetItemNotFound,
                            "Field '" + n.name + "' of the criteria not found in this collection.");
    }
    for (auto& c : n.children) {
        if (auto s = resolve(*c, fieldIndex); !s)
            return s;
    }
    return Status::success();
}

// Length of the UTF-8 sequence starting with byte c (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char c) {
    if (c >= 0xf0)
        return 4;
    if (c >= 0xe0)
        return 3;
    if (c >= 0xc0)
        return 2;
    return 1;
}

// Cut to what is left of the text, so a sequence broken off at its end does not reach beyond it.
// `i` must be below the size; the result is then at least 1.
std::size_t charLength(std::string_view s, std::size_t i) {
    return std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
}

// True when the character `ch` is in the set (the text between '[' and ']', a leading '!'
// already removed): single characters and ranges "a-z", compared without regard to case.
bool setContains(std::string_view set, std::string_view ch) {
    for (std::size_t k = 0; k < set.size();) {
        std::size_t len = charLength(set, k);
        std::string_view first = set.substr(k, len);
        // A '-' makes a range only with a character on both sides; first or last in the set it
        // stands for itself. The set "a-f-" is read as the range a to f, then, with nothing after
        // the second '-', as that sign.
        if (k + len + 1 < set.size() && set[k + len] == '-') {
            std::size_t len2 = charLength(set, k + len + 1);
            std::string_view last = set.substr(k + len + 1, len2);
            if (compareNoCase(ch, first) >= 0 && compareNoCase(ch, last) <= 0)
                return true;
            k += len + 1 + len2;
            continue;
        }
        if (compareNoCase(ch, first) == 0)
            return true;
        k += len;
    }
    return false;
}

// One element of a LIKE pattern.
struct LikeItem {
    enum class Kind { AnyRun, AnyChar, Digit, Set, Byte } kind = Kind::Byte;
    char byte = 0;        // Byte
    std::string_view set; // Set, without its brackets and its '!'
    bool negated = false; // Set
};

// A run of '*' becomes one AnyRun; a '[' without a later ']' stands for itself.
std::vector<LikeItem> compileLike(std::string_view pattern) {
    // The sets in the items are views into `pattern`, which must therefore outlive the list.
    std::vector<LikeItem> items;
    for (std::size_t pi = 0; pi < pattern.size();) {
        LikeItem item;
        const char p = pattern[pi];
        if (p == '*') {
            if (items.empty() || items.back().kind != LikeItem::Kind::AnyRun) {
                item.kind = LikeItem::Kind::AnyRun;
                items.push_back(item);
            }
            ++pi;
            continue;
        }
        if (p == '?') {
            item.kind = LikeItem::Kind::AnyChar;
        } else if (p == '#') {
            item.kind = LikeItem::Kind::Digit;
        } else if (p == '[' && pattern.find(']', pi + 2) != std::string_view::npos) {
            // A ']' right after the '[' belongs to the set.
            const std::size_t close = pattern.find(']', pi + 2);
            // For "[!0-9]" the set becomes "0-9" with negated on. The characters *, ? and # have
            // no special meaning inside a set, so "[*]" matches a star itself.
            item.kind = LikeItem::Kind::Set;
            item.set = pattern.substr(pi + 1, close - pi - 1);
            item.negated = !item.set.empty() && item.set.front() == '!';
            if (item.negated)
                item.set.remove_prefix(1);
            items.push_back(item);
            pi = close + 1;
            continue;
        } else {
            // A multi-byte character of the pattern becomes one Byte item per byte, which match
            // the same bytes of the text in turn.
            item.byte = p;
        }
        items.push_back(item);
        ++pi;
    }
    return items;
}

// The bytes of the text at `ti` (below its size) that one item matches; 0 when it does not.
std::size_t matchItem(const LikeItem& item, std::string_view text, std::size_t ti) {
    switch (item.kind) {
    case LikeItem::Kind::AnyChar:
        return charLength(text, ti);
    case LikeItem::Kind::Digit:
        return std::isdigit(static_cast<unsigned char>(text[ti])) ? 1 : 0;
    case LikeItem::Kind::Set: {
        const std::size_t len = charLength(text, ti);
        // Matches when membership differs from negation. A multi-byte character is consumed whole,
        // so "[!a]" never leaves the text position inside one.
        return setContains(item.set, text.substr(ti, len)) != item.negated ? len : 0;
    }
    case LikeItem::Kind::Byte:
        return foldAscii(text[ti]) == foldAscii(item.byte) ? 1 : 0;
    // likeMatches handles '*' itself before it asks for a match.
    case LikeItem::Kind::AnyRun:
        break;
    }
    return 0;
}

} // namespace

Expected<Criteria> Criteria::parse(std::string_view text) {
    // The parser keeps a view of the text, but the tree has its own copies of names and values, so
    // the text need not outlive this call.
    Parser parser(text);
    auto root = parser.parseAll();
    if (!root)
        return root.error();
    return Criteria(std::move(*root));
}

Criteria::Criteria(std::unique_ptr<CriteriaNode> root) : m_root(std::move(root)) {}
// The special members are defined here, where CriteriaNode is complete, as destroying a unique_ptr
// to it requires. After a move the source has no tree and must not be resolved or matched.
Criteria::Criteria(Criteria&&) noexcept = default;
Criteria& Criteria::operator=(Criteria&&) noexcept = default;
Criteria::~Criteria() = default;

// The positions must follow the order of the values in the rows later given to matches. Calling it
// again overwrites them, so the same criteria can be used for rows laid out differently.
Status Criteria::resolveFields(const std::function<int(std::string_view)>& fieldIndex) {
    return resolve(*m_root, fieldIndex);
}

// Unknown counts as no match: "a <> 1" does not find the rows where a is null.
bool Criteria::matches(std::span<const Value> row) const {
    return evaluate(*m_root, row) == Tri::True;
}

// Every item between two runs of '*' matches one character, so the earliest place where such a
// stretch matches is always as good as a later one: on a mismatch only the last '*' needs to
// take one more character. That bounds the work by text length times pattern length, where
// trying every split for every '*' would take exponential time.
bool likeMatches(std::string_view text, std::string_view pattern) {
    const std::vector<LikeItem> items = compileLike(pattern);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t ti = 0;
    std::size_t pi = 0;
    std::size_t resumeItem = kNone; // the item after the last '*' met
    std::size_t resumeText = 0;     // where the text part that '*' takes ends
    while (ti < text.size()) {
        if (pi < items.size() && items[pi].kind == LikeItem::Kind::AnyRun) {
            // A later '*' replaces the earlier one as the place to resume; at first it takes no
            // text at all.
            resumeItem = ++pi;
            resumeText = ti;
            continue;
        }
        if (pi < items.size()) {
            if (const std::size_t len = matchItem(items[pi], text, ti); len > 0) {
                ti += len;
                ++pi;
                continue;
            }
        }
        // Reached on a mismatch and also when the pattern is used up with text left. For "*b" and
        // "abcb" the b at index 1 matches, but two bytes remain; the '*' grows to take "ab", then
        // "abc", and the b at index 3 ends both. Without a '*' there is nothing to extend, so the
        // match fails.
        if (resumeItem == kNone)
            return false;
        // Advances by a whole character, so a '?' or a set after the '*' is not tried in the
        // middle of a UTF-8 sequence.
        resumeText += charLength(text, resumeText);
        ti = resumeText;
        pi = resumeItem;
    }
    // The text is used up, so what remains of the pattern may only be '*', which can match
    // nothing: "ab*" matches "ab", "ab?" does not.
    while (pi < items.size() && items[pi].kind == LikeItem::Kind::AnyRun)
        ++pi;
    return pi == items.size();
}

// Compares byte by byte as unsigned values, which for UTF-8 gives the order of the code points.
// When one text begins the other, the shorter comes first: "Ab" against "abc" gives -1.
int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(foldAscii(a[i]));
        unsigned char y = static_cast<unsigned char>(foldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The day number counts from 1899-12-30 as day 0, and the time is the fraction of the day:
// 1900-01-01 12:00 gives 2.5.
double oleDateOf(int year, int month, int day, int hour, int minute, int second) {
    // Days from 1970-01-01 of a civil date (Howard Hinnant's algorithm).
    int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted by 399 to round down; yoe then
    // always lies between 0 and 399.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before. January 1 gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1900-01-01 era is 4, yoe 299 and doe 109513, so days1970 is
    // 584388 + 109513 - 719468 = -25567, and adding 25569 gives day 2.
    long days1970 = static_cast<long>(era) * 146097 + doe - 719468;
    // 1899-12-30 is 25569 days before 1970-01-01.
    return static_cast<double>(days1970 + 25569) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

} // namespace platform::internal
