// The cooled camera dialog's rules without its window: the exposure slider's scale, the edits
// that release a pressed light reference, and the named parameter sets applied, stored over
// (after the question) and deleted.
#include <data-server/image-operations/camera/cooled_camera_dialog_model.h>
#include <data-server/image-operations/camera/tests/camera_folder_fixture.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

namespace ostra::testing {
namespace {

// Checks both directions of the mapping. A duration goes to the nearest entry, and a value on the
// boundary belongs to the lower one: 25000 still gives 20, while 25001 gives 21. Durations below
// the scale, such as -5, take position 0.
TEST(CooledCameraExposureScale, PositionsAndValuesMapAsTheSliderShowsThem) {
    struct Case {
        std::int32_t milliseconds;
        std::int32_t position;
    };
    // 12 is below the first midpoint (12.5), 17 below the second (17.5); 30000 and beyond
    // take the last position.
    for (const Case c : {Case{10, 0}, Case{12, 0}, Case{13, 1}, Case{17, 1}, Case{18, 2},
                         Case{500, 10}, Case{24999, 20}, Case{25000, 20}, Case{25001, 21},
                         Case{30000, 21}, Case{40000, 21}, Case{-5, 0}})
        EXPECT_EQ(ExposurePosition(c.milliseconds), c.position) << c.milliseconds;
    // Positions outside 0 to 21 are clamped to the ends: -1 reads as 10 ms, 22 and 1000 as 30000
    // ms.
    for (const Case c : {Case{10, -1}, Case{10, 0}, Case{75, 5}, Case{30000, 21}, Case{30000, 22},
                         Case{30000, 1000}})
        EXPECT_EQ(ExposureAtPosition(c.position), c.milliseconds) << c.position;
    // Covers all 22 positions. Two entries sharing a duration, or one rounded to its neighbour,
    // would fail here.
    for (std::int32_t p = 0; p < 22; ++p)
        EXPECT_EQ(ExposurePosition(ExposureAtPosition(p)), p) << "each entry finds its place";
}

TEST(CooledCameraExposureScale, OnlyFrameAndExposureEditsReleaseTheLightReference) {
    using namespace CooledCameraControl;
    for (unsigned id : {kSizeXEdit, kSizeYEdit, kBinningEdit, kExposureEdit})
        EXPECT_TRUE(ReleasesWhiteReference(id)) << id;
    // The exposure slider is in this group although the exposure edit is in the one above, so the
    // two controls are told apart by their id.
    for (unsigned id : {kMinimumEdit, kMaximumEdit, kAdaptorEdit, kSetName, kExposureSlider})
        EXPECT_FALSE(ReleasesWhiteReference(id)) << id;
}

class CooledCameraParameterListTest : public CameraFolderTest {
protected:
    // A set stored under `name` with the exposure `milliseconds`, the list read again.
    void StoreSet(const char* name, std::int32_t milliseconds) {
        // Apart from the exposure the set keeps its defaults. A failed ASSERT_TRUE in this helper
        // ends only the helper, not the test that called it.
        CCooledCameraParameters set;
        set.ExposureTimeMs = milliseconds;
        ASSERT_TRUE(list.Store(name, set));
    }
    CCooledCameraParameterList list;
};

TEST_F(CooledCameraParameterListTest, NamesThatAreEmptyOrUnknownAreRefusedWithTheirMessages) {
    StoreSet("Bright", 750);
    CCooledCameraParameters edited;
    // Apply, Store and Delete take different arguments. Lambdas without captures convert to one
    // plain function pointer type, so a single table can hold the calls; those for Delete leave
    // the parameters unused.
    struct Case {
        const char* name;
        bool (*run)(CCooledCameraParameterList&, const char*, CCooledCameraParameters&);
        const char* message;
    };
    const Case cases[] = {
        {"",
         [](CCooledCameraParameterList& l, const char* n, CCooledCameraParameters& p) {
             return l.Apply(n, p);
         },
         "No name specified."},
        {"Dim",
         [](CCooledCameraParameterList& l, const char* n, CCooledCameraParameters& p) {
             return l.Apply(n, p);
         },
         "Configuration to load must exist :\n\"Dim\""},
        {"",
         [](CCooledCameraParameterList& l, const char* n, CCooledCameraParameters& p) {
             return l.Store(n, p);
         },
         "No name specified."},
        {"",
         [](CCooledCameraParameterList& l, const char* n, CCooledCameraParameters&) {
             return l.Delete(n);
         },
         "No name specified."},
        {"Dim",
         [](CCooledCameraParameterList& l, const char* n, CCooledCameraParameters&) {
             return l.Delete(n);
         },
         "Configuration to delete must exist :\n\"Dim\""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.run(list, c.name, edited)) << c.message;
        // Stops the test before back() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back(), c.message);
    }
    // 500 is the exposure of an untouched set; 750 would mean that "Bright" had been loaded
    // despite the refusal.
    EXPECT_EQ(edited.ExposureTimeMs, 500) << "nothing applied";
    EXPECT_EQ(list.Names(), std::vector<std::string>{"Bright"});
}

TEST_F(CooledCameraParameterListTest, ApplyStoreOverAndDeleteWorkOnTheNamedSetsFile) {
    StoreSet("Bright", 750);
    StoreSet("Dim", 20);
    ASSERT_EQ(list.Count(), 2u);
    // Copied into a string of its own, because the path is still needed after the list has been
    // stored to and the entry deleted.
    const std::string brightFile(list.At(0).ParameterSetFile.View());

    CCooledCameraParameters edited;
    ASSERT_TRUE(list.Apply("Dim", edited));
    EXPECT_EQ(edited.ExposureTimeMs, 20);

    // Storing under an existing name asks first; No leaves its file as it was.
    edited.ExposureTimeMs = 3000;
    const std::string before = FileText(brightFile);
    // The answer has to be queued before Store, since the question is asked inside that call.
    AnswerNext(platform::IDNO);
    EXPECT_FALSE(list.Store("Bright", edited));
    EXPECT_EQ(Texts().back(), "Overwrite this configuration :\n\"Bright\"");
    EXPECT_EQ(FileText(brightFile), before);
    AnswerNext(platform::IDYES);
    ASSERT_TRUE(list.Store("Bright", edited));
    EXPECT_EQ(list.Count(), 2u) << "written over, not added";
    // Read straight from the file and not through the list, so the value is shown to have reached
    // the disk.
    CCooledCameraParameters read;
    ASSERT_TRUE(read.Read(brightFile.c_str(), false));
    EXPECT_EQ(read.ExposureTimeMs, 3000);

    ASSERT_TRUE(list.Delete("Bright"));
    // Delete must remove the set's file as well as its entry; the other set stays.
    EXPECT_FALSE(std::filesystem::exists(brightFile));
    EXPECT_EQ(list.Names(), std::vector<std::string>{"Dim"});
}

} // namespace
} // namespace ostra::testing
