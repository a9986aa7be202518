// The recording windows' views, registered for every test of the binary as the data server
// registers them when it starts.
#include <data-server/recording/ui/recording_views_registration.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

class RegisteredViews final : public ::testing::Environment {
public:
    void SetUp() override { RegisterRecordingViews(); }
};

const ::testing::Environment* const kRegisteredViews =
    ::testing::AddGlobalTestEnvironment(new RegisteredViews);

} // namespace
} // namespace ostra
