// The pinhole light model's parameters of the simulated instrument, from the "Simulated ..."
// columns of "Mavik Pinholes" in the configuration database. (Kept apart from the automation
// headers: the database layer's value types cannot share a translation unit with them.)
#pragma once

#include <hardware-control/dsp/pinhole_light_model.h>

#include <map>
#include <string>

namespace platform {
class Database;
}

namespace mavik {

// By pinhole name ("PH1" ...); a pinhole without the columns, or a value that is not a number,
// keeps the model's defaults. Empty when the table cannot be read.
std::map<std::string, PinholeLightParameters> ReadSimulatedLightParameters(platform::Database& db);

} // namespace mavik
