// The operators of the macro language over plain values (objects already replaced by their
// default values): arithmetic with VB's result types, concatenation, comparison, Like, and
// the truth of a condition.
#pragma once

#include <platform/automation/variant.h>
#include <platform/macro/syntax_tree.h>

#include <string_view>

namespace platform::macro {

// Failures carry VB's numbers: 6 overflow, 11 division by zero, 13 type mismatch,
// 424 object required (Is). `textCompare` compares text without case (Option Compare Text).
Expected<Variant> applyBinary(BinaryOp op, const Variant& left, const Variant& right,
                              bool textCompare = false);
Expected<Variant> applyUnary(UnaryOp op, const Variant& operand);

// What a plain value gives to a concatenation: Null and Empty nothing, numbers and dates their
// text; an array is a type mismatch.
Expected<std::string> concatenationText(const Variant& value);

// What If and While take as true: non-zero numbers, True, numeric text; Null and Empty are
// false; other text is a type mismatch.
Expected<bool> truthOf(const Variant& value);

// VB's Like: * any run, ? one character, # one digit, [a-z] and [!a-z] character lists.
bool likeMatch(std::string_view text, std::string_view pattern);

} // namespace platform::macro
