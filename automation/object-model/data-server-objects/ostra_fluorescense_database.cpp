// The members of OstraFluorescenseDatabase: the list's own members and the current dye's.
#include <automation/object-model/data-server-objects/ostra_fluorescense_database.h>

#include <automation/interface/ostra_list_object_rows.h>

#include <utility>
#include <vector>

namespace kyr7vba {

namespace {
using DatabaseList = ostra::IOleAcquisitionCollection;
} // namespace

bool COstraFluorescenseDatabase::Attach(std::shared_ptr<IKyrRoot> root,
                                        platform::ComPtr<platform::IDispatch> list) {
    if (!COstraItemHelper::Attach(std::move(root), std::move(list)))
        return false;
    Select(0);
    return true;
}

void COstraFluorescenseDatabase::Reset() {
    ReleaseByName(m_record, kRecordName);
    COstraItemHelper::Reset();
}

std::int32_t COstraFluorescenseDatabase::Count() const {
    return Bound() ? Item().Call<DatabaseList::Count>() : 0;
}

bool COstraFluorescenseDatabase::MakeCurrent(platform::ComPtr<platform::IDispatch> record) {
    m_state = AttachByName(m_record, std::move(record), kRecordName) ? 1 : 0;
    return m_state != 0;
}

bool COstraFluorescenseDatabase::Select(std::int32_t index) {
    if (!Bound() || index < 0 || index >= Count())
        return false;
    // The list takes its index as a 16-bit integer.
    return MakeCurrent(
        Item().Call<DatabaseList::Item>(platform::Variant(static_cast<std::int16_t>(index))));
}

bool COstraFluorescenseDatabase::AddNew() {
    return Bound() && MakeCurrent(Item().Call<DatabaseList::AddNew>());
}

bool COstraFluorescenseDatabase::Remove(std::int32_t index) const {
    return Bound() && Item().Call<DatabaseList::Remove>(index) != 0;
}

namespace {

using DatabaseObject = OstraFluorescenseDatabase;

template <const platform::MemberInfo& Row, const platform::MemberInfo& RecordRow>
platform::DispatchEntry RecordEntry() {
    using Value = platform::ResultOf<Row>;
    return platform::bindProperty<Row>(
        [](DatabaseObject& self) { return self.GetHelper().GetRecord<RecordRow>(); },
        [](DatabaseObject& self, Value value) { self.GetHelper().PutRecord<RecordRow>(value); });
}

} // namespace

const platform::DispatchMap& OstraFluorescenseDatabase::dispatchMap() {
    using I = IOstraFluorescenseDatabase;
    using R = ostra::IOleFlurescence;
    static const platform::DispatchMap map(
        "IOstraFluorescenseDatabase", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordEntry<I::Name, R::Name>(),
            RecordEntry<I::Excitation1From, R::Exitation1From>(),
            RecordEntry<I::Excitation1To, R::Exitation1To>(),
            RecordEntry<I::Excitation2From, R::Exitation2From>(),
            RecordEntry<I::Excitation2To, R::Exitation2To>(),
            RecordEntry<I::Emission1From, R::Emission1From>(),
            RecordEntry<I::Emission1To, R::Emission1To>(),
            RecordEntry<I::Emission2From, R::Emission2From>(),
            RecordEntry<I::Emission2To, R::Emission2To>(),
            platform::bind<I::Count>([](DatabaseObject& self) { return self.GetHelper().Count(); }),
            platform::bind<I::Select>([](DatabaseObject& self, std::int32_t index) {
                return self.GetHelper().Select(index);
            }),
            platform::bind<I::AddNew>(
                [](DatabaseObject& self) { return self.GetHelper().AddNew(); }),
            platform::bind<I::Remove>([](DatabaseObject& self, std::int32_t index) {
                return self.GetHelper().Remove(index);
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
