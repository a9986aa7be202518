// The title of a document imported from a numbered series of files.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

// An import of more than one plane or time point from "cells007.tif" is titled with the same
// path ending in "cells.tif": the last three characters of the name go when they are all
// digits and the name is longer than two characters. Any other import keeps its path.
std::string ImportedSeriesTitle(const std::string& path, std::uint32_t planes,
                                std::uint32_t timePoints);

} // namespace ostra
