// A client's ExportToGuidedMode: the session's active document becomes a new method of the
// guided-mode database under the texts the user gives; documents a method cannot hold are
// refused with their reason, Cancel stores nothing, and the document keeps its own parameters.
#include <data-server/module/session_commands.h>
#include <data-server/module/session_guided_mode.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/database/guided/guided_mode_database.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostra {
namespace {

struct StoredMethod {
    std::string name;
    std::string description;
    std::string notes;
    std::string sampleData;
};

class SessionGuidedExportTest : public testing::FormatFolder {
protected:
    void SetUp() override {
        FormatFolder::SetUp();
        m_registry.emplace("KYR_REGISTRY_DIR", (m_folder / "registry").c_str());
        m_home.emplace("KYR_HOME", (m_folder / "program").c_str());
        // The guided-mode database lands in the user's data folder when the program's folder has
        // none: each test keeps its own.
        m_userData.emplace("XDG_DATA_HOME", (m_folder / "data").c_str());
        m_oldServices = COstraSessionRoot::Services();
        SessionServices services;
        InstallSessionCommands(services);
        services.makeGuidedMode = [this](const MavikFactory&) {
            const MavikFactory noHardwareProgram =
                []() -> platform::Expected<platform::ComPtr<platform::IDispatch>> {
                return platform::Status::failure(platform::REGDB_E_CLASSNOTREG, "no server");
            };
            return std::make_unique<CSessionGuidedMode>(
                noHardwareProgram, [this](RoutineModeMethodTexts& texts) { return Answer(texts); });
        };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
    }
    void TearDown() override {
        m_root = nullptr;
        COstraSessionRoot::SetServices(std::move(m_oldServices));
        m_userData.reset();
        m_home.reset();
        m_registry.reset();
        FormatFolder::TearDown();
    }

    // The user of "Export to Routine Mode": notes what it was shown, Cancel without an answer.
    bool Answer(RoutineModeMethodTexts& texts) {
        m_asked.push_back(texts);
        if (!m_answer)
            return false;
        texts = *m_answer;
        return true;
    }
    // A new 8-bit document of 4 x 3 samples whose parameters a method can hold: one track of
    // multiplex order 1. Its parameters, which the document owns.
    COleRecording& ExportableDocument() {
        EXPECT_NE(m_root->MakeNewImageDocument(4, 3, 1, 1, 1, SampleType::k8Bit, 0), nullptr);
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        COleRecording* recording = set->GetActiveDocument()->GetAcquisitionParameters();
        EXPECT_TRUE(recording->m_name.Assign("Scan 7") &&
                    recording->m_description.Assign("two dyes") &&
                    recording->m_notes.Assign("fixed cells") &&
                    recording->m_sampleData.Assign("/data/scan7.kyr"));
        auto track = platform::comCast<COleTrack>(recording->GetTracks()->AddNewUnbound());
        track->m_multiplexOrder = 1;
        return *recording;
    }
    std::int16_t Export() {
        const auto result = platform::call<IOstra::ExportToGuidedMode>(
            platform::ComPtr<platform::IDispatch>(m_root));
        EXPECT_TRUE(result.ok());
        return result.valueOr(0);
    }
    // Every method of the session's guided-mode database.
    std::vector<StoredMethod> Methods() {
        auto database = platform::makeCom<CGuidedModeDatabase>("");
        std::vector<StoredMethod> methods;
        for (std::int32_t i = 0; database->MoveIndex(i); ++i) {
            const platform::ComPtr<COleRecording> method = database->Recording();
            if (!method)
                continue;
            methods.push_back(
                {std::string(method->m_name.View()), std::string(method->m_description.View()),
                 std::string(method->m_notes.View()), std::string(method->m_sampleData.View())});
        }
        return methods;
    }

    std::optional<testing::ScopedEnv> m_registry;
    std::optional<testing::ScopedEnv> m_home;
    std::optional<testing::ScopedEnv> m_userData;
    SessionServices m_oldServices;
    platform::ComPtr<COstraSessionRoot> m_root;
    std::vector<RoutineModeMethodTexts> m_asked;
    std::optional<RoutineModeMethodTexts> m_answer;
};

TEST_F(SessionGuidedExportTest, TheActiveDocumentBecomesAMethodUnderTheUsersTexts) {
    COleRecording& recording = ExportableDocument();
    const std::size_t before = Methods().size();
    m_answer = RoutineModeMethodTexts{"Two dyes", "GFP and RFP", "use the 63x"};

    EXPECT_EQ(Export(), -1) << ::testing::PrintToString(Messages());
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0].name, "Scan 7") << "the dialog starts with the recording's own texts";
    EXPECT_EQ(m_asked[0].description, "two dyes");
    EXPECT_EQ(m_asked[0].notes, "fixed cells");

    const std::vector<StoredMethod> methods = Methods();
    ASSERT_EQ(methods.size(), before + 1);
    const StoredMethod& added = methods.back();
    EXPECT_EQ(added.name, "Two dyes");
    EXPECT_EQ(added.description, "GFP and RFP");
    EXPECT_EQ(added.notes, "use the 63x");
    // The database keeps an empty text as one blank.
    EXPECT_EQ(added.sampleData.find_first_not_of(' '), std::string::npos)
        << "a method refers to no image file: " << added.sampleData;
    // The document's parameters are not the method's.
    EXPECT_STREQ(recording.m_name.GetString(), "Scan 7");
    EXPECT_STREQ(recording.m_sampleData.GetString(), "/data/scan7.kyr");
}

TEST_F(SessionGuidedExportTest, RefusedCancelledAndDocumentlessExportsStoreNothing) {
    EXPECT_EQ(Export(), 0) << "no document";
    const std::size_t before = Methods().size();

    COleRecording& recording = ExportableDocument();
    EXPECT_EQ(Export(), 0) << "Cancel";
    EXPECT_EQ(m_asked.size(), 1u);

    m_answer = RoutineModeMethodTexts{"Never", "", ""};
    recording.m_scanDirection = 1;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(m_asked.size(), 1u) << "a refused recording asks nothing";
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              "Can not export methods with bi-directional scan mode to Routine Mode.");

    EXPECT_EQ(Methods().size(), before);
}

} // namespace
} // namespace ostra
