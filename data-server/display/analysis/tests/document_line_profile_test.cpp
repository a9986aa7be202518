// The recording documents' line extraction through the straight integer profile: voxel centres,
// the profile's own point count, and failures that hand out nothing.
#include <data-server/display/analysis/document_line_profile.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/profile_test_image.h>
#include <data-server/recording/line_extraction.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::Value;

class DocumentLineProfile : public testing::ProfileImages {
protected:
    void TearDown() override {
        SetLineProfileFunction(nullptr);
        ProfileImages::TearDown();
    }
};

TEST_F(DocumentLineProfile, SamplesThroughTheVoxelCentres) {
    CImageContainer* image = Make(SampleType::k12Bit, AllocationKind::kCommitted);
    std::vector<std::int32_t> values{7};
    EXPECT_FALSE(ExtractLine(values, image, 0, {0, 0, 0, 0}, {9, 3, 0, 0})) << "nothing installed";
    EXPECT_TRUE(values.empty());

    InstallDocumentLineProfile();
    // Ten points from (0.5, 0.5) to (9.5, 3.5): y rises a third per point from the centre, so
    // its lines are 0 0 1 1 1 2 2 2 3 3 (from the corner they would be 0 0 0 1 1 1 2 2 2 3).
    ASSERT_TRUE(ExtractLine(values, image, 0, {0, 0, 0, 0}, {9, 3, 0, 0}));
    const std::int32_t lines[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    std::vector<std::int32_t> expected;
    for (std::int32_t x = 0; x < 10; ++x)
        expected.push_back(Value(x, lines[x], 0, 0));
    EXPECT_EQ(values, expected);

    // Through planes and stacks: one voxel, as two points of the same centre.
    ASSERT_TRUE(ExtractLine(values, image, 0, {4, 2, 1, 1}, {4, 2, 1, 1}));
    EXPECT_EQ(values, (std::vector<std::int32_t>{Value(4, 2, 1, 1), Value(4, 2, 1, 1)}));
}

TEST_F(DocumentLineProfile, FailureHandsOutNothing) {
    ostra::testing::RegisteredFakeHost app;
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    InstallDocumentLineProfile();
    std::vector<std::int32_t> values{7};
    EXPECT_FALSE(ExtractLine(values, image, 1, {0, 0, 0, 0}, {3, 0, 0, 0}));
    EXPECT_TRUE(values.empty());
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes().back().text, "Invalid parameter for profile calculation.");
    EXPECT_FALSE(ExtractLine(values, nullptr, 0, {0, 0, 0, 0}, {3, 0, 0, 0}));
}

} // namespace
} // namespace ostra
