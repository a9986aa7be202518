// A view's binding to its document on a window manager without windows: all or nothing at
// creation, the image information without an image, the display-kind presets, the palette and
// table commands, and the display-mode buttons.
#include <data-server/views/view_document_links.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/views/tests/fake_view_owner.h>

#include <gtest/gtest.h>

#include <functional>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

// Checks CViewDocumentLinks against a fake owner that holds the options, image, painter and
// references a view needs. Bind comes first in nearly every test; when it fails it leaves the
// links unbound and reports once to the fake error box host. After it succeeds, commands sent
// through OnCommand and calls on the linked interfaces must show up in the owner's objects.
// CountingWindow takes the place of the real window and counts redraw requests, apart for those
// with and without erasing.
class CountingWindow final : public IViewWindow {
public:
    void InvalidateClient(bool erase) override { (erase ? erased : plain)++; }
    int erased = 0;
    int plain = 0;
};

class ViewDocumentLinks : public ::testing::Test {
protected:
    // Looks through every text collected since the fixture was made, so it tells that a report was
    // made but not which call made it.
    bool ReportedCannotCreate() const {
        for (const std::string& text : m_app.host.texts())
            if (text.find("Can not create window") != std::string::npos)
                return true;
        return false;
    }

    // Members are destroyed in reverse order: the links go first, while the window and owner they
    // point to still exist, and the error box host goes last.
    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    CountingWindow m_window;
    CViewDocumentLinks m_links{&m_window};
};

TEST_F(ViewDocumentLinks, BindsEveryReferenceTheAuxiliaryStoreAndThePainter) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    // Addresses are compared, so the links must refer to the owner's own objects and not to
    // copies.
    EXPECT_EQ(m_links.Painter(), &m_owner.painter);
    EXPECT_EQ(m_links.Refs().CreationOrder(), m_owner.refs.CreationOrder());
    EXPECT_EQ(m_links.RoiPixelStore(), &m_owner.roiStore);
    EXPECT_EQ(m_links.Commands().GetFirstTarget(), &m_owner.options);
    EXPECT_EQ(m_links.Objects().GetFirstTarget(), &m_owner.image);
    // A successful binding reports nothing.
    EXPECT_TRUE(m_app.host.texts().empty());
}

// Each row takes one reference away.
using Remove = std::function<void(RecordingViewReferences&)>;
// Pairs the member's name, used to label a failure, with a function that sets that member to null.
#define OSTRA_WITHOUT(member)                                                                      \
    {                                                                                              \
#member, [](RecordingViewReferences & r) { r.member = nullptr; }                           \
    }
const std::vector<std::pair<const char*, Remove>> kEachReference = {
    OSTRA_WITHOUT(selectBar),
    OSTRA_WITHOUT(displayBar),
    OSTRA_WITHOUT(zoomBar),
    OSTRA_WITHOUT(channelsBar),
    OSTRA_WITHOUT(colocalisationBar),
    OSTRA_WITHOUT(meanOfRoiBar),
    OSTRA_WITHOUT(scanMeanOfRoiBar),
    OSTRA_WITHOUT(topographyBar),
    OSTRA_WITHOUT(render3dBar),
    OSTRA_WITHOUT(meanOfLineBar),
    OSTRA_WITHOUT(intensityProfileBar),
    OSTRA_WITHOUT(aspectXzBar),
    OSTRA_WITHOUT(aspectXtBar),
    OSTRA_WITHOUT(galleryBar),
    OSTRA_WITHOUT(sliceBar),
    OSTRA_WITHOUT(overlayBar),
    OSTRA_WITHOUT(orthoBar),
    OSTRA_WITHOUT(cutBar),
    OSTRA_WITHOUT(pseudo3dBar),
    OSTRA_WITHOUT(profileBar),
    OSTRA_WITHOUT(histogramBar),
    OSTRA_WITHOUT(printBar),
    OSTRA_WITHOUT(linscanDiagramBar),
    OSTRA_WITHOUT(linscanXyBar),
    OSTRA_WITHOUT(statusBar),
    OSTRA_WITHOUT(lutEditor),
    OSTRA_WITHOUT(renderThreshold),
    OSTRA_WITHOUT(renderSeries),
    OSTRA_WITHOUT(paletteEditor),
    OSTRA_WITHOUT(renderProperties),
    OSTRA_WITHOUT(renderDefine),
    OSTRA_WITHOUT(topographyThreshold),
    OSTRA_WITHOUT(animateDialog),
    OSTRA_WITHOUT(readoutBar),
};
#undef OSTRA_WITHOUT

TEST_F(ViewDocumentLinks, AnyOneMissingReferenceFailsTheCreationWithItsReport) {
    // Guards the table itself: when the number of references changes, this fails until the rows
    // match again.
    ASSERT_EQ(kEachReference.size(), RecordingViewReferences::kCount);
    for (const auto& [name, remove] : kEachReference) {
        // Every row gets a fresh owner; in a shared one the references removed by earlier rows
        // would stay missing and hide which one caused the failure.
        FakeViewOwner owner;
        remove(owner.refs);
        CViewDocumentLinks links;
        // The host keeps earlier texts, so only the difference shows that this Bind reported
        // exactly once.
        const std::size_t reports = m_app.host.texts().size();
        EXPECT_FALSE(links.Bind(&owner)) << name;
        EXPECT_FALSE(links.IsBound()) << name;
        EXPECT_EQ(m_app.host.texts().size(), reports + 1) << name << ": reported once";
    }
    EXPECT_TRUE(ReportedCannotCreate());
}

TEST_F(ViewDocumentLinks, TheAuxiliaryStoreIsAskedForInItsPlaceAndARefusalFailsTheCreation) {
    m_owner.refuseRoiStore = true;
    EXPECT_FALSE(m_links.Bind(&m_owner));
    EXPECT_TRUE(ReportedCannotCreate());
    // A reference tested before the store is missing: the store is never asked for.
    FakeViewOwner early;
    // Together with the late case this fixes the order of the tests inside Bind: readoutBar, then
    // the store, then meanOfLineBar. The number of requests shows how far Bind came before it gave
    // up.
    early.refs.readoutBar = nullptr;
    EXPECT_FALSE(CViewDocumentLinks().Bind(&early));
    EXPECT_EQ(early.roiStoreRequests, 0);
    // One tested after it is missing: the store was asked for first.
    FakeViewOwner late;
    late.refs.meanOfLineBar = nullptr;
    EXPECT_FALSE(CViewDocumentLinks().Bind(&late));
    EXPECT_EQ(late.roiStoreRequests, 1);
}

TEST_F(ViewDocumentLinks, WithoutAPainterOrAWindowManagerNothingIsBound) {
    // The missing painter and the null owner each add one report, which makes the two counted at
    // the end.
    m_owner.painterMade = false;
    EXPECT_FALSE(m_links.Bind(&m_owner));
    EXPECT_FALSE(m_links.Bind(nullptr));
    EXPECT_EQ(m_app.host.texts().size(), 2U);
}

TEST_F(ViewDocumentLinks, WithoutAnImageTheImageInformationAnswersItsDefaults) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    const IViewImageInfo& info = m_links.ImageInfo();
    // Counts default to 1 and not 0, also for the sample type of a channel index that no image
    // backs.
    for (std::int32_t count :
         {info.GetSamples(), info.GetLines(), info.GetPlanes(), info.GetChannels(),
          info.GetTimePoints(), info.GetWidestSampleType(), info.GetSampleType(3)})
        EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(info.GetVoxelSizeX(), 1e-6);
    EXPECT_DOUBLE_EQ(info.GetVoxelSizeY(), 1e-6);
    EXPECT_DOUBLE_EQ(info.GetVoxelSizeZ(), 1e-5);
    EXPECT_DOUBLE_EQ(info.GetAspectXz(), 1.0);
    EXPECT_DOUBLE_EQ(info.GetAspectXt(), 1.0);
    EXPECT_DOUBLE_EQ(info.GetDuration(), 0.0);
    EXPECT_DOUBLE_EQ(info.GetScanRotation(), 0.0);
    for (bool kind : {info.IsXzImage(), info.IsLineScan(), info.IsAnimation(),
                      info.IsPlaneTimeSeries(), info.IsXzTimeSeries(), info.IsStackTimeSeries(),
                      info.IsLineScanTimeSeries(), info.IsMeanOfRois(), info.IsTvScanMode()})
        EXPECT_FALSE(kind);
    EXPECT_EQ(info.IsCropEnabled(), 0);
    EXPECT_EQ(info.IsReuseEnabled(), 0);
    // Without an image there is nothing to hold the factor, so the setter refuses and says so.
    EXPECT_FALSE(m_links.ImageInfo().SetAspectXz(2.0));
}

TEST_F(ViewDocumentLinks, TheImageInformationFollowsTheContainersKind) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    // Two channels, five time points, one plane, one line and 64 samples: a line repeated over
    // time.
    CImageContainer* image = m_owner.image.MakeImage(2, 5, 1, 1, 64);
    ASSERT_TRUE(image);
    // The kind is changed after Bind, so the answers below must be read from the container at each
    // call.
    image->m_scanType = ImageScanKind::kNoodleLine;
    const IViewImageInfo& info = m_links.ImageInfo();
    EXPECT_TRUE(info.IsLineScan());
    EXPECT_TRUE(info.IsLineScanTimeSeries());
    EXPECT_FALSE(info.IsPlaneTimeSeries()) << "one line per plane";
    EXPECT_EQ(info.GetChannels(), 2);
    EXPECT_EQ(info.GetTimePoints(), 5);
    // Writes through the interface and reads back through it; the other aspect factor must stay at
    // its default of 1.
    ASSERT_TRUE(m_links.ImageInfo().SetAspectXt(3.5));
    EXPECT_DOUBLE_EQ(info.GetAspectXt(), 3.5);
    EXPECT_DOUBLE_EQ(info.GetAspectXz(), 1.0) << "the other factors are kept";
}

TEST_F(ViewDocumentLinks, PresetsKeepTheMonoBitAndReplaceTheRest) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    CDisplayFormat& format = m_owner.painter.GetFormat();
    const auto presets = DisplayKindPresets();
    // Valid indices are therefore 0 to 35, and the call with 36 at the end of this test must be
    // refused.
    ASSERT_EQ(presets.size(), 36U);
    // 0x0800 is the mono bit, the one part of the format word a preset must leave alone.
    for (std::int32_t mono : {0, 0x0800}) {
        for (int i = 0; i < IPainterDisplayKind::kPresetCount; ++i) {
            // The cut plane is left out here because it takes angles; preset 5 is tried with them
            // further down.
            if (presets[std::size_t(i)].kind == DisplayKindPreset::Kind::kCutPlane)
                continue;
            // The word starts with bits from another display kind, so a preset that only added its
            // own bits would leave some behind and fail.
            format.m_formatWord = mono | 0x2052;
            ASSERT_TRUE(m_links.DisplayKind().SetPreset(i, 3));
            EXPECT_EQ(format.m_formatWord, mono | presets[std::size_t(i)].word) << i;
        }
    }
    // Preset 30 has the word 0x0100: 0x1009 is dropped and the mono bit kept, giving 0x0900, or
    // 0x0100 when the bit was not set.
    format.m_formatWord = 0x0800 | 0x1009;
    m_links.DisplayKind().SetPreset(30);
    EXPECT_EQ(format.m_formatWord, 0x0900);
    format.m_formatWord = 0x1009;
    m_links.DisplayKind().SetPreset(30);
    EXPECT_EQ(format.m_formatWord, 0x0100);
    m_links.DisplayKind().SetPreset(7, 2);
    EXPECT_EQ(format.m_singleChannel, 2) << "presets 6 ... 9 name the single channel";
    format.m_formatWord = 0x0800 | 0x0040;
    // The last two arguments are the angles of the cut. The mono bit set before must survive this
    // path too.
    m_links.DisplayKind().SetPreset(5, 0, 30.0, 45.0);
    EXPECT_EQ(format.GetPlaneMode(), 12) << "the oblique cut";
    EXPECT_TRUE(format.IsMono());
    EXPECT_FALSE(m_links.DisplayKind().SetPreset(36));
}

TEST_F(ViewDocumentLinks, APaletteInUseSwitchesToMonoOnlyWhenTheOptionSaysSo) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    CDisplayFormat& format = m_owner.painter.GetFormat();
    m_owner.options.autoSwitchToMono = false;
    // The command counts as handled even when the option forbids the switch, so the return value
    // alone does not tell whether anything changed.
    EXPECT_TRUE(m_links.OnCommand(ViewCommand::kPaletteInUse));
    EXPECT_FALSE(format.IsMono());
    EXPECT_FALSE(m_owner.channelControl.IsMono());
    m_owner.options.autoSwitchToMono = true;
    EXPECT_TRUE(m_links.OnCommand(ViewCommand::kPaletteInUse));
    EXPECT_TRUE(format.IsMono());
    // The format and the channel control each hold a mono state, and the two must change together.
    EXPECT_TRUE(m_owner.channelControl.IsMono());
    // The way back has an option of its own; this part starts from the mono state left by the step
    // before.
    m_owner.options.autoSwitchToColor = false;
    EXPECT_TRUE(m_links.OnCommand(ViewCommand::kPaletteUnused));
    EXPECT_TRUE(format.IsMono()) << "AutoSwitchToColor 0 keeps mono";
    m_owner.options.autoSwitchToColor = true;
    EXPECT_TRUE(m_links.OnCommand(ViewCommand::kPaletteUnused));
    EXPECT_FALSE(format.IsMono());
    EXPECT_FALSE(m_owner.channelControl.IsMono());
}

TEST_F(ViewDocumentLinks, ChangedTablesMakeThePaintersPicturesStaleAndRedrawWithoutErase) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    ASSERT_TRUE(m_owner.image.MakeImage(1, 1, 1, 8, 8));
    for (std::int32_t command :
         {ViewCommand::kLutTablesChanged, ViewCommand::kPaletteTablesChanged}) {
        // Drawing first makes the surface valid; without it the check for a stale surface after
        // the command would prove nothing.
        ASSERT_TRUE(m_links.Draw().Draw(nullptr, {0, 0, 8, 8}, {0, 0, 8, 8}));
        ASSERT_TRUE(m_links.Draw().IsCurrentSurfaceValid());
        // Counters are read after drawing, so that only what the command itself does is measured.
        const int locks = m_owner.locks;
        const int redraws = m_window.plain;
        EXPECT_TRUE(m_links.OnCommand(command));
        EXPECT_FALSE(m_links.Draw().IsCurrentSurfaceValid()) << command;
        EXPECT_EQ(m_window.plain, redraws + 1);
        EXPECT_EQ(m_owner.locks, locks + 1);
        // Every lock taken so far has been released again, including those from drawing.
        EXPECT_EQ(m_owner.unlocks, m_owner.locks);
    }
    EXPECT_EQ(m_window.erased, 0);
}

TEST_F(ViewDocumentLinks, DisplayModeButtonsSwitchTheDocumentToTheirWindowType) {
    ASSERT_TRUE(m_links.Bind(&m_owner));
    struct Case {
        std::int32_t command;
        std::int32_t type;
    };
    // Command numbers and window types do not run in step, for example 1096 gives 9 and 1099 gives
    // 10, so the mapping is spelled out row by row. Types 23 and 24 have no row.
    for (const Case c :
         {Case{1095, 2},  Case{1106, 3},  Case{1107, 4},  Case{1108, 5},  Case{1109, 6},
          Case{1097, 7},  Case{1098, 8},  Case{1096, 9},  Case{1099, 10}, Case{1100, 11},
          Case{1488, 12}, Case{1101, 13}, Case{1102, 14}, Case{1103, 15}, Case{1115, 16},
          Case{1114, 17}, Case{1121, 18}, Case{1117, 19}, Case{1111, 20}, Case{1110, 21},
          Case{1104, 22}, Case{1303, 25}}) {
        // Cleared for each row, so exactly one switch must come from this command.
        m_owner.switches.clear();
        EXPECT_TRUE(m_links.OnCommand(c.command));
        ASSERT_EQ(m_owner.switches.size(), 1U) << c.command;
        EXPECT_EQ(m_owner.switches[0].first, c.type) << c.command;
        EXPECT_TRUE(m_owner.switches[0].second) << "frame resized, focus not kept";
    }
    m_owner.switches.clear();
    // An unknown command must return false and leave the document as it is, although its number
    // lies among those of the buttons.
    EXPECT_FALSE(m_links.OnCommand(1112)) << "Info is no display mode";
    EXPECT_TRUE(m_owner.switches.empty());
}

} // namespace
} // namespace ostra
