// Fuzz target: the answers of the light sources' serial instruments: the status answer of the
// acousto-optic modulator driver and the fault-code list of the tunable laser.
//
// Input: one answer line.
#include "fuzz_check.h"

#include <hardware-control/devices/aom_driver/cmd_aom_driver.h>
#include <hardware-control/devices/laser/cmd_laser_serial.h>

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string answer(kyrfuzz::asText(data, size));

    // Whatever the driver says, the parse stays inside the answer and a field it cannot find
    // keeps its value.
    mavik::AomStatus status;
    const auto parse = mavik::CCmdAAMOD1C::ParseStatusText(answer, status);
    if (parse != mavik::CCmdAAMOD1C::StatusParse::Complete)
        FUZZ_CHECK(status.pllState == 1 && (parse == mavik::CCmdAAMOD1C::StatusParse::NoFrequency
                                                ? status.power == 23
                                                : true),
                   escaped(answer));
    FUZZ_CHECK(status.pllState == 0 || status.pllState == 1, escaped(answer));

    // One code per '&'-separated field, none negative.
    const auto codes = mavik::CCmdLaserVitesse::SplitFaultCodes(answer);
    FUZZ_CHECK(codes.size() ==
                   static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '&')) + 1,
               escaped(answer));
    for (const std::int32_t code : codes)
        FUZZ_CHECK(code >= 0, escaped(answer));
    return 0;
}
