// Every object of the server answers its interface name; a failing clean-up at the final
// release stays inside.
#include <automation/object-model/common/kyr_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;

class Unnamed : public CKyrInterface<Unnamed> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IKyrInterface", {InterfaceNameEntry()});
        return map;
    }
};

class InfoStandIn : public CKyrInterface<InfoStandIn> {
public:
    explicit InfoStandIn(bool* cleanedUp) : CKyrInterface("Info"), m_cleanedUp(cleanedUp) {}
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("IKyr7Info", {InterfaceNameEntry()});
        return map;
    }

protected:
    void Cleanup() override {
        *m_cleanedUp = true;
        throw std::runtime_error("clean-up failed");
    }

private:
    bool* m_cleanedUp;
};

TEST(KyrInterface, ObjectsAnswerTheirInterfaceNameByNameInAnyCaseAndRefuseAWrite) {
    bool cleanedUp = false;
    const struct {
        ComPtr<IDispatch> object;
        const char* name;
    } cases[] = {{ComPtr<IDispatch>(platform::makeCom<Unnamed>()), "CKyrInterface"},
                 {ComPtr<IDispatch>(platform::makeCom<InfoStandIn>(&cleanedUp)), "Info"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::callByName(c.object, "interfacename")
                      .valueOr(platform::Variant())
                      .toString()
                      .valueOr(""),
                  c.name);
        EXPECT_EQ(
            platform::getProperty(c.object, 1).valueOr(platform::Variant()).toString().valueOr(""),
            c.name);
        EXPECT_FALSE(platform::putProperty(c.object, 1, "Other").ok());
    }
}

TEST(KyrInterface, AFailingCleanUpAtTheLastReleaseStaysInside) {
    bool cleanedUp = false;
    {
        ComPtr<InfoStandIn> info = platform::makeCom<InfoStandIn>(&cleanedUp);
        EXPECT_FALSE(info->IsBound());
    }
    EXPECT_TRUE(cleanedUp);
}

} // namespace
} // namespace kyr7vba
