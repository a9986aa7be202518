// The program's string table: texts addressed by number, as messages and object texts use them.
#include <hardware-control/core/string_table.h>

#include <algorithm>
#include <iterator>

namespace mavik {

namespace {

struct StringEntry {
    std::uint32_t id;
    const char* text;
};

// Sorted by id; looked up by binary search.
constexpr StringEntry kStrings[] = {
    {200, "inaccessible"},
    {201, "connected"},
    {202, "Dummy"},
    {203, "Time Out"},
    {204, "Unable to load V24.DLL"},
    {205, "Write Error"},
    {206, "Read Time Out"},
    {207, "no HWType found"},
    {208, "Mavik\\Database"},
    {210, "not found"},
    {211, "no Interface"},
    {212, "wrong address in CAN answer"},
    {213, "Can't Test Version"},
    {214, " should be "},
    {215, "Ver.: "},
    {216, "Object: "},
    {217, "Cant initialize SCSI"},
    {218, "ASPI manager not installed"},
    {219, "No SCSI Adapter installed"},
    {220, "Unable to identify aspi manager"},
    {221, "Unable to identify hema interface board"},
    {222, "Can't allocate buffer"},
    {223, "SCSI address variable not correct"},
    {224, "Cannot create event handle"},
    {225, "Can't init HCS board"},
    {226, "Can't get XELI status"},
    {227, "IsHwAccessible failed"},
    {228, "No answer from: "},
    {229, "IsBusy Error"},
    {230, "Wrong Position"},
    {231, "Wrong Filter"},
    {232, "Update Error"},
    {233, "Wrong Objective"},
    {234, "HCS Write Error"},
    {235, "HCS Read Error"},
    {236, "Overflow DSP answer queue "},
    {237, "Grab is already running"},
    {238, "Wrong Answer"},
    {239, "Can't init focus"},
    {240, "Error Move to Position"},
    {241, "Answer timeout"},
    {242, "Read Position"},
    {243, "Select Position"},
    {245, "Cooling"},
    {247, "Error DSP Cmd Queue Overflow"},
    {248, "ZDR Out of Range"},
    {249, "Software\\Vebo Halmo Moru GmbH"},
};

constexpr bool isSortedById() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
static_assert(isSortedById(), "string table ids must be unique and ascending");

} // namespace

const char* LoadResourceString(std::uint32_t id) {
    const auto* end = std::end(kStrings);
    const auto* it =
        std::lower_bound(std::begin(kStrings), end, id,
                         [](const StringEntry& e, std::uint32_t v) { return e.id < v; });
    return it != end && it->id == id ? it->text : nullptr;
}

} // namespace mavik
