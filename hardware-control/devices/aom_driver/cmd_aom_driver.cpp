// The "AA.MOD.1C" driver on a serial line.
#include <hardware-control/devices/aom_driver/cmd_aom_driver.h>

#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <cstdlib>

namespace mavik {

namespace {
// Speaks the driver's serial protocol. Each command passes through Exchange, which flushes the
// line, sends the text and reads up to the expected prompt. IsHwAccessible has to succeed first,
// because it sets the flag that the other commands test. Increments take the new value from their
// own short answer, while writes take it from a status query sent afterwards. The last known
// values live in m_status, and a failed exchange leaves them as they were, so the caller then gets
// the previous value back.
constexpr const char* kStatusQuery = "s";

// The text from `start` up to `end` (or the answer's end when `end` lies before the start),
// as the driver's answers are read with the character before "MHz" as their end.
std::string field(const std::string& answer, std::size_t start, std::size_t end) {
    // An empty text becomes 0 in the number parsers, whereas substr would throw for a start beyond
    // the size.
    if (start >= answer.size())
        return {};
    // The power relies on this: it stands after "MHz", so its end lies before its start and the
    // text runs on to the answer's end. The parser stops at the first character that is no digit.
    if (end <= start || end > answer.size())
        end = answer.size();
    return answer.substr(start, end - start);
}
} // namespace

bool CCmdAAMOD1C::Exchange(std::string_view text, std::string& answer, char prompt) {
    answer.clear();
    auto* link = dynamic_cast<CInterfaces*>(m_link);
    if (!link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    link->FlushLine();
    if (!link->SendString(text)) {
        link->ReleaseLine();
        return false;
    }
    // The pause lies between sending and reading, so the read timeout starts only once it is over.
    if (text == "e")
        m_clock->sleepMilliseconds(kStorePauseMs);
    answer = link->ReadAnswer(prompt, kReadTimeoutMs);
    // Only the text "Error" counts as a failure; an empty answer is a success, as when the driver
    // sends a bare prompt.
    return answer != "Error";
}

CCmdAAMOD1C::StatusParse CCmdAAMOD1C::ParseStatusText(const std::string& answer,
                                                      AomStatus& status) {
    const std::size_t l = answer.find('L');
    const std::size_t m = answer.find("MHz");
    if (l == std::string::npos || m == std::string::npos)
        return StatusParse::NoFrequency;
    // Leaves out the blank before "MHz". In "L = 110.500 MHz P=23 PLL LOCKED" the number starts at
    // index 4 and ends before index 11. With "MHz" at the very start, m - 1 would wrap around,
    // hence the 0.
    const std::size_t end = m == 0 ? 0 : m - 1;
    status.frequency = std::strtod(field(answer, l + 4, end).c_str(), nullptr);
    const std::size_t p = answer.find('P');
    // At least four characters must follow the P: "P=7" at the end is refused, "P=7xx" gives 7.
    // The frequency has already been stored by then.
    if (p == std::string::npos || answer.empty() || p + 4 > answer.size() - 1)
        return StatusParse::NoPower;
    status.power =
        static_cast<std::int32_t>(std::strtol(field(answer, p + 2, end).c_str(), nullptr, 10));
    // "UNLOCKED" contains "LOCKED", so it has to be tested first. With neither word the state
    // stays as it was.
    if (answer.find("UNLOCKED") != std::string::npos)
        status.pllState = 0;
    else if (answer.find("LOCKED") != std::string::npos)
        status.pllState = 1;
    return StatusParse::Complete;
}

bool CCmdAAMOD1C::ParseStatus(const std::string& answer) {
    switch (ParseStatusText(answer, m_status)) {
    case StatusParse::NoFrequency:
        ReportError("Can't read Frequency and Power");
        return false;
    case StatusParse::NoPower:
        ReportError("Can't read Power");
        return false;
    case StatusParse::Complete:
        return true;
    }
    return false;
}

bool CCmdAAMOD1C::IsHwAccessible() {
    if (IsDummy()) {
        m_flag = true;
        return true;
    }
    std::string answer;
    m_flag = Exchange(kStatusQuery, answer, '?');
    // An answer that does not parse is reported, yet the driver still counts as accessible because
    // it replied.
    if (m_flag)
        (void)ParseStatus(answer);
    return m_flag;
}

double CCmdAAMOD1C::IncFrequency(bool up) {
    if (!m_flag)
        return 0.0;
    if (IsDummy())
        return m_status.frequency;
    std::string answer;
    // The first character is a letter and is skipped, so "F111.000" gives 111.0. Answers of three
    // characters or fewer are ignored.
    if (Exchange(up ? "6" : "4", answer, '?') && answer.size() > 3)
        m_status.frequency = std::strtod(answer.c_str() + 1, nullptr);
    return m_status.frequency;
}

std::int32_t CCmdAAMOD1C::IncPower(bool up) {
    if (!m_flag)
        return 0;
    if (IsDummy())
        return m_status.power;
    std::string answer;
    if (Exchange(up ? "8" : "2", answer, '?') && answer.size() > 3)
        m_status.power = static_cast<std::int32_t>(std::strtol(answer.c_str() + 1, nullptr, 10));
    return m_status.power;
}

void CCmdAAMOD1C::writeValue(std::string_view command, const std::string& value) {
    std::string answer;
    // The closing status query makes m_status hold what the driver reports, not what was asked
    // for. Writing 95.25 sends "f", then "95.250" with a carriage return, then "s".
    if (Exchange(command, answer, '>') && Exchange(value, answer, '?') &&
        Exchange(kStatusQuery, answer, '?'))
        (void)ParseStatus(answer);
}

double CCmdAAMOD1C::WriteFrequency(double megahertz) {
    if (!m_flag)
        return 0.0;
    if (IsDummy())
        m_status.frequency = megahertz;
    else
        writeValue("f", platform::formatC("%.3f\r", megahertz));
    return m_status.frequency;
}

std::int32_t CCmdAAMOD1C::WritePower(std::int32_t power) {
    if (!m_flag)
        return 0;
    if (IsDummy())
        m_status.power = power;
    else
        writeValue("p", platform::formatC("%d\r", power));
    return m_status.power;
}

std::int16_t CCmdAAMOD1C::WritePLLState(std::int16_t state) {
    if (!m_flag)
        return 0;
    if (IsDummy())
        m_status.pllState = state;
    else
        writeValue("o", platform::formatC("%d\r", state));
    return m_status.pllState;
}

bool CCmdAAMOD1C::StoreAOMData() {
    if (!m_flag)
        return false;
    if (IsDummy())
        return true;
    std::string answer;
    return Exchange("e", answer, '?') && answer.find("STR...") != std::string::npos;
}

} // namespace mavik
