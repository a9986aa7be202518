// The status codes and last-error codes of hardware objects, and the string ids that set them.
#include <hardware-control/core/kyr_codes.h>

#include <iterator>

namespace mavik {

namespace {

struct StatusRow {
    std::uint32_t id;
    enumStatusCode code;
};

constexpr StatusRow kStatusRows[] = {
    {200, eStatusCodeInaccessible}, {201, eStatusCodeConnected}, {209, eStatusCodeVersionMismatch},
    {244, eStatusCodeWarmingUp},    {245, eStatusCodeCooling},   {246, eStatusCodeReady},
};

struct ErrorRow {
    std::uint32_t id;
    enumErrorCode code;
};

// 207, 210, 214-216, 228, 247 and 248 are error texts too but deliberately absent: reporting
// them leaves the last error code as it was.
constexpr ErrorRow kErrorRows[] = {
    {203, eErrorCodeTimeout},
    {204, eErrorCodeV24load},
    {205, eErrorCodeWrite},
    {206, eErrorCodeTimeout},
    {211, eErrorCodeNoInterface},
    {212, eErrorCodeWrongAddress},
    {213, eErrorCodeCantReadVersion},
    {217, eErrorCodeSCSIInit},
    {218, eErrorCodeNoAspi},
    {219, eErrorCodeNoSCSI},
    {220, eErrorCodeNoIdentAspi},
    {221, eErrorCodeNoHema},
    {222, eErrorCodeMalloc},
    {223, eErrorCodeSCSIAdr},
    {224, eErrorCodeNoHandle},
    {225, eErrorCodeHCSInit},
    {226, eErrorCodeHCSStatus},
    {227, eErrorCodeHWAccessible},
    {229, eErrorCodeIsBusy},
    {230, eErrorCodeWrongPosition},
    {231, eErrorCodeWrongFilter},
    {232, eErrorCodeUpdate},
    {233, eErrorCodeWrongObjective},
    {234, eErrorCodeHCSWriteError},
    {235, eErrorCodeHCSReadError},
    {236, eErrorCodeDspAnswerOverflow},
    {237, eErrorCodeGrabAlreadyRunning},
    {238, eErrorCodeWrongDspAnswer},
    {239, eErrorCodeInitFocus},
    {240, eErrorCodeMoveToPosFocus},
    {241, eErrorCodeAnswerTimeout},
    {242, eErrorCodeReadPosition},
    {243, eErrorCodeSelectPosition},
};

} // namespace

std::optional<enumStatusCode> StatusCodeOfStringId(std::uint32_t id) {
    for (const StatusRow& row : kStatusRows)
        if (row.id == id)
            return row.code;
    return std::nullopt;
}

std::optional<enumErrorCode> ErrorCodeOfStringId(std::uint32_t id) {
    for (const ErrorRow& row : kErrorRows)
        if (row.id == id)
            return row.code;
    return std::nullopt;
}

} // namespace mavik
