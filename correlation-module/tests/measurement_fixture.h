// The scripted data server as the Method Measurement dialog's tests start it: the current
// parameters of "Method A" on the orientated 2 x 3 carrier "Plate" (9 mm apart, no chamber
// marked) with the adjusted beam path "Path"; and the carrier's stored distribution read and
// written as one integer per chamber.
#pragma once

#include <correlation-module/byte_array_variant.h>
#include <correlation-module/tests/fake_method_database.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fluctor::test_support {

inline void StoreDistribution(FakeObject& carrier, const std::vector<std::int32_t>& chambers) {
    std::vector<std::uint8_t> bytes(chambers.size() * 4);
    if (!bytes.empty())
        std::memcpy(bytes.data(), chambers.data(), bytes.size());
    platform::Variant value;
    ASSERT_TRUE(VariantFromBytes(&value, bytes));
    carrier.Set(ostra::IOleFcsSampleCarrier::SampleDistribution.id, value);
}

// Reading leaves the stored value as it was.
inline std::vector<std::int32_t> StoredDistribution(FakeObject& carrier) {
    platform::Variant copy = carrier.Value(ostra::IOleFcsSampleCarrier::SampleDistribution.id);
    const auto bytes = BytesFromVariant(copy);
    std::vector<std::int32_t> chambers(bytes ? bytes->size() / 4 : 0);
    if (!chambers.empty())
        std::memcpy(chambers.data(), bytes->data(), bytes->size());
    return chambers;
}

// The carrier "Plate".
inline platform::ComPtr<FakeObject> SetUpMeasurement(FakeMethodDatabase& db) {
    using platform::Variant;
    using Carrier = ostra::IOleFcsSampleCarrier;
    db.AddMethod("Method A", "Path");
    db.current->Set(ostra::IOleFcsMeasureParameters::MethodName.id, Variant("Method A"));
    db.currentCarrier->Set(Carrier::Name.id, Variant("Plate"));
    db.currentBeamPath->Set(ostra::IOleFcsBeamPath::Name.id, Variant("Path"));
    auto plate = db.AddCarrier("Plate");
    plate->Set(Carrier::Rows.id, Variant(std::int32_t{2}));
    plate->Set(Carrier::Columns.id, Variant(std::int32_t{3}));
    plate->Set(Carrier::RowGap.id, Variant(9e-3));
    plate->Set(Carrier::ColumnGap.id, Variant(9e-3));
    plate->Set(Carrier::ReferencePositionX.id, Variant(0.0));
    plate->Set(Carrier::ReferencePositionY.id, Variant(0.0));
    StoreDistribution(*plate, std::vector<std::int32_t>(6, 0));
    auto path = db.AddBeamPath("Path");
    path->Set(ostra::IOleFcsBeamPath::PinholeAdjustment.id, Variant(platform::OleDate{45000.0}));
    return plate;
}

} // namespace fluctor::test_support
