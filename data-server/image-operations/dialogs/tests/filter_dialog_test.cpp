// The filter dialog's rules without a window: the filter list with the kernel files, the kind
// each entry chooses, the controls each selection offers, what is painted in place of the
// kernel, kernel files added and removed (names that would leave the folder refused), the
// selection kept between runs, and the orientation of the filter run and of its preview.
#include <data-server/image-operations/dialogs/filter_dialog.h>

#include <data-server/image-operations/dialogs/tests/fake_calculation_session.h>
#include <data-server/image-operations/kernel_file.h>
#include <data-server/image-operations/tests/logging_profile.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using Box = CCalculationDialog::Box;
using Place = CFilterDialog::PaintedPlace;

// Runs the filter dialog against a temporary program folder, a stored profile, a fake error box
// host and a fake session, so that files, settings, messages and runs can all be checked. Kernel
// files are written before the filter list is filled, since filling it is what brings them into
// the list behind the four built-in entries. Selecting an entry by index then sets the filter's
// kind and decides which controls are shown and what is painted. The members' order matters,
// because the environment variables are built from the temporary folder's path.
class FilterDialogTest : public ::testing::Test {
protected:
    FilterDialogTest()
        : m_data("XDG_DATA_HOME", (m_folder.path() / "user").c_str()),
          m_home("KYR_HOME", (m_folder.path() / "program").c_str()) {
        // Makes only the program's filter folder; the user folder is left out so that a test can
        // tell whether anything was written there.
        fs::create_directories(Folder());
    }
    fs::path Folder() const { return m_folder.path() / "program" / "FILTER"; }
    // A 3 x 3 kernel file named `name`.
    void Kernel(const char* file, const char* name, std::int32_t subtract = 0) {
        FilterParameters p;
        std::strcpy(p.KernelName.data(), name);
        p.Factor = 2;
        p.Divisor = 9;
        p.Offset = -3;
        p.Subtract = subtract;
        // The kernel grid is 7 x 7, so [3][3] is its centre and [2][3] the cell just above; the
        // other cells keep their defaults.
        p.UserKernel[3][3] = 8;
        p.UserKernel[2][3] = -1;
        // A failing ASSERT leaves only this helper, and the calling test carries on without the
        // file.
        ASSERT_TRUE(p.WriteKernelFile((Folder() / file).c_str(), false));
    }
    std::vector<std::string> Texts(const CFilterDialog& dialog) const {
        std::vector<std::string> texts;
        for (const auto& item : dialog.FilterListItems())
            texts.push_back(item.text);
        return texts;
    }
    // Counts the direct entries, folders included, without descending. Errors go into the code
    // instead of being thrown, so a folder that cannot be opened counts as 0.
    std::size_t FilesIn(const fs::path& folder) const {
        std::error_code error;
        std::size_t n = 0;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            ++n;
        return n;
    }

    // Must stay first: members are built in the order of declaration, and the two variables below
    // take their paths from it. It is also destroyed after them.
    platform::testing::TempFolder m_folder;
    testing::ScopedEnv m_data;
    testing::ScopedEnv m_home;
    testing::LoggingProfile m_profile;
    testing::RegisteredFakeHost m_app;
    testing::FakeSession m_session;
};

TEST_F(FilterDialogTest, TheListHoldsTheBuiltInEntriesThenTheKernelFiles) {
    Kernel("b.krn", "Soft");
    Kernel("a.krn", "Edges", 1);
    CFilterDialog dialog(m_profile);
    dialog.FillFilterList();
    // The list shows the kernel name stored in each file, not the file name: a.krn appears as
    // "Edges" and b.krn as "Soft".
    EXPECT_EQ(Texts(dialog), (std::vector<std::string>{"User defined", "Lowpass", "Sharpness",
                                                       "Median", "Edges", "Soft"}));
    const auto items = dialog.FilterListItems();
    EXPECT_EQ(items[0].data, 210);
    EXPECT_EQ(items[3].data, 211);
    EXPECT_EQ(items[4].data, 0);

    struct Case {
        std::int32_t selection;
        std::int32_t kind;
    };
    // Entry 4 is the first kernel file, right after the four built-in ones. It has to stay the
    // last case, because the checks after the loop read what its selection loaded.
    for (const Case c : {Case{0, kKernelUser}, Case{1, kKernelLowpass}, Case{2, kKernelSharpness},
                         Case{3, kKernelMedian}, Case{4, kKernelFile}}) {
        SCOPED_TRACE(c.selection);
        dialog.Select(c.selection);
        EXPECT_EQ(dialog.Filter.FilterKernelKind, c.kind);
    }
    // The file chosen last ("Edges"): its kernel, sizes and subtract flag.
    EXPECT_EQ(dialog.Filter.FileKernel[3][3], 8);
    EXPECT_EQ(dialog.Filter.FileKernelFactor, 2);
    EXPECT_EQ(dialog.Filter.KernelSizeX, 3);
    EXPECT_TRUE(dialog.FileSubtractChecked);
}

TEST_F(FilterDialogTest, ASelectionBeyondTheListFallsBackToLowpassAndIsWrittenOnClosing) {
    m_profile.Put("FilterDialog", "Selection", "9");
    {
        CFilterDialog dialog(m_profile);
        // The constructor takes the stored number as it is, because the list's length is not known
        // yet. Filling the list finds only entries 0 to 3, so 9 becomes 1.
        EXPECT_EQ(dialog.Selection, 9);
        dialog.FillFilterList();
        EXPECT_EQ(dialog.Selection, 1);
        EXPECT_EQ(dialog.Filter.FilterKernelKind, kKernelLowpass);
    }
    // Read after the inner block, since the selection is stored when the dialog is destroyed.
    EXPECT_EQ(m_profile.Stored("FilterDialog", "Selection"), "1");
    m_profile.Put("FilterDialog", "Selection", "2");
    { CFilterDialog untouched(m_profile); }
    EXPECT_EQ(m_profile.Stored("FilterDialog", "Selection"), "2") << "written though unchanged";
    EXPECT_FALSE(m_profile.Writes().empty());
}

TEST_F(FilterDialogTest, EachSelectionOffersItsControls) {
    Kernel("a.krn", "Edges");
    // One dialog serves all the cases, so each selection must also hide what the one before it had
    // shown.
    CFilterDialog dialog(m_profile);
    dialog.FillFilterList();
    // Rows: selection, size; cells of the centre, the 5 x 5 ring and the outer ring; the value
    // edits; their labels; the sharpness divisor; the size radios; the file's subtract check;
    // Remove enabled; Add to List enabled.
    struct Case {
        std::int32_t selection, size;
        bool centre, ring5, ring7, values, labels, divisor, sizes, fileSubtract, remove, add;
    };
    // Only the user defined kernel shows editable cells, and each larger size adds a ring: 3 shows
    // the centre, 5 the next ring, 7 the outer one. The divisor belongs to sharpness alone, the
    // subtract check and Remove to a kernel file, and the median shows none of these controls.
    const Case cases[] = {
        {0, 3, true, false, false, true, true, false, true, false, false, true},
        {0, 5, true, true, false, true, true, false, true, false, false, true},
        {0, 7, true, true, true, true, true, false, true, false, false, true},
        {1, 5, false, false, false, false, true, false, true, false, false, false},
        {2, 3, false, false, false, false, true, true, true, false, false, false},
        {3, 3, false, false, false, false, false, false, false, false, false, false},
        {4, 3, false, false, false, false, true, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selection << " at " << c.size);
        dialog.Select(c.selection);
        dialog.SetKernelSize(c.size);
        const auto shown = [&](unsigned id) { return dialog.Control(id).shown; };
        // Cell ids run row by row, 7 to a row. Row 3, column 3 is the centre; row 1, column 2 lies
        // in the 5 x 5 ring, which spans rows and columns 1 to 5; row 6, column 0 is a corner of
        // the outer ring.
        EXPECT_EQ(shown(CFilterDialog::kFirstCell + 7 * 3 + 3), c.centre);
        EXPECT_EQ(shown(CFilterDialog::kFirstCell + 7 * 1 + 2), c.ring5);
        EXPECT_EQ(shown(CFilterDialog::kFirstCell + 7 * 6 + 0), c.ring7);
        EXPECT_EQ(shown(CFilterDialog::kValueEdits[1]), c.values);
        EXPECT_EQ(shown(CFilterDialog::kKernelGroup), c.values);
        EXPECT_EQ(shown(CFilterDialog::kValueLabels[2]), c.labels);
        EXPECT_EQ(shown(CFilterDialog::kSharpnessEdit), c.divisor);
        EXPECT_EQ(shown(CFilterDialog::kSizeRadios[2]), c.sizes);
        EXPECT_EQ(shown(CFilterDialog::kFileSubtractCheck), c.fileSubtract);
        EXPECT_EQ(dialog.Control(CFilterDialog::kRemove).enabled, c.remove);
        EXPECT_EQ(dialog.Control(CFilterDialog::kAddToList).enabled, c.add);
    }
}

TEST_F(FilterDialogTest, LowpassAtFiveByFiveIsPaintedWithItsOuterRingBlank) {
    CFilterDialog dialog(m_profile);
    dialog.FillFilterList();
    dialog.Select(1);
    dialog.SetKernelSize(5);
    // The 25 inner values, row by row. Each is 6 less its row and column distance from the centre:
    // the centre gives 6, and a corner, two rows and two columns away, gives 6 - 4 = 2.
    const std::vector<std::int32_t> inner = {2, 3, 4, 3, 2, 3, 4, 5, 4, 3, 4, 5, 6,
                                             5, 4, 3, 4, 5, 4, 3, 2, 3, 4, 3, 2};
    const auto painted = dialog.PaintedKernel();
    std::size_t k = 0;
    for (std::int32_t r = 0; r < 7; ++r)
        for (std::int32_t c = 0; c < 7; ++c) {
            SCOPED_TRACE(::testing::Message() << r << ", " << c);
            const Place place = painted[std::size_t(r * 7 + c)];
            const bool outer = r == 0 || r == 6 || c == 0 || c == 6;
            // The index k moves on only for inner cells, because the conditional evaluates just
            // the branch it takes; it therefore steps through exactly the 25 values. An empty
            // Place means nothing is painted there.
            EXPECT_EQ(place, outer ? Place{} : Place{inner[k++]});
            EXPECT_FALSE(dialog.Control(CFilterDialog::kFirstCell + unsigned(r * 7 + c)).shown)
                << "no edit is visible";
        }
    EXPECT_EQ(dialog.PaintedValues()[0], Place{dialog.Filter.Factor});

    dialog.Select(3); // the median: kernel, values and divisor all blank or hidden
    for (const Place& place : dialog.PaintedKernel())
        EXPECT_EQ(place, Place{});
    for (const Place& place : dialog.PaintedValues())
        EXPECT_EQ(place, Place{});
    EXPECT_FALSE(dialog.Control(CFilterDialog::kSharpnessEdit).shown);
}

TEST_F(FilterDialogTest, AddToListSavesNewFilesAndRefusesNamesThatLeaveTheFolder) {
    CFilterDialog dialog(m_profile);
    dialog.FillFilterList();
    dialog.Select(0);
    dialog.Filter.UserKernel[3][3] = 5;
    ASSERT_TRUE(dialog.AddToList("Smooth"));
    // The same name again must not overwrite the first file: the second one gets a number in its
    // file name, while both appear in the list as "Smooth".
    ASSERT_TRUE(dialog.AddToList("Smooth"));
    EXPECT_TRUE(fs::exists(Folder() / "Smooth.krn"));
    EXPECT_TRUE(fs::exists(Folder() / "Smooth1.krn"));
    EXPECT_EQ(Texts(dialog).size(), 6u) << "both listed at once";
    EXPECT_EQ(Texts(dialog)[5], "Smooth");

    // A slash, a backslash, the parent folder and an empty name are each refused with one error
    // box, and the counts after the loop show that none of them left a file behind.
    for (const char* name : {"a/b", "..", "x\\y", ""}) {
        SCOPED_TRACE(name);
        const std::size_t shown = m_app.host.boxes().size();
        EXPECT_FALSE(dialog.AddToList(name));
        EXPECT_EQ(m_app.host.boxes().size(), shown + 1) << "a clear message";
    }
    EXPECT_EQ(FilesIn(Folder()), 2u);
    // The one entry is the filter folder itself.
    EXPECT_EQ(FilesIn(m_folder.path() / "program"), 1u) << "nothing beside the folder";
    EXPECT_FALSE(fs::exists(m_folder.path() / "user")) << "nor in the user's folder";

    dialog.Select(4);
    // The path is copied into a string before the removal, which takes the selected entry out of
    // the list.
    const std::string removed = dialog.SelectedFile()->KernelPath.data();
    ASSERT_TRUE(dialog.RemoveSelected());
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_EQ(Texts(dialog).size(), 5u);
    // Entry 0 is built in and has no file behind it, so the removal is refused and the remaining
    // kernel file stays.
    dialog.Select(0);
    EXPECT_FALSE(dialog.RemoveSelected()) << "only a listed file";
    EXPECT_EQ(FilesIn(Folder()), 1u);
}

TEST_F(FilterDialogTest, AScanOfType4IsFilteredInPlanesAndPreviewedInSlices) {
    testing::Shape shape;
    shape.channels = 2;
    shape.planes = 3;
    shape.scanType = 4;
    CRecordingDocument& source = m_session.Add("Cells", shape);
    CFilterDialog dialog(m_profile);
    ASSERT_TRUE(dialog.Open(&m_session, true));
    dialog.PreviewAvailable = true;
    ASSERT_TRUE(dialog.Initialise());
    dialog.FillFilterList();
    dialog.SelectRecording(Box::FirstSource, 0);
    dialog.SelectChannel(Box::FirstSource, 1);
    // The dialog counts planes from 1 and the filter block from 0, so 3, the last of the three
    // planes, reaches the run as 2.
    dialog.PreviewZ = 3;
    dialog.SetPreview(true);
    // ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(m_session.filters.empty());
    EXPECT_EQ(m_session.filters.back().FilterOrientation, 1);
    EXPECT_EQ(m_session.filters.back().Channel, 1);
    EXPECT_EQ(m_session.filters.back().PreviewPlane, 2);
    // Switched off first, so that the newest filter block after Apply comes from the real run and
    // not from a preview.
    dialog.SetPreview(false);

    ASSERT_NE(dialog.Apply(), nullptr);
    // The same scan now runs with orientation 0, where the preview had 1, so the orientation has
    // to be set for each run and not carried over.
    EXPECT_EQ(m_session.filters.back().FilterOrientation, 0);
    EXPECT_EQ(m_session.filters.back().Channel, 1);
    const ImageOperationTarget& applied = m_session.runs.back();
    // No destination was chosen, so the filter writes back into its source: an existing recording,
    // the same document and the chosen channel 1.
    EXPECT_EQ(applied.DestinationMode, 0);
    EXPECT_EQ(applied.DestinationDocument, &source);
    EXPECT_EQ(applied.DestinationChannel, 1);
}

} // namespace
} // namespace ostra
