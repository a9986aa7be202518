// A hardware root for device tests: a private copy of the offline database, links of any kind
// by name, lookups of other devices by table and name, and an update list that can be held.
#pragma once

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/firmware_parameter/update_suspension.h>
#include <hardware-control/devices/temperature_sensor/database_version.h>
#include <hardware-control/testing/fake_device_link.h>

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/testing/fake_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/unknown.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mavik::test_support {

// The system information of the model instrument, with the version of its database.
class DeviceSystemInformation : public FakeSystemInformation, public IDatabaseVersion {
public:
    double databaseVersion = 2.6;
    double GetDbVersionNumber() const override { return databaseVersion; }
};

// Becomes the current root for its lifetime; not offline unless a test says so. Families
// built in a test are entered with AddCollection so that other families find their items;
// single objects (the signal processor) with AddObject.
class DeviceTestRoot : public FakeRoot,
                       public ILinkCollection,
                       public IObjectDirectory,
                       public IUpdateSuspension {
public:
    DeviceTestRoot();
    ~DeviceTestRoot() override;

    // A recording link owned by the root.
    FakeDeviceLink& AddLink(std::string name, std::int32_t hardwareType,
                            std::string status = "connected");
    // A link owned by the test.
    void AddLink(std::string name, ILinkOperations* link) { m_links[std::move(name)] = link; }

    void AddCollection(std::string table, CKyrCollection* collection) {
        m_collections[std::move(table)] = collection;
    }
    // Keeps a reference to the collection for the root's lifetime.
    template <class T>
    void AddCollection(std::string table, const platform::ComPtr<T>& collection) {
        m_kept.emplace_back(collection.get());
        AddCollection(std::move(table), static_cast<CKyrCollection*>(collection.get()));
    }
    void AddObject(std::string table, std::string name, CKyrObject* object) {
        m_objects[{std::move(table), std::move(name)}] = object;
    }

    // Runs SQL statements separated by ";" on the database copy; fails the test on error.
    void Sql(std::string_view sql);
    // Whether an error text was reported, exactly.
    bool Reported(std::string_view text) const;

    ILinkCollection* GetInterfaces() override { return this; }
    ILinkOperations* FindInterface(std::string_view name) override;
    CKyrObject* FindObject(std::string_view tableName, std::string_view itemName) override;

    // Logs "suspend" or "resume" for each call.
    bool SetUpdateSuspended(bool suspended) override;
    std::vector<std::string> suspensionLog;
    bool updatesSuspended = false;

    // The root's system information (version 2.6 of the database unless a test says otherwise).
    DeviceSystemInformation information;

private:
    TempFolder m_folder;
    std::map<std::string, ILinkOperations*, std::less<>> m_links;
    std::vector<platform::ComPtr<FakeDeviceLink>> m_ownedLinks;
    std::map<std::string, CKyrCollection*, std::less<>> m_collections;
    std::vector<platform::ComPtr<CKyrObject>> m_kept;
    std::map<std::pair<std::string, std::string>, CKyrObject*, std::less<>> m_objects;
};

} // namespace mavik::test_support
