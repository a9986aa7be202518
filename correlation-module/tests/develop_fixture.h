// The scripted data server as the Method Optimization window's tests start it: the method
// "Method A" on "Path", which splits 488 nm ("Argon") and 633 nm ("HeNe") to the channels "Green"
// and "Red" through the dichroic "NFT 545" (every detector adjusted); the method measures
// channel 1 only; the device's pinholes run from 10 to 500 µm; lasers a test names are missing or
// off; saves succeed when a test says so; one-position measurements are recorded.
#pragma once

#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/tests/measurement_fixture.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fluctor::test_support {

// Scripts a measurement's server objects for tests, layering handlers on the device and root fakes
// and default values on the current parameters. The constructor does the wiring in order:
// SetUpMeasurement comes first, because the next line takes the first beam path from the list it
// has to have filled. The handlers hold this object's address and look at its public fields on
// each call, so a test can change a laser name, the two sets or the save flag after construction.
// What the code under test sends back ends up in the measured positions, the write flag and the
// parameter table.
class DevelopServer {
public:
    using Variant = platform::Variant;
    using Ostra = ostra::IOstra;
    using Parameters = ostra::IOleFcsMeasureParameters;
    using BeamPath = ostra::IOleFcsBeamPath;
    using Device = ostra::IOleFcsDevice;

    DevelopServer() {
        plate = test_support::SetUpMeasurement(fake);
        path = fake.beamPaths[0];
        DescribePath(path, "NFT 545");
        // Wavelengths arrive in metres and split at 500 nm: 488e-9 gives firstLaser, 633e-9 gives
        // "HeNe". An argument that does not convert counts as 0 and so gives firstLaser too.
        fake.device->methods[Device::GetLaserNameForWavelength.id] = [this](std::span<Variant> a) {
            const double w = a[0].deref().toR8().valueOr(0);
            return Variant(w < 5e-7 ? firstLaser : std::string("HeNe"));
        };
        // Availability and being on are separate answers from separate sets, so a laser can be
        // present but off. Names are compared exactly, case included.
        fake.device->methods[Device::IsLaserAvailable.id] = [this](std::span<Variant> a) {
            return Variant(missing.count(a[0].deref().toString().valueOr("")) == 0);
        };
        fake.device->methods[Device::IsLaserOn.id] = [this](std::span<Variant> a) {
            return Variant(off.count(a[0].deref().toString().valueOr("")) == 0);
        };
        // Diameters are in metres, so 1e-5 is 10 µm. The index counts from 0 while the name counts
        // from 1: index 0 is "PH1".
        for (std::int32_t c = 0; c < 2; ++c) {
            fake.device->Set(Device::GetPinholeMinimumDiameter.id, c, Variant(1e-5));
            fake.device->Set(Device::GetPinholeMaximumDiameter.id, c, Variant(0.0005));
            fake.device->Set(Device::GetPinholeName.id, c, Variant("PH" + std::to_string(c + 1)));
        }
        // Answers 0 until a test sets saveSucceeds, so a test that needs a successful save has to
        // ask for it.
        fake.ostra->methods[Ostra::FcsSaveMeasureParamsToMethodDb.id] = [this](std::span<Variant>) {
            return Variant(static_cast<std::int16_t>(saveSucceeds ? 1 : 0));
        };
        // Records the position without measuring anything. An entry of -2 means the argument did
        // not convert to an integer.
        fake.ostra->methods[Ostra::FcsStartMeasureOnePosition.id] = [this](std::span<Variant> a) {
            measuredAt.push_back(a[0].deref().toI4().valueOr(-2));
            return Variant();
        };
        fake.ostra->methods[Ostra::FcsMoveToMeasurePosition.id] = [](std::span<Variant>) {
            return Variant(std::int16_t{1});
        };
        // Keeps only the last argument sent; -1 remains when the member was never called.
        fake.ostra->methods[Ostra::SetWriteToMethodAllowed.id] = [this](std::span<Variant> a) {
            writeAllowed = a[0].deref().toI4().valueOr(-1);
            return Variant(std::int16_t{1});
        };
        const auto& p = fake.current;
        p->Set(Parameters::MeasureTime.id, Variant(10.0));
        p->Set(Parameters::MeasureRepeatCount.id, Variant(std::int32_t{1}));
        // The count is three, but only correlation 0 gets its channels below; reading the channels
        // of 1 or 2 answers an empty Variant.
        p->Set(Parameters::CorrelationCount.id, Variant(std::int32_t{3}));
        p->Set(Parameters::CorrelationChannelA.id, 0, Variant(std::int32_t{1}));
        p->Set(Parameters::CorrelationChannelB.id, 0, Variant(std::int32_t{0}));
        // Gives each of the three indices a stored type for every listed parameter, so a read of
        // them does not come back empty.
        for (std::int32_t c = 0; c < 3; ++c) {
            p->Set(Parameters::FitNumberComponents.id, c, Variant(std::int32_t{1}));
            for (const platform::MemberInfo* type :
                 {&Parameters::FitDiffusionTime1Type, &Parameters::FitDiffusionTime2Type,
                  &Parameters::FitDiffusionTime3Type, &Parameters::FitFraction1Type,
                  &Parameters::FitFraction2Type, &Parameters::FitFraction3Type,
                  &Parameters::FitNumberParticlesType, &Parameters::FitStructureParamType,
                  &Parameters::FitTripletFractionType, &Parameters::FitTripletLifetimeType})
                p->Set(type->id, c, Variant(std::int32_t{1}));
        }
    }

    // Writes one complete two-detector description into an entry, overwriting the same members, so
    // a test can describe further paths with another dichroic. The default first name ends in two
    // blanks and is stored with them; it equals "Green" only after trimming.
    void DescribePath(const platform::ComPtr<FakeObject>& entry, const std::string& dichroic,
                      const std::string& channel1 = "Green  ") {
        entry->Set(BeamPath::PinholeAdjustment.id, Variant(platform::OleDate{45000.0}));
        entry->Set(BeamPath::AttenuatorCount.id, Variant(std::int32_t{2}));
        // The attenuator wavelengths lie on either side of the 5e-7 split in the laser handler, so
        // each one leads to a different laser.
        entry->Set(BeamPath::AttenuatorWavelength.id, 0, Variant(488e-9));
        entry->Set(BeamPath::AttenuatorWavelength.id, 1, Variant(633e-9));
        entry->Set(BeamPath::BeamSplitterCount.id, Variant(std::int32_t{2}));
        entry->Set(BeamPath::BeamSplitterFilterName.id, 0, Variant("HFT 1"));
        entry->Set(BeamPath::BeamSplitterFilterName.id, 1, Variant(dichroic));
        entry->Set(BeamPath::DetectorCount.id, Variant(std::int32_t{2}));
        entry->Set(BeamPath::DetectorFilterName.id, 0, Variant("BP 1"));
        entry->Set(BeamPath::DetectorFilterName.id, 1, Variant("LP 2"));
        entry->Set(BeamPath::DetectorName.id, 0, Variant(channel1));
        entry->Set(BeamPath::DetectorName.id, 1, Variant("Red"));
        // Fills all three axes for both detectors, six values in all; an axis left out would read
        // as empty.
        for (std::int32_t c = 0; c < 2; ++c)
            for (const platform::MemberInfo* axis :
                 {&BeamPath::DetectorPinholePositionX, &BeamPath::DetectorPinholePositionY,
                  &BeamPath::DetectorPinholePositionZ})
                entry->Set(axis->id, c, Variant(10.0));
    }

    // Looks straight into the value table, so the read is not counted as a call and runs no
    // handler. A value that does not convert to text shows as "?".
    std::string Stored(const platform::MemberInfo& row) {
        return fake.current->Value(row.id).toString().valueOr("?");
    }

    FakeMethodDatabase fake;
    platform::ComPtr<FakeObject> plate, path;
    std::string firstLaser = "Argon";
    // Both start empty: every laser is available and on until a test inserts its name.
    std::set<std::string> missing, off;
    bool saveSucceeds = false;
    std::int32_t writeAllowed = -1;
    std::vector<std::int32_t> measuredAt;
};

} // namespace fluctor::test_support
