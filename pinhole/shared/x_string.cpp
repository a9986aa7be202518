// The text operations of CXString.
#include <pinhole/shared/x_string.h>

#include <platform/base/strings.h>

namespace pinhole {

namespace {

std::int32_t IndexOrMinusOne(std::size_t at) {
    return at == std::string::npos ? -1 : static_cast<std::int32_t>(at);
}

bool StartInside(std::int32_t start, std::size_t size) {
    return start >= 0 && static_cast<std::size_t>(start) <= size;
}

} // namespace

CXString& CXString::InsertAt(std::int32_t position, std::string_view text) {
    if (text.empty())
        return *this;
    const std::size_t at = static_cast<std::size_t>(std::max(position, 0));
    if (at >= size()) {
        resize(at, ' ');
        append(text);
    } else {
        insert(at, text);
    }
    return *this;
}

CXString& CXString::InsertAt(std::int32_t position, char character) {
    return InsertAt(position, std::string_view(&character, 1));
}

CXString& CXString::DeleteAt(std::int32_t position, std::int32_t count) {
    if (position < 0 || static_cast<std::size_t>(position) >= size())
        return *this;
    const std::size_t at = static_cast<std::size_t>(position);
    const std::size_t rest = size() - at;
    erase(at, count < 0 ? rest : std::min(rest, static_cast<std::size_t>(count)));
    return *this;
}

CXString& CXString::ReplaceAt(std::int32_t position, std::int32_t count, std::string_view text) {
    return DeleteAt(position, count).InsertAt(position, text);
}

namespace {

// Replaces in `text`, finding in `folded` (a copy of the same length that is kept in step).
std::int32_t ReplaceIn(std::string& text, std::string* folded, std::string_view oldText,
                       std::string_view newText, bool all) {
    if (oldText.empty())
        return 0;
    const std::string oldFolded = folded != nullptr ? platform::toLowerAscii(oldText) : "";
    const std::string_view pattern = folded != nullptr ? std::string_view(oldFolded) : oldText;
    std::int32_t count = 0;
    std::size_t cursor = 0;
    for (;;) {
        const std::size_t at = (folded != nullptr ? *folded : text).find(pattern, cursor);
        if (at == std::string::npos)
            break;
        text.replace(at, oldText.size(), newText);
        if (folded != nullptr)
            folded->replace(at, oldText.size(), platform::toLowerAscii(newText));
        cursor = at + newText.size();
        ++count;
        if (!all)
            break;
    }
    return count;
}

} // namespace

std::int32_t CXString::ReplaceAll(std::string_view oldText, std::string_view newText, bool all) {
    return ReplaceIn(*this, nullptr, oldText, newText, all);
}

std::int32_t CXString::ReplaceAllNoCase(std::string_view oldText, std::string_view newText,
                                        bool all) {
    std::string folded = platform::toLowerAscii(*this);
    return ReplaceIn(*this, &folded, oldText, newText, all);
}

CXString& CXString::RemoveSpaces() {
    ReplaceAll(" ", "", true);
    return *this;
}

CXString& CXString::PadLeft(std::int32_t width) {
    if (width > 0 && size() < static_cast<std::size_t>(width))
        insert(0, static_cast<std::size_t>(width) - size(), ' ');
    return *this;
}

CXString& CXString::PadRight(std::int32_t width) {
    if (width > 0 && size() < static_cast<std::size_t>(width))
        resize(static_cast<std::size_t>(width), ' ');
    return *this;
}

CXString& CXString::TrimLeftSpaces() {
    erase(0, std::min(find_first_not_of(' '), size()));
    return *this;
}

CXString& CXString::TrimRightSpaces() {
    const std::size_t last = find_last_not_of(' ');
    erase(last == npos ? 0 : last + 1);
    return *this;
}

CXString& CXString::TrimSpaces() {
    return TrimLeftSpaces().TrimRightSpaces();
}

bool CXString::Contains(std::string_view text) const {
    return find(text) != npos;
}

std::int32_t CXString::FindCharFrom(char character, std::int32_t start) const {
    if (!StartInside(start, size()))
        return -1;
    return IndexOrMinusOne(find(character, static_cast<std::size_t>(start)));
}

std::int32_t CXString::FindFrom(std::string_view text, std::int32_t start) const {
    if (!StartInside(start, size()))
        return -1;
    return IndexOrMinusOne(find(text, static_cast<std::size_t>(start)));
}

std::int32_t CXString::FindNoCase(std::string_view text, std::int32_t start) const {
    if (!StartInside(start, size()))
        return -1;
    return IndexOrMinusOne(platform::toLowerAscii(*this).find(platform::toLowerAscii(text),
                                                              static_cast<std::size_t>(start)));
}

std::int32_t CXString::FindCharNoCase(char character, std::int32_t start) const {
    const std::int32_t a = FindCharFrom(platform::toLowerAscii(character), start);
    const std::int32_t b = FindCharFrom(platform::toUpperAscii(character), start);
    if (a < 0)
        return b;
    return b < 0 ? a : std::min(a, b);
}

namespace {

std::int32_t ReverseFind(std::string_view text, std::string_view pattern, std::int32_t start) {
    if (text.empty() || pattern.empty())
        return -1;
    const std::size_t from = start < 0 || static_cast<std::size_t>(start) >= text.size()
                                 ? text.size() - 1
                                 : static_cast<std::size_t>(start);
    return IndexOrMinusOne(text.rfind(pattern, from));
}

} // namespace

std::int32_t CXString::ReverseFindFrom(std::string_view text, std::int32_t start) const {
    return ReverseFind(*this, text, start);
}

std::int32_t CXString::ReverseFindNoCase(std::string_view text, std::int32_t start) const {
    return ReverseFind(platform::toLowerAscii(*this), platform::toLowerAscii(text), start);
}

std::int32_t CXString::ReverseFindNoCase(char character, std::int32_t start) const {
    return ReverseFindNoCase(std::string_view(&character, 1), start);
}

CXString CXString::GetField(std::int32_t n, std::string_view separator) const {
    if (n < 0)
        return {};
    std::size_t cursor = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::int32_t field = 0; field <= n; ++field) {
        if (cursor > size())
            return {};
        begin = cursor;
        const std::size_t at = separator.empty() ? npos : find(separator, cursor);
        if (at == npos) {
            end = size();
            cursor = size() + 1; // past the last field
        } else {
            end = at;
            cursor = at + separator.size();
        }
    }
    return CXString(substr(begin, end - begin));
}

CXString CXString::GetFieldByChar(std::int32_t n, char separator) const {
    return GetField(n, std::string_view(&separator, 1));
}

std::int32_t CXString::CountPieces(std::string_view separator) const {
    if (separator.empty())
        return 1;
    std::int32_t pieces = 1;
    for (std::size_t at = find(separator); at != npos; at = find(separator, at + separator.size()))
        ++pieces;
    return pieces;
}

std::int32_t CXString::CountPieces(char separator) const {
    return CountPieces(std::string_view(&separator, 1));
}

CXString CXString::Between(std::string_view startMarker, std::string_view endMarker,
                           std::int32_t n) const {
    if (n < 0)
        return {};
    std::size_t cursor = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::int32_t occurrence = 0; occurrence <= n; ++occurrence) {
        const std::size_t start = find(startMarker, cursor);
        if (start == npos)
            return {};
        begin = start + startMarker.size();
        end = find(endMarker, begin);
        if (end == npos)
            return {};
        cursor = end + endMarker.size();
    }
    return CXString(substr(begin, end - begin));
}

} // namespace pinhole
