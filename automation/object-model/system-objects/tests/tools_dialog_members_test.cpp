// The Tools members that open the server's dialogs: the channel colour and the configurations
// dialog, as a macro calls them, with and without the root's dialog entries.
#include <automation/object-model/common/tests/fake_server_object.h>
#include <automation/object-model/system-objects/dialog_entries.h>
#include <automation/object-model/system-objects/tests/fake_dialogs.h>
#include <automation/object-model/system-objects/tests/fake_root.h>
#include <automation/object-model/system-objects/tools_object.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeDialogs;
using test_support::FakeRoot;
using test_support::FakeServerObject;

// Calls the dialog members of a Tools object by number and watches a fake dialog set to see what
// was opened and with which arguments. The path runs from Tools through its root to the root's
// dialog entries, and from there to the host that owns the fake dialogs. The entries belong to the
// root's side, so the tests can take them away or let the Tools object go and see what remains.
constexpr platform::DispId kSelectChannelColor = 38;
constexpr platform::DispId kLoadSaveConfiguration = 44;

class DialogHost : public IDialogHost {
public:
    explicit DialogHost(std::shared_ptr<FakeRoot> root) : m_root(std::move(root)) {}
    CKyr7VbaApp* Application() const override { return m_root->app.get(); }
    bool IsVeltanLaserModule() const override { return false; }
    bool IsServerTrack(IDispatch* object) const override {
        // Compares identity, not type. The null test comes first because track starts out null,
        // and a null object would otherwise equal it.
        return object != nullptr && object == track.get();
    }
    IServerDialogs& Dialogs() const override { return dialogs; }

    ComPtr<IDispatch> track;
    mutable FakeDialogs dialogs;

private:
    std::shared_ptr<FakeRoot> m_root;
};

class ToolsDialogMembersTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto tools = platform::makeCom<Tools>();
        ASSERT_TRUE(tools->SetRoot(m_root));
        m_object = ComPtr<IDispatch>(tools);
        // Set after the Tools object is bound and changed again by a test later, so the object has
        // to look the entries up at each call.
        m_root->dialogEntries = &m_entries;
    }
    // SelectChannelColor(left, top, Success): the colour, and Success as the macro sees it.
    std::pair<std::int32_t, std::int16_t> SelectColor(std::int16_t successBefore) {
        // Goes in by reference with a chosen start value, so the caller sees whether the member
        // overwrote it.
        Variant success(successBefore);
        std::vector<Variant> args;
        args.emplace_back(std::int32_t{120});
        args.emplace_back(std::int32_t{80});
        args.push_back(Variant::byRef(success));
        Variant result;
        EXPECT_TRUE(
            m_object->Invoke(kSelectChannelColor, platform::InvokeKind::Method, args, &result)
                .ok());
        // First the colour from the result, then Success as it stands after the call; -1 marks a
        // value that is not a number.
        return {result.toI4().valueOr(-1), success.toI2().valueOr(-1)};
    }

    std::shared_ptr<FakeRoot> m_root = std::make_shared<FakeRoot>();
    std::shared_ptr<DialogHost> m_host = std::make_shared<DialogHost>(m_root);
    bool m_passwordSkip = false;
    // Built from the host and the flag's address, so both must stay declared above it.
    CDialogEntries m_entries{m_host, &m_passwordSkip};
    ComPtr<IDispatch> m_object;
};

TEST_F(ToolsDialogMembersTest, ACancelledColourSelectionLeavesSuccessAtZero) {
    // Success starts at 1 here and at 0 in the next call, so both outcomes have to be written, not
    // just left. The cancelled dialog's colour is still returned; Success alone tells the macro
    // that it was not confirmed.
    m_host->dialogs.color = {.endedWithOk = false, .color = 0x123456};
    EXPECT_EQ(SelectColor(1), std::make_pair(0x123456, std::int16_t{0}));
    m_host->dialogs.color = {.endedWithOk = true, .color = 0x00FF00};
    EXPECT_EQ(SelectColor(0), std::make_pair(0x00FF00, std::int16_t{1}));
    EXPECT_EQ(m_host->dialogs.colorAt, std::make_pair(120, 80));

    // Without the root's dialogs nothing opens.
    m_root->dialogEntries = nullptr;
    // Even with no dialog to ask, Success is set from 1 to 0, and the colour is 0.
    EXPECT_EQ(SelectColor(1), std::make_pair(0, std::int16_t{0}));
}

TEST_F(ToolsDialogMembersTest, ConfigurationsOfARecordingObjectAsATrackAreRefused) {
    auto track = platform::makeCom<FakeServerObject>(nullptr, "OstraTrack");
    auto recording = platform::makeCom<FakeServerObject>(nullptr, "OstraRecording");
    m_host->track = ComPtr<IDispatch>(track);
    // The flag -1 is the automation form of true, so both calls below claim that the object is a
    // track.
    const auto call = [&](std::int16_t isTrack, const ComPtr<FakeServerObject>& object) {
        return platform::callMethod(m_object, kLoadSaveConfiguration, isTrack,
                                    ComPtr<IDispatch>(object))
            ->toI4()
            .valueOr(-1);
    };
    // The host knows only the other object as its track, so the claim is refused with 0 before a
    // configurations dialog is asked for.
    EXPECT_EQ(call(-1, recording), 0);
    EXPECT_TRUE(m_host->dialogs.configurationTracks.empty());
    EXPECT_EQ(call(-1, track), 1);
    // One entry, the track itself: the refused call before it left nothing behind.
    EXPECT_EQ(m_host->dialogs.configurationTracks, std::vector<IDispatch*>{track.get()});
}

TEST_F(ToolsDialogMembersTest, AToolsObjectAMacroLetsGoClosesNoDialogOfTheRoot) {
    (void)m_entries.ShowLaserDialog();
    (void)m_entries.ShowStageControlDialog(true);
    // Makes sure that both dialogs exist before the Tools object goes; with none made, the loop at
    // the end would pass without checking anything.
    ASSERT_EQ(m_host->dialogs.made.size(), 2u);
    m_object = nullptr; // the macro's Tools object goes
    // The entries outlive the Tools object and still hold the dialogs, so a macro that ends does
    // not close what the root has open.
    EXPECT_TRUE(m_entries.HoldsAnyDialog());
    for (const auto& made : m_host->dialogs.made)
        EXPECT_FALSE(made->destroyed);
}

} // namespace
} // namespace kyr7vba
