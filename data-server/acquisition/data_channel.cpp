// The data channel: its schema and the ratio rule of its database row.
#include <data-server/acquisition/data_channel.h>

#include <data-server/acquisition/database_columns.h>

#include <algorithm>

namespace ostra {

namespace {
using C = COleDataChannel;
using I = IOleDataChannel;
constexpr std::uint8_t kDataChannelCA = kCopied | kAssigned;
constexpr auto kDataChannel14 = kDatabaseVersion14;
constexpr auto kDataChannel17 = kDatabaseVersion17;

// The columns of how a ratio channel is computed: read only for a ratio channel.
enum : std::uint8_t { kRatio = 1 };

// ColorRef is the data server's own: the scan controller does not get it.
constexpr auto kDataChannelFields = std::to_array<AcquisitionField<C>>({
    OwnKeyField<C>(&C::m_idDataChannel, "IDDataChannel"),
    OwnerKeyField<C>(&C::m_idTrack, "IDTrack").NotLoaded(),
    TextField<C>(I::Name, &C::m_name, kAllSets).Sent().Stored(),
    LongField<C>(I::MMFIndex, &C::m_mmfIndex, kDataChannelCA).Sent().StoredAs("MMF Index"),
    LongField<C>(I::ColorRef, &C::m_colorRef, kCopied).Stored(),
    LongField<C>(I::SampleType, &C::m_sampleType, kAllSets).Sent().Stored(1).Since(kDataChannel14),
    LongField<C>(I::BitsPerSample, &C::m_bitsPerSample, kDataChannelCA)
        .Sent()
        .Stored(8)
        .Since(kDataChannel14),
    BoolField<C>(I::Acquire, &C::m_acquire, kDataChannelCA)
        .Sent()
        .Stored(true)
        .Since(kDataChannel17),
    LongField<C>(I::RatioType, &C::m_ratioType, kAllSets).Sent().Stored().Since(kDataChannel17),
    LongField<C>(I::RatioTrack1, &C::m_ratioTrack1, kDataChannelCA)
        .Sent()
        .Stored()
        .Since(kDataChannel17)
        .InGroup(kRatio),
    LongField<C>(I::RatioTrack2, &C::m_ratioTrack2, kDataChannelCA)
        .Sent()
        .Stored()
        .Since(kDataChannel17)
        .InGroup(kRatio),
    TextField<C>(I::RatioChannel1, &C::m_ratioChannel1, kDataChannelCA)
        .Sent()
        .Stored("Ch1")
        .Since(kDataChannel17)
        .InGroup(kRatio),
    TextField<C>(I::RatioChannel2, &C::m_ratioChannel2, kDataChannelCA)
        .Sent()
        .Stored("Ch1")
        .Since(kDataChannel17)
        .InGroup(kRatio),
    DoubleField<C>(I::RatioConstant1, &C::m_ratioConstant1, kAllSets)
        .Sent()
        .Stored()
        .Since(kDataChannel17)
        .InGroup(kRatio),
    DoubleField<C>(I::RatioConstant2, &C::m_ratioConstant2, kAllSets)
        .Sent()
        .Stored()
        .Since(kDataChannel17)
        .InGroup(kRatio),
    DoubleField<C>(I::RatioConstant3, &C::m_ratioConstant3, kAllSets)
        .Sent()
        .Stored()
        .Since(kDataChannel17)
        .InGroup(kRatio),
    DoubleField<C>(I::RatioConstant4, &C::m_ratioConstant4, kAllSets)
        .Sent()
        .Stored()
        .Since(kDataChannel17)
        .InGroup(kRatio),
});
} // namespace

std::span<const AcquisitionField<C>> COleDataChannel::Fields() {
    return kDataChannelFields;
}

const platform::DispatchMap& COleDataChannel::dispatchMap() {
    static const platform::DispatchMap map("IOleDataChannel", I::kRows,
                                           PropertyEntries<C>(kDataChannelFields));
    return map;
}

bool COleDataChannel::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

bool COleDataChannel::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                                       std::int32_t ownerKey) {
    if (!LoadFromRow(*this, ok, records, version, ownerKey, ColumnsOutsideGroup{kRatio}))
        return false;
    m_ratioType = std::clamp(m_ratioType, 0, 3);
    if (m_ratioType > 0) {
        CColumnReader read(*records, ok);
        ReadColumns(read, *this, version, ColumnsInGroup{kRatio});
        return true;
    }
    // Any other channel computes no ratio, whatever its row holds.
    m_ratioTrack1 = 0;
    m_ratioTrack2 = 0;
    ok = m_ratioChannel1.Assign("Ch1") && ok;
    ok = m_ratioChannel2.Assign("Ch1") && ok;
    m_ratioConstant1 = 0.0;
    m_ratioConstant2 = 0.0;
    m_ratioConstant3 = 1.0;
    m_ratioConstant4 = 0.0;
    return true;
}

} // namespace ostra
