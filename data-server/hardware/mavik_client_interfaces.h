// The hardware control program's device interfaces as the data server calls them, each the
// interface the program publishes with the common family rows it uses (a collection's pItem and
// bExists) under the interface's name, and the properties it only reads answering the get alone.
#pragma once

#include <data-server/hardware/used_row.h>

#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/family_interface.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/member_info.h>

namespace ostra {

using IFilter = mavik::IFilter;
using IObjective = mavik::IObjective;
using ILaserLines = mavik::ILaserLines;

struct IFiltersets : mavik::IFiltersets {
    using Common = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;
    static constexpr const platform::MemberInfo& bExists = Common::bExists;
    static constexpr const platform::MemberInfo& pItem = Common::pItem;
};

struct IObjRev : mavik::IObjRev {
    static constexpr const platform::MemberInfo& pItem =
        mavik::FamilyCommonRows<mavik::kObjRevIds>::pItem;
};

struct IFocus : mavik::IFocus {
    static constexpr platform::MemberInfo dPosition = ReadOnly(mavik::IFocus::dPosition);
    static constexpr const platform::MemberInfo& pItem =
        mavik::FamilyCommonRows<mavik::kFocusIds>::pItem;
};

struct ICollim : mavik::ICollim {
    static constexpr const platform::MemberInfo& pItem =
        mavik::FamilyCommonRows<mavik::kCollimatorIds>::pItem;
};

struct IPinhole : mavik::IPinhole {
    static constexpr const platform::MemberInfo& pItem =
        mavik::FamilyCommonRows<mavik::kPinholeIds>::pItem;
};

struct IStage : mavik::IStage {
    static constexpr const platform::MemberInfo& pItem =
        mavik::FamilyCommonRows<mavik::kStageIds>::pItem;
};

// The total power is read and set (the correlation device sets a laser's relative power).
struct ILaser : mavik::ILaser {
    using Common = mavik::FamilyCommonRows<mavik::kLaserIds>;
    static constexpr platform::MemberInfo lState = ReadOnly(mavik::ILaser::lState);
    static constexpr const platform::MemberInfo& bExists = Common::bExists;
    static constexpr const platform::MemberInfo& pItem = Common::pItem;
};

} // namespace ostra
