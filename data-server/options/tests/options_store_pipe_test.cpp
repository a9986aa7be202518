// The options pipe as a view reaches it: through relays to the session's options store, which
// answers every operation from its options (defaults, settings, the column tables and the
// experiment export paths), while the status display's thread reads switches that the
// user-interface thread changes.
#include <data-server/options/options_store.h>
#include <data-server/options/options_store_pipe.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace ostra {
namespace {

// Calls enter at m_view, pass along the peers through m_manager and m_document, and are answered
// by the store's own pipe at the end of the chain. Tests change an option on one side, through
// m_view or directly in m_store, and read it through the chain or from the store. A table of
// member pointers covers the defaults of the yes-or-no operations; single tests cover ranges,
// column tables, export paths, a pipe without a peer and reading from a second thread. A test
// starts with a new store on a new registry folder, so the defaults hold until it changes them.
class OptionsPipe : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the options store is built, so that the store finds the empty temporary
        // folder and the defaults test does not depend on options saved elsewhere.
        SetProfileStore(m_registry);
        m_store = std::make_unique<COptionsStore>();
        // A view's pipe two relays away from the store, as a bar reaches it through its window
        // manager and document.
        m_view.SetPeer(&m_manager);
        // The links run one way, from the view towards the store; a pipe knows only the next one.
        m_manager.SetPeer(&m_document);
        // The last link holds the address of a pipe that the store hands out, so a test that
        // replaced m_store would have to link m_document again.
        m_document.SetPeer(&m_store->GetOptionsPipe());
    }
    void TearDown() override {
        // Nothing may be asked through the chain after this, as the store that answers is gone.
        // The profile store is taken away only after the options store.
        m_store.reset();
        SetProfileStore(nullptr);
    }
    // Copies the characters, so the result stays valid when the same CSafeString is filled again.
    static std::string Text(const CSafeString& text) { return std::string(text.View()); }

    // Must stay above m_registry, whose initializer reads the folder's path.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    std::unique_ptr<COptionsStore> m_store;
    COptionsPipe m_view, m_manager, m_document;
};

// One row of the defaults table: the operation to call and the answer a fresh store gives. The
// name is used only in the failure message, since a member pointer cannot be printed usefully.
struct FlagDefault {
    const char* name;
    // The pointer type is non-const, which matches the operations: a pointer to a const member
    // function would not convert to it.
    bool (COptionsPipe::*operation)();
    bool expected;
};

// Changing an option's default means changing its row here. Where several Is operations ask about
// one option, exactly one of them is true: Form for the start view, Automatic for the scaling
// type, Rois for the diagram type, First for the initial record, Seconds for the unit and Cross
// for the marker shape. The display and print switches have separate defaults, so similar names
// may differ: User and Average are true for the status display and false for printing.
const FlagDefault kFlagDefaults[] = {
    {"IsDatabaseStartViewForm", &COptionsPipe::IsDatabaseStartViewForm, true},
    {"IsDatabaseStartViewList", &COptionsPipe::IsDatabaseStartViewList, false},
    {"IsDatabaseStartViewGallery", &COptionsPipe::IsDatabaseStartViewGallery, false},
    {"GetShowChannelsToolbar", &COptionsPipe::GetShowChannelsToolbar, false},
    {"GetShowZoomToolbar", &COptionsPipe::GetShowZoomToolbar, false},
    {"GetShowSliceToolbar", &COptionsPipe::GetShowSliceToolbar, false},
    {"GetShowOverlayToolbar", &COptionsPipe::GetShowOverlayToolbar, false},
    {"GetStatusDisplayInImageWindow", &COptionsPipe::GetStatusDisplayInImageWindow, false},
    {"GetStatusDisplayZoom", &COptionsPipe::GetStatusDisplayZoom, true},
    {"GetStatusDisplayVoxelSize", &COptionsPipe::GetStatusDisplayVoxelSize, true},
    {"GetStatusDisplayScanField", &COptionsPipe::GetStatusDisplayScanField, true},
    {"GetStatusDisplayPinhole", &COptionsPipe::GetStatusDisplayPinhole, true},
    {"GetStatusDisplayObjective", &COptionsPipe::GetStatusDisplayObjective, true},
    {"GetStatusDisplayLasers", &COptionsPipe::GetStatusDisplayLasers, true},
    {"GetStatusDisplayScanSpeed", &COptionsPipe::GetStatusDisplayScanSpeed, false},
    {"GetStatusDisplayDetectorGain", &COptionsPipe::GetStatusDisplayDetectorGain, false},
    {"GetStatusDisplayAmplifierGain", &COptionsPipe::GetStatusDisplayAmplifierGain, false},
    {"GetStatusDisplayAmplifierOffset", &COptionsPipe::GetStatusDisplayAmplifierOffset, false},
    {"GetStatusDisplayScanMode", &COptionsPipe::GetStatusDisplayScanMode, true},
    {"GetStatusDisplayBeamSplitters", &COptionsPipe::GetStatusDisplayBeamSplitters, true},
    {"GetStatusDisplayFilters", &COptionsPipe::GetStatusDisplayFilters, true},
    {"GetStatusDisplayProcessingSummary", &COptionsPipe::GetStatusDisplayProcessingSummary, false},
    {"GetStatusDisplayUser", &COptionsPipe::GetStatusDisplayUser, true},
    {"GetStatusDisplayAverage", &COptionsPipe::GetStatusDisplayAverage, true},
    {"GetStatusDisplayPosition", &COptionsPipe::GetStatusDisplayPosition, false},
    {"GetAutoSwitchToMono", &COptionsPipe::GetAutoSwitchToMono, true},
    {"GetAutoSwitchToColor", &COptionsPipe::GetAutoSwitchToColor, true},
    {"GetPrintStatusDisplay", &COptionsPipe::GetPrintStatusDisplay, false},
    {"GetStatusPrintZoom", &COptionsPipe::GetStatusPrintZoom, true},
    {"GetStatusPrintVoxelSize", &COptionsPipe::GetStatusPrintVoxelSize, true},
    {"GetStatusPrintScanField", &COptionsPipe::GetStatusPrintScanField, true},
    {"GetStatusPrintPinhole", &COptionsPipe::GetStatusPrintPinhole, true},
    {"GetStatusPrintObjective", &COptionsPipe::GetStatusPrintObjective, true},
    {"GetStatusPrintLasers", &COptionsPipe::GetStatusPrintLasers, true},
    {"GetStatusPrintScanSpeed", &COptionsPipe::GetStatusPrintScanSpeed, false},
    {"GetStatusPrintAverage", &COptionsPipe::GetStatusPrintAverage, false},
    {"GetStatusPrintDetectorGain", &COptionsPipe::GetStatusPrintDetectorGain, false},
    {"GetStatusPrintAmplifierGain", &COptionsPipe::GetStatusPrintAmplifierGain, false},
    {"GetStatusPrintAmplifierOffset", &COptionsPipe::GetStatusPrintAmplifierOffset, false},
    {"GetStatusPrintScanMode", &COptionsPipe::GetStatusPrintScanMode, true},
    {"GetStatusPrintBeamSplitters", &COptionsPipe::GetStatusPrintBeamSplitters, true},
    {"GetStatusPrintFilters", &COptionsPipe::GetStatusPrintFilters, true},
    {"GetStatusPrintProcessingSummary", &COptionsPipe::GetStatusPrintProcessingSummary, false},
    {"GetStatusPrintUser", &COptionsPipe::GetStatusPrintUser, false},
    {"GetStatusPrintPosition", &COptionsPipe::GetStatusPrintPosition, false},
    {"GetStatusBarImageSize", &COptionsPipe::GetStatusBarImageSize, true},
    {"GetStatusBarNumberChannels", &COptionsPipe::GetStatusBarNumberChannels, true},
    {"GetStatusBarReconstructed", &COptionsPipe::GetStatusBarReconstructed, false},
    {"GetStatusBarBitsPerPixel", &COptionsPipe::GetStatusBarBitsPerPixel, true},
    {"GetStatusBarPixelIntensity", &COptionsPipe::GetStatusBarPixelIntensity, false},
    {"GetStatusBarZoom", &COptionsPipe::GetStatusBarZoom, false},
    {"GetStatusBarPalette", &COptionsPipe::GetStatusBarPalette, false},
    {"GetReuseObjective", &COptionsPipe::GetReuseObjective, false},
    {"GetScanInformationObjective", &COptionsPipe::GetScanInformationObjective, true},
    {"GetScanInformationPixelDepth", &COptionsPipe::GetScanInformationPixelDepth, true},
    {"GetScanInformationStackSize", &COptionsPipe::GetScanInformationStackSize, true},
    {"GetScanInformationScaling", &COptionsPipe::GetScanInformationScaling, false},
    {"GetScanInformationScanTime", &COptionsPipe::GetScanInformationScanTime, false},
    {"GetScanInformationLaser", &COptionsPipe::GetScanInformationLaser, false},
    {"GetScanInformationWavelength", &COptionsPipe::GetScanInformationWavelength, false},
    {"GetScanInformationPosition", &COptionsPipe::GetScanInformationPosition, true},
    {"GetScanInformationAverage", &COptionsPipe::GetScanInformationAverage, true},
    {"GetScanInformationFreeRam", &COptionsPipe::GetScanInformationFreeRam, true},
    {"GetScanInformationFreePageFile", &COptionsPipe::GetScanInformationFreePageFile, true},
    {"GetScanInformationFreeHarddisk", &COptionsPipe::GetScanInformationFreeHarddisk, false},
    {"GetScanInformationMemoryType", &COptionsPipe::GetScanInformationMemoryType, true},
    {"GetScanInformationMemoryNextScan", &COptionsPipe::GetScanInformationMemoryNextScan, true},
    {"GetEnableFlag1", &COptionsPipe::GetEnableFlag1, true},
    {"GetEnableFlag2", &COptionsPipe::GetEnableFlag2, true},
    {"GetUseDiskForImageMemory", &COptionsPipe::GetUseDiskForImageMemory, false},
    {"IsScalingTypeAutomatic", &COptionsPipe::IsScalingTypeAutomatic, true},
    {"IsScalingTypeFixedTimeRange", &COptionsPipe::IsScalingTypeFixedTimeRange, false},
    {"IsScalingTypeFixedCycles", &COptionsPipe::IsScalingTypeFixedCycles, false},
    {"IsDiagramTypeOne", &COptionsPipe::IsDiagramTypeOne, false},
    {"IsDiagramTypeChannels", &COptionsPipe::IsDiagramTypeChannels, false},
    {"IsDiagramTypeRois", &COptionsPipe::IsDiagramTypeRois, true},
    {"GetMonoDiagram", &COptionsPipe::GetMonoDiagram, false},
    {"GetLiveImage", &COptionsPipe::GetLiveImage, false},
    {"GetWholeImage", &COptionsPipe::GetWholeImage, false},
    {"GetTimeSlices", &COptionsPipe::GetTimeSlices, false},
    {"IsDatabaseFormInitialRecordFirst", &COptionsPipe::IsDatabaseFormInitialRecordFirst, true},
    {"IsDatabaseFormInitialRecordMiddle", &COptionsPipe::IsDatabaseFormInitialRecordMiddle, false},
    {"IsDatabaseFormInitialRecordLast", &COptionsPipe::IsDatabaseFormInitialRecordLast, false},
    {"IsMeanOfRoisUnitSeconds", &COptionsPipe::IsMeanOfRoisUnitSeconds, true},
    {"IsMeanOfRoisUnitMinutes", &COptionsPipe::IsMeanOfRoisUnitMinutes, false},
    {"IsMeanOfRoisUnitHours", &COptionsPipe::IsMeanOfRoisUnitHours, false},
    {"GetDatabaseListAutoArrange", &COptionsPipe::GetDatabaseListAutoArrange, true},
    {"GetStatusDatabaseListName", &COptionsPipe::GetStatusDatabaseListName, true},
    {"GetStatusDatabaseListDescription", &COptionsPipe::GetStatusDatabaseListDescription, false},
    {"GetStatusDatabaseListNotes", &COptionsPipe::GetStatusDatabaseListNotes, false},
    {"GetStatusDatabaseListDate", &COptionsPipe::GetStatusDatabaseListDate, true},
    {"GetStatusDatabaseListType", &COptionsPipe::GetStatusDatabaseListType, true},
    {"GetStatusDatabaseListFormat", &COptionsPipe::GetStatusDatabaseListFormat, true},
    {"GetStatusDatabaseListStackSize", &COptionsPipe::GetStatusDatabaseListStackSize, true},
    {"GetStatusDatabaseListStackSizeMicrons", &COptionsPipe::GetStatusDatabaseListStackSizeMicrons,
     true},
    {"GetStatusDatabaseListPosition", &COptionsPipe::GetStatusDatabaseListPosition, false},
    {"GetStatusDatabaseListPixelDistance", &COptionsPipe::GetStatusDatabaseListPixelDistance, true},
    {"GetStatusDatabaseListObjective", &COptionsPipe::GetStatusDatabaseListObjective, true},
    {"GetStatusDatabaseListBeamSplitters", &COptionsPipe::GetStatusDatabaseListBeamSplitters,
     false},
    {"GetStatusDatabaseListLaserLines", &COptionsPipe::GetStatusDatabaseListLaserLines, false},
    {"GetStatusDatabaseListFilters", &COptionsPipe::GetStatusDatabaseListFilters, false},
    {"GetStatusDatabaseListPinhole", &COptionsPipe::GetStatusDatabaseListPinhole, false},
    {"GetStatusDatabaseListProcessingSummary",
     &COptionsPipe::GetStatusDatabaseListProcessingSummary, false},
    {"GetStatusDatabaseListProcessedSize", &COptionsPipe::GetStatusDatabaseListProcessedSize,
     false},
    {"GetStatusDatabaseListImagePathname", &COptionsPipe::GetStatusDatabaseListImagePathname,
     false},
    {"GetStatusDatabaseListUser", &COptionsPipe::GetStatusDatabaseListUser, false},
    {"GetStatusDatabaseGalleryName", &COptionsPipe::GetStatusDatabaseGalleryName, true},
    {"GetStatusDatabaseGalleryDate", &COptionsPipe::GetStatusDatabaseGalleryDate, false},
    {"GetStatusDatabaseGalleryType", &COptionsPipe::GetStatusDatabaseGalleryType, false},
    {"GetStatusDatabaseGalleryFormat", &COptionsPipe::GetStatusDatabaseGalleryFormat, true},
    {"GetStatusDatabaseGalleryStackSize", &COptionsPipe::GetStatusDatabaseGalleryStackSize, true},
    {"GetStatusDatabaseGalleryProcessedSize", &COptionsPipe::GetStatusDatabaseGalleryProcessedSize,
     false},
    {"GetTimeInterval", &COptionsPipe::GetTimeInterval, false},
    {"GetRememberDialogEntries", &COptionsPipe::GetRememberDialogEntries, false},
    {"GetFcsMove", &COptionsPipe::GetFcsMove, false},
    {"GetFcsMoveY", &COptionsPipe::GetFcsMoveY, false},
    {"GetFcsRawFilesSave", &COptionsPipe::GetFcsRawFilesSave, false},
    {"IsMarkerShapeCircle", &COptionsPipe::IsMarkerShapeCircle, false},
    {"IsMarkerShapeCross", &COptionsPipe::IsMarkerShapeCross, true},
    {"IsMarkerShapeCircleAndCross", &COptionsPipe::IsMarkerShapeCircleAndCross, false},
};

TEST_F(OptionsPipe, AFreshStoreAnswersEveryOperationWithItsDefault) {
    // The inner parentheses are required, because a call binds tighter than the .* operator.
    for (const FlagDefault& flag : kFlagDefaults)
        EXPECT_EQ((m_view.*flag.operation)(), flag.expected) << flag.name;
    // Doubles are compared exactly here, so a default must arrive as the very value of the
    // literal, with no rounding on its way through the relays.
    EXPECT_EQ(m_view.GetFcsMoveDistance(), 0.001);
    EXPECT_EQ(m_view.GetMarkerSize(), 6e-07);
    EXPECT_EQ(m_view.GetFcsMoveVelocity(), 0);
    EXPECT_EQ(m_view.GetFcsRawFilesCount(), 0);
    // Neither -5 is a default, so the checks below prove that the operations wrote to their out
    // parameters and did not merely return true.
    std::int32_t cycles = -5;
    double seconds = -5;
    EXPECT_TRUE(m_view.GetCycleRange(cycles));
    EXPECT_TRUE(m_view.GetSecondsRange(seconds));
    EXPECT_EQ(cycles, 1000);
    EXPECT_EQ(seconds, 10.0);
    // Starts with text of its own, so that the next check shows the old content replaced and not
    // added to.
    CSafeString text("before");
    EXPECT_TRUE(m_view.GetFcsRawFilesBaseName(text));
    EXPECT_EQ(Text(text), "FcsRaw");
    EXPECT_TRUE(m_view.GetFcsRawFilesDirectory(text));
    // The default folder is not a fixed text but the current working folder, so the test asks for
    // it instead of naming one.
    EXPECT_EQ(Text(text), GetWorkingFolder());
    EXPECT_TRUE(m_view.GetTemporaryFilesPath(text)); // no separate path: emptied, and true
    EXPECT_EQ(Text(text), "");
    // False because the default of UseAutoSave is neither 2 nor 3, the two values that name an
    // export format.
    EXPECT_FALSE(m_view.GetAutoSaveFormatName(text));
}

TEST_F(OptionsPipe, TheSpareOperationsGiveZeroThroughAnyChain) {
    // This closes a ring: view, manager, document, store and back to the view. If the store's pipe
    // passed a spare operation on to its peer, the call would go round until the stack ran out, so
    // returning 0 shows that it ends at the store.
    m_store->GetOptionsPipe().SetPeer(&m_view); // even a link set by mistake leads nowhere
    EXPECT_EQ(m_view.GetSpareOption1(), 0);
    EXPECT_EQ(m_view.GetSpareOption2(), 0);
    EXPECT_EQ(m_view.GetSpareOption3(), 0);
    EXPECT_EQ(m_view.GetSpareOption4(), 0);
    EXPECT_EQ(m_view.GetSpareOption5(), 0);
}

TEST_F(OptionsPipe, SettersChangeTheStoreWithinTheOptionsRanges) {
    // The three scaling types are values of one option, so choosing fixed cycles also takes away
    // the automatic type that a fresh store has.
    EXPECT_TRUE(m_view.SetScalingTypeFixedCycles());
    EXPECT_TRUE(m_view.IsScalingTypeFixedCycles());
    EXPECT_FALSE(m_view.IsScalingTypeAutomatic());
    // 40000 lies above the range and is stored as its upper end, 32767. The setter still returns
    // true: clamping is not a refusal.
    EXPECT_TRUE(m_view.SetCycleRange(40000));
    // The lower end works the same way: 0.0 is raised to 0.001, so a range of no length cannot be
    // stored.
    EXPECT_TRUE(m_view.SetSecondsRange(0.0));
    std::int32_t cycles = 0;
    double seconds = 0;
    m_view.GetCycleRange(cycles);
    m_view.GetSecondsRange(seconds);
    EXPECT_EQ(cycles, 32767);
    EXPECT_EQ(seconds, 0.001);
    EXPECT_TRUE(m_view.SetUseDiskForImageMemory(true));
    EXPECT_TRUE(m_view.GetUseDiskForImageMemory());
    // Written in the store and read through the view, which shows that the pipes keep no copy of
    // the option. The value 2 stands for circle and cross together.
    m_store->SetLong(OptionId::MarkerShape, 2);
    EXPECT_TRUE(m_view.IsMarkerShapeCircleAndCross());
}

TEST_F(OptionsPipe, AColumnOrderIsTakenOnlyAsAPermutation) {
    std::int32_t column = -1;
    // The table is indexed by position and holds the column shown there, so position 0 shows
    // column 2, position 1 column 0 and position 2 column 1.
    const std::int32_t order[] = {2, 0, 1};
    ASSERT_TRUE(m_view.SetDatabaseListColumnOrder(order, 3));
    m_view.GetDatabaseListColumnOrder(column, 0);
    EXPECT_EQ(column, 2);

    const std::int32_t twice[] = {1, 1, 0}; // 2 missing, 1 twice
    EXPECT_FALSE(m_view.SetDatabaseListColumnOrder(twice, 3));
    // A null table with a positive count is refused like a bad permutation, whereas the null with
    // count 0 further down is valid and drops the table.
    EXPECT_FALSE(m_view.SetDatabaseListColumnOrder(nullptr, 3));
    m_view.GetDatabaseListColumnOrder(column, 0);
    EXPECT_EQ(column, 2) << "a refused order leaves the previous one";
    // The stored order has three entries, so index 7 lies beyond it and answers 7. A caller with
    // more columns than the table knows still gets a usable column.
    m_view.GetDatabaseListColumnOrder(column, 7);
    EXPECT_EQ(column, 7) << "beyond the stored order: the index itself";

    // Dropping the table brings back the identity order: position 0, which gave 2 until now, gives
    // 0.
    EXPECT_TRUE(m_view.SetDatabaseListColumnOrder(nullptr, 0));
    m_view.GetDatabaseListColumnOrder(column, 0);
    EXPECT_EQ(column, 0);
}

TEST_F(OptionsPipe, ColumnWidthsAreCopiedAndDefaultTo100) {
    // Widths have no rule like the permutation of the column order; the entries are stored as
    // given.
    const std::int32_t widths[] = {50, 60};
    ASSERT_TRUE(m_view.SetDatabaseListColumnWidths(widths, 2));
    std::int32_t width = 0;
    m_view.GetDatabaseListColumnWidth(width, 1);
    EXPECT_EQ(width, 60);
    // Index 2 is the first one past the two stored entries, so this tests the boundary and gives
    // the default of 100.
    m_view.GetDatabaseListColumnWidth(width, 2);
    EXPECT_EQ(width, 100);
    // A count of 2 promises two entries that a null pointer cannot supply. The call must fail
    // before it touches the stored table, so the width at index 0 is still 50 afterwards.
    EXPECT_FALSE(m_view.SetDatabaseListColumnWidths(nullptr, 2)) << "a missing array is refused";
    m_view.GetDatabaseListColumnWidth(width, 0);
    EXPECT_EQ(width, 50);
}

TEST_F(OptionsPipe, TheMetaFluorExportPathCountsItsSubfolderOnEachCall) {
    // The value 3 selects the export whose path names an information file in a numbered subfolder.
    m_store->SetLong(OptionId::UseAutoSave, 3);
    m_store->SetText(OptionId::MetaBaseDirectory, "/data/meta");
    m_store->SetLong(OptionId::MetaSubDirectoryCount, 5);
    CSafeString path;
    ASSERT_TRUE(m_view.GetAutoSaveExportPath(path));
    // The path uses the count as it stands and raises it afterwards: 5 gives KYR5 and leaves 6,
    // the second call gives KYR6 and leaves 7. Asking for the path is therefore not a plain read,
    // and a caller that needs the same path twice must keep it.
    EXPECT_EQ(Text(path), "/data/meta/KYR5/Kyr.inf");
    ASSERT_TRUE(m_view.GetAutoSaveExportPath(path));
    EXPECT_EQ(Text(path), "/data/meta/KYR6/Kyr.inf");
    EXPECT_EQ(m_store->GetLong(OptionId::MetaSubDirectoryCount), 7);
    CSafeString format;
    // Asking for the format's name depends on UseAutoSave alone and leaves the count as it is.
    EXPECT_TRUE(m_view.GetAutoSaveFormatName(format));
    EXPECT_EQ(Text(format), "MetaFluor 3.0 (*.inf)");

    // With an empty base folder there is no path to build. The call returns false, clears the text
    // that still held the KYR6 path, and leaves the count at 7, so no number is lost to a failure.
    m_store->SetText(OptionId::MetaBaseDirectory, "");
    EXPECT_FALSE(m_view.GetAutoSaveExportPath(path));
    EXPECT_EQ(Text(path), "");
    EXPECT_EQ(m_store->GetLong(OptionId::MetaSubDirectoryCount), 7)
        << "a failed call counts nothing";

    // The value 2 gives a folder and not a file. The path comes back with a separator at its end,
    // so "/data/atto" becomes "/data/atto/" and a file name can be appended directly.
    m_store->SetLong(OptionId::UseAutoSave, 2);
    m_store->SetText(OptionId::AttoExperimentalDirectory, "/data/atto");
    ASSERT_TRUE(m_view.GetAutoSaveExportPath(path));
    EXPECT_EQ(Text(path), "/data/atto/");
}

TEST_F(OptionsPipe, AnUnlinkedPipeAnswersZeroAndLeavesOutParametersAlone) {
    // Without a peer there is nobody to ask, so the pipe itself has to answer with zero or false.
    COptionsPipe bar; // its window manager has not set its peer yet
    EXPECT_FALSE(bar.GetShowZoomToolbar());
    EXPECT_EQ(bar.GetMarkerSize(), 0.0);
    // 42 is neither the index 3 nor a zero, so it shows that the variable was not written. A
    // linked pipe would have stored 3 here, the identity answer, so callers should give the
    // variable a usable value beforehand or look at the result.
    std::int32_t column = 42;
    EXPECT_FALSE(bar.GetDatabaseListColumnOrder(column, 3));
    EXPECT_EQ(column, 42);
}

// The status display's polling thread reads its switches through its pipe while the user
// changes them in the options dialog (the thread sanitizer build reports any unguarded word).
TEST_F(OptionsPipe, SwitchesMayBeReadOnAPollingThreadWhileTheyChange) {
    // Both variables are shared between the two threads and are atomic, so that the test itself
    // adds no data race to what the thread sanitizer watches.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    // The thread uses stop, reads and the fixture by reference, so it must be joined before they
    // go. No assertion that returns early may stand between here and the join: destroying a
    // std::thread that is still joinable ends the program.
    std::thread poller([&] {
        while (!stop.load()) {
            (void)m_view.GetScanInformationFreeRam();
            (void)m_view.GetUseDiskForImageMemory();
            // Counted after both reads, so a count of 100 means that the poller has finished 100
            // full rounds.
            ++reads;
        }
    });
    // The loop goes on until both conditions are met: at least 20000 changes and at least 100
    // rounds of reading. With a fixed number of changes alone, the writer could be done before the
    // poller was first scheduled, and nothing would have overlapped.
    for (int i = 0; i < 20000 || reads.load() < 100; ++i) {
        // One switch is changed directly in the store and the other through the same pipe that the
        // poller reads. The divisors 2 and 3 make the switches change out of step: i = 0 to 3
        // gives on/on, off/off, on/off and off/on.
        m_store->SetFlag(OptionId::ScanInformationFreeRam, i % 2 == 0);
        m_view.SetUseDiskForImageMemory(i % 3 == 0);
    }
    // Must come before the join, which would otherwise wait forever for a loop that nobody ends.
    stop = true;
    poller.join();
    // The last value written in the loop depends on how many turns it took, so a known value is
    // set before the final check.
    m_view.SetUseDiskForImageMemory(true);
    EXPECT_TRUE(m_view.GetUseDiskForImageMemory());
}

} // namespace
} // namespace ostra
