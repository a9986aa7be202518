// How an edit of a module's text moves its lines.
#include <platform/macro/line_edit.h>

#include <algorithm>
#include <string>

namespace platform::macro {

namespace {

// The text with every line break as "\n", so that one character ends one line.
std::string withNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
    }
    return out;
}

int newlinesIn(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The edit of a text whose line breaks are all "\n".
LineEdit editOfPlain(std::string_view before, std::size_t position, std::size_t removed,
                     std::string_view inserted) {
    position = std::min(position, before.size());
    removed = std::min(removed, before.size() - position);
    const std::size_t end = position + removed;
    LineEdit edit;
    edit.line = 1 + newlinesIn(before.substr(0, position));
    edit.atLineStart = position == 0 || before[position - 1] == '\n';
    edit.removedBreaks = newlinesIn(before.substr(position, removed));
    edit.insertedBreaks = newlinesIn(inserted);
    edit.tailKept = end < before.size() && before[end] != '\n';
    return edit;
}

} // namespace

int lineCount(std::string_view text) {
    return 1 + newlinesIn(withNewlines(text));
}

bool toggleLine(std::vector<int>& lines, int line) {
    const auto at = std::lower_bound(lines.begin(), lines.end(), line);
    if (at != lines.end() && *at == line) {
        lines.erase(at);
        return false;
    }
    lines.insert(at, line);
    return true;
}

std::vector<int> followEdit(std::span<const int> lines, const LineEdit& edit) {
    const int first = edit.line;
    const int last = edit.line + edit.removedBreaks; // the last old line the edit touched
    const int shift = edit.insertedBreaks - edit.removedBreaks;
    std::vector<int> out;
    out.reserve(lines.size());
    for (const int k : lines) {
        if (k < first) {
            out.push_back(k);
        } else if (k > last) {
            out.push_back(k + shift);
        } else if (k == first && !edit.atLineStart) {
            out.push_back(first); // its start stays where it was
        } else if (k == first && edit.removedBreaks == 0) {
            out.push_back(first + edit.insertedBreaks); // its text moved down with the insert
        } else if (k == last && k != first && edit.tailKept) {
            out.push_back(first + edit.insertedBreaks); // its end joins the last inserted line
        }
        // Otherwise all of the line's text went with the edit.
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

LineEdit lineEditAt(std::string_view before, std::size_t position, std::size_t removed,
                    std::string_view inserted) {
    // Offsets count in the text as given; a "\r\n" counts as one break wherever the edit cuts.
    position = std::min(position, before.size());
    removed = std::min(removed, before.size() - position);
    const std::string head = withNewlines(before.substr(0, position));
    const std::string plain = withNewlines(before);
    const std::size_t plainEnd = withNewlines(before.substr(0, position + removed)).size();
    return editOfPlain(plain, head.size(), plainEnd - std::min(plainEnd, head.size()),
                       withNewlines(inserted));
}

LineEdit lineEditBetween(std::string_view before, std::string_view after) {
    const std::string a = withNewlines(before);
    const std::string b = withNewlines(after);
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start]) {
        ++start;
    }
    std::size_t common = 0; // of the ends, not reaching into the common start
    while (common < a.size() - start && common < b.size() - start &&
           a[a.size() - 1 - common] == b[b.size() - 1 - common]) {
        ++common;
    }
    return editOfPlain(a, start, a.size() - start - common,
                       std::string_view(b).substr(start, b.size() - start - common));
}

} // namespace platform::macro
