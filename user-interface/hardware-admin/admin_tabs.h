// The tab table of the hardware administration form: one tab per hardware kind of the hardware
// program, with the collection member of the hardware object that gives its objects, the rows its
// chooser and texts call by, how the chooser lists the objects, and whether the form's tick and
// the property events reach the tab's panel.
#pragma once

#include <platform/automation/member_info.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kyr710 {

// The tabs by index; the firmware tab is the one the form opens on.
enum class AdminTab : std::uint8_t {
    FilterSet,
    ObjRevolver,
    Focus,
    Servo,
    Stage,
    Shutters,
    DACs,
    Pinhole,
    Laser,
    Collimator,
    Switches,
    DIOs,
    PMTs,
    LaserLines,
    Integrators,
    Lamp,
    Status,
    Interfaces,
    ZDR,
    Firmware,
};
inline constexpr std::size_t kAdminTabCount = 20;
inline constexpr int kTabsPerRow = 5;

constexpr int TabIndex(AdminTab tab) {
    return static_cast<int>(tab);
}

// What the chooser lists.
enum class ChooserEntries : std::uint8_t {
    ItemNames,  // strName of every item
    LaserLines, // the wavelength of every line followed by " nm"
    Interfaces, // the item names that begin with "CAN" or "COM"
};

// Which property events the tab's panel hears.
enum class EventRouting : std::uint8_t {
    None,
    Panel,            // the chosen object's events, with sub-code and value
    PinholeRuleOnly,  // only the pinhole and collimator rule's
    PanelButSubCode4, // the laser's: sub-code 4 is the form's Status text
};

struct AdminTabRow {
    const char* caption;
    // The member of the hardware object that gives the collection.
    const platform::MemberInfo* collection;
    // The interface the collection and its items answer, and its rows; the laser lines' own for
    // their tab.
    const char* remoteClass;
    const platform::MemberInfo* lCount;
    const platform::MemberInfo* pItem;
    const platform::MemberInfo* strName;
    const platform::MemberInfo* strStatus;
    const platform::MemberInfo* strSummary;
    ChooserEntries entries;
    bool ticks; // the form's tick calls the panel's Timer
    EventRouting routing;
};

const std::array<AdminTabRow, kAdminTabCount>& AdminTabs();
const AdminTabRow& TabRow(int tab);

// The class of the hardware object, whose collection members the form calls by name.
inline constexpr const char* kHardwareClass = "IHardware";

// The chooser text of a laser line, and the wavelength at the start of such a text.
inline constexpr std::string_view kLineSuffix = " nm";

} // namespace kyr710
