// Reading the simulated pinholes' light parameters.
#include <hardware-control/app/simulated_light_parameters.h>

#include <platform/database/database.h>

#include <array>
#include <cmath>
#include <utility>

namespace mavik {

namespace {

// Reads each pinhole's light parameters from the configuration database, tolerating whatever is
// absent. One query lists the pinhole names; then each column of the table below is asked for in a
// query of its own, so a missing column costs only its own value. What can't be read keeps its
// default, and if the names can't be listed the map is empty.
struct Column {
    const char* name;
    double PinholeLightParameters::*field;
};

constexpr std::array<Column, 6> kColumns{{
    {"Simulated Brightness", &PinholeLightParameters::brightness},
    {"Simulated X0", &PinholeLightParameters::centreX},
    {"Simulated Y0", &PinholeLightParameters::centreY},
    {"Simulated F0", &PinholeLightParameters::focus},
    {"Simulated Rayleigh Length", &PinholeLightParameters::rayleighLength},
    {"Simulated Microns Per Step", &PinholeLightParameters::micronsPerStep},
}};

} // namespace

std::map<std::string, PinholeLightParameters> ReadSimulatedLightParameters(platform::Database& db) {
    std::map<std::string, PinholeLightParameters> parameters;
    auto names = db.query("SELECT \"ID Available\" FROM \"Mavik Pinholes\"");
    if (!names)
        return parameters;
    for (const auto& row : *names) {
        if (row.empty())
            continue;
        auto name = row[0].toText();
        if (!name)
            continue;
        PinholeLightParameters p;
        for (const Column& column : kColumns) {
            const platform::Value key[] = {platform::Value(*name)};
            auto value = db.query(std::string("SELECT \"") + column.name +
                                      "\" FROM \"Mavik Pinholes\" WHERE \"ID Available\" = ?",
                                  key);
            if (!value || value->empty() || value->front().empty() || value->front()[0].isNull())
                continue;
            // Text that is no number, an infinity or a NaN leaves the default in place.
            if (auto number = value->front()[0].toDouble(); number && std::isfinite(*number))
                p.*column.field = *number;
        }
        // A name listed twice keeps its first entry. The name is moved only now, after the column
        // queries have used it.
        parameters.emplace(std::move(*name), p);
    }
    return parameters;
}

} // namespace mavik
