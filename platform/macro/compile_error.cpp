// Compile errors and their places, written and read back in one form.
#include <platform/macro/compile_error.h>

#include <charconv>

namespace platform::macro {

namespace {

// Writes the module, line and column of a compile error into its message text and parses them back
// out of it. The three separators below serve both directions, so the written form and the parsed
// form change together.
constexpr std::string_view kLine = " (line ";
constexpr std::string_view kColumn = ", column ";
constexpr std::string_view kEnd = "): ";

// The number at the start of `text`, which then starts after it.
std::optional<int> takeNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test covers a text that does not start with a number; on failure `text` is left
    // as it was.
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

Error compileError(std::string_view module, SourcePos pos, std::string_view message) {
    std::string text(module);
    text += std::string(kLine) + std::to_string(pos.line) + std::string(kColumn) +
            std::to_string(pos.column) + std::string(kEnd);
    text += message;
    return Error{kCompileErrorCode, std::move(text)};
}

std::optional<CompilePlace> compileErrorPlace(const Error& error) {
    if (error.code != kCompileErrorCode) {
        return std::nullopt;
    }
    const std::string_view message = error.message;
    const std::size_t open = message.find(kLine);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = message.substr(open + kLine.size());
    CompilePlace place;
    place.module = std::string(message.substr(0, open));
    const std::optional<int> line = takeNumber(rest);
    if (!line || !takePrefix(rest, kColumn)) {
        return std::nullopt;
    }
    const std::optional<int> column = takeNumber(rest);
    if (!column || !takePrefix(rest, kEnd)) {
        return std::nullopt;
    }
    place.pos = SourcePos{*line, *column};
    place.message = std::string(rest);
    return place;
}

} // namespace platform::macro
