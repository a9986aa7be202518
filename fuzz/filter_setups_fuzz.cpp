// The filter program on a configuration database made of the input: the system's units and
// version, wheel names and statuses, placements, catalogue and favourites of any text (Null
// too, names built from the kind words "EF", "FCS", "FW", "HT", "NT", "MBS", "DBS" and digits),
// started in user or maintenance mode, then clicked: modes, wheels, choices in the rows, Store.
// Whatever the tables hold, the program stops, ends or goes on without a crash; every row's name
// and code lists stay parallel; and Store changes nothing of the placement table but the
// "ID Potential" of its records.
#include "fuzz_check.h"

#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/registry_routines.h>
#include <tools/filter/tests/quiet_host.h>
#include <tools/filter/wheel_setup.h>

#include <platform/database/database.h>
#include <platform/registry/registry.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filterdb::Text;

// The input read from the front; past its end every read gives 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Reading 0 past the end lets the fixed sequence of reads in Fill finish on any input, however
    // short.
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool Done() const { return m_at >= m_size; }

    // Null, or a text of up to four pieces: kind words, digits, filter words, bytes.
    Text TextOf(std::initializer_list<const char*> words) {
        // One byte decides both Null and the number of pieces: 0, 11 and 22 give Null, 5 gives an
        // empty text, 7 gives two pieces. With the wheel words, the bytes 7, 1, 3, 2, 0 read as
        // "3EF": a digit, then the first word. Exhausted input therefore gives Null.
        const std::uint8_t head = Byte();
        if (head % 11 == 0)
            return std::nullopt;
        std::string text;
        for (int pieces = head % 5; pieces > 0; --pieces) {
            const std::uint8_t b = Byte();
            // Printable ASCII, 0x20 to 0x7E. Half of the values of b fall through to the word
            // list, so names the program recognises turn up often.
            if (b % 4 == 0)
                text += static_cast<char>(0x20 + Byte() % 0x5F);
            else if (b % 4 == 1)
                text += static_cast<char>('0' + Byte() % 10);
            else
                text += *(words.begin() + Byte() % words.size());
        }
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

constexpr std::initializer_list<const char*> kWheelWords{"EF",  "FCS", "FW", "HT", "NT",
                                                         "MBS", "DBS", "_",  "ef"};
constexpr std::initializer_list<const char*> kFilterWords{"None", "LP",    "BP", " 650",
                                                          "HFT",  "Plate", "x"};
constexpr std::initializer_list<const char*> kTypeWords{"BP",  "LP",  "KP", "NF",  "FW1", "FW2",
                                                        "FW3", "HFT", "NT", "NFT", " ",   "bp"};

// Keeps Null and the empty text apart, since both can stand in a column.
platform::Value ValueOf(const Text& text) {
    return text ? platform::Value(*text) : platform::Value();
}

std::string Schema() {
    std::ifstream in(fs::path(KYR_SOURCE_DIR) /
                     "hardware-control/database/system_configuration.sql");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One folder for the run: the registry and an empty database of the schema to copy.
struct Workspace {
    // The environment variable is set before the key is opened, so that the registry lands in this
    // folder. The database path is stored before that file exists; each run copies the empty
    // database to the same path, so the key is written just once. A failed setup aborts, as no
    // input could be tested.
    Workspace() {
        char pattern[] = "/tmp/fuzz-filter-XXXXXX";
        folder = ::mkdtemp(pattern);
        ::setenv("KYR_REGISTRY_DIR", (folder / "registry").c_str(), 1);
        empty = folder / "empty.mdb";
        if (!platform::Database::create(empty, Schema()))
            std::abort();
        database = folder / "System_Configurations.mdb";
        auto key =
            platform::RegistryKey::open(platform::Hive::LocalMachine, filterdb::kDatabaseKey, true);
        if (!key || !key->setString(filterdb::kDatabasePathValue, database.string()))
            std::abort();
    }
    fs::path folder;
    fs::path empty;
    fs::path database;
};

// Fills the tables in a fixed order, each count byte coming before its rows, so changing a read
// shifts the meaning of all later bytes and of stored inputs.
void Fill(platform::Database& db, Input& in) {
    // Results are ignored: a row the database refuses is simply left out and the rest is still
    // tried.
    auto run = [&db](std::string_view sql, std::initializer_list<platform::Value> values) {
        (void)db.execute(sql, values);
    };
    // Bit 0 picks the scan unit, bits 1 and 2 the FCS unit, bit 3 the version. The value 5 gives
    // "NONE", "Unit" and "2.6"; bit 2 has no effect while bit 1 is set.
    const std::uint8_t units = in.Byte();
    run("INSERT INTO [Available Systems] ([ID Available], [ID Stand], [ID Scan Unit], "
        "[ID FCS Unit], [ID Configuration]) VALUES ('S', 'Stand', ?, ?, 'C & D')",
        {units & 1 ? "NONE" : "Head", units & 2   ? platform::Value("NONE")
                                      : units & 4 ? platform::Value("Unit")
                                                  : platform::Value()});
    run("INSERT INTO [System Versions] ([Version Name]) VALUES (?)", {units & 8 ? "2.04" : "2.6"});
    for (int n = in.Byte() % 20; n > 0; --n) {
        const std::uint8_t status = in.Byte();
        run("INSERT INTO [Available FilterSets] ([ID Available], [Status]) VALUES (?, ?)",
            {ValueOf(in.TextOf(kWheelWords)), status % 3 == 0   ? platform::Value("Do not use")
                                              : status % 3 == 1 ? platform::Value()
                                                                : platform::Value("x")});
    }
    // Up to 63 records with positions 0 to 9. The wheel names are drawn independently of the
    // filter sets above, so a placement may name an unlisted wheel or repeat another one. The
    // braced list evaluates its reads from left to right, which fixes the byte order.
    for (int n = in.Byte() % 64; n > 0; --n)
        run("INSERT INTO [Available FilterPlacement] ([ID Available], [Position], "
            "[ID Potential]) VALUES (?, ?, ?)",
            {ValueOf(in.TextOf(kWheelWords)), static_cast<std::int32_t>(in.Byte() % 10),
             ValueOf(in.TextOf(kFilterWords))});
    for (int n = in.Byte() % 40; n > 0; --n)
        run("INSERT INTO [Potential Filters] ([ID Potential], [Type], [Halmo Code No]) VALUES "
            "(?, ?, ?)",
            {ValueOf(in.TextOf(kFilterWords)), ValueOf(in.TextOf(kTypeWords)),
             ValueOf(in.TextOf(kFilterWords))});
    // A multiple of 4, including the 0 of exhausted input, drops the table, so the program also
    // meets a database without it. Otherwise the low four bits are the row count: 18 gives 2 rows.
    const std::uint8_t favourites = in.Byte();
    if (favourites % 4 == 0)
        run("DROP TABLE [Favourite Filters]", {});
    for (int n = favourites % 4 == 0 ? 0 : favourites % 16; n > 0; --n)
        run("INSERT INTO [Favourite Filters] ([ID Potential], [Type]) VALUES (?, ?)",
            {ValueOf(in.TextOf(kFilterWords)), ValueOf(in.TextOf(kTypeWords))});
}

// Every placement record but its filter, in table order.
std::vector<std::vector<platform::Value>> PlacementKeys(const fs::path& path) {
    // The filter column is left out because Store may change it. With rowid in the key, a record
    // that comes back under another rowid counts as a change too.
    auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
    if (!db)
        return {};
    auto rows = db->query(
        "SELECT rowid, [ID Available], [Position] FROM [Available FilterPlacement] ORDER BY rowid");
    return rows ? *rows : std::vector<std::vector<platform::Value>>{};
}

void CheckRows(const filterdb::FilterControlPresenter& form) {
    for (const filterdb::PositionRow& row : form.View().rows)
        FUZZ_CHECK(row.filter.items.size() == row.code.items.size(),
                   std::to_string(row.filter.items.size()) + " names, " +
                       std::to_string(row.code.items.size()) + " codes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process; copying the empty database over the working one removes what the
    // previous input left there.
    static Workspace workspace;
    fs::copy_file(workspace.empty, workspace.database, fs::copy_options::overwrite_existing);
    Input in(data, size);
    {
        // The inner scope ends this connection before the keys are read and the form starts.
        auto db = platform::Database::open(workspace.database, platform::OpenMode::ReadWrite);
        if (!db)
            std::abort();
        (void)db->beginTransaction();
        Fill(*db, in);
        (void)db->commitTransaction();
    }
    // Taken after Fill and before the form exists, so any later difference comes from the program.
    const auto keys = PlacementKeys(workspace.database);

    // Declared before the form that is given them, so they are destroyed after it.
    filterdb::testing::QuietHost host;
    filterdb::ConfiguredWheelSetup setup;
    filterdb::Tool tool;
    filterdb::FilterControlPresenter form(tool, host, setup);
    form.Load(in.Byte() % 2 ? "/S" : "");
    form.Activate();
    CheckRows(form);
    // An event takes two bytes, and a filter choice a third if its list has entries. An exit code
    // set during loading or activation skips the clicks altogether.
    while (!in.Done() && !form.ExitCode()) {
        const std::uint8_t event = in.Byte();
        const int value = in.Byte();
        switch (event % 5) {
        case 0:
            form.ModeClicked(value % filterdb::kModeCount);
            break;
        case 1:
            // A disabled selector is passed over, as a person could not click it.
            if (form.View()
                    .cmdNr[static_cast<std::size_t>(value % filterdb::kSelectorCount)]
                    .enabled)
                form.SelectorClicked(value % filterdb::kSelectorCount);
            break;
        case 2:
        case 3: {
            const int row = value % filterdb::kRowCount;
            const auto& list = form.View().rows[static_cast<std::size_t>(row)].filter.items;
            // An empty list offers nothing to choose, and its size would be a zero divisor.
            if (!list.empty())
                form.FilterChosen(row, in.Byte() % static_cast<int>(list.size()));
            break;
        }
        case 4:
            form.StoreClicked(value % filterdb::kModeCount);
            break;
        }
        CheckRows(form);
    }
    // Closing comes before the comparison, so anything written while closing is checked as well.
    form.CloseBoxClicked();
    FUZZ_CHECK(PlacementKeys(workspace.database) == keys, "Store changed more than the filters");
    return 0;
}
