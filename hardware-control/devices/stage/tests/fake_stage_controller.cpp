// Simulated stage controllers for the stage tests.
#include "fake_stage_controller.h"

#include <hardware-control/core/cmd_object.h>
#include <hardware-control/core/hardware_types.h>

#include <cstdlib>

namespace mavik::stage_test {

namespace {
// Replies start with these two characters; the decoder calls below likewise put two characters
// before the hex digits.
constexpr const char* kPrefix = "PN";

std::string hex(std::int32_t value) {
    return kPrefix + CCmdObject::LongToHex(value, 6);
}

std::string decimal(std::int32_t value) {
    return kPrefix + std::to_string(value);
}

std::int32_t number(const std::string& text) {
    // Text without leading digits gives 0, and reading stops at the first character that is no
    // digit.
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}
} // namespace

FakeStageController::FakeStageController(platform::ManualClock* clock)
    : FakeDeviceLink("CANS", hwtype::kCanBusMk1), m_clock(clock) {}

void FakeStageController::FailText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_failing.insert(text);
}

std::vector<std::string> FakeStageController::Texts() const {
    std::lock_guard lock(m_mutex);
    return m_texts;
}

std::vector<std::string> FakeStageController::TextsStartingWith(const std::string& prefix) const {
    std::vector<std::string> texts;
    // Texts() takes the lock and hands back a copy. Locking here as well would deadlock, since the
    // mutex is not recursive.
    for (const std::string& text : Texts())
        if (text.rfind(prefix, 0) == 0)
            texts.push_back(text);
    return texts;
}

void FakeStageController::ClearTexts() {
    std::lock_guard lock(m_mutex);
    m_texts.clear();
}

bool FakeStageController::SendCmd(std::string_view command) {
    return handle(std::string(command), nullptr);
}

bool FakeStageController::SendCmdWait4Answer(std::string_view command, std::string& answer) {
    const bool answered = handle(std::string(command), &answer);
    // handle() leaves the answer alone when it refuses, so the error text is set here.
    if (!answered)
        answer = "Error";
    return answered;
}

bool FakeStageController::handle(const std::string& text, std::string* answer) {
    std::lock_guard lock(m_mutex);
    // Recorded before the refusal check, so a refused text still shows up in Texts().
    m_texts.push_back(text);
    if (m_failing.count(text) || text.size() < 3 || text.back() != '\r')
        return false;
    Axis& axis = axisOf(text[0]);
    // Drops the axis letter and the carriage return: "Xm1\r" becomes "m1". The length check above
    // keeps the body from being empty.
    const std::string body = text.substr(1, text.size() - 2);
    std::string reply = kPrefix;
    if (body[0] == 'm') {
        const std::int32_t code = number(body.substr(1));
        if (code == 1) {
            // Travel comes before the switch is judged, so the reply describes the new position.
            // Velocity has no effect between status queries.
            axis.position += axis.velocity;
            if (m_clock)
                m_clock->advance(1);
            const bool closed = axis.Closed();
            // Both bits share one number: a settling axis with a closed switch answers 1 | 2 = 3.
            // Asking uses up one busy count.
            reply = decimal((axis.busy > 0 ? (--axis.busy, 1) : 0) | (closed ? 2 : 0));
            // The last edge is never dropped, because Closed() reads the front of the queue.
            if (axis.wasClosed && !closed && axis.edges.size() > 1)
                axis.edges.pop_front();
            axis.wasClosed = closed;
        } else {
            reply = decimal(axis.modes[code]);
        }
    } else if (body[0] == 'M') {
        const auto comma = body.find(',');
        // "M5,0" stores 0 under mode 5, which a later "m5" reads back.
        axis.modes[number(body.substr(1, comma - 1))] = number(body.substr(comma + 1));
    } else if (body == "p") {
        reply = hex(axis.position);
    } else if (body[0] == 'T') {
        const std::int32_t target = CCmdObject::HexAnswerToLong24("XT" + body.substr(1));
        std::int32_t error = 0;
        // Errors are used up one per target: target -40 with error 3 stops at -37, and the next
        // target lands exactly once the queue is empty.
        if (!axis.arrivalErrors.empty()) {
            error = axis.arrivalErrors.front();
            axis.arrivalErrors.pop_front();
        }
        axis.position = target + error;
        axis.busy = busyPolls;
    } else if (body[0] == 'P') {
        axis.position = CCmdObject::HexAnswerToLong24("XP" + body.substr(1));
    } else if (body == "t") {
        // Counts down the same counter as "m1": with busy at 2 the answers are 1, 1, 0.
        reply = decimal(axis.busy > 0 ? (--axis.busy, 1) : 0);
    } else if (body.rfind("IV", 0) == 0) {
        axis.velocity = number(body.substr(2));
    } else if (body == "S") {
        axis.velocity = 0;
    } else if (body == "n") {
        reply = decimal(63);
    } else if (body == "v") {
        reply = decimal(axis.speed);
    } else if (body[0] == 'V') {
        axis.speed = number(body.substr(1));
    } else if (body == "a") {
        // Read back in hex although "A" sets it in decimal: 100 is answered with the digits 64.
        reply = hex(axis.acceleration);
    } else if (body[0] == 'A') {
        axis.acceleration = number(body.substr(1));
    } else if (body == "u") {
        reply = hex(axis.upper);
    } else if (body == "l") {
        reply = hex(axis.lower);
    }
    // SendCmd passes no answer. A text that matched no branch, such as "XKP255\r", is accepted too
    // and answered with the bare prefix.
    if (answer)
        *answer = reply;
    return true;
}

// ---- serial ----

FakeSerialLine::FakeSerialLine() : FakeDeviceLink("COMS", hwtype::kSerialPort) {}

void FakeSerialLine::Answer(const std::string& text, std::deque<std::string> answers) {
    std::lock_guard lock(m_mutex);
    // Replaces what was left of an earlier script for the same text.
    m_answers[text] = std::move(answers);
}

std::vector<std::string> FakeSerialLine::Writes() const {
    std::vector<std::string> writes;
    for (const std::string& entry : Log())
        if (entry.rfind("write ", 0) == 0)
            writes.push_back(entry.substr(6));
    return writes;
}

std::vector<std::string> FakeSerialLine::Log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

void FakeSerialLine::ClearLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

bool FakeSerialLine::SendString(std::string_view text) {
    std::lock_guard lock(m_mutex);
    m_log.push_back("write " + std::string(text));
    // Selects the script for the next read, so the key given to Answer must match the written text
    // exactly.
    m_lastWritten = text;
    return true;
}

std::string FakeSerialLine::ReadAnswer(char, std::int32_t) {
    std::lock_guard lock(m_mutex);
    m_log.push_back("read");
    auto script = m_answers.find(m_lastWritten);
    if (script == m_answers.end() || script->second.empty())
        return "Error";
    std::string answer = script->second.front();
    // The last answer stays and repeats: {"0", "400"} gives 0 once and 400 from then on.
    if (script->second.size() > 1)
        script->second.pop_front();
    return answer;
}

void FakeSerialLine::ReleaseLine() {
    std::lock_guard lock(m_mutex);
    m_log.push_back("release");
}

} // namespace mavik::stage_test
