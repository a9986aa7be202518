// "CalivoxSample.Item": a persistent class of a client of the object store, for the tests. It
// keeps Name and Size, mirrors them into the table "Items" (ItemOID, Name, Size), answers them
// (and "Wait", which takes 300 ms) to query filters and sorting, counts the states it read,
// and unloads itself from its admin when it ends while attached.
#pragma once

#include <support-library/interface/persistent_object.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_map.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace calivox_sample {

inline constexpr const char* kItemProgId = "CalivoxSample.Item";
inline constexpr const char* kItemClassId = "{8E2B6C40-5D13-4F7A-9C21-6B0E4D3A7F15}";

struct IItem {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Name{1, "Name", platform::kProperty, V::Bstr};
    static constexpr platform::MemberInfo Size{2, "Size", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Loads{3, "Loads", platform::kPropertyGet, V::I4};
    static constexpr platform::MemberInfo Version{0x68030000, "Version", platform::kProperty,
                                                  V::UI1};
    static constexpr platform::MemberInfo Changed{0x68030001, "Changed", platform::kPropertyGet,
                                                  V::Bool};
    static constexpr platform::MemberInfo ProgID{0x68030002, "ProgID", platform::kPropertyGet,
                                                 V::Bstr};
    static constexpr platform::MemberInfo OID{0x68030003, "OID", platform::kPropertyGet, V::Bstr};
};

class Item : public platform::DispatchObject<Item>,
             public calivox::iObj,
             public calivox::iObjFields,
             public calivox::iObjQuery {
public:
    Item() = default;
    ~Item() override;

    static const platform::DispatchMap& dispatchMap();
    // The states read (Load calls) in this process.
    static std::int32_t loads() { return s_loads.load(); }

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    std::int32_t size() const { return m_size; }
    void setSize(std::int32_t size);
    bool attached() const { return m_admin != nullptr; }
    bool destroyed() const { return m_destroyed; }

    void Attach(const platform::ComPtr<platform::IDispatch>& ob, const std::string& OID) override;
    void Detach(bool wasDestroyed) override;
    void Load(const platform::ComPtr<platform::IDispatch>& properties) override;
    void Store(const platform::ComPtr<platform::IDispatch>& properties) override;
    std::string OID() override { return m_oid; }
    std::string ProgID() override { return kItemProgId; }
    bool Changed() override { return m_changed; }
    std::uint8_t Version() override { return m_version; }
    void SetVersion(std::uint8_t version) override { m_version = version; }

    std::string tablename() override { return "Items"; }
    std::string OIDfieldName() override { return "ItemOID"; }
    void AssembleFieldValues(platform::Variant& fieldNames,
                             platform::Variant& fieldValues) override;

    platform::Variant Fieldvalue(const std::string& fieldname) override;

private:
    static std::atomic<std::int32_t> s_loads;

    platform::ComPtr<platform::IDispatch> m_admin;
    std::string m_oid;
    std::string m_name;
    std::int32_t m_size = 0;
    std::uint8_t m_version = 0;
    bool m_changed = false;
    bool m_destroyed = false;
};

// Registers the class (multiple use) unless the registry has it.
platform::Status registerSampleClasses(platform::ClassRegistry& registry);

} // namespace calivox_sample
