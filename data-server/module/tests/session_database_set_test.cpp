// A session's image database documents without windows, as a client reaches them: IOstra's
// OpenDatabase, NewDatabase and CloseAllDatabaseWindows, the recent list, a new database that
// never takes the place of a file, records loaded as recording documents, scan parameters that
// are not there, and records copied or moved between two open databases.
#include "session_file_commands_fixture.h"

#include <data-server/database/database_texts.h>
#include <data-server/database/document/database_document.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_database_set.h>

#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

namespace fs = std::filesystem;
namespace Cmd = DatabaseCommand;

class SessionDatabases : public testing::SessionFileCommandsFixture {
protected:
    CSessionDatabaseSet& Set() {
        return dynamic_cast<CSessionDatabaseSet&>(*m_root->GetSessionDatabases());
    }
    std::int16_t Call(bool create, const std::string& path) {
        platform::ComPtr<platform::IDispatch> client(m_root);
        const auto result = create ? platform::call<IOstra::NewDatabase>(client, path)
                                   : platform::call<IOstra::OpenDatabase>(client, path);
        EXPECT_TRUE(result.ok());
        return result.ok() ? *result : std::int16_t{1};
    }
    CDatabaseDocument& Document(std::size_t index) { return *Set().Documents().at(index); }
};

TEST_F(SessionDatabases, AClientOpensDatabasesAndClosesTheirWindows) {
    const std::string images = PathOf("Images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(images.c_str()));
    EXPECT_EQ(Call(false, images), -1);
    ASSERT_EQ(Set().Documents().size(), 1u);
    EXPECT_EQ(Set().ActiveDocument(), &Document(0));
    EXPECT_EQ(m_root->RecentDatabases()->Entries().front(), images);

    const std::string notADatabase = PathOf("notes.mdb");
    std::ofstream(notADatabase) << "plain text";
    EXPECT_EQ(Call(false, notADatabase), 0);
    EXPECT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(Call(false, ""), 0) << "without windows nobody chooses a file, as after Cancel";
    EXPECT_EQ(Call(true, ""), 0);
    EXPECT_EQ(Set().Documents().size(), 1u);
    EXPECT_EQ(m_app.host.boxes().size(), 1u);

    platform::ComPtr<platform::IDispatch> client(m_root);
    const auto closed = platform::call<IOstra::CloseAllDatabaseWindows>(client);
    ASSERT_TRUE(closed.ok());
    EXPECT_EQ(*closed, -1);
    EXPECT_TRUE(Set().Documents().empty());
    EXPECT_EQ(Set().ActiveDocument(), nullptr);
}

TEST_F(SessionDatabases, ANewDatabaseNeverTakesThePlaceOfAFile) {
    const std::string fresh = PathOf("new/Fresh.mdb");
    EXPECT_EQ(Call(true, fresh), -1);
    ASSERT_EQ(Set().Documents().size(), 1u);
    EXPECT_EQ(Document(0).GetRecordCount(), 0);

    const std::string stored = PathOf("Stored.mdb");
    const std::int32_t id = StoreRecording(stored, "Cells");
    ASSERT_GT(id, 0);
    const std::string before = std::to_string(fs::file_size(stored));
    EXPECT_EQ(Call(true, stored), 0);
    EXPECT_EQ(Messages().back(),
              "The database \"" + stored + "\" exists already; it is kept as it is.");
    EXPECT_EQ(std::to_string(fs::file_size(stored)), before);
    EXPECT_EQ(RecordCount(stored), 1);
    EXPECT_EQ(Set().Documents().size(), 1u);

    // With the save model 2 the database gets a folder of its own, named after it.
    Options().SetLong(OptionId::SaveModel, 2);
    EXPECT_EQ(Call(true, PathOf("Exp1.mdb")), -1);
    EXPECT_TRUE(fs::is_regular_file(PathOf("Exp1.mdb/Exp1.mdb")));
    EXPECT_EQ(CSessionDatabaseSet::NewDatabaseLocation(std::string(250, 'd') + ".mdb", 2),
              std::string(250, 'd') + ".mdb")
        << "a path of 246 characters or more stays as given";
}

TEST_F(SessionDatabases, LoadOpensTheRecordAndReuseWantsScanParameters) {
    const std::string database = PathOf("Images.mdb");
    const std::int32_t id = StoreRecording(database, "Cells");
    ASSERT_GT(id, 0);
    ASSERT_EQ(Call(false, database), -1);
    CDatabaseDocument& document = Document(0);
    EXPECT_TRUE(document.OnCommand(Cmd::kLoad));
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(LoadedDocument().GetTitle(), "Cells");

    // The stored recording has no track: it holds no scan parameters to reuse.
    EXPECT_FALSE(document.OnCommand(Cmd::kReuse));
    EXPECT_EQ(Messages().back(), "There is no scan parameter infomation for the image.\nImported "
                                 "file?");
    // A load with reduction needs its dialog, which a session without windows has not.
    EXPECT_FALSE(document.OnCommand(Cmd::kSubset));
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(SessionDatabases, RecordsCopiedInOneWindowArePastedIntoAnotherAndMovedByADrop) {
    const std::string from = PathOf("a/From.mdb");
    const std::string to = PathOf("b/To.mdb");
    const std::int32_t id = StoreRecording(from, "Cells");
    ASSERT_TRUE(CreateEmptyUserDatabase(to.c_str()));
    ASSERT_EQ(Call(false, from), -1);
    ASSERT_EQ(Call(false, to), -1);
    CDatabaseDocument& source = Document(0);
    CDatabaseDocument& target = Document(1);
    EXPECT_FALSE(target.Button(Cmd::kPaste).enabled);
    ASSERT_TRUE(source.OnCommand(Cmd::kCopy));
    EXPECT_TRUE(target.Button(Cmd::kPaste).enabled) << "every window of the session hears";
    EXPECT_EQ(target.StatusSizes()[3], fs::file_size(PathOf("stored.kyr")));
    ASSERT_TRUE(target.OnCommand(Cmd::kPaste));
    EXPECT_EQ(target.GetRecordCount(), 1);
    EXPECT_TRUE(fs::exists(fs::path(to).parent_path() / "IMAGES" / "Cells.kyr"));

    // A drop that moves: the copy arrives and the source loses its record.
    const std::int32_t ids[] = {id};
    EXPECT_TRUE(target.DropRecords(MakeRecordDropBlock(from.c_str(), ids), true));
    EXPECT_EQ(target.GetRecordCount(), 2);
    EXPECT_EQ(source.GetRecordCount(), 0);
    EXPECT_EQ(RecordCount(from), 0);
}

} // namespace
} // namespace ostra
