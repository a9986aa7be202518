// The region list files object: the folder's readable lists, loading one into the scan or
// bleach list, and a load that fails part way reported as failed.
#include <data-server/overlay/ole_roi_files.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <hardware-control/interface/little_endian.h>
#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

// Stands in for the object that owns the two lists and logs each change notice, true for the
// bleach list and false for the scan list, so a test can check both their order and their number.
class FakeOwner final : public IRoiListOwner {
public:
    CVectorOverlayModel* GetRoiList(bool bleach) override {
        return bleach ? &bleachList : &scanList;
    }
    void RoiListChanged(bool bleach) override { changed.push_back(bleach); }

    CVectorOverlayModel scanList;
    CVectorOverlayModel bleachList;
    std::vector<bool> changed;
};

// A list of `lines` lines; with `overclaim`, its block counts one record more than it holds.
void writeList(const std::string& path, const char* name, std::int32_t lines,
               bool overclaim = false) {
    CVectorOverlayModel m;
    for (std::int32_t i = 0; i < lines; ++i) {
        // Line i runs level from x = 1 to x = 20 at y = i.
        const OverlayPoint points[] = {{1, double(i)}, {20, double(i)}};
        ASSERT_TRUE(m.AddElement(OverlayMode::kLine, 2, points));
    }
    std::int64_t size = 0;
    auto block = m.SaveToMemory(size);
    ASSERT_NE(block, nullptr);
    // The block begins with its record count. Raising only that, say from 3 to 4, leaves the size
    // field right: the file still splits and gives its name, and the fault shows only when the
    // records are loaded.
    if (overclaim)
        mavik::wire::storeLittleEndian(block.get(), std::int32_t(lines + 1));
    CRoiListFile file(path, name);
    ASSERT_TRUE(file.Write({block.get(), std::size_t(size)}));
}

class OleRoiFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists go into the program's folder; nothing is put in the user's folder, so every
        // file found comes from here.
        std::filesystem::create_directories(rois);
        writeList(rois + "/a.rls", "Two lines", 2);
        writeList(rois + "/b.rls", "Broken", 3, true);
        // Ten bytes, too short to reach the name's length field, so this file is refused although
        // its extension fits.
        std::ofstream(rois + "/c.rls") << "not a list";
    }

    // Members are built in this order: the folder must exist before the two variables and the path
    // that name places inside it.
    testing::TempFolder folder;
    testing::ScopedEnv data{"XDG_DATA_HOME", testing::pathIn(folder, "user").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    std::string rois = testing::pathIn(folder, "program/ROIS");
    testing::RegisteredFakeHost app;
    FakeOwner owner;
};

TEST_F(OleRoiFiles, ListsTheReadableFilesByName) {
    platform::ComPtr<COleRoiFiles> files(new COleRoiFiles);
    EXPECT_TRUE(COleRoiFiles::dispatchMap().validate().ok());
    // The text file is left out, but the list with the wrong record count is included, because
    // reading a name does not look at the records.
    ASSERT_EQ(files->GetNumberFiles(), 2);
    std::vector<std::string> names = {files->GetROIsName(0), files->GetROIsName(1)};
    // A folder lists its files in no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Broken", "Two lines"}));
    EXPECT_EQ(files->GetROIsName(-1), "");
    EXPECT_EQ(files->GetROIsName(2), "");
    EXPECT_TRUE(app.host.boxes().empty()); // the folder is read quietly

    writeList(rois + "/d.rls", "New", 1);
    // The new file is counted after a reload. -1 is the automation value for true.
    EXPECT_EQ(files->Reload(), -1);
    EXPECT_EQ(files->GetNumberFiles(), 3);
}

TEST_F(OleRoiFiles, LoadReplacesTheChosenListAndReportsWhatTheLoadGave) {
    platform::ComPtr<COleRoiFiles> files(new COleRoiFiles);
    // Either index may hold the good list, so it is looked up by name; 1 - good is then the broken
    // one.
    const std::int32_t good = files->GetROIsName(0) == "Two lines" ? 0 : 1;
    EXPECT_EQ(files->LoadScanROI(good), 0); // no owner yet
    files->SetOwner(&owner);
    EXPECT_EQ(files->LoadScanROI(-1), 0);

    const OverlayPoint old[] = {{0, 0}, {5, 5}};
    // Puts a rectangle in the list first. Two elements afterwards, the first of them a line, show
    // that loading replaces the content and does not add to it.
    ASSERT_TRUE(owner.bleachList.AddElement(OverlayMode::kRectangle, 2, old));
    EXPECT_EQ(files->LoadBleachROI(good), -1);
    EXPECT_EQ(owner.bleachList.GetNumberElements(), 2);
    EXPECT_EQ(owner.bleachList.GetElementType(0), OverlayMode::kLine);
    EXPECT_EQ(owner.scanList.GetNumberElements(), 0);

    // The broken list keeps the three lines read before the missing fourth, and says it failed.
    auto result = platform::callMethod(platform::ComPtr<platform::IDispatch>(files.get()), 3,
                                       std::int32_t(1 - good));
    // The call itself succeeds; the failed load shows only in the returned 0.
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->integerValue(), 0);
    EXPECT_EQ(owner.scanList.GetNumberElements(), 3);
    // Two notices in all: the good bleach load and the broken scan load, which had changed its
    // list as well. The calls without an owner or with index -1 sent none.
    EXPECT_EQ(owner.changed, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace ostra
