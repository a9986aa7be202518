// A failed database call as the configuration database access reports it, and its box.
#pragma once

#include <pinhole/program/database/database_boxes.h>

#include <platform/base/result.h>

#include <cstdint>
#include <string>

namespace irisett {

// The database layer's error with its details: number, description and (none here) help file
// and context. Without details only the status code is known.
struct DaoException {
    bool hasDetails = true;
    std::int32_t code = 0;
    std::string description;
    std::string helpFile;
    std::int32_t helpContext = 0;
    std::int32_t scode = 0;

    static DaoException From(const platform::Error& error);
};

// With details: "<description>   (<code>)" and the question whether to see help, which opens
// the help file at its context when there is one. Without: the status code's parts in an OK box.
void ShowDaoException(const DaoException& exception, IDatabaseBoxes& boxes);

} // namespace irisett
