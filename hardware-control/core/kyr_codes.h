// The status codes and last-error codes of hardware objects, and the string ids that set them.
#pragma once

#include <cstdint>
#include <optional>

namespace mavik {

// What a hardware object's status text means; 0 until first set.
enum enumStatusCode : std::int32_t {
    eStatusCodeConnected = 1,
    eStatusCodeInaccessible = 2,
    eStatusCodeVersionMismatch = 3,
    eStatusCodeWrongPositions = 4,
    eStatusCodeWarmingUp = 5,
    eStatusCodeCooling = 6,
    eStatusCodeReady = 7,
};

// The kind of the last error a hardware object reported.
enum enumErrorCode : std::int32_t {
    eErrorCodeOK = 0,
    eErrorCodeTimeout = 1,
    eErrorCodeWrongAddress = 2,
    eErrorCodeNoInterface = 3,
    eErrorCodeV24load = 4,
    eErrorCodeWrite = 5,
    eErrorCodeWrongVersion = 6,
    eErrorCodeCantReadVersion = 7,
    eErrorCodeSCSIInit = 8,
    eErrorCodeNoAspi = 9,
    eErrorCodeNoSCSI = 10,
    eErrorCodeNoIdentAspi = 11,
    eErrorCodeNoHema = 12,
    eErrorCodeMalloc = 13,
    eErrorCodeSCSIAdr = 14,
    eErrorCodeNoHandle = 15,
    eErrorCodeHCSInit = 16,
    eErrorCodeHCSStatus = 17,
    eErrorCodeHWAccessible = 18,
    eErrorCodeWrongFilterPos = 19,
    eErrorCodeWrongPositions = 20,
    eErrorCodeNoAnswer = 21,
    eErrorCodeIsBusy = 22,
    eErrorCodeWrongPosition = 23,
    eErrorCodeWrongFilter = 24,
    eErrorCodeUpdate = 25,
    eErrorCodeWrongObjective = 26,
    eErrorCodeHCSWriteError = 27,
    eErrorCodeHCSReadError = 28,
    eErrorCodeDspAnswerOverflow = 29,
    eErrorCodeGrabAlreadyRunning = 30,
    eErrorCodeWrongDspAnswer = 31,
    eErrorCodeInitFocus = 32,
    eErrorCodeMoveToPosFocus = 33,
    eErrorCodeAnswerTimeout = 34,
    eErrorCodeReadPosition = 35,
    eErrorCodeSelectPosition = 36,
};

// The status code a status string sets; none for strings that only set the text.
std::optional<enumStatusCode> StatusCodeOfStringId(std::uint32_t id);

// The last error code an error string sets; none for strings that leave it unchanged.
std::optional<enumErrorCode> ErrorCodeOfStringId(std::uint32_t id);

} // namespace mavik
