// Helpers of the acquisition tests: a tree bound to the record-keeping fake scan controller, and
// property access by name through each object's automation members.
#pragma once

#include "fake_scan_controller.h"

#include <data-server/acquisition/parameter_tree_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace ostra::test_support {

struct BoundTree {
    platform::ComPtr<CParameterTreeRoot> root = platform::makeCom<CParameterTreeRoot>();
    platform::ComPtr<FakeRecordScanController> hardware =
        platform::makeCom<FakeRecordScanController>();

    BoundTree() {
        root->BindToScanController(
            CMavikScanControllerDriver(platform::ComPtr<platform::IDispatch>(hardware)));
    }

    platform::ComPtr<COleTrack> AddTrack() {
        return platform::comCast<COleTrack>(root->GetTracks()->AddNew());
    }
};

template <class T>
platform::ComPtr<T> AddTo(COleCollectionCommandTarget* collection) {
    return platform::comCast<T>(collection->AddNew());
}

// A property put or get by name, as a macro does it.
inline void Put(platform::IDispatch* object, const char* name, platform::Variant value) {
    const auto id = object->GetIDsOfNames(name);
    ASSERT_TRUE(id.ok()) << name;
    std::vector<platform::Variant> args{std::move(value)};
    const platform::Status put =
        object->Invoke(*id, platform::InvokeKind::PropertyPut, args, nullptr);
    ASSERT_TRUE(put.ok()) << name << ": " << put.message();
}

inline platform::Variant Get(platform::IDispatch* object, const char* name) {
    const auto id = object->GetIDsOfNames(name);
    EXPECT_TRUE(id.ok()) << name;
    platform::Variant result;
    if (id)
        (void)object->Invoke(*id, platform::InvokeKind::PropertyGet, {}, &result);
    return result;
}

} // namespace ostra::test_support
