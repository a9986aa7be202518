// A hardware control program for the device objects' tests: an IHardware object whose device
// collections each hold the items a test gives them, answering count, exists, item and name
// under the family's DISPIDs, every call logged.
#pragma once

#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/common/tests/fake_server_object.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace kyr7vba::test_support {

// Where a device family sits on IHardware and the DISPIDs of its collection members.
struct FakeFamily {
    platform::DispId hardwareMember;
    FakeCollectionIds ids;
};

// The device families of IHardware that the tests of several objects use: pObjectiveRevolvers 2,
// pPinholes 5, pPhotoDetectors 9 and pLasers 12, with their collections' count, exists, item and
// name.
namespace hardware_families {
inline constexpr FakeFamily kRevolvers{2, {.count = 2, .exists = 23, .item = 3, .name = 7}};
inline constexpr FakeFamily kPinholes{5, {.count = 6, .exists = 7, .item = 8, .name = 12}};
inline constexpr FakeFamily kPmts{9, {.count = 4, .exists = 5, .item = 6, .name = 9}};
inline constexpr FakeFamily kLasers{12, {.count = 7, .exists = 8, .item = 9, .name = 13}};
} // namespace hardware_families

class FakeHardware {
public:
    FakeHardware() : m_hardware(platform::makeCom<FakeServerObject>(m_log, "Hardware")) {
        m_driver.AttachDispatch(platform::ComPtr<platform::IDispatch>(m_hardware));
    }

    // A collection of the family with items of these names (none: an empty collection).
    FakeServerObject& AddCollection(const FakeFamily& family,
                                    std::initializer_list<const char*> names) {
        auto collection = platform::makeCom<FakeServerObject>(m_log, "collection", family.ids);
        for (const char* name : names)
            collection->items.push_back(platform::makeCom<FakeServerObject>(
                m_log, name, FakeCollectionIds{.name = family.ids.name}));
        m_hardware->values[family.hardwareMember] =
            platform::Variant(platform::ComPtr<platform::IDispatch>(collection));
        return *collection;
    }

    // A server object logging into this hardware's log, for the sub-items of an item.
    platform::ComPtr<FakeServerObject> MakeObject(std::string name, FakeCollectionIds ids = {}) {
        return platform::makeCom<FakeServerObject>(m_log, std::move(name), ids);
    }

    const CDispatchDriver<HardwareFace>& Driver() const { return m_driver; }
    FakeServerObject::Log& Log() { return *m_log; }

private:
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    platform::ComPtr<FakeServerObject> m_hardware;
    CDispatchDriver<HardwareFace> m_driver;
};

} // namespace kyr7vba::test_support
