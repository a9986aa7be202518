// Image databases from a macro: kyr7vba-run as its own process, the hardware control program in
// its own on the offline instrument. The macro makes a database with Kyr7.NewDatabase, saves a
// scan into it, opens it with Kyr7.OpenDatabase and opens the recording from it again; a second
// NewDatabase of the same file is refused and keeps it.
#include <data-server/database/dao_record_access.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ostra {
namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DatabaseMacro : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override { ASSERT_TRUE(registerServer(MAVIK_PROGRAM)); }

    // Runs the module in kyr7vba-run: its exit code, what it printed and what it reported.
    struct Outcome {
        int exitCode = -1;
        std::string out;
        std::string err;
    };
    Outcome Run(const std::string& source) {
        const std::filesystem::path folder = m_sandbox.root();
        const auto file = folder / "Databases.bas";
        std::ofstream(file, std::ios::binary) << source;
        const auto out = folder / "stdout";
        const auto err = folder / "stderr";
        const std::string command = std::string(KYR7VBA_RUN) + " " + file.string() + " >" +
                                    out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }
};

TEST_F(DatabaseMacro, AMacroMakesADatabaseSavesAScanIntoItAndOpensTheRecordingAgain) {
    const std::string database = (m_sandbox.root() / "macro" / "Scans.mdb").string();
    const Outcome run =
        Run("Sub Main()\n"
            "    Dim Recording, Track, Doc, Opened, Success, Id\n"
            "    If Not Kyr7.Login(-1) Then Exit Sub\n"
            "    Debug.Print \"new \" & Kyr7.NewDatabase(\"" +
            database +
            "\")\n"
            "    Set Recording = Kyr7.OstraRecording\n"
            "    Do While Recording.TrackCount > 1\n"
            "        Recording.TrackRemove Recording.TrackCount - 1\n"
            "    Loop\n"
            "    Recording.ScanMode = \"Plane\"\n"
            "    Recording.TimeSeries = False\n"
            "    Recording.SamplesPerLine = 64\n"
            "    Recording.LinesPerFrame = 64\n"
            "    Set Track = Recording.TrackObjectByIndex(0, Success)\n"
            "    Track.SampleObservationTime = 0.00001\n"
            "    Set Doc = Kyr7.StartScan()\n"
            "    Kyr7.Tools.WaitForScanEnd False, 20\n"
            "    Id = Doc.SaveToDatabase(\"" +
            database +
            "\", \"Macro cells\")\n"
            "    Do While Doc.IsBusy()\n"
            "    Loop\n"
            "    Debug.Print \"open \" & Kyr7.OpenDatabase(\"" +
            database +
            "\")\n"
            "    Set Opened = Kyr7.OpenRecording(\"" +
            database +
            "\", Id)\n"
            "    Do While Opened.IsBusy()\n"
            "    Loop\n"
            "    Debug.Print \"opened \" & Opened.GetDimensionX() & \" \" & Opened.Title\n"
            "    Debug.Print \"again \" & Kyr7.NewDatabase(\"" +
            database +
            "\")\n"
            "End Sub\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "new True\nopen True\nopened 64 Macro cells\nagain False\n");
    EXPECT_NE(run.err.find("exists already; it is kept as it is."), std::string::npos) << run.err;
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(database.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    EXPECT_EQ(records.GetRecordCount(), 1) << "the database the second NewDatabase kept";
}

} // namespace
} // namespace ostra
