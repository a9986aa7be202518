// The offline instrument as another stand's.
#include <user-interface/configuration/ui/tests/stand_test_instrument.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

namespace kyr710::test_support {

void SetInstrumentStand(const std::filesystem::path& database, const std::string& stand) {
    auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
    // A failed ASSERT returns from this function only; the caller runs on.
    ASSERT_TRUE(db) << db.error().message;
    auto done = db->execute(R"sql(UPDATE "Available Systems" SET "ID Stand" = ?)sql", {stand});
    ASSERT_TRUE(done) << done.error().message;
    // The UPDATE has no WHERE, so the table must hold exactly one row: an empty one gives 0 and
    // fails here.
    ASSERT_EQ(*done, 1);
}

} // namespace kyr710::test_support
