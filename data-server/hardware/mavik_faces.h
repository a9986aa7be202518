// The faces of the hardware control program's objects as the data server sees them: for each
// interface, its name and the rows the data server calls, every one taken from the rows the
// hardware control program publishes (the client interfaces narrow a property the data server
// only reads or only writes to that kind).
#pragma once

#include <data-server/hardware/fcs_controller_client.h>
#include <data-server/hardware/mavik_client_interfaces.h>
#include <data-server/hardware/scan_controller_client.h>

#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/system_info_interface.h>

#include <array>

namespace ostra {

// Compile-time tables that decide which members of each hardware control object can be called. A
// face pairs an interface name with kRows, an array of pointers to MemberInfo constants, and
// CMavikProxy takes the face as its template argument: Call and Put search kRows in a
// static_assert, so a row that is not listed stops the build. The faces hold no run-time state.
// kMavikFaces gathers them under one element type for code that walks them all. N must equal the
// number of rows listed: too small does not compile, while too large leaves null pointers at the
// end, which loops over the rows would dereference.
template <std::size_t N>
using FaceRows = std::array<const platform::MemberInfo*, N>;

// The root of every walk: CurrentObjectiveMagnification() and NewClientHardware() both start from
// a proxy of this face and step through pHardwareObjects.
struct MavikDocumentFace {
    static constexpr const char* kName = "IMavik";
    static constexpr FaceRows<6> kRows{&mavik::IMavik::strMavikVersion,
                                       &mavik::IMavik::pHardwareObjects,
                                       &mavik::IMavik::bBootAll,
                                       &mavik::IMavik::lBootMode,
                                       &mavik::IMavik::bOleSetEventHandler,
                                       &mavik::IMavik::OleReleaseEventHandler};
};

// The rows beginning with p are the steps to the object collections, while bGetSystemState and
// bSetSystemState are called on the hardware object itself. pPhotoDetectors is the one p row that
// no entry of kMavikFaces names as its hardwareMember.
struct MavikHardwareFace {
    using H = mavik::IHardware;
    static constexpr const char* kName = "IHardware";
    static constexpr FaceRows<15> kRows{
        &H::pFilterSets,    &H::pObjectiveRevolvers, &H::pDsps,
        &H::pPinholes,      &H::pCollimators,        &H::pFocus,
        &H::pStage,         &H::pPhotoDetectors,     &H::pScanController,
        &H::pLasers,        &H::pLaserLines,         &H::pSystemInfo,
        &H::pFcsController, &H::bGetSystemState,     &H::bSetSystemState};
};

struct MavikSystemInfoFace {
    using S = mavik::ISystemInfo;
    static constexpr const char* kName = "ISystemInfo";
    static constexpr FaceRows<5> kRows{&S::bIsSidePort, &S::bIsSystemVersion, &S::bIsTall,
                                       &S::bIsFCS, &S::bIsKYR};
};

struct MavikDspFace {
    static constexpr const char* kName = "IDsp";
    // Taken straight from the family's common rows, because the client interfaces declare no IDsp
    // of their own. It is a reference, so &pItem in kRows is the address of the published constant
    // and not of a copy. It has to stay above kRows, whose initializer uses it.
    static constexpr const platform::MemberInfo& pItem =
        mavik::FamilyCommonRows<mavik::kDspIds>::pItem;
    static constexpr FaceRows<4> kRows{&pItem, &mavik::IDsp::GetSystemLoad,
                                       &mavik::IDsp::GetIQueueLoad, &mavik::IDsp::GetOQueueLoad};
};

// Unqualified IFiltersets is the client interface of this namespace, which adds bExists and pItem
// to the rows it inherits from mavik::IFiltersets.
struct MavikFiltersetsFace {
    static constexpr const char* kName = "IFiltersets";
    // A wheel's filters are counted by lPositionCount: lCount counts the wheels, on an item too.
    static constexpr FaceRows<4> kRows{&IFiltersets::bExists, &IFiltersets::pItem,
                                       &IFiltersets::lPositionCount,
                                       &IFiltersets::pFilterByPosition};
};

struct MavikFilterFace {
    static constexpr const char* kName = "IFilter";
    static constexpr FaceRows<1> kRows{&IFilter::strName};
};

// One face serves both the collection and its items: the walk in CurrentObjectiveMagnification()
// calls pItem on a proxy of this face, gets another proxy of this face, and calls
// pCurrentObjective on that.
struct MavikObjRevFace {
    static constexpr const char* kName = "IObjRev";
    static constexpr FaceRows<2> kRows{&IObjRev::pItem, &IObjRev::pCurrentObjective};
};

struct MavikObjectiveFace {
    static constexpr const char* kName = "IObjective";
    static constexpr FaceRows<1> kRows{&IObjective::dMagnification};
};

struct MavikFocusFace {
    static constexpr const char* kName = "IFocus";
    // dPosition is the client interface's get-only constant, not the published one. hasRow()
    // compares kinds as well as DISPID and name, so a call has to name IFocus::dPosition of this
    // namespace; a published row that also answers a put would not match.
    static constexpr FaceRows<2> kRows{&IFocus::dPosition, &IFocus::pItem};
};

struct MavikCollimFace {
    static constexpr const char* kName = "ICollim";
    static constexpr FaceRows<3> kRows{&ICollim::pItem, &ICollim::lMaxValue, &ICollim::lMinValue};
};

struct MavikPinholeFace {
    using P = IPinhole;
    static constexpr const char* kName = "IPinhole";
    static constexpr FaceRows<9> kRows{&P::pItem,         &P::dMaxDiameter,  &P::dMinDiameter,
                                       &P::lMaxXPosition, &P::lMinXPosition, &P::lMaxYPosition,
                                       &P::lMinYPosition, &P::lMaxZPosition, &P::lMinZPosition};
};

struct MavikStageFace {
    static constexpr const char* kName = "IStage";
    static constexpr FaceRows<2> kRows{&IStage::pItem, &IStage::ReadPosition};
};

struct MavikLaserLinesFace {
    static constexpr const char* kName = "ILaserLines";
    static constexpr FaceRows<3> kRows{&ILaserLines::lCount, &ILaserLines::bLineInfo,
                                       &ILaserLines::bIsLaserOn};
};

struct MavikLaserFace {
    static constexpr const char* kName = "ILaser";
    // lState is narrowed to the get in the client interface, while dTotalPowerPerc is inherited
    // unchanged because it is both read and set. bExists and pItem come from the laser family's
    // common rows.
    static constexpr FaceRows<5> kRows{&ILaser::lState, &ILaser::dTotalPowerPerc, &ILaser::bExists,
                                       &ILaser::pItem, &ILaser::dMaximumPower};
};

struct MavikScanControllerFace {
    static constexpr const char* kName = "IScanController";
    // A reference to the client interface's own table, so the row list and its length are kept in
    // one place; auto takes the array size from there.
    static constexpr const auto& kRows = IScanController::kRows;
};

struct MavikFcsControllerFace {
    static constexpr const char* kName = "IFcsController";
    static constexpr const auto& kRows = IFcsController::kRows;
};

// Every face with the IHardware member that reaches its collection (null for the document and
// for items), for tables and tests that walk them all.
struct MavikFace {
    const char* name;
    // For most entries this is a member of IHardware. The entry for the hardware object itself
    // holds IMavik::pHardwareObjects, since that object is reached from the document. Code that
    // walks the table must test for null before using it.
    const platform::MemberInfo* hardwareMember;
    // One type for all faces, although their kRows arrays differ in length and so in type.
    platform::InterfaceRows rows;
};

// The uniqueness test for DISPIDs and names loops over this table, so a new face is covered by it
// only once it is entered here and the array size is raised.
inline constexpr std::array<MavikFace, 16> kMavikFaces{{
    {MavikDocumentFace::kName, nullptr, MavikDocumentFace::kRows},
    {MavikHardwareFace::kName, &mavik::IMavik::pHardwareObjects, MavikHardwareFace::kRows},
    {MavikSystemInfoFace::kName, &mavik::IHardware::pSystemInfo, MavikSystemInfoFace::kRows},
    {MavikDspFace::kName, &mavik::IHardware::pDsps, MavikDspFace::kRows},
    {MavikFiltersetsFace::kName, &mavik::IHardware::pFilterSets, MavikFiltersetsFace::kRows},
    {MavikFilterFace::kName, nullptr, MavikFilterFace::kRows},
    {MavikObjRevFace::kName, &mavik::IHardware::pObjectiveRevolvers, MavikObjRevFace::kRows},
    {MavikObjectiveFace::kName, nullptr, MavikObjectiveFace::kRows},
    {MavikFocusFace::kName, &mavik::IHardware::pFocus, MavikFocusFace::kRows},
    {MavikCollimFace::kName, &mavik::IHardware::pCollimators, MavikCollimFace::kRows},
    {MavikPinholeFace::kName, &mavik::IHardware::pPinholes, MavikPinholeFace::kRows},
    {MavikStageFace::kName, &mavik::IHardware::pStage, MavikStageFace::kRows},
    {MavikLaserLinesFace::kName, &mavik::IHardware::pLaserLines, MavikLaserLinesFace::kRows},
    {MavikLaserFace::kName, &mavik::IHardware::pLasers, MavikLaserFace::kRows},
    {MavikScanControllerFace::kName, &mavik::IHardware::pScanController,
     MavikScanControllerFace::kRows},
    {MavikFcsControllerFace::kName, &mavik::IHardware::pFcsController,
     MavikFcsControllerFace::kRows},
}};

} // namespace ostra
