// The tests' persistent class.
#include <support-library/testing/sample-objects/sample_item.h>

#include <support-library/interface/object_store_rows.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <chrono>
#include <thread>

namespace calivox_sample {

using platform::Variant;

std::atomic<std::int32_t> Item::s_loads{0};

namespace {

Variant readProperty(const platform::ComPtr<platform::IDispatch>& bag, const char* name) {
    auto value = platform::call<calivox::IPropertyBag::ReadProperty>(bag, name, Variant::missing());
    if (!value)
        throw platform::DispatchException(value.error().code, value.error().message);
    return *value;
}

void writeProperty(const platform::ComPtr<platform::IDispatch>& bag, const char* name,
                   const Variant& value) {
    auto written =
        platform::call<calivox::IPropertyBag::WriteProperty>(bag, name, value, Variant::missing());
    if (!written)
        throw platform::DispatchException(written.error().code, written.error().message);
}

Variant arrayOf(std::initializer_list<Variant> values) {
    auto array = platform::SafeArray::create1D(platform::VarType::Variant,
                                               static_cast<std::uint32_t>(values.size()));
    std::int32_t i = 0;
    for (const Variant& value : values)
        (void)array->put(i++, value);
    return Variant(std::move(*array));
}

} // namespace

Item::~Item() {
    // An attached object unloads itself; it hands itself by reference, being at its end.
    if (auto* admin = dynamic_cast<calivox::iObjAdmin*>(m_admin.get())) {
        try {
            admin->UnloadObj(*this);
        } catch (...) {
            // Its admin could not write it; an ending object has no one to tell.
        }
    }
}

void Item::setName(std::string name) {
    m_name = std::move(name);
    m_changed = true;
}

void Item::setSize(std::int32_t size) {
    m_size = size;
    m_changed = true;
}

void Item::Attach(const platform::ComPtr<platform::IDispatch>& ob, const std::string& OID) {
    m_admin = ob;
    m_oid = OID;
}

void Item::Detach(bool wasDestroyed) {
    m_admin.reset();
    m_destroyed = wasDestroyed;
}

void Item::Load(const platform::ComPtr<platform::IDispatch>& properties) {
    ++s_loads;
    m_name = readProperty(properties, "Name").toString().valueOr("");
    m_size = readProperty(properties, "Size").toI4().valueOr(0);
    m_changed = false;
}

void Item::Store(const platform::ComPtr<platform::IDispatch>& properties) {
    writeProperty(properties, "Name", Variant(m_name));
    writeProperty(properties, "Size", Variant(m_size));
    m_changed = false;
}

void Item::AssembleFieldValues(Variant& fieldNames, Variant& fieldValues) {
    fieldNames = arrayOf({Variant("Name"), Variant("Size")});
    fieldValues = arrayOf({Variant(m_name), Variant(m_size)});
}

Variant Item::Fieldvalue(const std::string& fieldname) {
    if (fieldname == "Name")
        return Variant(m_name);
    if (fieldname == "Size")
        return Variant(m_size);
    if (fieldname == "Wait") {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Variant(std::int32_t{0});
    }
    return {};
}

const platform::DispatchMap& Item::dispatchMap() {
    using platform::bindProperty;
    static const platform::DispatchMap map(
        "Item", {bindProperty<IItem::Name>(
                     [](Item& i) { return i.name(); },
                     [](Item& i, std::string_view name) { i.setName(std::string(name)); }),
                 bindProperty<IItem::Size>([](Item& i) { return i.size(); },
                                           [](Item& i, std::int32_t size) { i.setSize(size); }),
                 bindProperty<IItem::Loads>([](Item&) { return loads(); }, nullptr),
                 bindProperty<IItem::Version>([](Item& i) { return i.Version(); },
                                              [](Item& i, std::uint8_t v) { i.SetVersion(v); }),
                 bindProperty<IItem::Changed>([](Item& i) { return i.Changed(); }, nullptr),
                 bindProperty<IItem::ProgID>([](Item& i) { return i.ProgID(); }, nullptr),
                 bindProperty<IItem::OID>([](Item& i) { return i.OID(); }, nullptr)});
    return map;
}

platform::Status registerSampleClasses(platform::ClassRegistry& registry) {
    if (registry.classIdOf(kItemProgId))
        return {};
    return registry.registerClass(kItemProgId, kItemClassId, platform::Instancing::MultipleUse,
                                  []() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
                                      return platform::ComPtr<platform::IUnknown>(
                                          platform::makeCom<Item>());
                                  });
}

} // namespace calivox_sample
