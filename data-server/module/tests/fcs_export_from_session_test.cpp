// A correlation document of the loaded data server exports its curves through the program's
// own windows without a person at the screen: the preset path answers the export's file
// dialog, and the preset "Yes to &All" answers the first overwrite question for the rest.
#include "loaded_data_server.h"

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/session/session_root.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostra {
namespace {

// Fills a correlation document with three small curves, plants files in the way of its export, and
// lets the export run against preset dialog answers. The curves and the presets have to be in
// place before Export is called, because the test merely pumps the queues after that. The dialog
// log then tells how often the overwrite question came up, and the files' first bytes tell whether
// they were really written.
constexpr int kIdYesToAll = 10000;

TEST(FcsExportFromSession, ThePresetYesToAllAnswersTheRestOfTheExport) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "fcs_export_from_session_test";
    // The folder name is fixed, so files left by an earlier run could otherwise satisfy the checks
    // below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The root lives in this inner block so that it is released before the folder is removed
        // and before the server goes.
        platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(root->CreateTemplates(false));
        CFcsDocument* document = root->NewFcsDocument();
        ASSERT_NE(document, nullptr);
        CFcsDataContainer& container = *document->GetDataContainer();
        ASSERT_TRUE(container.AddDataSet(1, 1, 3, 1, 1));
        ASSERT_TRUE(container.AllocateBuffers(0, 2, 2, 0, 0));
        const double lags[] = {1e-6, 2e-6}, g[] = {1.5, 1.25};
        for (std::int32_t r = 0; r < 3; ++r) {
            container.SetCorrelationArray(0, 0, 0, r, 0, lags, g, 2);
            container.SetCorrelationDataState(0, 0, 0, r, 0, 2);
        }
        const std::string target = (folder / "run.txt").string();
        // Three targets exist beforehand, so the question could come three times. run003.txt is
        // not planted and appears only if the export writes it.
        for (const char* name : {"run000.txt", "run001.txt", "run002.txt"})
            std::ofstream(folder / name) << "old";

        platform::setNonInteractive(true);
        platform::clearPresets();
        platform::clearDialogLog();
        platform::presetFilePath("Export", target, 1);
        platform::presetAnswer("The file already exists!", kIdYesToAll, 1);
        platform::setDefaultAnswer(platform::IDNO); // a second question would end the export
        ASSERT_TRUE(document->Export());
        QElapsedTimer waited;
        waited.start();
        // The export goes on after Export returns and needs both queues served. The limit of 20
        // seconds turns a hang into a failed check.
        while (document->GetCurrentOperation(true) && waited.elapsed() < 20000) {
            platform::uiQueue().processPending();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_EQ(document->GetCurrentOperation(true), nullptr) << "the export ended";
        // Each matching entry adds 1, so a preset that answered for one file alone would show here
        // as a larger count.
        std::size_t questions = 0;
        for (const platform::DialogLogEntry& entry : platform::dialogLog())
            questions += entry.text.find("The file already exists!") != std::string::npos;
        EXPECT_EQ(questions, 1u);
        for (const char* name : {"run000.txt", "run001.txt", "run002.txt", "run003.txt"}) {
            // A missing file reads as an empty string and a file left alone still holds "old";
            // both fail the title check.
            std::ifstream in(folder / name, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes.rfind("##TITLE=\r\n", 0), 0u) << name;
        }
        platform::clearPresets();
        platform::setDefaultAnswer(0);
        platform::setNonInteractive(false);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra
