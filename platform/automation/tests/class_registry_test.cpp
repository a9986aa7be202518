// Tests of the class registry, the running-object table and the server's lifetime counts.
#include "sample_object.h"

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/running_object_table.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

using sample::Sample;

constexpr const char* kClassId = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
constexpr const char* kOtherClassId = "6b29fc40-ca47-1067-b31d-00dd010662db";

ClassFactory sampleFactory() {
    return []() -> Expected<ComPtr<IUnknown>> { return ComPtr<IUnknown>(makeCom<Sample>()); };
}

TEST(ClassRegistry, MultipleUseServesANewObjectForEveryRequest) {
    ClassRegistry registry;
    ASSERT_TRUE(
        registry.registerClass("Kyr.Sample", kClassId, Instancing::MultipleUse, sampleFactory())
            .ok());
    auto first = registry.createObject("kyr.sample");
    auto second = registry.createObject("{6b29fc40-ca47-1067-b31d-00dd010662da}");
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first->get(), second->get());
    EXPECT_EQ(registry.objectCount(), 2);
    EXPECT_TRUE(registry.isAvailable("Kyr.Sample"));
}

TEST(ClassRegistry, SingleUseServesOneObjectAndThenStopsAnswering) {
    ClassRegistry registry;
    ASSERT_TRUE(
        registry.registerClass("Kyr.Single", kClassId, Instancing::SingleUse, sampleFactory())
            .ok());
    auto first = registry.createObject("Kyr.Single");
    ASSERT_TRUE(first.ok());
    EXPECT_FALSE(registry.isAvailable("Kyr.Single"));
    auto second = registry.createObject("Kyr.Single");
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().code, REGDB_E_CLASSNOTREG);
}

TEST(ClassRegistry, RefusesBadOrDuplicateRegistrationsAndUnknownClasses) {
    ClassRegistry registry;
    EXPECT_EQ(
        registry.registerClass("Kyr.A", "not-a-guid", Instancing::MultipleUse, sampleFactory())
            .code(),
        CO_E_CLASSSTRING);
    ASSERT_TRUE(
        registry.registerClass("Kyr.A", kClassId, Instancing::MultipleUse, sampleFactory()).ok());
    EXPECT_EQ(
        registry.registerClass("KYR.A", kOtherClassId, Instancing::MultipleUse, sampleFactory())
            .code(),
        E_INVALIDARG);
    EXPECT_EQ(
        registry.registerClass("Kyr.B", kClassId, Instancing::MultipleUse, sampleFactory()).code(),
        E_INVALIDARG);
    EXPECT_EQ(registry.createObject("Kyr.Nothing").error().code, REGDB_E_CLASSNOTREG);
    ASSERT_TRUE(registry.revokeClass("Kyr.A").ok());
    EXPECT_EQ(registry.createObject("Kyr.A").error().code, REGDB_E_CLASSNOTREG);
}

TEST(ClassRegistry, AFactoryThatThrowsOrFailsGivesAnError) {
    ClassRegistry registry;
    ASSERT_TRUE(registry
                    .registerClass("Kyr.Throws", kClassId, Instancing::MultipleUse,
                                   []() -> Expected<ComPtr<IUnknown>> {
                                       throw std::runtime_error("no hardware");
                                   })
                    .ok());
    ASSERT_TRUE(registry
                    .registerClass("Kyr.Fails", kOtherClassId, Instancing::MultipleUse,
                                   []() -> Expected<ComPtr<IUnknown>> {
                                       return automationError(E_OUTOFMEMORY, "full");
                                   })
                    .ok());
    auto thrown = registry.createObject("Kyr.Throws");
    ASSERT_FALSE(thrown.ok());
    EXPECT_NE(thrown.error().message.find("no hardware"), std::string::npos);
    EXPECT_EQ(registry.createObject("Kyr.Fails").error().code, E_OUTOFMEMORY);
    EXPECT_EQ(registry.objectCount(), 0);
}

TEST(ClassRegistry, ReportsIdleOnceObjectsAndLocksAreGone) {
    ClassRegistry registry;
    ASSERT_TRUE(
        registry.registerClass("Kyr.Sample", kClassId, Instancing::MultipleUse, sampleFactory())
            .ok());
    int idle = 0;
    registry.setIdleCallback([&] { ++idle; });
    auto object = registry.createObject("Kyr.Sample");
    ASSERT_TRUE(object.ok());
    registry.lockServer();
    EXPECT_EQ(registry.lockCount(), 1);
    EXPECT_EQ(registry.objectCount(), 1);
    object->reset();
    EXPECT_EQ(registry.objectCount(), 0);
    EXPECT_EQ(idle, 0) << "still locked";
    registry.unlockServer();
    EXPECT_EQ(idle, 1);
    registry.unlockServer(); // unbalanced: ignored
    EXPECT_EQ(registry.lockCount(), 0);
    EXPECT_EQ(idle, 1);
}

TEST(RunningObjectTable, GetActiveObjectFindsTheRegisteredObjectByProgIdOrClassId) {
    ClassRegistry registry;
    RunningObjectTable table;
    ASSERT_TRUE(
        registry.registerClass("Kyr.Sample", kClassId, Instancing::MultipleUse, sampleFactory())
            .ok());
    EXPECT_EQ(getActiveObject("Kyr.Sample", table, registry).error().code, MK_E_UNAVAILABLE);

    auto app = makeCom<Sample>();
    auto cookie = table.registerObject(kClassId, app);
    ASSERT_TRUE(cookie.ok());
    EXPECT_EQ(app->refCount(), 2u) << "the table holds a reference";
    auto byProgId = getActiveObject("kyr.sample", table, registry);
    ASSERT_TRUE(byProgId.ok());
    EXPECT_EQ(byProgId->get(), static_cast<IDispatch*>(app.get()));
    EXPECT_TRUE(getActiveObject(kClassId, table, registry).ok());

    ASSERT_TRUE(table.revoke(*cookie).ok());
    EXPECT_EQ(table.revoke(*cookie).code(), E_INVALIDARG);
    EXPECT_EQ(getActiveObject("Kyr.Sample", table, registry).error().code, MK_E_UNAVAILABLE);
}

TEST(RunningObjectTable, TheProcessWideHelpersServeCreateObjectAndGetActiveObject) {
    const char* classId = "{0C3F8A10-0000-4000-8000-00000000A001}";
    ASSERT_TRUE(
        classRegistry()
            .registerClass("Kyr.GlobalSample", classId, Instancing::MultipleUse, sampleFactory())
            .ok());
    auto created = createObject("Kyr.GlobalSample");
    ASSERT_TRUE(created.ok());
    auto cookie = runningObjectTable().registerObject("Kyr.GlobalSample", *created);
    ASSERT_TRUE(cookie.ok());
    auto active = getActiveObject(classId);
    ASSERT_TRUE(active.ok());
    EXPECT_EQ(active->get(), created->get());
    ASSERT_TRUE(runningObjectTable().revoke(*cookie).ok());
    ASSERT_TRUE(classRegistry().revokeClass(classId).ok());
}

} // namespace
} // namespace platform
