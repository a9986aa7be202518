// The correlation device object and the current settings' sample carrier against a separate
// mavik process on the offline instrument: what the device lists is what the hardware program's
// own objects say, laser power set through it reads back, what a client puts on the carrier
// reads back from the correlation controller's own members, and the controller's beam path
// drives the unit's wheels, pinholes and collimator.
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_sample_carrier.h>

#include "bound_fcs_method.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/interface/ole_fcs_device_interface.h>
#include <data-server/interface/ole_fcs_sample_carrier_interface.h>

#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/fcs_controller_interface.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace ostra::device_process_test {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using D = IOleFcsDevice;
using S = IOleFcsSampleCarrier;

// Starts a booted server process for each test and gives access to its hardware objects. The
// device and the carrier under test are made in the test's own process, so what they say can be
// compared with what the server's objects say.
class CorrelationUnitProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
        // A failed call becomes a null pointer here, which the assertion turns into a fatal
        // failure; the test body then does not run.
        m_hardware = platform::call<mavik::IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        ASSERT_TRUE(m_hardware);
    }

    void TearDown() override {
        // The owner is a local of the test body and has ended by now, so the carrier's pointer to
        // it is cleared before the carrier is released.
        if (m_carrier)
            m_carrier->SetOwner(nullptr);
        // The test's own objects and its references into the server are given up before the base
        // class tears down its part.
        m_carrier.reset();
        m_device.reset();
        m_hardware.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    // A member of the hardware program's own objects, by the rows it publishes.
    ComPtr<IDispatch> Collection(const platform::MemberInfo& member) {
        // The call goes by the member's id; its name serves only the failure message. A failure is
        // noted and gives null.
        auto collection = platform::callMethod(m_hardware, member.id);
        EXPECT_TRUE(collection) << member.name;
        return collection ? collection->toDispatch().valueOr(nullptr) : nullptr;
    }
    static ComPtr<IDispatch> Item(const ComPtr<IDispatch>& collection, platform::DispId pItem,
                                  const char* name) {
        // Unlike the other helpers this one notes no failure: an unknown name or a failed call
        // just gives null, which the caller has to check.
        auto item = platform::callMethod(collection, pItem, Variant(name));
        return item ? item->toDispatch().valueOr(nullptr) : nullptr;
    }
    // Asks with both the method and the property-get flag, so one helper serves rows of either
    // kind, provided they take no arguments. A failed call is noted and gives an empty Variant,
    // which then fails the caller's comparison too.
    static Variant Ask(const ComPtr<IDispatch>& object, const platform::MemberInfo& row) {
        auto value = platform::invokeDispatch(
            object.get(), row.id, platform::InvokeKind::Method | platform::InvokeKind::PropertyGet,
            {});
        EXPECT_TRUE(value) << row.name << ": " << value.error().message;
        return value ? *value : Variant();
    }

    // Calls the device through IDispatch, as an automation client would, so the ids and the
    // conversion of arguments are tested along with the answer. The arguments become Variants of
    // their C++ type, which is why callers write std::int32_t{0}.
    template <class... A>
    Variant Device(const platform::MemberInfo& row, A... args) {
        auto value = platform::callMethod(ComPtr<IDispatch>(m_device), row.id, args...);
        EXPECT_TRUE(value) << row.name << ": " << value.error().message;
        return value ? *value : Variant();
    }

    // Collects the texts of the error boxes, which the tests check at their end. As the first
    // member declared here it is destroyed last, after the pointers below.
    testing::RegisteredFakeHost m_host;
    ComPtr<IDispatch> m_document;
    ComPtr<IDispatch> m_hardware;
    ComPtr<CFcsDevice> m_device;
    ComPtr<CFcsSampleCarrier> m_carrier;
};

TEST_F(CorrelationUnitProcessTest, TheDeviceListsTheUnitAsTheHardwareProgramHasIt) {
    // Made only after the server has booted, since it looks for the server by itself.
    m_device = platform::makeCom<CFcsDevice>(); // its own "Mavik.Document" connections
    EXPECT_EQ(Device(D::GetNumberChannels), Variant(std::int32_t{2}));

    // The filters of the first emission wheel, as the wheel itself names them.
    const auto wheel = Item(Collection(mavik::IHardware::pFilterSets),
                            mavik::FamilyCommonRows<mavik::kFiltersetsIds>::pItem.id, "FCS_EF1");
    ASSERT_TRUE(wheel);
    const std::int32_t filters = Ask(wheel, mavik::IFiltersets::lPositionCount).toI4().valueOr(0);
    std::vector<std::string> named;
    // The wheel counts positions from 1, the device counts filters from 0: the device's index 0 is
    // position 1, "LP 650", and its index 3 is position 4, "None".
    for (std::int32_t i = 1; i <= filters; ++i) {
        auto filter = platform::callMethod(wheel, mavik::IFiltersets::pFilterByPosition.id, i);
        ASSERT_TRUE(filter);
        named.push_back(Ask(filter->toDispatch().valueOr(nullptr), mavik::IFilter::strName)
                            .toString()
                            .valueOr("?"));
    }
    // Pins the names themselves. Two lists left empty by failed counts would be equal to each
    // other and pass the comparison below.
    EXPECT_EQ(named, (std::vector<std::string>{"LP 650", "BP 505-550", "BP 530-600", "None"}));
    std::vector<std::string> listed;
    const std::int32_t count =
        Device(D::GetNumberEmissionFilters, std::int32_t{0}).toI4().valueOr(0);
    for (std::int32_t i = 0; i < count; ++i)
        listed.push_back(
            Device(D::GetEmissionFilterName, std::int32_t{0}, i).toString().valueOr("?"));
    EXPECT_EQ(listed, named);
    EXPECT_EQ(Device(D::GetBeamSplitterFilterName, std::int32_t{1}, std::int32_t{0}),
              Variant("Mirror"));

    // Both pinholes' limits: the pinholes' own answers, in metres and drive units.
    struct Limits {
        const char* pinhole;
        double minDiameter, maxDiameter;
        std::int32_t maxX, maxY, maxZ;
    };
    const auto pinholes = Collection(mavik::IHardware::pPinholes);
    // The two rows differ in every maximum, so a device that mixed up the channels would fail, for
    // example with 200e-6 for 250e-6.
    const Limits configured[] = {{"FCS_PH1", 10e-6, 200e-6, 500, 500, 300},
                                 {"FCS_PH2", 10e-6, 250e-6, 480, 470, 280}};
    for (std::int32_t channel = 0; channel < 2; ++channel) {
        const Limits& limits = configured[channel];
        SCOPED_TRACE(limits.pinhole);
        const auto pinhole = Item(pinholes, mavik::kPinholeIds.pItem, limits.pinhole);
        ASSERT_TRUE(pinhole);
        EXPECT_EQ(Device(D::GetPinholeName, channel), Variant(limits.pinhole));
        // The pinhole answers in micrometres and the device in metres, hence the division: 10 /
        // 1e6 is 10e-6. The fallbacks -1 and -2 differ so that two failed reads cannot agree.
        EXPECT_DOUBLE_EQ(Device(D::GetPinholeMinimumDiameter, channel).toR8().valueOr(-1),
                         Ask(pinhole, mavik::IPinhole::dMinDiameter).toR8().valueOr(-2) / 1e6);
        EXPECT_DOUBLE_EQ(Device(D::GetPinholeMinimumDiameter, channel).toR8().valueOr(-1),
                         limits.minDiameter);
        EXPECT_DOUBLE_EQ(Device(D::GetPinholeMaximumDiameter, channel).toR8().valueOr(-1),
                         limits.maxDiameter);
        EXPECT_EQ(Device(D::GetPinholeMinimumPositionX, channel),
                  Ask(pinhole, mavik::IPinhole::lMinXPosition));
        EXPECT_EQ(Device(D::GetPinholeMaximumPositionX, channel), Variant(limits.maxX));
        EXPECT_EQ(Device(D::GetPinholeMaximumPositionY, channel), Variant(limits.maxY));
        EXPECT_EQ(Device(D::GetPinholeMaximumPositionZ, channel), Variant(limits.maxZ));
        EXPECT_EQ(Device(D::GetPinholeMinimumPositionZ, channel), Variant(std::int32_t{0}));
    }

    // The laser lines of the model instrument, as the laser-line object gives them.
    const auto lines = Collection(mavik::IHardware::pLaserLines);
    const std::int32_t lineCount = Ask(lines, mavik::ILaserLines::lCount).toI4().valueOr(0);
    EXPECT_EQ(lineCount, 7);
    // Fatal when the counts differ, because the loop uses one index for both the device and the
    // laser-line object.
    ASSERT_EQ(Device(D::GetNumberAttenuators), Variant(lineCount));
    for (std::int32_t i = 0; i < lineCount; ++i) {
        // The call writes its answers into these four through the references, so each starts out
        // with the type it is to receive: a 32-bit integer, a double, a 16-bit flag and a string.
        Variant wavelength{std::int32_t{0}};
        Variant attenuation{0.0};
        Variant on{std::int16_t{0}};
        Variant laser{std::string()};
        ASSERT_TRUE(platform::call<mavik::ILaserLines::bLineInfo>(
            lines, i, Variant::byRef(wavelength), Variant::byRef(attenuation), Variant::byRef(on),
            Variant::byRef(laser)));
        // Builds the wavelength as text, so 488 becomes "488e-9", which std::stod reads as the
        // same double as the literal 488e-9. The product 488 * 1e-9 could differ in the last bit,
        // and the comparisons below are exact.
        const std::string metres = std::to_string(wavelength.toI4().valueOr(0)) + "e-9";
        SCOPED_TRACE(metres);
        EXPECT_EQ(Device(D::GetAttenuatorWavelength, i), Variant(std::stod(metres)));
        EXPECT_EQ(Device(D::GetLaserNameForAttenuator, i), laser);
        // The search by wavelength must lead to the same laser as the index does.
        EXPECT_EQ(Device(D::GetLaserNameForWavelength, std::stod(metres)), laser);
    }
    EXPECT_EQ(Device(D::GetLaserNameForWavelength, 488e-9), Variant("Argon"));

    EXPECT_EQ(Device(D::IsCollimatorVis), Variant(true));
    EXPECT_EQ(Device(D::GetCollimatorNameUv), Variant("FCS_COLL_UV"));
    EXPECT_EQ(Device(D::GetCollimatorMaximumPositionVis), Variant(std::int32_t{100}));
    EXPECT_EQ(Device(D::GetCollimatorMaximumPositionUv), Variant(std::int32_t{120}));
    EXPECT_TRUE(m_device->IsInitialised());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(m_host.host.texts().empty()) << m_host.host.texts().front();
}

TEST_F(CorrelationUnitProcessTest, LaserPowerSetThroughTheDeviceReadsBackAcrossANewBoot) {
    m_device = platform::makeCom<CFcsDevice>();
    EXPECT_EQ(Device(D::IsLaserAvailable, "Argon"), Variant(true));
    // A laser the instrument does not have is answered with false, and no box is shown for it, as
    // the check of the texts below confirms.
    EXPECT_EQ(Device(D::IsLaserAvailable, "Krypton"), Variant(false));
    EXPECT_EQ(Device(D::GetMaximumLaserPower, "Argon"), Variant(0.025));
    EXPECT_EQ(Device(D::SetRelativeLaserPower, "Argon", 0.25), Variant(true));
    // 0.25, like the 0.5 used later, is exact in binary, so it can be compared without a
    // tolerance.
    EXPECT_EQ(Device(D::GetRelativeLaserPower, "Argon"), Variant(0.25));
    EXPECT_EQ(Device(D::GetCollimatorDefaultPositionVis), Variant(std::int32_t{22}));
    EXPECT_EQ(Device(D::GetCollimatorDefaultPositionUv), Variant(std::int32_t{30}));
    EXPECT_TRUE(m_host.host.texts().empty()) << m_host.host.texts().front();

    // The hardware tree booted anew: the device holds nothing of the old one.
    ASSERT_EQ(platform::call<mavik::IMavik::bBootAll>(m_document, 2).valueOr(0), 1);
    // The same device object is used on after the boot, so a reference kept to the old laser would
    // show here. The new value differs from the earlier 0.25, so the read below can only give 0.5
    // if this call took effect.
    EXPECT_EQ(Device(D::SetRelativeLaserPower, "Argon", 0.5), Variant(true));
    EXPECT_EQ(Device(D::GetRelativeLaserPower, "Argon"), Variant(0.5));
    // NaN is refused with false, not with a failed call, and the power set before stands.
    EXPECT_EQ(Device(D::SetRelativeLaserPower, "Argon", std::numeric_limits<double>::quiet_NaN()),
              Variant(false));
    EXPECT_EQ(Device(D::GetRelativeLaserPower, "Argon"), Variant(0.5));
}

TEST_F(CorrelationUnitProcessTest, WhatAClientPutsOnTheCarrierReadsBackFromTheController) {
    const auto controller =
        platform::call<mavik::IHardware::pFcsController>(m_hardware).valueOr(nullptr);
    ASSERT_TRUE(controller);
    // Ties the carrier to the controller: the carrier knows only its owner, and the owner is made
    // with the controller.
    testing::BoundMethod method(controller);
    m_carrier = platform::makeCom<CFcsSampleCarrier>();
    m_carrier->SetOwner(&method);
    // The whole carrier is sent once. No further send follows, so each put below has to reach the
    // controller by itself.
    ASSERT_TRUE(m_carrier->SendToController());
    const ComPtr<IDispatch> client(m_carrier);
    // Takes the value alone, or an index and then the value, for the members that have one per
    // cell or position.
    const auto put = [&](const platform::MemberInfo& row, auto... indexAndValue) {
        const platform::Status done = platform::putProperty(client, row.id, indexAndValue...);
        EXPECT_TRUE(done) << row.name << ": " << done.message();
    };
    // Reads from the controller in the server process, not from the carrier, so a value the
    // carrier merely kept would not pass.
    const auto held = [&](const platform::MemberInfo& row) {
        auto value = platform::getProperty(controller, row.id);
        EXPECT_TRUE(value) << row.name << ": " << value.error().message;
        return value ? *value : Variant();
    };
    using C = mavik::IFcsController;

    put(S::ReferencePositionX, 0.0125);
    put(S::ReferencePositionY, 0.02);
    put(S::RowGap, 0.009);
    put(S::ColumnGap, 0.0045);
    put(S::Rows, std::int32_t{8});
    put(S::Columns, std::int32_t{12});
    // 8 rows of 12 columns make 96 cells, numbered 0 to 95: the first, one in between and the last
    // are marked.
    for (const std::int32_t cell : {0, 5, 95})
        put(S::SampleInChamber, cell, true);
    // Only position 1 is put, never position 0, so the array checked below must still have room
    // for two.
    put(S::SamplePositionX, std::int32_t{1}, 0.0105);
    put(S::SamplePositionY, std::int32_t{1}, 0.004);
    put(S::SamplePositionZ, std::int32_t{1}, -0.0001);
    put(S::KyrPositions, true);
    // The put itself succeeds; the refusal shows in an error box and in the gap of 0.009 that
    // stays at the controller.
    put(S::RowGap, std::numeric_limits<double>::quiet_NaN());

    EXPECT_EQ(held(C::CarrierReferencePositionX), Variant(0.0125));
    EXPECT_EQ(held(C::CarrierReferencePositionY), Variant(0.02));
    EXPECT_EQ(held(C::CarrierRowGap), Variant(0.009)) << "a NaN never reaches the controller";
    EXPECT_EQ(held(C::CarrierColumnGap), Variant(0.0045));
    EXPECT_EQ(held(C::CarrierRows), Variant(std::int32_t{8}));
    EXPECT_EQ(held(C::CarrierColumns), Variant(std::int32_t{12}));
    // Any value but 0 counts as true here, and the fallback 0 makes a failed conversion fail the
    // check.
    EXPECT_NE(held(C::UsePosArrayInsteadOfCarrier).toI4().valueOr(0), 0);

    // Copies the bytes out, since the array belongs to a Variant that may be a temporary. A value
    // without an array gives an empty vector, the same as an empty array.
    const auto bytes = [](const Variant& value) {
        const platform::SafeArray* array = value.deref().array();
        const auto data = array ? array->data<std::uint8_t>() : std::span<const std::uint8_t>();
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };
    const auto cells = bytes(held(C::SampleDistribution));
    // Four bytes for each cell, 384 in all. The assertion keeps the loop within the vector: cell
    // 95 is read from bytes 380 to 383.
    ASSERT_EQ(cells.size(), 96U * 4);
    for (std::size_t cell = 0; cell < 96; ++cell) {
        std::int32_t value = 0;
        std::memcpy(&value, cells.data() + 4 * cell, 4);
        EXPECT_EQ(value, cell == 0 || cell == 5 || cell == 95 ? 1 : 0) << cell;
    }
    const auto positions = bytes(held(C::SamplePositions));
    // Two positions of 28 bytes each. The first 24 bytes of a position are x, y and z as doubles;
    // the last 4 are not looked at here.
    ASSERT_EQ(positions.size(), 2U * 28);
    double xyz[3];
    // Position 1 starts at byte 28, which is not a multiple of 8, so the doubles are copied out
    // and not read in place.
    std::memcpy(xyz, positions.data() + 28, sizeof xyz);
    EXPECT_EQ(xyz[0], 0.0105);
    EXPECT_EQ(xyz[1], 0.004);
    EXPECT_EQ(xyz[2], -0.0001);

    put(S::KyrPositions, false);
    // The fallback is -9 because 0 is the expected answer here: a failed conversion must not pass
    // for it.
    EXPECT_EQ(held(C::UsePosArrayInsteadOfCarrier).toI4().valueOr(-9), 0);
    EXPECT_TRUE(bytes(held(C::SamplePositions)).empty());
    // Exactly one box for the whole test, the one for the NaN; no other put may have shown any.
    EXPECT_EQ(m_host.host.texts(), std::vector<std::string>{"Invalid parameter at ole call."});
}

TEST_F(CorrelationUnitProcessTest,
       TheControllersBeamPathDrivesTheUnitsWheelsPinholesAndCollimator) {
    const auto controller =
        platform::call<mavik::IHardware::pFcsController>(m_hardware).valueOr(nullptr);
    ASSERT_TRUE(controller);
    using C = mavik::IFcsController;
    // These puts go straight to the controller, with neither the device nor the carrier object in
    // between.
    const auto put = [&](const platform::MemberInfo& row, auto... indexAndValue) {
        const platform::Status done = platform::putProperty(controller, row.id, indexAndValue...);
        EXPECT_TRUE(done) << row.name << ": " << done.message();
    };
    const std::int32_t second = 1;
    // Each count is put before the entries it covers: index 1 lies within a count of 2. Detector 0
    // is left as it is, so only the second channel's wheel and pinhole are checked.
    put(C::DetectorCount, std::int32_t{2});
    put(C::DetectorFilterSet, second, Variant("FCS_EF2"));
    put(C::DetectorFilterName, second, Variant("BP 530-600"));
    put(C::DetectorPinholeName, second, Variant("FCS_PH2"));
    // In metres here, while the pinhole gives its diameter in micrometres: 70e-6 must come back as
    // 70.0.
    put(C::DetectorPinholeDiameter, second, 70e-6);
    // The positions are put as doubles, and the pinhole gives them back as whole drive steps,
    // compared below as 123, 234 and 45.
    put(C::DetectorPinholePositionX, second, 123.0);
    put(C::DetectorPinholePositionY, second, 234.0);
    put(C::DetectorPinholePositionZ, second, 45.0);
    put(C::BeamSplitterCount, std::int32_t{2});
    put(C::BeamSplitterFilterSet, std::int32_t{0}, Variant("FCS_MBS"));
    put(C::BeamSplitterFilter, std::int32_t{0}, Variant("HFT 514"));
    put(C::BeamSplitterFilterSet, second, Variant("FCS_DBS"));
    put(C::BeamSplitterFilter, second, Variant("Plate"));
    put(C::CollimatorCount, std::int32_t{1});
    put(C::CollimatorName, std::int32_t{0}, Variant("FCS_COLL_VIS"));
    put(C::CollimatorPosition, std::int32_t{0}, std::int32_t{40});

    // What each device says it was driven to (servos may take their time).
    const auto filterSets = Collection(mavik::IHardware::pFilterSets);
    // Looks the wheel up by name at each call and asks for its present filter. An answer that is
    // not text gives "?", which matches none of the expected names.
    const auto currentFilter = [&](const char* wheel) {
        return Ask(Item(filterSets, mavik::FamilyCommonRows<mavik::kFiltersetsIds>::pItem.id,
                        wheel),
                   mavik::IFiltersets::strGetCurrentFilterID)
            .toString()
            .valueOr("?");
    };
    // The filters are read once, without waiting, unlike the positions of the pinhole and the
    // collimator below.
    EXPECT_EQ(currentFilter("FCS_EF2"), "BP 530-600");
    EXPECT_EQ(currentFilter("FCS_MBS"), "HFT 514");
    EXPECT_EQ(currentFilter("FCS_DBS"), "Plate");
    const auto pinhole =
        Item(Collection(mavik::IHardware::pPinholes), mavik::kPinholeIds.pItem, "FCS_PH2");
    ASSERT_TRUE(pinhole);
    // Reads again and again until the wanted position is there or WaitUntil gives up, since a
    // drive may still be moving. A failed read counts as -1, which is none of the wanted values,
    // so it only means another try.
    const auto at = [&](const ComPtr<IDispatch>& device, const platform::MemberInfo& row,
                        std::int32_t wanted) {
        return platform::testing::WaitUntil([&] {
            return platform::getProperty(device, row.id).valueOr({}).toI4().valueOr(-1) == wanted;
        });
    };
    EXPECT_TRUE(at(pinhole, mavik::IPinhole::lXPosition, 123));
    EXPECT_TRUE(at(pinhole, mavik::IPinhole::lYPosition, 234));
    EXPECT_TRUE(at(pinhole, mavik::IPinhole::lZPosition, 45));
    // Compared with a small tolerance, because 70e-6 has no exact double and its conversion to
    // micrometres may be off in the last bits.
    EXPECT_DOUBLE_EQ(platform::getProperty(pinhole, mavik::IPinhole::dDiameter.id)
                         .valueOr({})
                         .toR8()
                         .valueOr(-1),
                     70.0);
    const auto collimator = Item(Collection(mavik::IHardware::pCollimators),
                                 mavik::kCollimatorIds.pItem, "FCS_COLL_VIS");
    ASSERT_TRUE(collimator);
    EXPECT_TRUE(at(collimator, mavik::ICollim::lValue, 40));
}

} // namespace
} // namespace ostra::device_process_test
