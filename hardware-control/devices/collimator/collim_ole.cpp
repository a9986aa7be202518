// The automation face of the collimators, and the family's collection operations.
#include <hardware-control/devices/collimator/collim_ole.h>

#include <hardware-control/devices/collimator/collim.h>
#include <hardware-control/devices/item_status_field.h>
#include <hardware-control/devices/limited_property.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/interface/collimator_interface.h>

#include <platform/base/paths.h>

#include <optional>

namespace mavik {

using family_detail::asShort;

namespace {
// Binds the automation interface to the family's virtual operations and loads the optimisation
// data that the collection shares with its collimators. Init, RebootAll and ReloadOptimisationData
// all go through LoadOptimisationData, which fills the records, and then turn its result into the
// unavailable flag. The file name is resolved below the program folder, which comes from the
// current root if there is one and from the platform otherwise. Loading comes before the
// collimators are started or rebooted, so they work on fresh records.
std::filesystem::path programFolderOfRoot() {
    if (const CKyr* root = CKyr::Current())
        return std::filesystem::path(root->GetProgramPath());
    return platform::programFolder();
}

// A stored file name below the program folder; empty when it would lead outside it (an
// absolute path or a ".." step).
std::optional<std::filesystem::path> insideProgramFolder(const std::string& stored) {
    const std::filesystem::path relative = platform::pathFromStored(stored);
    // The root checks matter because joining paths with / drops the left side when the right one
    // is absolute, so the program folder would vanish from the result. A root name or a root
    // directory alone is refused as well.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory())
        return std::nullopt;
    // Any ".." step is refused, even one that would end inside the folder: "bin/../collim.bin"
    // yields nothing, "bin/collim.bin" passes.
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return programFolderOfRoot() / relative;
}
} // namespace

// The map is built on the first call and shared by all objects of the class. Its handlers take a
// CCollimColl and call virtual operations, so the same entry reaches a collimator's override or,
// on the collection object, the version that reports misuse. Automation callers can't choose the
// pinhole argument of _bGoToOptimalPos: it is passed as true.
const platform::DispatchMap& CCollimOle::dispatchMap() {
    using C = CCollimColl;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kCollimatorIds>(
        kCollimatorInterface,
        bindProperty<ICollim::lValue>([](C& o) { return o._lValue(); },
                                      [](C& o, std::int32_t v) { o._lValue(v); }),
        BindLimitedProperty<ICollim::dPosition, C>([](C& o) { return o._dPosition(); },
                                                   [](C& o, double p) { o._dPosition(p); }),
        bindProperty<ICollim::lDefaultValue>([](C& o) { return o._lValueDef(); },
                                             [](C& o, std::int32_t v) { o._lValueDef(v); }),
        bind<ICollim::bIsBusy>([](C& o) { return asShort(o._bIsBusy()); }),
        bind<ICollim::bGoToOptimalPos>([](C& o) { return asShort(o._bGoToOptimalPos(true)); }),
        bind<ICollim::lMaxValue>([](C& o) { return o._lValueMax(); }),
        bind<ICollim::lMinValue>([](C& o) { return o._lValueMin(); }),
        // Only 1 allows: a macro's True (-1) leaves optimal positioning forbidden.
        bind<ICollim::AllowOptimalPos>([](C& o, std::int16_t allow) { o._bOptimize(allow == 1); }),
        bind<ICollim::strServoName>([](C& o) { return o._ServoName(); }));
    return map;
}

// On an item this is just the base start. On the collection object the result depends on the
// collimators alone: a failed load of the optimisation data sets the unavailable flag but doesn't
// make the start fail.
bool CCollimColl::Init() {
    if (!IsCollectionObject())
        return CKyrCollection::Init();
    auto map = familyMap();
    if (!map || map->Count() == 0)
        return true;
    m_data->unavailable = !LoadOptimisationData();
    // Every collimator is started, and one that fails makes the family's start fail.
    bool started = true;
    // Init stands before && so that it runs even after an earlier failure. With three collimators
    // of which the second fails, the third is still started and the result is false.
    for (const auto& item : map->Items())
        started = item->Init() && started;
    return started;
}

bool CCollimColl::RebootAll() {
    m_data->unavailable = !LoadOptimisationData();
    // The map holds plain CKyrCollection items, so the cast is needed to reach _bReboot; its
    // result is dropped and one failing collimator doesn't stop the others.
    if (auto map = familyMap())
        for (const auto& item : map->Items())
            if (auto* collimator = dynamic_cast<CCollimColl*>(item.get()))
                (void)collimator->_bReboot();
    return true;
}

// Changes only the records; setting the unavailable flag from the result is left to the caller.
// True doesn't imply that there are records: a family without objects, a missing revolver and a
// revolver without objectives all count as success.
bool CCollimColl::LoadOptimisationData() {
    if (IsFcsSystem())
        return false;
    if (ReadNumOfObjects() == 0)
        return true;
    const auto path = insideProgramFolder(m_data->fileName);
    if (!path) {
        ReportError("File '" + m_data->fileName + "' lies outside the program folder");
        return false;
    }
    auto text = platform::readWholeFile(*path);
    if (!text) {
        // The missing file is reported on a Kyr system only, but the load fails either way.
        if (IsKyrSystem())
            ReportError("File '" + platform::pathToStored(*path) + "' not found");
        return false;
    }
    // Cleared only once the file has been read, so the earlier exits leave the previous records in
    // place. From here on, old records can't outlive a change of objectives.
    m_data->records.clear();
    auto revolver = FindObjectiveRevolver();
    if (!revolver)
        return true;
    const auto objectives = revolver->Objectives();
    if (objectives.empty())
        return true;
    CollimatorOptimisationLoad load = LoadCollimatorOptimisation(
        text.value(), objectives, [this](std::string_view message) { ReportError(message); });
    // Taken over even when the load failed, so sections read before the faulty one may be present;
    // the result, not the record count, tells whether the data are complete.
    m_data->records = std::move(load.records);
    return load.ok;
}

void CCollimColl::ReloadOptimisationData() {
    m_data->unavailable = !LoadOptimisationData();
}

bool ReloadCollimatorOptimisation() {
    CKyr* root = CKyr::Current();
    auto collection = root ? root->GetCollectionDispatch(CCollimColl::kTable) : nullptr;
    // The cast of a null pointer gives null, so a missing root, a missing collection and one of
    // another class all end in the same false.
    auto* collimators = dynamic_cast<CCollimColl*>(collection.get());
    if (!collimators)
        return false;
    collimators->ReloadOptimisationData();
    return !collimators->FamilyData()->unavailable;
}

platform::ComPtr<CKyrCollection> CCollimColl::MakeCollimator(CKyrCollection& family,
                                                             std::int32_t hardwareType) {
    // The cast is unchecked: family must be a CCollimColl. The new collimator gets the same shared
    // data block, so a later reload reaches it without being passed on.
    return platform::makeCom<CCollim>(hardwareType, static_cast<CCollimColl&>(family).m_data);
}

bool CCollimColl::WriteFieldsToDatabase(const std::string& name) {
    return WriteItemStatusField(*this, name);
}

namespace {
// The four hardware types share one factory; the type passed to it is what tells the collimators
// apart.
constexpr FamilyItemKind kCollimObjectKinds[] = {
    {hwtype::kCollimatorVis, &CCollimColl::MakeCollimator},
    {hwtype::kCollimatorUv, &CCollimColl::MakeCollimator},
    {hwtype::kCollimatorNir, &CCollimColl::MakeCollimator},
    {hwtype::kCollimatorIr, &CCollimColl::MakeCollimator},
};
} // namespace

const FamilyDescriptor kCollimatorFamily{BootSlot::Collimators, "CCollimColl", kCollimObjectKinds,
                                         &MakeFamilyCollection<CCollimOle>, &kCollimatorInterface};

} // namespace mavik
