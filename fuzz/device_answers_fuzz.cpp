// Fuzz target: the answers devices send on their links: decimal and hexadecimal numbers in
// controller answers and the temperature in an ALMEMO answer.
//
// Input: one answer line.
#include "fuzz_check.h"

#include <hardware-control/core/cmd_object.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_almemo.h>
#include <hardware-control/devices/temperature_sensor/cmd_temperature_sensor_can.h>

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    using mavik::CCmdObject;
    const std::string_view answer = kyrfuzz::asText(data, size);

    const std::int32_t number = CCmdObject::AnswerToLong(answer);
    FUZZ_CHECK(number >= 0, escaped(answer));
    const double celsius =
        mavik::CCmdTemperatureSensorCan::CelsiusOfRaw(static_cast<std::uint16_t>(number));
    FUZZ_CHECK(std::isfinite(celsius), escaped(answer));

    (void)CCmdObject::HexAnswerToLong24(answer);
    // Six hexadecimal digits after a two-character prefix read as a 24-bit two's complement.
    if (size >= 4) {
        const std::int32_t raw = static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16);
        const std::int32_t expected = raw >= 0x800000 ? raw - 0x1000000 : raw;
        const std::string hex = "XY" + CCmdObject::LongToHex(raw, 6);
        FUZZ_CHECK(CCmdObject::HexAnswerToLong24(hex) == expected, hex);
    }

    // A temperature is never "not a number"; a field too small for a double reads as 0.
    const double temperature = mavik::CCmdTemperatureSensorALMEMO::TemperatureOfAnswer(answer);
    FUZZ_CHECK(!std::isnan(temperature), escaped(answer));
    return 0;
}
