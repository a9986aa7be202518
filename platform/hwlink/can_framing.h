// The text framing of the CAN modules: commands are the module's address character, "P" and
// the command text with its carriage return ("IPTv\r"); answers are one line beginning with
// "P" and the address ("PIV2.13"). Also the controller commands the link sends itself and the
// texts of the error codes a controller reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::hwlink {

// Commands the CAN link sends to a controller on its own behalf.
inline constexpr std::string_view kCanEmptyCommand = "\r";
inline constexpr std::string_view kCanErrorByteQuery = "Eb\r";
inline constexpr std::string_view kCanErrorStatusQuery = "Fs\r";
inline constexpr std::string_view kCanVersionQuery = "Tv\r";
inline constexpr std::string_view kCanResetOn = "TD1,1\r";
inline constexpr std::string_view kCanResetOff = "TD0\r";
// The error byte value at which the sub-bus error status is to be asked.
inline constexpr std::int32_t kCanSubBusErrorByte = 64;
inline constexpr char kCanAnswerTerminator = '\r';

// "<address>P<command>"; the command brings its own carriage return.
std::string formatCanCommand(std::string_view address, std::string_view command);

struct CanCommand {
    char address = 0;
    std::string command; // with its carriage return
};
// Splits a framed command; nothing when the text is not "<one character>P<...>".
std::optional<CanCommand> parseCanCommand(std::string_view framed);

// "P<address><data>", an answer line without its terminator.
std::string formatCanAnswer(std::string_view address, std::string_view data);

// True when the answer's first two characters are "P" and the address. An address longer than
// one character never matches.
bool isCanAnswerFrom(std::string_view answer, std::string_view address);

// The number in an answer: leading non-digit characters count as '0', then the decimal digits
// up to the first other character ("PI64" gives 64). Saturates at INT32_MAX.
std::int32_t canAnswerToLong(std::string_view answer);

// The text of a controller error code, "unknown error code" for codes outside the table.
std::string_view canErrorCodeText(int code);

// The error code of an error-status answer: its last two characters read as hexadecimal.
std::optional<int> canErrorStatusCode(std::string_view answer);

// The text for an error-status answer. With `useCodeTable` (the controllers whose codes the
// table describes): "HexAdr: " + characters 3-4 of the answer + " " + the code's text;
// otherwise a blank followed by the whole answer.
std::string canErrorStatusText(std::string_view answer, bool useCodeTable);

// The code table, for checks that every entry is sound.
struct CanErrorCode {
    int code;
    std::string_view text;
};
std::size_t canErrorCodeCount();
const CanErrorCode& canErrorCodeAt(std::size_t index);

} // namespace platform::hwlink
