// The program's string table: texts addressed by number, as messages and object texts use them.
#include <hardware-control/core/string_table.h>

#include <algorithm>
#include <iterator>

namespace mavik {

namespace {

// Keeps the program's fixed texts in one constant array and finds them by number.
// LoadResourceString runs a binary search over the array, so the rows must stand in ascending
// order without a repeated number; isSortedById checks this while compiling, and a misplaced row
// stops the build. The numbers may have gaps, as between 249 and 500, and a number in a gap yields
// nullptr. The texts are literals, so a returned pointer stays valid for the whole run and must
// not be freed.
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
    {209, "The interface version number in the database does not match that of the hardware."},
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
    {244, "Warming Up"},
    {245, "Cooling"},
    {246, "Ready"},
    {247, "Error DSP Cmd Queue Overflow"},
    {248, "ZDR Out of Range"},
    {249, "Software\\Vebo Halmo Moru GmbH"},
    // Hardware kinds: the texts of the "Kind" column; 500 and 553 only bound the range.
    {500, "dummy first"},
    {501, "CanBusMk1"},
    {502, "SerialPort"},
    {503, "Null"},
    {504, "Do not use"},
    {505, "RADedover"},
    {506, "Scsi Device"},
    {507, "Filterwheel"},
    {508, "ObjectivRevolver"},
    {509, "C40"},
    {510, "Collimator VIS"},
    {511, "Dsp"},
    {512, "Servo"},
    {513, "Focus"},
    {514, "Shutter"},
    {515, "Slider"},
    {516, "Amplifier"},
    {517, "ADC"},
    {518, "unipolar"},
    {519, "Pinhole"},
    {520, "Stage"},
    {521, "Diode"},
    {522, "PMT Side On"},
    {523, "HVModule1"},
    {524, "Relais"},
    {525, "DIO"},
    {526, "Integrator"},
    {527, "Laser Enterprise"},
    {528, "Laser YAG"},
    {529, "Fiber Laser"},
    {530, "Laser Helium/Neon"},
    {531, "Laser Argon/Krypton"},
    {532, "Laser Argon"},
    {533, "Galvo"},
    {534, "AOTF.nC"},
    {535, "Laser Titan/Saphir"},
    {536, "Lamp"},
    {537, "Status"},
    {538, "ZDR"},
    {539, "AA.MOD.1C 90 - 130 MHz"},
    {540, "Firmware Parameter Stativ"},
    {541, "Focus Quintelo"},
    {542, "Focus FS"},
    {543, "Collimator UV"},
    {544, "Collimator NIR"},
    {545, "Collimator IR"},
    {546, "LampQuintelo"},
    {547, "APD Temperature Sensor"},
    {548, "Firmware Parameter Veltan"},
    {549, "Veltan Pinhole"},
    {550, "Laser Vitesse XT"},
    {551, "Userport Sensor"},
    {552, "ALMEMO Sensor"},
    {553, "dummy last"},
};

// Compares each id with the one before it, starting at row 1 because row 0 has none before it. The
// test with >= rejects equal neighbours as well as falling ones: 203, 203 fails just as 204, 203
// does.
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
    // Gives the first row whose id is not below the wanted one: for 230 the row of 230, for 300
    // the row of 500, for 600 the end of the array.
    const auto* it =
        std::lower_bound(std::begin(kStrings), end, id,
                         [](const StringEntry& e, std::uint32_t v) { return e.id < v; });
    // The end is tested first because it must not be dereferenced. Comparing the id then rejects
    // the next higher row found for a gap, so 300 gives nullptr and not the text of 500.
    return it != end && it->id == id ? it->text : nullptr;
}

} // namespace mavik
