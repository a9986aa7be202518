// The texts of the module's dialogs (messages, column titles, part names), by their string
// number, so that every dialog and its tests read one table.
#pragma once

#include <string>
#include <string_view>

namespace fluctor {

enum FcsStringId : int {
    IDS_SIZE_EXCEEDS_MAXIMUM = 1001,
    IDS_NO_CARRIER_NAME = 1002,
    IDS_OVERWRITE_CARRIER = 1003,
    IDS_CARRIER_NOT_FOUND = 1005,
    IDS_DELETE_CARRIER = 1006,
    IDS_NO_BEAM_PATH_NAME = 1010,
    IDS_OVERWRITE_BEAM_PATH = 1011,
    IDS_NO_LASER_LINE = 1012,
    IDS_TOO_MANY_LASER_LINES = 1013,
    IDS_BEAM_PATH_NOT_FOUND = 1014,
    IDS_DELETE_BEAM_PATH = 1015,
    IDS_SELECT_PART = 1016,
    IDS_DICHROIC_NEEDS_TWO_LINES = 1017,
    IDS_DICHROIC_NEEDS_ONE_LINE = 1018,
    IDS_ORIENTATE_CARRIER = 1023,
    IDS_SELECT_CARRIER = 1026,
    IDS_METHOD_NOT_FOUND = 1030,
    IDS_DELETE_METHOD = 1031,
    IDS_COLUMN_METHOD = 1032,
    IDS_COLUMN_CATEGORY = 1033,
    IDS_COLUMN_BEAM_PATH = 1034,
    IDS_COLUMN_MODIFIED = 1035,
    IDS_COLUMN_USER = 1036,
    IDS_COLUMN_STATUS = 1037,
    IDS_NO_METHOD_SELECTED = 1038,
    IDS_METHOD_IN_MEASUREMENT = 1039,
    IDS_METHOD_NOT_DELETED = 1040,
    IDS_INVALID_TASK_NAME = 1041,
    IDS_INVALID_DIRECTORY = 1042,
    IDS_CREATE_DIRECTORY = 1044,
    IDS_CANNOT_CREATE_DIRECTORY = 1045,
    // Carrier Position and Pinhole Adjustment.
    IDS_STAGE_MOVE_FAILED = 1050,
    IDS_FOCUS_MOVE_FAILED = 1051,
    IDS_CARRIER_NOT_ORIENTATED = 1052,
    IDS_ADJUST_BEAM_PATH = 1070,
    IDS_LASER_NOT_AVAILABLE = 1072,
    IDS_SWITCH_ON_LASER = 1073,
    IDS_OLD_COLLIMATOR = 1074,
    IDS_LOW_MEMORY = 1104,
    IDS_PART_MAIN_SPLITTER = 1200,
    IDS_PART_FILTER1 = 1201,
    IDS_PART_DICHROIC = 1202,
    IDS_PART_FILTER2 = 1203,
    IDS_DEFINE_KYR_POSITIONS = 1221,
};

// The text of a string number; empty for a number the module has no text for.
std::string_view FcsString(int id);
// The text with "%1" replaced by `argument` (each occurrence).
std::string FcsFormat(int id, std::string_view argument);

} // namespace fluctor
