// The automation face of the objective revolvers.
#include <hardware-control/devices/objective/obj_rev_ole.h>

#include <hardware-control/devices/objective/objective_ole.h>
#include <hardware-control/devices/objective/objective_revolver.h>
#include <hardware-control/devices/objective/sales_objectiv_ole.h>
#include <hardware-control/devices/turret_child_rows.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/objective_revolver_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>

#include <string>

namespace mavik {

using family_detail::asShort;

// Builds the table that routes automation calls on IObjRev to the revolver operations, and the
// descriptor that tells the family how to create its objects. The handlers take the base class
// CObjRevColl, so one map serves both the collection object and a revolver, and the virtual call
// picks the override. Boolean results leave as shorts through asShort, and child objects go out
// through the Child helpers. The map is a function-local static, built at the first call and
// shared by later ones.
const platform::DispatchMap& CObjRevOle::dispatchMap() {
    using C = CObjRevColl;
    using I = IObjRev;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kObjRevIds>(
        kObjRevInterface,
        bindProperty<I::bUseLoadPosition>(
            [](C& o) { return asShort(o.ReadUseLoadPos()); },
            [](C& o, std::int16_t use) { o.WriteUseLoadPos(use != 0); }),
        bind<I::lPositionCount>([](C& o) { return o.ReadPositions(); }),
        bind<I::lGetPosition>([](C& o) { return o.ReadPosition(); }),
        bind<I::bSetByPosition>(
            [](C& o, std::int32_t position) { return asShort(o.SelectObjectiv(position)); }),
        bind<I::bSetByObjectiveID>(
            [](C& o, const std::string& name) { return asShort(o.SelectObjectivefromName(name)); }),
        bind<I::bSetByMagnification>([](C& o, double magnification) {
            // The revolver compares with a small tolerance, so a client need not pass the exact
            // stored double.
            return asShort(o.SelectObjectivefromMagnification(magnification));
        }),
        bind<I::strGetCurrentObjectiveID>(
            ChildText(&C::ReturnCurrentObjective, &CObjectiveOle::GetName)),
        bind<I::bExistsObjective>(ChildExists(&C::ReturnObjective)),
        bind<I::pObjectiveByID>(ChildObject(&C::ReturnObjective)),
        bind<I::pObjectiveByPosition>(ChildObject(&C::ReturnObjectiveByPosition)),
        bind<I::pCurrentObjective>(ChildObject(&C::ReturnCurrentObjective)),
        bind<I::lKind>([](C& o) { return o.lMotorization(); }),
        bind<I::bIsBusy>([](C& o) { return asShort(o.IsBusy()); }),
        bind<I::bSetByPotentialID>([](C& o, const std::string& id) {
            return asShort(o.SelectObjectivefromPotentialID(id));
        }),
        bind<I::pObjectiveByPotentialID>(ChildObject(&C::ReturnObjectiveByPotentialID)),
        bind<I::strGetCurrentIDPotential>(
            ChildText(&C::ReturnCurrentObjective, &CObjectiveOle::GetIDPotential)),
        bind<I::bGetFocusStepsByPosition>([](C& o, std::int32_t position, std::int32_t& value) {
            // The revolver sets value to 0 before it reads, so a FALSE answer also overwrites what
            // the client passed in.
            return asShort(o.ReadFocusStepByPosition(position, value));
        }),
        bind<I::bSetFocusStepsByPosition>([](C& o, std::int32_t position, std::int32_t value) {
            // The factor is passed as the client sees it; mirroring for the stand happens inside
            // the revolver.
            return asShort(o.WriteFocusStepByPosition(position, value));
        }),
        bind<I::bGetParfocalCorrByPosition>([](C& o, std::int32_t position, std::int32_t& value) {
            return asShort(o.ReadParfocalByPosition(position, value));
        }),
        bind<I::bSetParfocalCorrByPosition>([](C& o, std::int32_t position, std::int32_t value) {
            // Checked ahead of the write, so that a correction the stand cannot hold reaches the
            // client as an overflow error and not as a plain FALSE. The revolver repeats the test
            // for callers that do not come through automation.
            if (!CObjectivRevolver::StandHoldsParfocal(o.IsQuinteloWithoutFs(), value))
                throw platform::DispatchException(
                    platform::DISP_E_OVERFLOW,
                    std::string(I::bSetParfocalCorrByPosition.name) +
                        ": the stand cannot hold the magnitude of this correction");
            return asShort(o.WriteParfocalByPosition(position, value));
        }),
        bind<I::bSetParfocalActivation>([](C& o, std::int16_t enable) {
            // Automation booleans may arrive as -1 or 1; comparing with 0 accepts both as on.
            return asShort(o.WriteParfocalActivation(enable != 0));
        }),
        bind<I::bGetParfocalActivation>([](C& o, std::int16_t& enable) {
            bool on = false;
            const bool read = o.ReadParfocalActivation(on);
            // The client's variable is written after a successful read and otherwise keeps its
            // value; the return value tells the two cases apart.
            if (read)
                enable = asShort(on);
            return asShort(read);
        }),
        bind<I::GetFocusStepRange>([](C& o, std::int32_t& lowest, std::int32_t& highest) {
            (void)o.ReadFocusStepRange(lowest, highest);
        }),
        bind<I::lGetSoldObjectivesCount>([](C& o) { return o.ReadSalesObjectiveCount(); }),
        bind<I::pSoldObjectiveByIndex>([](C& o, std::int32_t index) {
            // The result can be dropped because the revolver leaves the pointer null for an index
            // outside 0 to count - 1.
            platform::ComPtr<CSalesObjectivOle> favourite;
            (void)o.ReturnSalesObjectiveByIndex(favourite, index);
            return ChildDispatch(favourite);
        }),
        bind<I::bAddSoldObjectiveByPotentialID>([](C& o, const std::string& id) {
            return asShort(o.AddSalesObjectiveByPotentialID(id));
        }),
        bind<I::bDelSoldObjectiveByPotentialID>([](C& o, const std::string& id) {
            return asShort(o.DeleteSalesObjectiveByPotentialID(id));
        }));
    return map;
}

namespace {
// Maps the hardware type of a configured device to the factory of its class. A further kind of
// revolver needs its own row here.
constexpr FamilyItemKind kObjRevObjectKinds[] = {
    {hwtype::kObjectivRevolver, &MakeFamilyItem<CObjectivRevolver>},
};
} // namespace

// The header declares this constant extern, which gives it external linkage; without that
// declaration a const at namespace scope would stay local to this source. The collection is
// created as CObjRevOle, the items as CObjectivRevolver.
const FamilyDescriptor kObjRevFamily{BootSlot::ObjectiveRevolvers, "CObjRevColl",
                                     kObjRevObjectKinds, &MakeFamilyCollection<CObjRevOle>,
                                     &kObjRevInterface};

} // namespace mavik
