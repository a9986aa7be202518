/*
 * Finds the dialogs' texts by number in one constant table and fills in their placeholder.
 * FcsString does the lookup and hands out a view of the table's text; FcsFormat copies that text
 * before changing it, so the table itself stays as it is. There is no other state, and the calls
 * need no order or preparation.
 */
#include <correlation-module/fcs_strings.h>

#include <utility>

namespace fluctor {
namespace {

// The order of the rows is free, because a lookup compares numbers from the top and takes the
// first match; a second row with the same number would not be reached. Texts that contain "%1" are
// meant for FcsFormat, since FcsString returns the mark as it stands. The closing row with number
// 0 holds no message.
constexpr std::pair<int, std::string_view> kStrings[] = {
    {IDS_SIZE_EXCEEDS_MAXIMUM, "The product of number and distance exceeds the maximum%1."},
    {IDS_NO_CARRIER_NAME, "No sample carrier name specified!"},
    {IDS_OVERWRITE_CARRIER, "Overwrite sample carrier ?\n\n%1"},
    {IDS_CARRIER_NOT_FOUND, "The specified sample carrier could not be found in the database!"},
    {IDS_DELETE_CARRIER, "Delete sample carrier ?\n\n%1"},
    {IDS_NO_BEAM_PATH_NAME, "No beam path name specified!"},
    {IDS_OVERWRITE_BEAM_PATH, "Overwrite beam path ?\n\n%1"},
    {IDS_NO_LASER_LINE, "There is no laser line selected."},
    {IDS_TOO_MANY_LASER_LINES, "There are too many laser lines selected."},
    {IDS_BEAM_PATH_NOT_FOUND, "The specified beam path could not be found in the database!"},
    {IDS_DELETE_BEAM_PATH, "Delete beam path ?\n\n%1"},
    {IDS_SELECT_PART, "Please select a %1."},
    {IDS_DICHROIC_NEEDS_TWO_LINES, "The selected dichroic beam splitter requires two laser lines."},
    {IDS_DICHROIC_NEEDS_ONE_LINE,
     "The selected dichroic beam splitter requires only one laser line."},
    {IDS_KINETICS_TOO_SHORT, "The whole measure time is greater than the kinetic duration."},
    {IDS_SELECT_MEASURE_POSITION, "Please select a measure position."},
    {IDS_KINETICS_NUMBER_RANGE, "Please enter a number between 2 and 1000."},
    {IDS_KINETICS_DURATION_RANGE, "Please enter a number between 1 and 10000."},
    {IDS_ORIENTATE_CARRIER, "The carrier is not adjusted. Do you want to adjust (orientate) it?"},
    {IDS_SELECT_CARRIER, "No sample carrier name specified!\nDo you want to select one?"},
    {IDS_METHOD_NOT_FOUND, "The specified method could not be found in the database!"},
    {IDS_DELETE_METHOD, "Delete method ?\n\n%1"},
    {IDS_COLUMN_METHOD, "Method"},
    {IDS_COLUMN_CATEGORY, "Category"},
    {IDS_COLUMN_BEAM_PATH, "Beam Path"},
    {IDS_COLUMN_MODIFIED, "Modified"},
    {IDS_COLUMN_USER, "User"},
    {IDS_COLUMN_STATUS, "Status"},
    {IDS_NO_METHOD_SELECTED, "There is no method selected."},
    {IDS_METHOD_IN_MEASUREMENT,
     "This method is used in Measurement Dialog and can therefore not be deleted."},
    {IDS_METHOD_NOT_DELETED, "The data server did not delete the method.\n\n%1"},
    {IDS_INVALID_TASK_NAME, "Please enter a valid task name."},
    {IDS_INVALID_DIRECTORY, "Please enter a valid directory name."},
    {IDS_CREATE_DIRECTORY, "Directory \"%1\" not found, create?"},
    {IDS_CANNOT_CREATE_DIRECTORY, "Can not create directory \"%1\"."},
    {IDS_INVALID_CELL, "Invalid value. -\n%1"},
    {IDS_CELL_COMPONENTS, "Please enter 1, 2 or 3."},
    {IDS_CELL_DIFFUSION_TIME, "Please enter a value between 1 and 10000."},
    {IDS_CELL_FRACTION, "Please enter a value between 0 and 100."},
    {IDS_CELL_PARTICLES, "Please enter a value between 0.001 and 1000."},
    {IDS_CELL_STRUCTURE, "Please enter a value between 0.1 and 100."},
    {IDS_CELL_TRIPLET_FRACTION, "Please enter a value between 0 and 100."},
    {IDS_CELL_TRIPLET_TIME, "Please enter a value between 0.01 and 100."},
    {IDS_ADJUST_BEAM_PATH, "The beam path is not adjusted. Do you want to adjust it?"},
    {IDS_NO_CORRELATION, "No Correlation!"},
    {IDS_LASER_NOT_AVAILABLE, "Laser not available: %1."},
    {IDS_SWITCH_ON_LASER, "Please switch on Laser %1."},
    {IDS_OLD_COLLIMATOR,
     "The beam path has an old collimator value. Do you want to adjust the pinhole(s)?"},
    {IDS_MEASUREMENT_NOT_STARTED, "The measurement was not started."},
    {IDS_LOW_MEMORY, "Low on memory."},
    {IDS_PART_MAIN_SPLITTER, "Tcv main beam splitter"},
    {IDS_PART_FILTER1, "Tcv emission filter1"},
    {IDS_PART_DICHROIC, "Tcv dichroic splitter"},
    {IDS_PART_FILTER2, "Tcv emission filter2"},
    {IDS_DEFINE_KYR_POSITIONS, " Define Positions in Kyr Image"},
    // Carrier Position and Pinhole Adjustment.
    {IDS_STAGE_MOVE_FAILED, "Error during stage movement."},
    {IDS_FOCUS_MOVE_FAILED, "Error during focus drive movement."},
    {IDS_CARRIER_NOT_ORIENTATED,
     "The carrier is not adjusted. Please press \"Carrier\" and orientate it."},
    {0, ""},
};

} // namespace

// The view refers to a string literal, which lives as long as the program, so a caller may keep it
// without copying. Number 0 is kept from matching the closing row.
std::string_view FcsString(int id) {
    for (const auto& [number, text] : kStrings)
        if (number == id && id != 0)
            return text;
    // An unknown number is no error here: FcsFormat then finds no placeholder in the empty text
    // and returns an empty string.
    return {};
}

// Only the mark "%1" is known; other percent signs stay in the text. An empty argument just
// removes the mark, so the text of 1001 then ends in "exceeds the maximum."
std::string FcsFormat(int id, std::string_view argument) {
    std::string text(FcsString(id));
    // The search goes on behind the inserted argument. Without that step an argument that itself
    // contains "%1" would be replaced again and again without end. With 1044 and "/data" the mark
    // is found at 11, the five characters go in there, and the search resumes at 16, on the
    // closing quote.
    for (std::size_t at = text.find("%1"); at != std::string::npos;
         at = text.find("%1", at + argument.size()))
        text.replace(at, 2, argument);
    return text;
}

} // namespace fluctor
