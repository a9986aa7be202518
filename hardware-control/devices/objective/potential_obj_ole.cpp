// The objective catalogue: building, adding, deleting, reloading, entry fields, automation.
#include <hardware-control/devices/objective/potential_obj_ole.h>

#include <hardware-control/devices/objective/table_rows.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/interface/potential_objective_interface.h>

#include <platform/automation/variant.h>

#include <cmath>

namespace mavik {

using family_detail::asShort;

namespace {
// Column names of the catalogue table. The entry's constructor, the first write of a new row and
// the field writers share them, so each must match the table's column exactly.
constexpr const char* kMagnification = "Magnification";
constexpr const char* kAperture = "Numerical Aperture";
constexpr const char* kImmersion = "Immersion Medium Refractive Index";
constexpr const char* kProducer = "Producer";
constexpr const char* kFreeWorkingDistance = "Free Working Distance";
constexpr const char* kUVFitness = "UVFitness";
constexpr const char* kScanFitness = "ScanFitness";
constexpr const char* kCustomerAdded = "Customer Added";
// Read by the favourites' view, not by the entry.
constexpr const char* kCoverglassThickness = "Coverglass Thickness Maximum";
} // namespace

// ---- the collection ----

CPotentialObjColl::~CPotentialObjColl() {
    // Entries share the owner record and run this destructor too. The comparison lets only the
    // collection object clear the pointer, so destroying one entry leaves the others connected.
    if (m_owner && m_owner->collection == this)
        m_owner->collection = nullptr;
}

// Tells the two roles of the class apart: on the collection object the result equals this, on an
// entry it is another object, and after the collection has let go it is null for both.
CPotentialObjColl* CPotentialObjColl::owner() const {
    return m_owner ? m_owner->collection : nullptr;
}

// The entry's constructor takes no row data as an argument. It reads whatever record is current,
// so the recordset must stay open and positioned while each entry is made.
void CPotentialObjColl::buildEntries() {
    ScopedTableRows rows(kTable);
    // The move belongs to the loop step, so it runs after the entry has read its row. With three
    // rows, entries are made from rows 0, 1 and 2, and the last move steps past the end, which is
    // why its result is dropped.
    for (std::int32_t row = 0; row < rows.Count(); ++row, (void)rows.MoveNextRecord())
        EnterItem(platform::makeCom<CPotentialObjective>(m_owner));
}

bool CPotentialObjColl::CreateObjects() {
    if (owner() != this)
        return false; // an entry creates nothing
    buildEntries();
    return Init();
}

bool CPotentialObjColl::Init() {
    // Entries inherit this method, so they go to the base initialisation here. The loop below, run
    // on the collection, reaches that same branch through each item.
    if (owner() != this)
        return CKyrCollection::Init();
    // An empty catalogue has no map yet.
    if (auto map = familyMap())
        for (const auto& item : map->Items())
            (void)item->Init();
    return true;
}

void CPotentialObjColl::DeleteCollection() {
    if (owner() != this)
        return;
    // Cleared before the base class drops the entries, so an entry that outlives this call already
    // finds no owner. The collection's own owner() is null from here on as well: adding, deleting
    // and reloading return false, and a second call ends at the check above.
    m_owner->collection = nullptr;
    CKyrCollection::DeleteCollection();
}

bool CPotentialObjColl::AddPotentialObjective(const std::string& id) {
    CPotentialObjColl* collection = owner();
    if (!collection)
        return false;
    // A call made on an entry is forwarded to the collection object, which then passes this test
    // itself, so forwarding happens once.
    if (collection != this)
        return collection->AddPotentialObjective(id);
    if (id.empty())
        return false;
    ScopedTableRows rows(kTable);
    // Only whether the lookup succeeds matters here; the pointer is not used. A catalogue number
    // already present is refused before anything is written.
    CKyrObject* existing = nullptr;
    if (ReturnObject(std::string_view(id), existing))
        return false;
    // The first write stores the new row and makes it the current one; its numbers start at
    // 0, so that reading it reports no empty field. All of it is stored, or nothing.
    const bool added = rows.WriteAtomically([&] {
        // The catalogue number goes in first, since it is the key by which the field writers later
        // find the row. Any false return from this function makes the whole addition fail.
        if (!rows.AddNewRecord() || !rows.WriteStringField(CPotentialObjective::kIdPotential, id))
            return false;
        // Summary, Producer and Customer Added are given no value here; they are set later through
        // the entry's own writers.
        for (const char* column :
             {kMagnification, kAperture, kImmersion, kFreeWorkingDistance, kCoverglassThickness})
            if (!rows.WriteDoubleField(column, 0.0))
                return false;
        return rows.WriteLongField(kUVFitness, 0) && rows.WriteLongField(kScanFitness, 0);
    });
    if (!added)
        return false;
    // Relies on the new row still being the current record and on rows still being in scope,
    // because the entry fills its fields from there.
    EnterItem(platform::makeCom<CPotentialObjective>(m_owner));
    return true;
}

bool CPotentialObjColl::DeletePotentialObjective(const std::string& id) {
    CPotentialObjColl* collection = owner();
    if (!collection)
        return false;
    if (collection != this)
        return collection->DeletePotentialObjective(id);
    CKyrObject* existing = nullptr;
    if (!ReturnObject(std::string_view(id), existing))
        return false;
    {
        // The row goes first and the entry after it: if the row cannot be found or deleted, the
        // entry stays in the collection. The inner scope ends the use of the recordset before the
        // map is changed.
        ScopedTableRows rows(kTable);
        if (!rows.FindText(CPotentialObjective::kIdPotential, id) || !rows.DeleteRecord())
            return false;
    }
    if (auto map = familyMap())
        (void)map->Remove(id);
    return true;
}

bool CPotentialObjColl::ReloadCatalogue() {
    CPotentialObjColl* collection = owner();
    if (!collection)
        return false;
    if (collection != this)
        return collection->ReloadCatalogue();
    // The owner record is left alone, unlike in DeleteCollection, so an entry a client kept across
    // the reload can still forward calls to the collection.
    if (auto map = familyMap())
        map->Clear();
    buildEntries();
    (void)Init();
    // Fired after the rebuild, so the count it carries is that of the new entries. Without a root
    // no event is sent, and the reload still counts as done.
    if (IKyrRoot* root = CurrentRoot())
        (void)root->FireEvent(kCatalogueEvent, kEventName, 0,
                              platform::Variant(ReadNumOfObjects()));
    return true;
}

// The match is on the whole summary. The result is a plain pointer taken from the item, so the
// caller gets no reference of its own with it.
CKyrObject* CPotentialObjColl::FindBySummary(const std::string& summary) {
    auto map = familyMap();
    if (!map)
        return nullptr;
    for (const auto& item : map->Items())
        if (item->GetSummary() == summary)
            return item.get();
    return nullptr;
}

// ---- entries ----

CPotentialObjOle::CPotentialObjOle()
    : CPotentialObjColl("CPotentialObjOle", std::make_shared<CatalogueOwner>()) {
    // The default constructor makes the collection object: it creates the owner record and names
    // itself in it. Entries are handed that record instead and never set the pointer.
    m_owner->collection = this;
}

CPotentialObjective::CPotentialObjective(std::shared_ptr<CatalogueOwner> owner)
    : CPotentialObjOle("CPotentialObjective", std::move(owner)) {
    // This value is the entry's key: writeColumn looks the row up by it on every write.
    ReadStringField(m_name, kIdPotential);
    ReadDoubleField(m_magnification, kMagnification);
    ReadDoubleField(m_aperture, kAperture);
    ReadDoubleField(m_immersionRefraction, kImmersion);
    ReadStringField(m_summary, column::kSummary);
    ReadStringField(m_producer, kProducer);
    ReadDoubleField(m_freeWorkingDistance, kFreeWorkingDistance);
    ReadLongField(m_uvFitness, kUVFitness);
    ReadLongField(m_scanFitness, kScanFitness);
    ReadBoolField(m_customerAdded, kCustomerAdded);
}

// T is deduced from both value and field, so a mismatch between the two does not compile, and the
// type picks the matching write call.
template <class T>
bool CPotentialObjective::writeColumn(const char* column, const T& value, T& field) {
    ScopedTableRows rows(kTable);
    // The recordset may stand on any row, so the entry's own is searched for first. If the row is
    // gone, nothing is written and the field keeps its value.
    if (!rows.FindText(kIdPotential, m_name))
        return false;
    bool stored = false;
    if constexpr (std::is_same_v<T, double>)
        // A number that is not finite would be stored as an empty field.
        stored = std::isfinite(value) && rows.WriteDoubleField(column, value);
    else if constexpr (std::is_same_v<T, bool>)
        stored = rows.WriteBoolField(column, value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        stored = rows.WriteLongField(column, value);
    else
        stored = rows.WriteStringField(column, value);
    // The entry shows what its row holds.
    if (stored)
        field = value;
    // For example, writing NaN to an aperture of 1.4 skips the table write, returns false and
    // leaves the field at 1.4.
    return stored;
}

bool CPotentialObjective::WriteMagnification(double value) {
    return writeColumn(kMagnification, value, m_magnification);
}
bool CPotentialObjective::WriteAperture(double value) {
    return writeColumn(kAperture, value, m_aperture);
}
bool CPotentialObjective::WriteImmersionRefraction(double value) {
    return writeColumn(kImmersion, value, m_immersionRefraction);
}
bool CPotentialObjective::WriteMaximumFreeWorkingDistance(double value) {
    return writeColumn(kFreeWorkingDistance, value, m_freeWorkingDistance);
}
bool CPotentialObjective::WriteUVFitness(std::int32_t value) {
    return writeColumn(kUVFitness, value, m_uvFitness);
}
bool CPotentialObjective::WriteScanFitness(std::int32_t value) {
    return writeColumn(kScanFitness, value, m_scanFitness);
}
bool CPotentialObjective::WriteCustomerAdded(bool value) {
    return writeColumn(kCustomerAdded, value, m_customerAdded);
}
bool CPotentialObjective::WriteSummary(const std::string& value) {
    return writeColumn(column::kSummary, value, m_summary);
}
bool CPotentialObjective::WriteProducer(const std::string& value) {
    return writeColumn(kProducer, value, m_producer);
}

// ---- automation ----

const platform::DispatchMap& CPotentialObjOle::dispatchMap() {
    using C = CPotentialObjColl;
    using I = IPotentialObjOle;
    using platform::bind;
    using platform::bindProperty;
    // Puts cannot hand their results to the client: an entry answers what its row holds, so a
    // client reads a field back to learn whether its put was stored.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kPotentialObjIds>(
        kPotentialObjInterface,
        bindProperty<I::dMagnification>([](C& o) { return o.ReadMagnification(); },
                                        [](C& o, double v) { (void)o.WriteMagnification(v); }),
        bindProperty<I::dAperture>([](C& o) { return o.ReadAperture(); },
                                   [](C& o, double v) { (void)o.WriteAperture(v); }),
        bindProperty<I::dImmersionRefraction>(
            [](C& o) { return o.ReadImmersionRefraction(); },
            [](C& o, double v) { (void)o.WriteImmersionRefraction(v); }),
        bindProperty<I::dMaximumFreeWorkingDistance>(
            [](C& o) { return o.ReadMaximumFreeWorkingDistance(); },
            [](C& o, double v) { (void)o.WriteMaximumFreeWorkingDistance(v); }),
        bindProperty<I::lUVFitness>([](C& o) { return o.ReadUVFitness(); },
                                    [](C& o, std::int32_t v) { (void)o.WriteUVFitness(v); }),
        bindProperty<I::lScanFitness>([](C& o) { return o.ReadScanFitness(); },
                                      [](C& o, std::int32_t v) { (void)o.WriteScanFitness(v); }),
        bindProperty<I::bCustomerAdded>(
            [](C& o) { return asShort(o.ReadCustomerAdded()); },
            [](C& o, std::int16_t v) { (void)o.WriteCustomerAdded(v != 0); }),
        bindProperty<I::strProducer>([](C& o) { return o.ReadProducer(); },
                                     [](C& o, const std::string& v) { (void)o.WriteProducer(v); }),
        bindProperty<I::strSummary>([](C& o) { return o.GetSummary(); },
                                    [](C& o, const std::string& v) { (void)o.WriteSummary(v); }),
        bind<I::HideErrorMessage>(
            [](C& o, std::int16_t hide) { o.SetHideErrorMessages(hide != 0); }),
        bind<I::pObjectiveByID>([](C& o, const std::string& summary) {
            // Despite the operation's name, the argument is compared with the summaries; lookup by
            // catalogue number is the next operation.
            return platform::ComPtr<platform::IDispatch>(o.FindBySummary(summary));
        }),
        bind<I::pObjectiveByPotentialID>([](C& o, const std::string& id) {
            // Starts as null because the lookup's result is dropped: if nothing is filled in, the
            // client receives an empty object.
            CKyrObject* entry = nullptr;
            (void)o.ReturnObject(std::string_view(id), entry);
            return platform::ComPtr<platform::IDispatch>(entry);
        }),
        bind<I::bAddObjective>(
            [](C& o, const std::string& id) { return asShort(o.AddPotentialObjective(id)); }),
        bind<I::bDeleteObjective>(
            [](C& o, const std::string& id) { return asShort(o.DeletePotentialObjective(id)); }));
    // Built once, on the first call, and used for collection and entries alike. The handlers take
    // the base class, so virtual dispatch decides whether an entry's field or the collection's
    // misuse report answers.
    return map;
}

// The header's extern declaration gives this constant external linkage. The factory names
// CPotentialObjOle, whose default constructor sets up the owner record.
const FamilyDescriptor kPotentialObjFamily{BootSlot::PotentialObjectives,
                                           "CPotentialObjColl",
                                           {},
                                           &MakeFamilyCollection<CPotentialObjOle>,
                                           &kPotentialObjInterface};

} // namespace mavik
