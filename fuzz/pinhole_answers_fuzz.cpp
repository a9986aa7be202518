// Fuzz target: what the data server answers the Pinhole Adjustment dialog — the device's channel
// count and pinhole limits, a stored beam path's diameters and positions, its collimator, the
// positions an automatic adjustment finds — and then a sequence of steps, channel choices and
// automatic adjustments.
//
// Input: 1 byte of channels, per channel 6 int32 limits (x, y, z minimum and maximum) and 6
// doubles (diameter limits, stored diameter, stored x, y, z); 1 byte collimator, 2 int32
// (default, stored), 1 byte dichroic, 1 double found position; then steps of 5 bytes (what to
// do, an int32). What must hold: a position text lies within its channel's limits whenever they
// are a range from 0 up; a step beyond them changes nothing; no value that is not a finite
// number is ever written to a beam path.
#include "fuzz_check.h"

#include <correlation-module/pinhole_adjust_model.h>
#include <correlation-module/tests/fake_method_database.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::Variant;
using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;
using Ostra = ostra::IOstra;
using fluctor::test_support::FakeObject;

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    if (size >= sizeof(T)) {
        std::memcpy(&value, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    } else {
        size = 0;
    }
    return value;
}

using Values = std::map<std::pair<platform::DispId, std::int32_t>, Variant>;

bool Finite(const Variant& value) {
    const auto number = value.toR8();
    return !number || std::isfinite(*number);
}

// A value that is not a finite number may stand only where the data server put it: in the
// answers the input gave (`given`), or as a found position when `found` is not finite.
void CheckFinite(const FakeObject& object, const Values& given, bool foundIsFinite,
                 const char* what) {
    for (const auto& [key, value] : object.values) {
        if (Finite(value))
            continue;
        const auto it = given.find(key);
        const bool givenSo = it != given.end() && !Finite(it->second);
        const bool foundSo = !foundIsFinite && key.first >= BeamPath::DetectorPinholePositionX.id &&
                             key.first <= BeamPath::DetectorPinholePositionZ.id;
        FUZZ_CHECK(givenSo || foundSo, std::string(what) + " DISPID " + std::to_string(key.first) +
                                           " index " + std::to_string(key.second));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fluctor::test_support::FakeMethodDatabase fake;
    const std::int32_t channels = Take<std::uint8_t>(data, size) % 3;
    fake.SetChannels(channels);
    auto path = fake.AddBeamPath("Fuzz");
    path->Set(BeamPath::DetectorCount.id, Variant(channels));
    path->Set(BeamPath::AttenuatorCount.id, Variant(std::int32_t{1}));
    path->Set(BeamPath::AttenuatorWavelength.id, 0, Variant(488e-9));
    const platform::MemberInfo* limits[] = {
        &Device::GetPinholeMinimumPositionX, &Device::GetPinholeMaximumPositionX,
        &Device::GetPinholeMinimumPositionY, &Device::GetPinholeMaximumPositionY,
        &Device::GetPinholeMinimumPositionZ, &Device::GetPinholeMaximumPositionZ};
    const platform::MemberInfo* stored[] = {&BeamPath::DetectorPinholePositionX,
                                            &BeamPath::DetectorPinholePositionY,
                                            &BeamPath::DetectorPinholePositionZ};
    for (std::int32_t c = 0; c < 2; ++c) {
        for (const platform::MemberInfo* row : limits)
            fake.device->Set(row->id, c, Variant(Take<std::int32_t>(data, size)));
        fake.device->Set(Device::GetPinholeMinimumDiameter.id, c,
                         Variant(Take<double>(data, size)));
        fake.device->Set(Device::GetPinholeMaximumDiameter.id, c,
                         Variant(Take<double>(data, size)));
        path->Set(BeamPath::DetectorPinholeDiameter.id, c, Variant(Take<double>(data, size)));
        for (const platform::MemberInfo* row : stored)
            path->Set(row->id, c, Variant(Take<double>(data, size)));
    }
    const bool collimator = (Take<std::uint8_t>(data, size) & 1) != 0;
    fake.device->Set(Device::IsCollimatorVis.id, Variant(collimator));
    fake.device->Set(Device::GetCollimatorDefaultPositionVis.id,
                     Variant(Take<std::int32_t>(data, size)));
    path->Set(BeamPath::CollimatorCount.id, Variant(std::int32_t{collimator ? 1 : 0}));
    path->Set(BeamPath::CollimatorPosition.id, 0, Variant(Take<std::int32_t>(data, size)));
    static const char* const kDichroics[] = {"Split", "Mirror", "None"};
    path->Set(BeamPath::BeamSplitterCount.id, Variant(std::int32_t{2}));
    path->Set(BeamPath::BeamSplitterFilterName.id, 1,
              Variant(std::string(kDichroics[Take<std::uint8_t>(data, size) % 3])));
    const double found = Take<double>(data, size);
    const Values given = path->values;

    fake.device->methods[Device::GetLaserNameForWavelength.id] = [](std::span<Variant>) {
        return Variant(std::string("Line"));
    };
    fake.device->methods[Device::IsLaserAvailable.id] = [](std::span<Variant>) {
        return Variant(true);
    };
    fake.device->methods[Device::IsLaserOn.id] = [](std::span<Variant>) { return Variant(true); };
    fake.current->methods[ostra::IOleFcsMeasureParameters::SetBeamPath.id] =
        [&](std::span<Variant>) {
            fake.currentBeamPath->values = path->values;
            return Variant(std::int16_t{-1});
        };
    const auto adjust = [&](std::vector<const platform::MemberInfo*> axes) {
        return [&fake, &found, axes = std::move(axes)](std::span<Variant> a) {
            const std::int32_t c = a[0].deref().toI4().valueOr(0);
            for (const platform::MemberInfo* row : axes)
                fake.currentBeamPath->Set(row->id, c, Variant(found));
            return Variant(std::int16_t{-1});
        };
    };
    fake.ostra->methods[Ostra::FcsStartAutomaticPinholeAdjustX.id] = adjust({stored[0]});
    fake.ostra->methods[Ostra::FcsStartAutomaticPinholeAdjustY.id] = adjust({stored[1]});
    fake.ostra->methods[Ostra::FcsStartAutomaticPinholeAdjustZ.id] = adjust({stored[2]});
    fake.ostra->methods[Ostra::FcsStartAutomaticPinholeAdjustXYZ.id] =
        adjust({stored[0], stored[1], stored[2]});

    fluctor::CPinholeAdjustModel model(*fake.server, {});
    model.Open("Fuzz");
    model.LoadBeamPath("Fuzz");
    model.MarkInitialised();

    const auto check = [&](const std::string& step) {
        const fluctor::PinholeAdjustView view = model.View();
        for (std::size_t a = 0; a < 3; ++a)
            if (view.minimum[a] >= 0 && view.minimum[a] <= view.maximum[a] && model.IsLoaded())
                FUZZ_CHECK(view.position[a] >= view.minimum[a] &&
                               view.position[a] <= view.maximum[a],
                           step + ": axis " + std::to_string(a) + " shows " +
                               std::to_string(view.position[a]) + " outside " +
                               std::to_string(view.minimum[a]) + " ... " +
                               std::to_string(view.maximum[a]));
        FUZZ_CHECK(std::isfinite(view.diameter), step);
        CheckFinite(*path, given, true, "stored beam path");
        CheckFinite(*fake.currentBeamPath, given, std::isfinite(found), "measurement beam path");
    };
    check("load");
    while (size >= 5) {
        const std::uint8_t what = Take<std::uint8_t>(data, size);
        const std::int32_t value = Take<std::int32_t>(data, size);
        switch (what % 4) {
        case 0: {
            const auto axis = static_cast<fluctor::PinholeAxis>(static_cast<unsigned>(value) % 3);
            const std::int32_t target = value / 3;
            const fluctor::PinholeAdjustView before = model.View();
            const auto a = static_cast<std::size_t>(axis);
            const bool beyond = target < before.minimum[a] || target > before.maximum[a];
            const bool stepped = model.Step(axis, target);
            if (beyond) {
                FUZZ_CHECK(!stepped, "a step beyond the limits");
                FUZZ_CHECK(model.View().position == before.position, "a refused step changed");
            }
            break;
        }
        case 1:
            model.SelectChannel(value & 1);
            break;
        case 2:
            (void)model.AutoAdjust(
                static_cast<fluctor::PinholeAdjustKind>(static_cast<unsigned>(value) % 4));
            break;
        case 3:
            model.SetDiameter(value / 16.0);
            break;
        }
        check("step " + std::to_string(what % 4));
    }
    model.Close();
    return 0;
}
