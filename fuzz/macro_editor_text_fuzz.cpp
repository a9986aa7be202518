// Fuzz target: text typed into the macro editor, through the line colouring and the break-point
// line mapping.
//
// Input: three 16-bit little-endian numbers (the edit's position, the characters it removes, and
// where the rest splits into the text before and the text inserted, each taken modulo what the
// text allows), then the bytes. Whatever they hold:
//   - every line (its bytes widened, and its byte pairs as UTF-16 units, surrogates included)
//     gets spans in order, not overlapping, within the line and the colouring bound, with a
//     comment only last and keywords only where the text spells one (unless the bound cuts
//     the word);
//   - the lines followed through the edit land within the new text, sorted and each once, and
//     every line above and below the edit keeps its text at its new number, for the edit as
//     the editor reports it and for the edit found between the two texts.
#include "fuzz_check.h"

#include <platform/macro/line_edit.h>
#include <platform/macro/syntax_colouring.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using kyrfuzz::escaped;
using platform::macro::LineEdit;
using platform::macro::SyntaxKind;
using platform::macro::SyntaxSpan;

// The lines of a text, every kind of break ending one, as lineCount counts them.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

void checkSpans(std::u16string_view line, const std::vector<SyntaxSpan>& spans,
                std::string_view input) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const SyntaxSpan& span = spans[i];
        FUZZ_CHECK(span.length > 0 && span.start >= end, escaped(input));
        end = std::size_t{span.start} + span.length;
        FUZZ_CHECK(end <= line.size() && end <= platform::macro::kMaxColouredColumns,
                   escaped(input));
        FUZZ_CHECK(span.kind != SyntaxKind::Comment || i + 1 == spans.size(), escaped(input));
        // A span the bound cuts off is the start of a word only.
        const bool cut = end == platform::macro::kMaxColouredColumns;
        if (span.kind == SyntaxKind::Keyword && !cut) {
            FUZZ_CHECK(platform::macro::isKeyword(line.substr(span.start, span.length)),
                       escaped(input));
        }
        if (span.kind == SyntaxKind::String) {
            FUZZ_CHECK(line[span.start] == u'"', escaped(input));
        }
    }
}

void colourLines(std::string_view text, std::string_view input) {
    std::vector<SyntaxSpan> spans;
    std::vector<SyntaxSpan> again;
    for (const std::string& bytes : linesOf(text)) {
        const std::u16string widened(bytes.begin(), bytes.end());
        platform::macro::colourLine(widened, spans);
        checkSpans(widened, spans, input);
        platform::macro::colourLine(widened, again);
        FUZZ_CHECK(spans == again, escaped(input));
        std::u16string units;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        platform::macro::colourLine(units, spans);
        checkSpans(units, spans, input);
    }
}

// Lines above and below the edit keep their text; every line lands within the new text.
void checkMapping(std::string_view before, std::string_view after, const LineEdit& edit,
                  std::string_view input) {
    const std::vector<std::string> old = linesOf(before);
    const std::vector<std::string> now = linesOf(after);
    FUZZ_CHECK(static_cast<int>(now.size()) ==
                   static_cast<int>(old.size()) + edit.insertedBreaks - edit.removedBreaks,
               escaped(input));
    std::vector<int> all(old.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<int>(i) + 1;
    }
    const std::vector<int> moved = platform::macro::followEdit(all, edit);
    FUZZ_CHECK(std::is_sorted(moved.begin(), moved.end()) &&
                   std::adjacent_find(moved.begin(), moved.end()) == moved.end(),
               escaped(input));
    for (const int line : moved) {
        FUZZ_CHECK(line >= 1 && line <= static_cast<int>(now.size()), escaped(input));
    }
    const int last = edit.line + edit.removedBreaks;
    const int shift = edit.insertedBreaks - edit.removedBreaks;
    for (int k = 1; k <= static_cast<int>(old.size()); ++k) {
        if (k >= edit.line && k <= last) {
            continue;
        }
        const int to = k < edit.line ? k : k + shift;
        const std::vector<int> one = platform::macro::followEdit(std::vector<int>{k}, edit);
        FUZZ_CHECK(one.size() == 1 && one.front() == to, escaped(input));
        FUZZ_CHECK(old[static_cast<std::size_t>(k - 1)] == now[static_cast<std::size_t>(to - 1)],
                   escaped(input));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = kyrfuzz::asText(data, size);
    if (size < 6) {
        colourLines(input, input);
        return 0;
    }
    const std::size_t position = data[0] | (std::size_t{data[1]} << 8);
    const std::size_t removed = data[2] | (std::size_t{data[3]} << 8);
    const std::string_view rest = input.substr(6);
    const std::size_t split = (data[4] | (std::size_t{data[5]} << 8)) % (rest.size() + 1);
    const std::string_view before = rest.substr(0, split);
    const std::string_view inserted = rest.substr(split);
    colourLines(before, input);

    const std::size_t at = before.empty() ? 0 : position % (before.size() + 1);
    const std::size_t gone = (before.size() - at) == 0 ? 0 : removed % (before.size() - at + 1);
    const std::string after = std::string(before.substr(0, at)) + std::string(inserted) +
                              std::string(before.substr(at + gone));
    colourLines(after, input);
    checkMapping(before, after, platform::macro::lineEditBetween(before, after), input);
    // The edit as a pane reports it: its text has "\n" breaks only, and the insert forms no
    // "\r\n" with what follows it.
    const bool clean =
        before.find('\r') == std::string_view::npos &&
        !(inserted.ends_with('\r') && at + gone < before.size() && before[at + gone] == '\n');
    if (clean) {
        checkMapping(before, after, platform::macro::lineEditAt(before, at, gone, inserted), input);
    }
    return 0;
}
