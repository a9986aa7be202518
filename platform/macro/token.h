// The tokens of a macro module's source, as the lexer hands them to the parser.
#pragma once

#include <platform/automation/variant.h>

#include <string>

namespace platform::macro {

// Where something stands in a module: 1-based line and column.
struct SourcePos {
    int line = 1;
    int column = 1;
};

enum class TokenKind {
    Identifier, // a name or keyword; `text` as written, `suffix` a type character or 0
    Number,     // `value` holds I2, I4, R4, R8 or CY as the literal's form says
    String,     // `text` holds the contents with "" already folded
    Operator,   // `text`: + - * / \ ^ & = < > <= >= <> ( ) , ; . #
    Colon,      // ":" between statements on one line
    Newline,
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    char suffix = 0;
    Variant value;
    SourcePos pos;
    // For an identifier: whether whitespace came right before it, so that `a .b` inside a
    // With block reads as a name followed by a member of the With object.
    bool spaceBefore = false;
};

} // namespace platform::macro
