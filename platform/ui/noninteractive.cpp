// Preset replies and the dialog log of non-interactive runs.
#include <platform/ui/noninteractive.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// Preset replies and the log of answered dialogs live in one shared state behind a single mutex.
// Rules are registered first; a dialog then takes the first one that matches, possibly using it
// up, and its outcome is recorded through logDialog. The mode flag is a separate atomic, so
// querying it needs no lock and switching it leaves presets and log alone. nonInteractiveRequested
// only reports what the command line or environment asks for; the mode changes through
// setNonInteractive.
std::atomic<bool> g_nonInteractive{false};

struct AnswerRule {
    std::string match;
    int answer;
    // Uses left when positive, counted down in place; a value of zero or below never runs out.
    int times;
};

struct FileRule {
    std::string match;
    std::optional<std::string> path;
    int times;
};

struct State {
    std::mutex mutex;
    std::vector<AnswerRule> answers;
    std::vector<FileRule> files;
    int defaultAnswer = 0;
    std::vector<DialogLogEntry> log;
};

// The local static is built on first use, in a thread-safe way, so presets can be added even while
// other globals are still being initialised.
State& state() {
    static State s;
    return s;
}

// The comparison is case-sensitive. A rule with an empty `match` hides all rules added after it
// for as long as it stays in the list.
bool matches(std::string_view match, std::string_view caption, std::string_view text) {
    return match.empty() || caption.find(match) != std::string_view::npos ||
           text.find(match) != std::string_view::npos;
}

// Takes one use of the first matching rule; a rule used up leaves the list.
template <class Rule>
Rule* useFirstMatch(std::vector<Rule>& rules, std::string_view caption, std::string_view text,
                    Rule& copy) {
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (!matches(it->match, caption, text))
            continue;
        // The copy has to be made before the erase destroys the element, and the caller gets a
        // pointer to that copy, not into the vector. With `times` 2, the first use leaves 1 and
        // the second reaches 0 and removes the rule.
        copy = *it;
        if (it->times > 0 && --it->times == 0)
            rules.erase(it);
        return &copy;
    }
    return nullptr;
}

bool equalsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, which keeps the result independent of the locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Backslashes are escaped too, so the original can be recovered: a real tab becomes \t, whereas a
// backslash followed by the letter t becomes \\t.
std::string escapeField(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Opening and closing the file for each entry means that earlier lines are already written out if
// the program ends abruptly. A file that cannot be opened costs only a message on stderr.
void appendToLogFile(const DialogLogEntry& e) {
    const char* file = std::getenv("KYR_DIALOG_LOG");
    if (!file || !*file)
        return;
    std::FILE* f = std::fopen(file, "a");
    if (!f) {
        std::fprintf(stderr, "dialog log: cannot open %s\n", file);
        return;
    }
    std::fprintf(f, "%s\t%s\t%s\t%d\t%s\n", e.kind.c_str(), escapeField(e.caption).c_str(),
                 escapeField(e.text).c_str(), e.answer, escapeField(e.path).c_str());
    std::fclose(f);
}

} // namespace

bool isNonInteractive() {
    return g_nonInteractive.load();
}
void setNonInteractive(bool on) {
    g_nonInteractive.store(on);
}

bool isNonInteractiveSwitch(std::string_view arg) {
    // The size test comes first, so an empty argument is never indexed and a lone "-" is rejected.
    return arg.size() > 1 && (arg[0] == '-' || arg[0] == '/') &&
           equalsNoCaseAscii(arg.substr(1), "noninteractive");
}

bool nonInteractiveRequested(int argc, const char* const* argv) {
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        if (isNonInteractiveSwitch(argv[i]))
            return true;
    }
    const char* env = std::getenv("KYR_NONINTERACTIVE");
    // Only the exact value "1" counts; "true" or "yes" leaves the mode unrequested.
    return env && std::string_view(env) == "1";
}

bool displayAvailable() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as missing.
        if (value && *value)
            return true;
    }
    return false;
}

void presetAnswer(std::string match, int answer, int times) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.push_back({std::move(match), answer, times});
}

void setDefaultAnswer(int answer) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.defaultAnswer = answer;
}

void presetFilePath(std::string match, std::optional<std::string> path, int times) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.files.push_back({std::move(match), std::move(path), times});
}

// The dialog log is kept; clearDialogLog empties that separately.
void clearPresets() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.clear();
    s.files.clear();
    s.defaultAnswer = 0;
}

std::optional<int> takePresetAnswer(std::string_view caption, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    AnswerRule copy;
    if (useFirstMatch(s.answers, caption, text, copy))
        return copy.answer;
    return std::nullopt;
}

int defaultAnswer() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.defaultAnswer;
}

std::optional<std::optional<std::string>> takePresetFilePath(std::string_view caption,
                                                             std::string_view filter) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    FileRule copy;
    // A matching rule that means cancel returns a filled outer optional holding an empty inner
    // one, which callers must tell apart from no match at all.
    if (useFirstMatch(s.files, caption, filter, copy))
        return copy.path;
    return std::nullopt;
}

void logDialog(DialogLogEntry entry) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The file is written before the entry is moved into the log, as the move may empty its
    // strings. Holding the lock across both keeps the two logs in the same order.
    appendToLogFile(entry);
    s.log.push_back(std::move(entry));
}

std::vector<DialogLogEntry> dialogLog() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.log;
}

void clearDialogLog() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.log.clear();
}

} // namespace platform
