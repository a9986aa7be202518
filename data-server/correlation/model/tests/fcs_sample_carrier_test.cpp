// The sample carrier through its automation members: the three kinds of carrier and their write
// check, the grid and the free positions, what goes to a recording correlation controller, the
// peers of the navigator's carrier, the stored columns on a temporary method database, its block,
// and the sizes and numbers from clients that are refused.
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include "fake_fcs_method.h"
#include "method_block_io.h"
#include "method_database_fixture.h"

#include <data-server/core/property_archive.h>
#include <data-server/interface/ole_fcs_sample_carrier_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace fuzz {
// The fuzz source has no header, so its entry is declared here by hand. The signature must match
// the definition there, since the two replay tests at the end call it directly.
int FcsSampleCarrierInputOneInput(const std::uint8_t* data, std::size_t size);
}
namespace carrier_test {
namespace {

using platform::ComPtr;
using platform::Variant;
using testing::FakeMethod;
using I = IOleFcsSampleCarrier;

// Compared with the whole text of the last box, line breaks included, so a change of wording in
// the carrier has to be made here too.
constexpr const char* kWriteRefused =
    "Internal program error.\nOn this path the writing of \"Sample carrier\" properties is not "
    "allowed.\nUse the path: \"MethodDB -> SampleCarrier\" instead.";
constexpr const char* kInvalidParameter = "Invalid parameter at ole call.";

// Hands out plain pointers from a list that each test fills itself. It owns none of them; the
// fixture's m_carriers keeps the objects alive. An index outside the list, negative ones included,
// gives null, which marks the end for a carrier looking for peers.
class FakeNavigator final : public IFcsCarrierNavigator {
public:
    CFcsSampleCarrier* GetCarrierInUse(std::int32_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < inUse.size()
                   ? inUse[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    std::vector<CFcsSampleCarrier*> inUse;
};

template <class... A>
Variant Get(const ComPtr<CFcsSampleCarrier>& carrier, const platform::MemberInfo& row, A... index) {
    auto value = platform::getProperty(carrier, row.id, index...);
    EXPECT_TRUE(value) << row.name << ": " << value.error().message;
    return value ? *value : Variant();
}

// The expectation is about the automation call, not about the value being accepted. A carrier that
// refuses a value still lets the call succeed and reports the refusal in a box, so tests of
// refusals use this helper too and then look at LastBox and BoxCount.
template <class... A>
void Put(const ComPtr<CFcsSampleCarrier>& carrier, const platform::MemberInfo& row,
         A... indexAndValue) {
    const platform::Status put = platform::putProperty(carrier, row.id, indexAndValue...);
    EXPECT_TRUE(put) << row.name << ": " << put.message();
}

Variant ByteArray(const std::vector<std::uint8_t>& bytes) {
    return Variant(platform::SafeArray::fromBytes(bytes));
}

// 32-bit little-endian integers, written out byte by byte.
std::vector<std::uint8_t> LittleEndian(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t value : values) {
        // Going through the unsigned type keeps the shifts well defined for negative values: 7
        // becomes 07 00 00 00 and -1 becomes four FF bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return bytes;
}

std::vector<std::uint8_t> BytesOf(const Variant& value) {
    // The value may be held by reference, hence the deref. A Variant without an array gives an
    // empty list, the same as an array of no bytes, so a size of 0 in a test covers both.
    const platform::SafeArray* array = value.deref().array();
    if (!array)
        return {};
    const auto bytes = array->data<std::uint8_t>();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::int32_t> CellsOf(const CFcsSampleCarrier& carrier) {
    return {carrier.Cells().begin(), carrier.Cells().end()};
}

std::vector<std::uint8_t> Store(CFcsSampleCarrier& carrier, bool text) {
    auto bytes = testing::StoreBlock(carrier, text);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

class SampleCarrierTest : public testing::MethodDatabaseFixture {
protected:
    void TearDown() override {
        // The carriers hold plain pointers to the fixture's fake methods and navigator. Both links
        // are cut on every carrier before the references go, so that a carrier kept alive
        // elsewhere does not reach a fake that is already gone.
        for (auto& carrier : m_carriers) {
            carrier->SetOwner(nullptr);
            carrier->SetNavigator(nullptr);
        }
        m_carriers.clear();
    }

    // Every carrier made by the helpers below passes through here, because TearDown can detach
    // only those it finds in the list.
    ComPtr<CFcsSampleCarrier> Track(ComPtr<CFcsSampleCarrier> carrier) {
        m_carriers.push_back(carrier);
        return carrier;
    }
    // The current settings' carrier: its method is bound to the recording controller.
    ComPtr<CFcsSampleCarrier> Current(const char* name = "") {
        auto carrier = Track(platform::makeCom<CFcsSampleCarrier>());
        carrier->SetOwner(&m_current);
        if (*name)
            Put(carrier, I::Name, Variant(name));
        // Emptied last, so that a test sees the calls of its own edits and not what the naming
        // above may have sent. All current carriers share this one controller, so making a second
        // one also wipes the record of the first.
        m_current.controller->calls.clear();
        return carrier;
    }
    // The carrier of a method that is not bound: the method object's, a data set's copy.
    ComPtr<CFcsSampleCarrier> Copy(const CFcsSampleCarrier* from = nullptr) {
        auto carrier = Track(platform::makeCom<CFcsSampleCarrier>());
        carrier->SetOwner(&m_unbound);
        if (from) {
            // CopyFrom takes a source that is not const, while callers here often have just a
            // const pointer or do not care. The source can be brought up to date by the copy, so
            // it is not a pure read.
            EXPECT_TRUE(carrier->CopyFrom(const_cast<CFcsSampleCarrier*>(from)));
        }
        return carrier;
    }
    // The navigator's carrier, open on the method database and standing on `name`.
    ComPtr<CFcsSampleCarrier> Navigators(const char* name) {
        // This carrier gets a navigator and a database but no owner. That makes its edits go to
        // the stored record and to the carriers in m_navigator.inUse instead of to a controller of
        // its own.
        auto carrier = Track(platform::makeCom<CFcsSampleCarrier>());
        carrier->SetNavigator(&m_navigator);
        EXPECT_TRUE(carrier->Open(m_source)) << LastBox();
        EXPECT_TRUE(carrier->FindByName(name)) << name;
        return carrier;
    }

    // The distribution as the data server stores a block: its bytes and a zero byte.
    void AddCarrier(const char* name, std::int32_t rows, std::int32_t columns,
                    std::vector<std::uint8_t> distribution, double referenceX = 0.0125) {
        // The zero is added here, so callers list the cells alone: {0, 1} is stored as the three
        // bytes 0, 1, 0.
        distribution.push_back(0);
        Execute("INSERT INTO [FcsSampleCarriers] ([IDSampleCarrier], [ReferencePositionX], "
                "[ReferencePositionY], [Rows], [Columns], [RowGap], [ColumnGap], "
                "[SampleDistribution]) VALUES (?, ?, 0.02, ?, ?, 0.009, 0.0045, ?)",
                {name, referenceX, rows, columns, platform::Value(std::move(distribution))});
    }

    // The stored grid of a carrier: rows, columns and the distribution's bytes.
    std::vector<platform::Value> StoredGrid(const char* name) {
        const auto rows = Rows("SELECT [Rows], [Columns], [SampleDistribution] FROM "
                               "[FcsSampleCarriers] WHERE [IDSampleCarrier] = ?",
                               {name});
        // No such record gives an empty list rather than a failure. Callers that index the result
        // directly rely on having stored the record under exactly this name.
        return rows.empty() ? std::vector<platform::Value>{} : rows.front();
    }

    std::size_t BoxCount() const { return Boxes().size(); }

    FakeMethod m_current;
    // With bound set to false, carriers owned by this method have no controller to send to.
    // Together with the missing navigator this is what makes their size setters refuse.
    FakeMethod m_unbound = [] {
        FakeMethod method;
        method.bound = false;
        return method;
    }();
    FakeNavigator m_navigator;
    // Declared after the fakes, so it is destroyed before them.
    std::vector<ComPtr<CFcsSampleCarrier>> m_carriers;
};

// The cases run in one fixture one after the other. Each makes its own carriers, but the boxes
// shown and the controller are shared, so a case that counts boxes compares with the number it
// found at its start.
TEST_F(SampleCarrierTest, TheCarrierCasesHold) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a new carrier reads its defaults",
         [&] {
             auto carrier = Copy();
             // A reference position that was not set reads -1, not 0; the block and controller
             // tests further down meet this value again.
             EXPECT_EQ(Get(carrier, I::ReferencePositionX), Variant(-1.0));
             EXPECT_EQ(Get(carrier, I::ReferencePositionY), Variant(-1.0));
             EXPECT_EQ(Get(carrier, I::Rows), Variant(std::int32_t{0}));
             EXPECT_EQ(Get(carrier, I::Columns), Variant(std::int32_t{0}));
             EXPECT_EQ(Get(carrier, I::NumberSamplePositions), Variant(std::int32_t{0}));
             EXPECT_EQ(Get(carrier, I::KyrPositions), Variant(false));
             EXPECT_TRUE(Get(carrier, I::SampleDistribution).isEmpty());
         }},
        {"8 rows of 12 columns give 96 empty cells; only cells inside the grid are set",
         [&] {
             auto carrier = Current();
             Put(carrier, I::Rows, std::int32_t{8});
             Put(carrier, I::Columns, std::int32_t{12});
             EXPECT_EQ(CellsOf(*carrier), std::vector<std::int32_t>(96, 0));
             Put(carrier, I::SampleInChamber, std::int32_t{95}, true);
             EXPECT_EQ(Get(carrier, I::SampleInChamber, std::int32_t{95}), Variant(true));
             // The indexes run from 0 to 8 * 12 - 1 = 95, so 96 is the first one outside. The put
             // is dropped without an error, and the count of one used cell afterwards shows that
             // it did not land in another cell.
             Put(carrier, I::SampleInChamber, std::int32_t{96}, true);
             EXPECT_EQ(Get(carrier, I::SampleInChamber, std::int32_t{96}), Variant(false));
             EXPECT_EQ(carrier->CountUsedCells(), 1);
             EXPECT_EQ(carrier->Cells().back(), 1);
         }},
        {"a coordinate beyond the positions grows them with default positions between",
         [&] {
             auto carrier = Current();
             Put(carrier, I::NumberSamplePositions, std::int32_t{2});
             Put(carrier, I::SamplePositionY, std::int32_t{1}, 0.5);
             // Index 5 needs six positions while two exist. Positions 0 and 1 stay as they are, 2
             // to 4 are filled with zeros and a usage of 1, and 5 takes the coordinate.
             Put(carrier, I::SamplePositionX, std::int32_t{5}, 0.001);
             EXPECT_EQ(Get(carrier, I::NumberSamplePositions), Variant(std::int32_t{6}));
             EXPECT_EQ(Get(carrier, I::SamplePositionY, std::int32_t{1}), Variant(0.5));
             for (std::int32_t i = 2; i <= 4; ++i) {
                 const FcsSamplePosition& position = carrier->Positions()[i];
                 EXPECT_EQ(position, (FcsSamplePosition{0.0, 0.0, 0.0, 1})) << i;
             }
             EXPECT_EQ(Get(carrier, I::SamplePositionX, std::int32_t{5}), Variant(0.001));
             // Reading is more lenient than writing: an index below 0 or past the last position,
             // here 6, gives 0.0.
             EXPECT_EQ(Get(carrier, I::SamplePositionX, std::int32_t{-1}), Variant(0.0));
             EXPECT_EQ(Get(carrier, I::SamplePositionZ, std::int32_t{6}), Variant(0.0));
         }},
        {"a data set's copy refuses a new size but takes a cell",
         [&] {
             auto source = Current();
             Put(source, I::Rows, std::int32_t{2});
             Put(source, I::Columns, std::int32_t{3});
             // The copy takes over the 2 x 3 grid but has neither a controller nor a navigator, so
             // a put of Rows is answered with the refusal box and the size stays 2.
             auto copy = Copy(source.get());
             const std::size_t shown = BoxCount();
             Put(copy, I::Rows, std::int32_t{5});
             ASSERT_EQ(BoxCount(), shown + 1);
             EXPECT_EQ(LastBox(), kWriteRefused);
             EXPECT_EQ(Get(copy, I::Rows), Variant(std::int32_t{2}));
             // Setting a cell does not go through that check: cell 4 is taken and the number of
             // boxes stays at the one from the refused size.
             Put(copy, I::SampleInChamber, std::int32_t{4}, true);
             EXPECT_EQ(CellsOf(*copy), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0}));
             EXPECT_EQ(BoxCount(), shown + 1);
         }},
        {"an 8-byte distribution on a 2 x 3 grid replaces the first two cells",
         [&] {
             auto carrier = Current();
             Put(carrier, I::Rows, std::int32_t{2});
             Put(carrier, I::Columns, std::int32_t{3});
             // Cell 5 is marked first so that the test can tell replacing the leading cells from
             // clearing the rest. The 8 bytes hold two integers, so cells 0 and 1 change and cell
             // 5 keeps its 1.
             Put(carrier, I::SampleInChamber, std::int32_t{5}, true);
             Put(carrier, I::SampleDistribution, ByteArray(LittleEndian({1, 7})));
             EXPECT_EQ(CellsOf(*carrier), (std::vector<std::int32_t>{1, 7, 0, 0, 0, 1}));
             EXPECT_EQ(BytesOf(Get(carrier, I::SampleDistribution)),
                       LittleEndian({1, 7, 0, 0, 0, 1}));
             // The 7 is held as it came and goes back out as 7; a cell counts as occupied for any
             // value other than 0.
             EXPECT_EQ(Get(carrier, I::SampleInChamber, std::int32_t{1}), Variant(true));
         }},
        {"a block of three unused positions writes none and reads back none",
         [&] {
             auto carrier = Current();
             // KyrPositions is still false here, and that is what makes the positions unused: the
             // block then states a number of 0 although the carrier holds three.
             Put(carrier, I::NumberSamplePositions, std::int32_t{3});
             const auto bytes = Store(*carrier, true);
             const std::string text(bytes.begin(), bytes.end());
             EXPECT_NE(text.find("\tNumberSamplePositions = 0\r\n"), std::string::npos) << text;
             EXPECT_NE(text.find("\tSamplePositions = 0 3\r\n"), std::string::npos) << text;
             auto again = Current();
             // The reading carrier starts with four positions so that a read which just left the
             // old ones in place would be noticed.
             Put(again, I::NumberSamplePositions, std::int32_t{4});
             ASSERT_TRUE(testing::LoadBlock(*again, bytes, true));
             EXPECT_EQ(again->HeldNumberSamplePositions(), 0);
             EXPECT_TRUE(again->Positions().empty());
         }},
        {"a copy into the current settings keeps their cells and positions for an equal grid",
         [&] {
             auto method = Copy();
             // ResizeGrid changes the size without the write check. A put of Rows would be refused
             // on this carrier, which has no controller.
             ASSERT_TRUE(method->ResizeGrid(2, 2));
             Put(method, I::SampleInChamber, std::int32_t{0}, true);
             Put(method, I::KyrPositions, true);
             auto current = Current();
             Put(current, I::Rows, std::int32_t{2});
             Put(current, I::Columns, std::int32_t{2});
             Put(current, I::SampleInChamber, std::int32_t{3}, true);
             Put(current, I::NumberSamplePositions, std::int32_t{1});
             // Both grids are 2 x 2, so the current carrier keeps its own cell 3 and does not take
             // cell 0 of the source. Its one position stays as well, while KyrPositions is taken
             // over.
             ASSERT_TRUE(current->CopyFrom(method.get()));
             EXPECT_EQ(CellsOf(*current), (std::vector<std::int32_t>{0, 0, 0, 1}));
             EXPECT_EQ(current->HeldNumberSamplePositions(), 1);
             EXPECT_TRUE(current->HeldKyrPositions());
             // Another size starts from empty cells; a copy without a controller takes them.
             ASSERT_TRUE(method->ResizeGrid(1, 3));
             Put(method, I::SampleInChamber, std::int32_t{2}, true);
             // Now 1 x 3 meets 2 x 2. The current carrier gets three empty cells and not the
             // source's cell 2, whereas the unbound copy made below takes that cell.
             ASSERT_TRUE(current->CopyFrom(method.get()));
             EXPECT_EQ(CellsOf(*current), (std::vector<std::int32_t>{0, 0, 0}));
             EXPECT_EQ(CellsOf(*Copy(method.get())), (std::vector<std::int32_t>{0, 0, 1}));
         }},
    };
    // A fatal assertion in a case returns from its lambda alone, so the cases after it still run;
    // the trace tells which one failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
    }
}

TEST_F(SampleCarrierTest, ALengthPutGoesToItsOwnControllerPropertyAlone) {
    struct Length {
        const platform::MemberInfo& row;
        const char* sent;
    };
    for (const Length& length :
         {Length{I::ReferencePositionX, "CarrierReferencePositionX"},
          Length{I::ReferencePositionY, "CarrierReferencePositionY"},
          Length{I::RowGap, "CarrierRowGap"}, Length{I::ColumnGap, "CarrierColumnGap"}}) {
        SCOPED_TRACE(length.row.name);
        auto carrier = Current();
        Put(carrier, length.row, 0.0125);
        // Comparing the whole list, not searching it, is what proves that no other property was
        // sent along with the length.
        EXPECT_EQ(m_current.controller->calls,
                  std::vector<std::string>{std::string(length.sent) + "=0.0125"});
        EXPECT_EQ(Get(carrier, length.row), Variant(0.0125));
    }
}

// The bytes of the 28-byte records, read at the offsets of the record's layout.
struct SentPosition {
    double x, y, z;
    std::int32_t usage;
};
// The records are packed to 28 bytes, three doubles and an integer, while the struct normally
// takes 32 with its padding. Copying field by field avoids that difference; copying whole structs
// would shift every record after the first. The division drops an incomplete last record, and 56
// bytes give two.
std::vector<SentPosition> PositionsIn(const std::vector<std::uint8_t>& bytes) {
    std::vector<SentPosition> positions(bytes.size() / 28);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::memcpy(&positions[i].x, bytes.data() + 28 * i, 8);
        std::memcpy(&positions[i].y, bytes.data() + 28 * i + 8, 8);
        std::memcpy(&positions[i].z, bytes.data() + 28 * i + 16, 8);
        std::memcpy(&positions[i].usage, bytes.data() + 28 * i + 24, 4);
    }
    return positions;
}

TEST_F(SampleCarrierTest, TheWholeCarrierGoesOutWithThePositionsOnlyWhenTheyAreInUse) {
    auto carrier = Current();
    Put(carrier, I::Rows, std::int32_t{1});
    Put(carrier, I::Columns, std::int32_t{2});
    Put(carrier, I::SampleInChamber, std::int32_t{1}, true);
    carrier->SetPositionUsage(1, 3);
    m_current.controller->calls.clear();

    ASSERT_TRUE(carrier->SendToController());
    // A reference, not a copy, so the checks below see the latest value sent for each property
    // after every further put.
    const auto& sent = m_current.controller->values;
    // The order of the calls is fixed here as well as their values. The last entry is taken from
    // the record itself, so its text is not compared; the bytes of the distribution are checked on
    // the next line instead.
    EXPECT_EQ(m_current.controller->calls,
              (std::vector<std::string>{
                  "CarrierReferencePositionX=-1", "CarrierReferencePositionY=-1", "CarrierRowGap=0",
                  "CarrierColumnGap=0", "UsePosArrayInsteadOfCarrier=0", "SamplePositions=<empty>",
                  "CarrierRows=1", "CarrierColumns=2", m_current.controller->calls.back()}));
    EXPECT_EQ(BytesOf(sent.at("SampleDistribution")), LittleEndian({0, 1}));

    struct Use {
        bool kyrPositions;
        std::int32_t positions;
        const char* flag;
        std::size_t bytes;
    };
    // Two positions in use make 2 * 28 = 56 bytes. With none, the flag still goes out as 1 but
    // without bytes, and with the flag off the two positions held are kept back.
    for (const Use& use : {Use{true, 2, "1", 56}, Use{true, 0, "1", 0}, Use{false, 2, "0", 0}}) {
        SCOPED_TRACE(std::to_string(use.kyrPositions) + " " + std::to_string(use.positions));
        Put(carrier, I::NumberSamplePositions, use.positions);
        Put(carrier, I::KyrPositions, use.kyrPositions);
        EXPECT_EQ(sent.at("UsePosArrayInsteadOfCarrier").toString().valueOr(""), use.flag);
        EXPECT_EQ(BytesOf(sent.at("SamplePositions")).size(), use.bytes);
    }
    // The positions are not in use at this point, since the last round switched them off. The new
    // coordinate has to be held by the carrier and go out once the flag is put again.
    Put(carrier, I::SamplePositionZ, std::int32_t{1}, 0.25);
    Put(carrier, I::KyrPositions, true);
    const auto positions = PositionsIn(BytesOf(sent.at("SamplePositions")));
    ASSERT_EQ(positions.size(), 2U);
    EXPECT_EQ(positions[1].z, 0.25);
    EXPECT_EQ(positions[0].x, 0.0);
    // The rounds above took the number through 0, which drops the positions. The usage of 3 set at
    // the start is therefore gone, and the new position has the default of 1.
    EXPECT_EQ(positions[1].usage, 1) << "positions made anew";
    // No other put follows, so the changed usage has to reach the controller from this call
    // itself.
    carrier->SetPositionUsage(0, 3);
    EXPECT_EQ(PositionsIn(BytesOf(sent.at("SamplePositions")))[0].usage, 3);

    FakeMethod unbound;
    unbound.bound = false;
    carrier->SetOwner(&unbound);
    EXPECT_FALSE(carrier->SendToController());
    EXPECT_FALSE(carrier->SendGridToController());
    // The local method ends with this test, before TearDown runs, so the carrier is pointed back
    // at one that lives as long as the fixture.
    carrier->SetOwner(&m_current);
}

TEST_F(SampleCarrierTest, TheNavigatorsEditsReachEachPeerOfTheSameNameOnce) {
    AddCarrier("Plate 96", 1, 2, {0, 0});
    // Spelled in capitals on purpose: names that differ only in case still make two carriers
    // peers.
    auto current = Current("PLATE 96");
    auto method = Copy();
    auto other = Current("Slide 8");
    auto navigators = Navigators("Plate 96");

    // Current settings' carrier and one of another name: the peer is found from either index.
    m_navigator.inUse = {other.get(), current.get()};
    // The search starts at the given index and goes on to the next carrier with the same name.
    // From 0 it passes over the other slide and finds the peer at 1, from 1 it finds it at once,
    // and from 2 the list has ended.
    EXPECT_EQ(navigators->GetPeer(0), current.get());
    EXPECT_EQ(navigators->GetPeer(1), current.get());
    EXPECT_EQ(navigators->GetPeer(2), nullptr);
    m_current.controller->calls.clear();
    // Indexes 0 and 1 lead to the same peer, so passing the edit on for every index would send it
    // twice. The exact comparison with one call catches that.
    Put(navigators, I::RowGap, 0.009);
    EXPECT_EQ(m_current.controller->calls, std::vector<std::string>{"CarrierRowGap=0.009"})
        << "the peer takes the edit once";
    EXPECT_EQ(other->HeldLength(CFcsSampleCarrier::Length::RowGap), 0.0);

    // A rename goes to the same-named carrier before the navigator's record is renamed.
    Put(navigators, I::Name, Variant("Plate 96 black"));
    // Peers are matched by name, which is why the order matters: once the record had its new name,
    // the carrier with the old one would no longer be found.
    EXPECT_EQ(current->HeldName().View(), "Plate 96 black");
    EXPECT_EQ(other->HeldName().View(), "Slide 8");
    EXPECT_EQ(Texts("SELECT [IDSampleCarrier] FROM [FcsSampleCarriers]"),
              std::vector<std::string>{"Plate 96 black"});

    // The method object's carrier has neither controller nor navigator: its checked setters
    // refuse the edit with 32812, the cells it takes.
    ASSERT_TRUE(method->CopyFrom(navigators.get()));
    ASSERT_TRUE(current->ResizeGrid(1, 2));
    m_navigator.inUse = {current.get(), method.get()};
    const std::size_t shown = BoxCount();
    // One edit, three results: the navigator's carrier and the current one go to 3 columns, the
    // method object's stays at 2 and causes the single box.
    Put(navigators, I::Columns, std::int32_t{3});
    EXPECT_EQ(Boxes().size(), shown + 1);
    EXPECT_EQ(LastBox(), kWriteRefused);
    EXPECT_EQ(current->HeldColumns(), 3);
    EXPECT_EQ(method->HeldColumns(), 2);
    EXPECT_EQ(navigators->HeldColumns(), 3);
    Put(navigators, I::SampleInChamber, std::int32_t{1}, true);
    // Each peer applies the cell to its own grid, so the same index 1 is set in a grid of two
    // cells and in one of three.
    EXPECT_EQ(CellsOf(*method), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(CellsOf(*current), (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(Boxes().size(), shown + 1);
}

TEST_F(SampleCarrierTest, TheGridIsStoredOneBytePerCellAndReadBackAsStored) {
    AddCarrier("Slide 8", 2, 4, {0, 1, 0, 1, 0, 0, 0, 0, 0}); // one byte more than cells
    auto carrier = Navigators("Slide 8");
    EXPECT_EQ(Get(carrier, I::Rows), Variant(std::int32_t{2}));
    // Ten bytes are stored for 2 * 4 = 8 cells, the nine listed and the added zero. Just the first
    // eight are taken.
    EXPECT_EQ(CellsOf(*carrier), (std::vector<std::int32_t>{0, 1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Get(carrier, I::ReferencePositionX), Variant(0.0125));
    EXPECT_EQ(Get(carrier, I::ColumnGap), Variant(0.0045));

    // The new size starts from empty cells: cells 1 and 3 of the old grid are no longer set in the
    // bytes checked below, which show only the edits made after this line.
    Put(carrier, I::Columns, std::int32_t{3});
    Put(carrier, I::SampleInChamber, std::int32_t{5}, true);
    // The carrier holds 9 in cell 0, but the column has just one byte per cell for used or not
    // used, so the stored byte is 1. The exact number does not survive the database.
    Put(carrier, I::SampleDistribution, ByteArray(LittleEndian({9})));
    auto stored = StoredGrid("Slide 8");
    ASSERT_EQ(stored.size(), 3U);
    EXPECT_EQ(stored[0].toLong().valueOr(-1), 2);
    EXPECT_EQ(stored[1].toLong().valueOr(-1), 3);
    EXPECT_EQ(stored[2].toBinary().valueOr({}), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1, 0}))
        << "one byte per cell, 1 for any cell in use, and a zero byte after them";

    // A grid without cells stores a single zero byte.
    Put(carrier, I::Rows, std::int32_t{0});
    EXPECT_EQ(StoredGrid("Slide 8")[2].toBinary().valueOr({}), (std::vector<std::uint8_t>{0, 0}));

    // A stored block shorter than the grid gives its first cells their bytes as they are.
    Execute("UPDATE [FcsSampleCarriers] SET [Rows] = 1, [Columns] = 4, [SampleDistribution] = ?",
            {platform::Value(std::vector<std::uint8_t>{2, 0})});
    // The record was changed by SQL behind the carrier's back, so the getter has to read it anew.
    // The two stored bytes fill cells 0 and 1, and the 2 is not turned into 1; cells 2 and 3 are
    // 0.
    EXPECT_EQ(BytesOf(Get(carrier, I::SampleDistribution)), LittleEndian({2, 0, 0, 0}));
}

// A navigator that moved on must not write the grid of the record it stood on before into the
// new one.
TEST_F(SampleCarrierTest, ACellPutAfterAMoveWritesTheGridOfTheNewRecord) {
    AddCarrier("A plate", 2, 2, {1, 1, 1, 1});
    AddCarrier("B slide", 1, 3, {0, 0, 0});
    auto carrier = Navigators("A plate");
    // This read makes the carrier hold the 2 x 2 grid of the first record, which is the state that
    // could be carried over wrongly.
    EXPECT_EQ(Get(carrier, I::Rows), Variant(std::int32_t{2}));
    ASSERT_TRUE(carrier->FindByName("B slide"));
    // Nothing has been read since the move, so the put itself must fetch the new record's 1 x 3
    // grid before it sets the cell and writes. Otherwise four cells of the first plate would end
    // up here.
    Put(carrier, I::SampleInChamber, std::int32_t{0}, true);
    auto stored = StoredGrid("B slide");
    EXPECT_EQ(stored[0].toLong().valueOr(-1), 1);
    EXPECT_EQ(stored[1].toLong().valueOr(-1), 3);
    EXPECT_EQ(stored[2].toBinary().valueOr({}), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(StoredGrid("A plate")[2].toBinary().valueOr({}),
              (std::vector<std::uint8_t>{1, 1, 1, 1, 0}));
}

TEST_F(SampleCarrierTest, AColumnThatCannotBeReadIsReportedAndTheGetterServesTheHeldValue) {
    // Rows and RowGap are stored as NULL, while Columns has a value.
    Execute("INSERT INTO [FcsSampleCarriers] ([IDSampleCarrier], [Rows], [Columns], "
            "[RowGap]) VALUES ('Broken', NULL, 2, NULL)");
    auto carrier = Navigators("Broken");
    // The failed read does not fail the automation call. The client gets the value the carrier
    // held before, 0 here, and the box names the column.
    EXPECT_EQ(Get(carrier, I::Rows), Variant(std::int32_t{0}));
    EXPECT_EQ(LastBox(), "Unable to read from column \"Rows\" in database!");
    EXPECT_EQ(Get(carrier, I::RowGap), Variant(0.0));
    EXPECT_EQ(LastBox(), "Unable to read from column \"RowGap\" in database!");

    // The refresh of a copy's source is quiet.
    const std::size_t shown = BoxCount();
    auto copy = Copy(carrier.get());
    EXPECT_EQ(copy->HeldName().View(), "Broken");
    // The copy refreshes its source from the same record with its NULL columns, but no box
    // appears: only a getter asked for by a client reports them.
    EXPECT_EQ(BoxCount(), shown);
}

// The limit applies to the magnitude of a size: -4097 is refused like 4097, while 4096 passes. A
// number of positions of -1 passes too and reads back as -1.
TEST_F(SampleCarrierTest, SizesBeyondTheLimitAreRefusedByNameAndChangeNothing) {
    struct Size {
        const platform::MemberInfo& row;
        std::int32_t value;
        bool refused;
    };
    const std::string limit = "a sample carrier holds at most 4096.";
    for (const Size& size :
         {Size{I::Rows, 4097, true}, Size{I::Rows, -4097, true}, Size{I::Columns, 1 << 30, true},
          Size{I::NumberSamplePositions, 4097, true},
          Size{I::NumberSamplePositions, std::numeric_limits<std::int32_t>::max(), true},
          Size{I::Rows, 4096, false}, Size{I::NumberSamplePositions, 4096, false},
          Size{I::NumberSamplePositions, -1, false}}) {
        SCOPED_TRACE(std::string(size.row.name) + " " + std::to_string(size.value));
        auto carrier = Current();
        // A grid with one cell gives a refused put something to damage; its cells and the number
        // of positions are compared afterwards.
        Put(carrier, I::Rows, std::int32_t{1});
        Put(carrier, I::Columns, std::int32_t{1});
        m_current.controller->calls.clear();
        const std::size_t shown = BoxCount();
        Put(carrier, size.row, size.value);
        if (size.refused) {
            ASSERT_EQ(BoxCount(), shown + 1);
            EXPECT_EQ(LastBox(),
                      std::string("Invalid value for \"") + size.row.name + "\": " + limit);
            // Refused means refused as a whole: nothing goes to the controller either.
            EXPECT_TRUE(m_current.controller->calls.empty());
            EXPECT_EQ(CellsOf(*carrier), std::vector<std::int32_t>{0});
            EXPECT_EQ(carrier->HeldNumberSamplePositions(), 0);
        } else {
            EXPECT_EQ(BoxCount(), shown);
            EXPECT_EQ(Get(carrier, size.row), Variant(size.value));
        }
    }
    // A coordinate's index beyond the last position the carrier can hold.
    auto carrier = Current();
    // Index 4096 would need 4097 positions. The box names NumberSamplePositions, the size that
    // would be exceeded, and not the coordinate that was put.
    Put(carrier, I::SamplePositionX, std::int32_t{4096}, 0.001);
    EXPECT_EQ(LastBox(), "Invalid value for \"NumberSamplePositions\": " + limit);
    // For the largest index, adding 1 to get the number of positions would overflow a 32-bit
    // integer, so the limit has to be checked without relying on that sum.
    Put(carrier, I::SamplePositionX, std::numeric_limits<std::int32_t>::max(), 0.001);
    EXPECT_EQ(carrier->HeldNumberSamplePositions(), 0);
    // 4095 is the last index allowed and grows the carrier to exactly 4096 positions.
    Put(carrier, I::SamplePositionX, std::int32_t{4095}, 0.001);
    EXPECT_EQ(carrier->HeldNumberSamplePositions(), 4096);
}

TEST_F(SampleCarrierTest, ANumberThatIsNotFiniteIsRefusedBeforeItReachesTheController) {
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // A NaN compares false with everything, so a plain range check can let it through; each length
    // is therefore tried with NaN and with both infinities.
    for (const platform::MemberInfo* row :
         {&I::ReferencePositionX, &I::ReferencePositionY, &I::RowGap, &I::ColumnGap}) {
        for (const double value : refused) {
            SCOPED_TRACE(std::string(row->name) + " " + std::to_string(value));
            auto carrier = Current();
            Put(carrier, *row, value);
            EXPECT_EQ(LastBox(), kInvalidParameter);
            EXPECT_TRUE(m_current.controller->calls.empty());
            // The held value has to stay as it was, so what a client reads back is still a finite
            // number.
            EXPECT_TRUE(std::isfinite(Get(carrier, *row).toR8().valueOr(0.0)));
        }
    }
    for (const platform::MemberInfo* row :
         {&I::SamplePositionX, &I::SamplePositionY, &I::SamplePositionZ}) {
        for (const double value : refused) {
            SCOPED_TRACE(std::string(row->name) + " " + std::to_string(value));
            auto carrier = Current();
            Put(carrier, I::NumberSamplePositions, std::int32_t{1});
            m_current.controller->calls.clear();
            // Index 3 lies beyond the single position, so a valid value would grow the carrier to
            // four. The number staying at 1 shows that the value is checked before any growth.
            Put(carrier, *row, std::int32_t{3}, value);
            EXPECT_EQ(LastBox(), kInvalidParameter);
            EXPECT_TRUE(m_current.controller->calls.empty());
            EXPECT_EQ(carrier->HeldNumberSamplePositions(), 1);
            EXPECT_EQ(Get(carrier, *row, std::int32_t{0}), Variant(0.0));
        }
    }
}

TEST_F(SampleCarrierTest, ADistributionLongerThanTheGridIsRefusedAndARaggedTailIgnored) {
    auto carrier = Current();
    Put(carrier, I::Rows, std::int32_t{2});
    Put(carrier, I::Columns, std::int32_t{2});
    struct Array {
        const char* what;
        Variant value;
        std::vector<std::int32_t> cells;
        bool refused;
    };
    // The rows share one carrier and build on each other: the expected cells of a row that changes
    // nothing are those left by the row before it. The grid is 4 cells or 16 bytes, so 20 and 17
    // bytes are refused, while 10 bytes give two cells and a tail of two that is ignored.
    const Array arrays[] = {
        {"one cell too many", ByteArray(LittleEndian({1, 1, 1, 1, 1})), {0, 0, 0, 0}, true},
        {"a byte too many", ByteArray(std::vector<std::uint8_t>(17, 1)), {0, 0, 0, 0}, true},
        {"two cells and two bytes", ByteArray({5, 0, 0, 0, 6, 0, 0, 0, 9, 9}), {5, 6, 0, 0}, false},
        {"no array at all", Variant("1111"), {5, 6, 0, 0}, false},
        {"the whole grid", ByteArray(LittleEndian({0, 0, 0, -1})), {0, 0, 0, -1}, false},
    };
    for (const Array& array : arrays) {
        SCOPED_TRACE(array.what);
        m_current.controller->calls.clear();
        const std::size_t shown = BoxCount();
        Put(carrier, I::SampleDistribution, array.value);
        EXPECT_EQ(CellsOf(*carrier), array.cells);
        EXPECT_EQ(BoxCount(), shown + (array.refused ? 1 : 0));
        if (array.refused) {
            EXPECT_EQ(LastBox(), kInvalidParameter);
        }
        // A value that is no array is passed over without a box, unlike one that is too long, but
        // in both cases the controller must hear nothing.
        if (array.refused || !array.value.array()) {
            EXPECT_TRUE(m_current.controller->calls.empty());
        }
    }
    // The last row left -1 in cell 3, which reads as occupied like any other value that is not 0.
    EXPECT_EQ(Get(carrier, I::SampleInChamber, std::int32_t{3}), Variant(true));
}

TEST_F(SampleCarrierTest, TheBlockReadsBackAsWrittenInBothForms) {
    auto source = Current("Plate 96 | 2");
    Put(source, I::ReferencePositionX, 0.0125);
    Put(source, I::ColumnGap, 0.009);
    Put(source, I::Rows, std::int32_t{2});
    Put(source, I::Columns, std::int32_t{3});
    Put(source, I::SampleInChamber, std::int32_t{4}, true);
    // The carrier has no positions yet, so this put makes two, and the block must carry the
    // untouched first one as well.
    Put(source, I::SamplePositionX, std::int32_t{1}, 0.0105);
    Put(source, I::SamplePositionZ, std::int32_t{1}, -0.000125);
    source->SetPositionUsage(1, 4);
    // Without this flag the block would be written with no positions, and the checks on them below
    // would fail.
    Put(source, I::KyrPositions, true);
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const auto bytes = Store(*source, text);
        auto copy = Copy();
        ASSERT_TRUE(testing::LoadBlock(*copy, bytes, text));
        // Writing the copy again and comparing all bytes covers every field of the block, also
        // those without a check of their own below.
        EXPECT_EQ(Store(*copy, text), bytes);
        EXPECT_EQ(copy->HeldName().View(), "Plate 96 | 2") << "stored as it came";
        EXPECT_EQ(copy->HeldLength(CFcsSampleCarrier::Length::ReferenceX), 0.0125);
        // This length was not put on the source, so the default has to come through the block like
        // a set value.
        EXPECT_EQ(copy->HeldLength(CFcsSampleCarrier::Length::ReferenceY), -1.0);
        EXPECT_EQ(CellsOf(*copy), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0}));
        ASSERT_EQ(copy->Positions().size(), 2U);
        EXPECT_EQ(copy->Positions()[1], (FcsSamplePosition{0.0105, 0.0, -0.000125, 4}));
        EXPECT_TRUE(copy->HeldKyrPositions());
    }
    const auto bytes = Store(*source, true);
    const std::string shown(bytes.begin(), bytes.end() - 1);
    // The text form shows lengths in millimetres while the carrier holds them in metres: 0.0125 is
    // written as 12.500000 mm.
    EXPECT_NE(shown.find("\tReferencePositionX = 12.500000 mm\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\tSampleDistribution = 6 1\r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Reserved"), std::string::npos);
}

TEST_F(SampleCarrierTest, ABlockWithASizeBeyondTheLimitOrALengthThatIsNotANumberFailsQuietly) {
    auto source = Current();
    Put(source, I::Rows, std::int32_t{1});
    Put(source, I::Columns, std::int32_t{1});
    const auto bytes = Store(*source, true);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t shown = BoxCount();
    for (const auto& [from, to] :
         {std::pair{"Rows = 1", "Rows = 4097"}, std::pair{"Columns = 1", "Columns = -5000"},
          std::pair{"NumberSamplePositions = 0", "NumberSamplePositions = 100000"}}) {
        SCOPED_TRACE(to);
        std::string changed = text;
        // If the text to replace were not in the block, find would give npos and replace would
        // throw, so a change of the written form cannot turn this into a test of an unchanged
        // block.
        changed.replace(changed.find(from), std::strlen(from), to);
        auto copy = Copy();
        EXPECT_FALSE(testing::LoadBlock(
            *copy, std::vector<std::uint8_t>(changed.begin(), changed.end()), true));
        // A read that fails may leave behind what it took before the bad line, but no more than
        // the one cell the block was written with.
        EXPECT_LE(copy->Cells().size(), 1U);
        EXPECT_TRUE(copy->Positions().empty());
    }
    // The same sizes put by a client show a box; a block that cannot be read is reported by the
    // result alone.
    EXPECT_EQ(BoxCount(), shown);

    // The binary form carries the double as it is: a NaN there fails the read.
    auto nan = Copy();
    ASSERT_TRUE(nan->ResizeGrid(0, 0));
    auto binary = Store(*source, false);
    const double value = std::numeric_limits<double>::quiet_NaN();
    const double reference = -1.0;
    // Neither reference position was put, so both are stored as the default -1. The search finds
    // the first place with these eight bytes, and overwriting them in place keeps the length of
    // the block, so the NaN is the only difference.
    const auto at =
        std::search(binary.begin(), binary.end(), reinterpret_cast<const std::uint8_t*>(&reference),
                    reinterpret_cast<const std::uint8_t*>(&reference) + 8);
    ASSERT_NE(at, binary.end());
    std::memcpy(&*at, &value, 8);
    EXPECT_FALSE(testing::LoadBlock(*nan, binary, false));
}

TEST_F(SampleCarrierTest, TheInputReaderReplaysCutsOfAWrittenBlock) {
    auto source = Current("Slide 8");
    Put(source, I::Rows, std::int32_t{2});
    Put(source, I::Columns, std::int32_t{4});
    Put(source, I::SampleInChamber, std::int32_t{6}, true);
    Put(source, I::NumberSamplePositions, std::int32_t{2});
    Put(source, I::KyrPositions, true);
    for (const bool text : {true, false}) {
        const auto bytes = Store(*source, text);
        // The cuts run from no bytes at all to the complete block, both included, so a read is
        // stopped at every possible place in each form.
        for (std::size_t n = 0; n <= bytes.size(); ++n) {
            std::vector<std::uint8_t> input{static_cast<std::uint8_t>(text ? 1 : 0)};
            input.insert(input.end(), bytes.begin(), bytes.begin() + static_cast<long>(n));
            // The entry returns 0 for every input, so this comparison is not the real test; the
            // checks inside the entry are.
            EXPECT_EQ(fuzz::FcsSampleCarrierInputOneInput(input.data(), input.size()), 0);
        }
    }
}

std::vector<std::uint8_t> Seed(const char* name) {
    std::ifstream file(std::string(KYR_TEST_SOURCE_DIR) + "/fuzz/corpus/fcs_sample_carrier_input/" +
                           name,
                       std::ios::binary);
    // A file that cannot be opened gives an empty list and no error here; the size check in the
    // test below catches it.
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(SampleCarrierTest, TheFuzzSeedsAreCarriersInBothForms) {
    for (const auto& [seed, text] : {std::pair{"seed-00", true}, std::pair{"seed-01", false}}) {
        SCOPED_TRACE(seed);
        const auto input = Seed(seed);
        ASSERT_GT(input.size(), 1U);
        EXPECT_EQ(input[0], text ? 1 : 0);
        auto carrier = Copy();
        // The first byte only names the form and is not part of the block, so it is left out here,
        // while the fuzz entry further down gets the whole input.
        ASSERT_TRUE(testing::LoadBlock(
            *carrier, std::vector<std::uint8_t>(input.begin() + 1, input.end()), text));
        EXPECT_EQ(carrier->HeldName().View(), "Plate 96");
        EXPECT_EQ(carrier->HeldRows(), 8);
        EXPECT_EQ(carrier->CountUsedCells(), 3);
        EXPECT_EQ(carrier->Positions().size(), 2U);
        EXPECT_EQ(fuzz::FcsSampleCarrierInputOneInput(input.data(), input.size()), 0);
    }
}

TEST(SampleCarrierTable, EveryMemberIsBoundAtItsPositionWithTheIndexFirst) {
    const auto& map = CFcsSampleCarrier::dispatchMap();
    EXPECT_TRUE(map.validate()) << map.validate().message();
    for (std::size_t i = 0; i < kIOleFcsSampleCarrierRows.size(); ++i) {
        const platform::MemberInfo& row = *kIOleFcsSampleCarrierRows[i];
        // The ids follow the order of the table, starting at 1. Clients can call members by
        // number, so moving a row or inserting one in the middle would change the meaning of the
        // ids after it.
        EXPECT_EQ(row.id, static_cast<platform::DispId>(i + 1)) << row.name;
        if (row.paramCount > 0) {
            EXPECT_STREQ(row.params[0].name, "Index");
        }
    }
}

} // namespace
} // namespace carrier_test
} // namespace ostra
