// CAN module text framing and controller error texts.
#include <platform/hwlink/can_framing.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <array>
#include <limits>

namespace platform::hwlink {
namespace {

constexpr std::array<CanErrorCode, 22> kErrorCodes{{
    {0x20, "failure in control flag"},
    {0x21, "unknown command"},
    {0x22, "command is incomplete"},
    {0x23, "parameter in command 'Ci' is unknown"},
    {0x24, "invalid servo position"},
    {0x25, "invalid revolver position"},
    {0x26, "servo reference not found"},
    {0x27, "revolver reference not found"},
    {0x28, "parameter in command 'CI' is unknown"},
    {0x29, "reference signal is always active"},
    {0x2A, "new search loop for reference"},
    {0x34, "receive timeout from subbus"},
    {0x37, "invalid value"},
    {0x38, "invalid address"},
    {0x39, "invalid servo position"},
    {0x3A, "invalid revolver position"},
    {0x3B, "invalid servo address"},
    {0x3C, "invalid revolver address"},
    {0x3D, "requested module not exists"},
    {0x3E, "no module"},
    {0x3F, "read timeout"},
    {0x40, "no subbus module"},
}};
constexpr std::string_view kUnknownErrorCode = "unknown error code";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string formatCanCommand(std::string_view address, std::string_view command) {
    std::string framed(address);
    framed += 'P';
    framed += command;
    return framed;
}

std::optional<CanCommand> parseCanCommand(std::string_view framed) {
    if (framed.size() < 2 || framed[1] != 'P') {
        return std::nullopt;
    }
    return CanCommand{framed[0], std::string(framed.substr(2))};
}

std::string formatCanAnswer(std::string_view address, std::string_view data) {
    std::string answer = "P";
    answer += address;
    answer += data;
    return answer;
}

bool isCanAnswerFrom(std::string_view answer, std::string_view address) {
    return answer.substr(0, 2) == formatCanAnswer(address, "");
}

std::int32_t canAnswerToLong(std::string_view answer) {
    std::size_t i = 0;
    while (i < answer.size() && !isDigit(answer[i])) {
        ++i;
    }
    std::int64_t value = 0;
    for (; i < answer.size() && isDigit(answer[i]); ++i) {
        value = value * 10 + (answer[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::numeric_limits<std::int32_t>::max();
        }
    }
    return static_cast<std::int32_t>(value);
}

std::string_view canErrorCodeText(int code) {
    for (const CanErrorCode& entry : kErrorCodes) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return kUnknownErrorCode;
}

std::optional<int> canErrorStatusCode(std::string_view answer) {
    if (answer.size() < 2) {
        return std::nullopt;
    }
    const int high = hexDigitValue(answer[answer.size() - 2]);
    const int low = hexDigitValue(answer[answer.size() - 1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return high * 16 + low;
}

std::string canErrorStatusText(std::string_view answer, bool useCodeTable) {
    if (!useCodeTable) {
        return " " + std::string(answer);
    }
    std::string text = "HexAdr: ";
    text += answer.substr(std::min<std::size_t>(2, answer.size()), 2);
    text += ' ';
    const std::optional<int> code = canErrorStatusCode(answer);
    text += code ? canErrorCodeText(*code) : kUnknownErrorCode;
    return text;
}

std::size_t canErrorCodeCount() {
    return kErrorCodes.size();
}

const CanErrorCode& canErrorCodeAt(std::size_t index) {
    return kErrorCodes.at(index);
}

} // namespace platform::hwlink
