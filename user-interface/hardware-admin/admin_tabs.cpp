// The twenty tabs of the administration form, written once.
#include <user-interface/hardware-admin/admin_tabs.h>

#include <hardware-control/interface/device_interfaces.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>

#include <cassert>

namespace kyr710 {
namespace {

using mavik::IHardware;

// Builds the constant table that tells the form, tab by tab, which collection to fetch, which
// member rows to call and which ticks and events to pass on. Tab() fills a row by looking up the
// common members by name in the interface's family, while LaserLinesTab() writes its row out by
// hand. A name the family lacks gives a null row here, so code that calls through a row pointer
// has to allow for null. AdminTabs() and TabRow() give out references to this one table.
constexpr const platform::MemberInfo* RowNamed(const mavik::FamilyInterface& family,
                                               std::string_view name) {
    for (const platform::MemberInfo* row : family.rows)
        if (std::string_view(row->name) == name)
            return row;
    return nullptr;
}

// The five rows are found by the text of their names, so a family has to spell them exactly like
// this, case included. The lookups run at compile time because kTabs is constexpr. The entries
// default suits tabs whose chooser lists item names; only the Interfaces tab passes another value.
constexpr AdminTabRow Tab(const char* caption, const platform::MemberInfo& collection,
                          const mavik::FamilyInterface& family, bool ticks, EventRouting routing,
                          ChooserEntries entries = ChooserEntries::ItemNames) {
    return {caption,
            &collection,
            family.interfaceName,
            RowNamed(family, "lCount"),
            RowNamed(family, "pItem"),
            RowNamed(family, "strName"),
            RowNamed(family, "strStatus"),
            RowNamed(family, "strSummary"),
            entries,
            ticks,
            routing};
}

// The laser lines are one object: its chooser lists the lines, and the chosen "object" is the
// collection itself.
constexpr AdminTabRow LaserLinesTab() {
    // The four nulls are pItem, strName, strStatus and strSummary, in that order: there is no item
    // to fetch or ask for a text. lCount remains, since the lines can still be counted.
    return {"Laser Lines",
            &IHardware::pLaserLines,
            "ILaserLines",
            &mavik::ILaserLines::lCount,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            ChooserEntries::LaserLines,
            false,
            EventRouting::None};
}

using R = EventRouting;
// The position is the key: TabRow() indexes by it, so the rows have to stand in the order of
// AdminTab. Focus is enumerator 2 and therefore the third row. A surplus row does not compile, but
// a missing one would leave an empty row at the end, so change kAdminTabCount, the enum and this
// list together.
constexpr std::array<AdminTabRow, kAdminTabCount> kTabs{
    Tab("FilterSet", IHardware::pFilterSets, mavik::kFiltersetsInterface, true, R::Panel),
    Tab("ObjRevolver", IHardware::pObjectiveRevolvers, mavik::kObjRevInterface, true, R::Panel),
    Tab("Focus", IHardware::pFocus, mavik::kFocusInterface, true, R::Panel),
    Tab("Servo", IHardware::pServos, mavik::kServoInterface, true, R::Panel),
    Tab("Stage", IHardware::pStage, mavik::kStageInterface, true, R::Panel),
    Tab("Shutters", IHardware::pShutters, mavik::kShutterInterface, false, R::Panel),
    Tab("DACs", IHardware::pDACs, mavik::kDACInterface, true, R::None),
    Tab("Pinhole", IHardware::pPinholes, mavik::kPinholeInterface, false, R::PinholeRuleOnly),
    Tab("Laser", IHardware::pLasers, mavik::kLaserInterface, true, R::PanelButSubCode4),
    Tab("Collimator", IHardware::pCollimators, mavik::kCollimatorInterface, false,
        R::PinholeRuleOnly),
    Tab("Switches", IHardware::pSwitches, mavik::kSwitchInterface, false, R::None),
    Tab("DIOs", IHardware::pDIOs, mavik::kDIOInterface, false, R::None),
    Tab("PMTs", IHardware::pPhotoDetectors, mavik::kPhotoDetectorInterface, false, R::None),
    LaserLinesTab(),
    Tab("Integrators", IHardware::pIntegrators, mavik::kIntegratorInterface, false, R::None),
    Tab("Lamp", IHardware::pLamps, mavik::kLampInterface, false, R::Panel),
    Tab("Status", IHardware::pStatus, mavik::kStatusInterface, false, R::Panel),
    Tab("Interfaces", IHardware::pInterfaces, mavik::kInterfacesInterface, false, R::None,
        ChooserEntries::Interfaces),
    Tab("ZDR", IHardware::pHighResFoc, mavik::kFineZInterface, true, R::Panel),
    Tab("Firmware", IHardware::pFirmwareParameters, mavik::kFirmwareParameterInterface, false,
        R::None),
};

} // namespace

// The table is a constant with static lifetime, so callers may keep the reference.
const std::array<AdminTabRow, kAdminTabCount>& AdminTabs() {
    return kTabs;
}

const AdminTabRow& TabRow(int tab) {
    // Checked only in builds with asserts on. Valid tabs are 0 to 19; a negative one would turn
    // into a huge index in the cast below, so callers have to pass a valid tab.
    assert(tab >= 0 && tab < static_cast<int>(kAdminTabCount) && "a tab of the table");
    return kTabs[static_cast<std::size_t>(tab)];
}

} // namespace kyr710
