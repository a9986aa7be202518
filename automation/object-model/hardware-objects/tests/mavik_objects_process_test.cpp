// The device objects against a separate mavik process on the offline instrument: selected by
// position and by name they answer the instrument's own values, and the conversions they make
// reach it.
#include <automation/object-model/hardware-objects/mavik_amplifiers.h>
#include <automation/object-model/hardware-objects/mavik_collimators.h>
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>
#include <automation/object-model/hardware-objects/mavik_focus.h>
#include <automation/object-model/hardware-objects/mavik_integrators.h>
#include <automation/object-model/hardware-objects/mavik_laser_lines.h>
#include <automation/object-model/hardware-objects/mavik_lasers.h>
#include <automation/object-model/hardware-objects/mavik_objective_revolver.h>
#include <automation/object-model/hardware-objects/mavik_pinholes.h>
#include <automation/object-model/hardware-objects/mavik_pmts.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/hardware-objects/mavik_servos.h>
#include <automation/object-model/hardware-objects/mavik_shutters.h>
#include <automation/object-model/hardware-objects/mavik_stages.h>
#include <automation/object-model/hardware-objects/mavik_triggers.h>
#include <automation/object-model/hardware-objects/scanner_calibration.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Each test gets its own booted server. The test body reads the instrument directly through
// m_hardware and compares that with what a device object, attached to the same driver, answers for
// the same item. Both sides therefore look at one tree in one process, and a difference comes from
// the object's own work.
class MavikObjectsProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown can meet drivers that were never bound.
        const ComPtr<IDispatch> document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(document);
        m_document.AttachDispatch(document);
        m_hardware = m_document.Step<HardwareFace, mavik::IMavik::pHardwareObjects>();
        ASSERT_TRUE(m_hardware.IsBound());
    }
    void TearDown() override {
        // The hardware driver goes first and the document it was reached from second, both before
        // the base class tears down, so the fixture holds no reference into the server by then.
        // Objects made in a test body are locals and are already gone when this runs.
        m_hardware.ReleaseDispatch();
        m_document.ReleaseDispatch();
        ServerProcessFixture::TearDown();
    }

    template <class T>
    ComPtr<T> Object() {
        auto object = platform::makeCom<T>();
        // This is an EXPECT because gtest's fatal assertions need a function that returns void. A
        // failed attach is recorded, and the object is still returned to the caller.
        EXPECT_TRUE(object->Attach(&m_hardware));
        return object;
    }

    // Every item selected by position and then by its name answers the item's own name and
    // `value` (the object's member `valueId`, the item's `ItemValue` read directly).
    template <class T, class Face, mavik::FamilyDispIds Ids, const platform::MemberInfo& Collection,
              const platform::MemberInfo& NameRow, const platform::MemberInfo& ItemValue>
    void ExpectItemsAnswer(platform::DispId countId, platform::DispId selectId,
                           platform::DispId nameId, platform::DispId valueId) {
        using Rows = mavik::FamilyCommonRows<Ids>;
        SCOPED_TRACE(Face::kName);
        const ComPtr<IDispatch> object(Object<T>());
        const auto collection = m_hardware.Step<Face, Collection>();
        const std::int32_t n = collection.template Call<Rows::lCount>();
        // Without at least one item the loop below would check nothing and the test would pass, so
        // an empty collection counts as a failure.
        ASSERT_GT(n, 0);
        // Answers are compared as text, so the count matches whatever integer type the object's
        // Variant carries.
        EXPECT_EQ(Text(platform::callMethod(object, countId)), std::to_string(n));
        for (std::int32_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const auto item = collection.template Step<Face, Rows::pItem>(Variant(i));
            const std::string name = item.template Call<NameRow>();
            // Wrapping the direct value in a Variant sends it through the same text conversion as
            // the object's answer, so a double gain, a whole-number state and a status string can
            // all use this one template.
            const auto itemValue = [&] { return Text(Variant(item.template Call<ItemValue>())); };
            // The same select member takes both kinds of argument: a zero-based position and a
            // name. After either one the object must report this item's name and value.
            for (const Variant& which : {Variant(i), Variant(name)}) {
                ASSERT_EQ(Text(platform::callMethod(object, selectId, which)), Text(Variant(true)));
                EXPECT_EQ(Text(platform::callMethod(object, nameId)), name);
                // Some simulated devices still move after the boot: the object's answer must be
                // the value the item had just before or just after it, once they stopped.
                std::string before, answer, after;
                (void)platform::testing::WaitUntil([&] {
                    // The two direct readings enclose the object's answer. For a device moving
                    // from 100 to 102, the readings 100, 101, 101 are accepted because the answer
                    // equals the later one, while 100, 101, 102 match neither side and lead to
                    // another round.
                    before = itemValue();
                    answer = Text(platform::getProperty(object, valueId));
                    after = itemValue();
                    return answer == before || answer == after;
                });
                // The result of the wait is dropped because the three texts live outside the
                // lambda. The last round is judged again here, and a timeout then shows the actual
                // readings.
                EXPECT_TRUE(answer == before || answer == after)
                    << answer << " read between " << before << " and " << after;
            }
        }
    }

    // A servo moves toward a written value over some time: its value once it reached `target`
    // or the wait ran out.
    static std::int32_t SettledValue(const CDispatchDriver<ServoFace>& servo, std::int32_t target) {
        std::int32_t now = servo.Call<mavik::IServo::lValue>();
        (void)platform::testing::WaitUntil([&] {
            now = servo.Call<mavik::IServo::lValue>();
            return now == target;
        });
        return now;
    }

    // A failed call turns into a text starting with "error: ", so a comparison fails with the
    // reason visible and the test needs no separate check before each value.
    static std::string Text(const platform::Expected<Variant>& v) {
        return v ? v->toString().valueOr("?") : "error: " + v.error().message;
    }
    static std::string Text(const Variant& v) { return v.toString().valueOr("?"); }

    CDispatchDriver<MavikFace> m_document;
    // Object() passes the address of this driver to Attach, so the member has to stay in place for
    // as long as a test uses its objects.
    CDispatchDriver<HardwareFace> m_hardware;
};

using H = mavik::IHardware;

TEST_F(MavikObjectsProcessTest, ObjectsSelectedByPositionAndByNameAnswerTheInstrumentsValues) {
    // The four numbers are the object's member ids for count, select, name and value, in that
    // order. For amplifiers, method 3 counts, method 5 selects, method 6 names the current item
    // and property 1 is compared with the hardware's dGain.
    ExpectItemsAnswer<MavikAmplifiers, AmplifierFace, mavik::kAmplifierIds, H::pAmplifiers,
                      mavik::FamilyCommonRows<mavik::kAmplifierIds>::strName,
                      mavik::IAmplifier::dGain>(3, 5, 6, 1);
    ExpectItemsAnswer<MavikPmts, PhotoDetectorFace, mavik::kPhotoDetectorIds, H::pPhotoDetectors,
                      mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>::strName,
                      mavik::IPhotoDetector::dMaxVoltage>(5, 6, 7, 10);
    // For integrators the compared value is the status text, member 6, where the other families
    // here compare a number.
    ExpectItemsAnswer<MavikIntegrators, IntegratorFace, mavik::kIntegratorIds, H::pIntegrators,
                      mavik::FamilyCommonRows<mavik::kIntegratorIds>::strName,
                      mavik::FamilyCommonRows<mavik::kIntegratorIds>::strStatus>(1, 3, 4, 6);
    ExpectItemsAnswer<MavikServos, ServoFace, mavik::kServoIds, H::pServos,
                      mavik::FamilyCommonRows<mavik::kServoIds>::strName, mavik::IServo::lValue>(
        4, 6, 7, 2);
    ExpectItemsAnswer<MavikShutters, ShutterFace, mavik::kShutterIds, H::pShutters,
                      mavik::FamilyCommonRows<mavik::kShutterIds>::strName,
                      mavik::IShutter::lValue>(2, 4, 5, 1);
    ExpectItemsAnswer<MavikCollimators, CollimFace, mavik::kCollimatorIds, H::pCollimators,
                      mavik::FamilyCommonRows<mavik::kCollimatorIds>::strName,
                      mavik::ICollim::lValue>(3, 4, 5, 1);
    // The pinhole name row comes from IPinhole itself, while the other calls take theirs from the
    // family's common rows.
    ExpectItemsAnswer<MavikPinholes, PinholeFace, mavik::kPinholeIds, H::pPinholes,
                      mavik::IPinhole::strName, mavik::IPinhole::dDiameter>(3, 4, 6, 1);
    ExpectItemsAnswer<MavikLasers, LaserFace, mavik::kLaserIds, H::pLasers,
                      mavik::FamilyCommonRows<mavik::kLaserIds>::strName, mavik::ILaser::lState>(
        3, 14, 5, 1);
}

TEST_F(MavikObjectsProcessTest, FilterSetsByNameAnswerTheirFilters) {
    using Sets = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;
    const ComPtr<IDispatch> object(Object<MavikFilterSets>());
    const auto direct = m_hardware.Step<FiltersetsFace, H::pFilterSets>();
    const std::int32_t n = direct.Call<Sets::lCount>();
    ASSERT_GT(n, 0);
    // A single set may have no filters, so the loop does not insist on them per set. This total
    // makes sure that the inner checks ran at least once.
    std::int32_t filtersSeen = 0;
    for (std::int32_t s = 0; s < n; ++s) {
        const auto set = direct.Step<FiltersetsFace, Sets::pItem>(Variant(s));
        const std::string name = set.Call<Sets::strName>();
        SCOPED_TRACE(name);
        ASSERT_EQ(Text(platform::callMethod(object, 8, name)), Text(Variant(true)));
        // A set is read through the same face as the collection, so lCount depends on where it is
        // asked: on the collection it gave the number of sets, here it gives the number of filters
        // in this set.
        const std::int32_t filters = set.Call<Sets::lCount>();
        EXPECT_EQ(Text(platform::callMethod(object, 9)), std::to_string(filters));
        for (std::int32_t i = 0; i < filters; ++i) {
            // The instrument numbers filters from 1 and the object from 0, so filter index 0 on
            // the object is compared with hardware position 1.
            const auto filter = set.Step<FilterFace, mavik::IFiltersets::pFilterByPosition>(i + 1);
            const std::string filterName = filter.Call<mavik::IFilter::strName>();
            EXPECT_EQ(Text(platform::callMethod(object, 10, i)), filterName);
            const std::string wavelength = Text(platform::callMethod(object, 13, i));
            // Member 13 finds the wavelength by index and member 22 by filter name. Both have to
            // lead to the same filter, so their answers are compared with each other.
            EXPECT_EQ(Text(platform::callMethod(object, 22, filterName)), wavelength);
            ++filtersSeen;
        }
        const std::int32_t inBeam = set.Call<mavik::IFiltersets::lGetPosition>();
        // An answer that does not convert to a whole number becomes -1. Only an index above zero,
        // in a set that has filters, goes on to member 11, whose answer must be the position the
        // instrument reports.
        const std::int32_t index =
            platform::callMethod(object, 21).valueOr(Variant()).toI4().valueOr(-1);
        if (filters > 0 && index > 0) {
            EXPECT_EQ(Text(platform::callMethod(object, 11, index)), std::to_string(inBeam));
        }
    }
    EXPECT_GT(filtersSeen, 0);
}

TEST_F(MavikObjectsProcessTest, ObjectiveRevolverAnswersItsObjectivesByPosition) {
    using Revs = mavik::FamilyCommonRows<mavik::kObjRevIds>;
    const ComPtr<IDispatch> object(Object<MavikObjectiveRevolver>());
    const auto revolver =
        m_hardware.Step<ObjRevFace, H::pObjectiveRevolvers>().Step<ObjRevFace, Revs::pItem>(
            Variant(std::int32_t{0}));
    const std::int32_t n = revolver.Call<mavik::IObjRev::lPositionCount>();
    ASSERT_GT(n, 0);
    EXPECT_EQ(Text(platform::callMethod(object, 15)), std::to_string(n));
    std::int32_t found = 0;
    // Positions count from 1 on both sides here, so p goes unchanged to the hardware and to the
    // object, unlike the filter indexes.
    for (std::int32_t p = 1; p <= n; ++p) {
        SCOPED_TRACE(p);
        const auto objective =
            revolver.Step<ObjectiveFace, mavik::IObjRev::pObjectiveByPosition>(p);
        // A position without an objective gives an unbound driver. The object must then answer -1
        // from member 6, and there is no name or magnification to compare.
        if (!objective.IsBound()) {
            EXPECT_EQ(Text(platform::callMethod(object, 6, p)), "-1");
            continue;
        }
        ++found;
        EXPECT_EQ(Text(platform::callMethod(object, 5, p)),
                  objective.Call<mavik::IObjective::strName>());
        const std::int32_t position = objective.Call<mavik::IObjective::lPosition>();
        EXPECT_EQ(Text(platform::callMethod(object, 6, p)), std::to_string(position));
        EXPECT_EQ(Text(platform::callMethod(object, 8, p)),
                  Text(Variant(objective.Call<mavik::IObjective::dMagnification>())));
    }
    // A revolver with only empty positions would pass the loop through the -1 branch alone, so at
    // least one mounted objective is required.
    EXPECT_GT(found, 0);
    const CDispatchDriver<ObjectiveFace> inBeam(revolver.Call<mavik::IObjRev::pCurrentObjective>());
    if (inBeam.IsBound()) {
        EXPECT_EQ(Text(platform::getProperty(object, 3)),
                  Text(Variant(inBeam.Call<mavik::IObjective::dMagnification>())));
    }
}

TEST_F(MavikObjectsProcessTest, APositionXWriteMovesTheStageAlongXOnly) {
    // The typed pointer is kept because GetHelper belongs to the class and cannot be reached
    // through IDispatch. The same object is then used through its dispatch interface for the read
    // and the write.
    auto stages = Object<MavikStages>();
    const CMavikStage& stage = stages->GetHelper();
    double x = 0.0;
    double y = 0.0;
    ReadStagePosition(stage, x, y);
    const ComPtr<IDispatch> object(stages);
    EXPECT_EQ(Text(platform::getProperty(object, 1)), Text(Variant(x)));
    // The target is relative to the position just read, so the write asks for a real move wherever
    // the stage stands after the boot.
    ASSERT_TRUE(platform::putProperty(object, 1, x + 100.0).ok());
    double nowX = x;
    double nowY = y;
    (void)platform::testing::WaitUntil([&] {
        // One call reads both axes, so when the wait ends nowY belongs to the same reading as the
        // final nowX. That is what lets the last check show that Y stayed where it was.
        ReadStagePosition(stage, nowX, nowY);
        return nowX == x + 100.0;
    });
    EXPECT_DOUBLE_EQ(nowX, x + 100.0);
    EXPECT_DOUBLE_EQ(nowY, y);
}

TEST_F(MavikObjectsProcessTest, FocusAnswersTheDrivesPositionAndMovesItRelatively) {
    const ComPtr<IDispatch> focus(Object<MavikFocus>());
    const auto drives = m_hardware.Step<FocusFace, H::pFocus>();
    const std::int32_t n = drives.Call<mavik::FamilyCommonRows<mavik::kFocusIds>::lCount>();
    ASSERT_GT(n, 0);
    EXPECT_EQ(Text(platform::callMethod(focus, 11)), std::to_string(n));
    const auto drive = drives.Step<FocusFace, mavik::FamilyCommonRows<mavik::kFocusIds>::pItem>(
        Variant(std::int32_t{0}));
    const double start = drive.Call<mavik::IFocus::dPosition>();
    EXPECT_EQ(Text(platform::getProperty(focus, 1)), Text(Variant(start)));
    EXPECT_EQ(Text(platform::callMethod(focus, 15)),
              Text(Variant(drive.Call<mavik::IFocus::dMinStackStep>())));

    // Member 14 takes a distance, not a position. From a start of 10.0 the drive has to end at
    // 15.0, within 0.01.
    ASSERT_TRUE(platform::callMethod(focus, 14, 5.0).ok());
    double now = start;
    (void)platform::testing::WaitUntil([&] {
        now = drive.Call<mavik::IFocus::dPosition>();
        return now != start;
    });
    EXPECT_NEAR(now, start + 5.0, 0.01);
}

TEST_F(MavikObjectsProcessTest, TriggersAnswerTheSignalProcessorsInputsAndOutputs) {
    const ComPtr<IDispatch> triggers(Object<MavikTriggers>());
    const auto dsp = m_hardware.Step<DspFace, H::pDsps>();
    // Each tuple holds the object's count, name and exists members for one direction, then the
    // flag the hardware uses for it: 1 for inputs, 0 for outputs. The flag picks the direct count
    // and is also passed on to TriggerName.
    for (const auto& [countId, nameId, existsId, flag] :
         {std::tuple{1, 3, 5, 1}, std::tuple{2, 4, 6, 0}}) {
        SCOPED_TRACE(flag);
        const std::int32_t n = flag ? dsp.Call<mavik::IDsp::lTriggerInCount>()
                                    : dsp.Call<mavik::IDsp::lTriggerOutCount>();
        EXPECT_EQ(n, 4);
        EXPECT_EQ(Text(platform::callMethod(triggers, countId)), std::to_string(n));
        for (std::int32_t i = 0; i < n; ++i) {
            // Hardware triggers count from 1 and the object's from 0. The check for a non-empty
            // name matters because two empty texts would otherwise compare as equal.
            const std::string name = dsp.Call<mavik::IDsp::TriggerName>(i + 1, flag);
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(Text(platform::callMethod(triggers, nameId, i)), name);
            EXPECT_EQ(Text(platform::callMethod(triggers, existsId, name)), Text(Variant(true)));
        }
    }
}

TEST_F(MavikObjectsProcessTest, ScannerCalibrationAndScanTimingsAnswerAsTheInstrumentHasThem) {
    CMavikScanner scanners;
    ASSERT_TRUE(scanners.Attach(&m_hardware));
    const auto scanner = m_hardware.Step<ScannerFace, H::pScanner>()
                             .Step<ScannerFace, mavik::FamilyCommonRows<mavik::kScannerIds>::pItem>(
                                 Variant(std::int32_t{0}));
    Variant count;
    Variant frequencies;
    Variant amplitudes;
    Variant phases;
    // The four tables come back through references to the local Variants above, which therefore
    // have to outlive the call. The return value is kept because the helper must pass on the same
    // one.
    const std::int16_t direct = scanner.Call<mavik::IScanner::ReadCalibrationTable>(
        Variant::byRef(count), Variant::byRef(frequencies), Variant::byRef(amplitudes),
        Variant::byRef(phases));
    SpecialCalibration table;
    EXPECT_EQ(ReadCalibrationTable(scanners, table), direct);
    EXPECT_EQ(table.coefficientCount, count.toI4().valueOr(-1));
    // Arrays are compared only by being arrays on both sides. Any other content, such as an empty
    // value, is compared by its text.
    EXPECT_EQ(Text(table.frequencies.isArray() ? Variant("array") : table.frequencies),
              Text(frequencies.isArray() ? Variant("array") : frequencies));

    const ComPtr<IDispatch> scan(Object<MavikScancontrol>());
    const auto controller = m_hardware.Step<ScanControllerFace, H::pScanController>();
    EXPECT_EQ(Text(platform::callMethod(scan, 6)),
              Text(Variant(controller.Call<mavik::IScanController::TotalTimePerFrame>())));
    EXPECT_EQ(Text(platform::callMethod(scan, 7, std::int32_t{0})),
              Text(Variant(controller.Call<mavik::IScanController::GetMaxScanfieldHeight>())));
    EXPECT_EQ(Text(platform::callMethod(scan, 3)), Text(Variant(false))) << "nothing scans";
    ASSERT_TRUE(platform::callMethod(scan, 1).ok()) << "StopScan while idle";
}

TEST_F(MavikObjectsProcessTest, LasersAndLaserLinesAnswerTheInstrumentsLines) {
    // Nothing is selected on this object before it is asked, and its answers are compared with
    // item 0, so a freshly attached object must already stand on the first laser.
    const ComPtr<IDispatch> lasers(Object<MavikLasers>());
    const auto laser = m_hardware.Step<LaserFace, H::pLasers>()
                           .Step<LaserFace, mavik::FamilyCommonRows<mavik::kLaserIds>::pItem>(
                               Variant(std::int32_t{0}));
    const std::int32_t lineCount = laser.Call<mavik::ILaser::lLineCount>();
    ASSERT_GT(lineCount, 0);
    EXPECT_EQ(Text(platform::callMethod(lasers, 9)), std::to_string(lineCount));
    const std::int32_t firstLine = laser.Call<mavik::ILaser::lWavelength>(0);
    EXPECT_EQ(Text(platform::callMethod(lasers, 10, std::int32_t{0})), std::to_string(firstLine));
    // 65536 is 0x10000, whose low 16 bits are zero. The index is expected to be cut to 16 bits, so
    // this call must answer the same line as index 0.
    EXPECT_EQ(Text(platform::callMethod(lasers, 10, std::int32_t{65536})),
              std::to_string(firstLine));

    const ComPtr<IDispatch> lines(Object<MavikLaserLines>());
    const auto direct = m_hardware.Step<LaserLinesFace, H::pLaserLines>();
    const std::int32_t count = direct.Call<mavik::ILaserLines::lCount>();
    ASSERT_GT(count, 0);
    EXPECT_EQ(Text(platform::callMethod(lines, 1)), std::to_string(count));

    Variant wavelength;
    Variant attenuation(0.0);
    Variant on;
    Variant name;
    // The index goes first by value, then the four results by reference in the order wavelength,
    // attenuation, on, name. Invoke is called directly so that the object can write into these
    // Variants.
    std::vector<Variant> args;
    args.push_back(Variant(std::int32_t{0}));
    for (Variant* out : {&wavelength, &attenuation, &on, &name})
        args.push_back(Variant::byRef(*out));
    Variant result;
    ASSERT_TRUE(lines->Invoke(2, platform::InvokeKind::Method, args, &result).ok());
    EXPECT_EQ(Text(result), Text(Variant(true)));
    const std::int32_t line = wavelength.toI4().valueOr(0);
    EXPECT_GT(line, 0);
    EXPECT_FALSE(Text(name).empty());
    // Property 5 is indexed by the wavelength, not by the line's position, so the value returned
    // by the call above is used as its argument.
    EXPECT_EQ(Text(platform::getProperty(lines, 5, line)),
              Text(Variant(direct.Call<mavik::ILaserLines::dGetChannelPowerPerc>(line))));
    EXPECT_EQ(Text(attenuation),
              Text(Variant(direct.Call<mavik::ILaserLines::dGetChannelPowerPerc>(line))));

    ASSERT_TRUE(platform::putProperty(lines, 5, line, 42.0).ok());
    // The attenuator works in steps of its own.
    EXPECT_NEAR(direct.Call<mavik::ILaserLines::dGetChannelPowerPerc>(line), 42.0, 0.1);
}

TEST_F(MavikObjectsProcessTest, ConversionsReachTheInstrument) {
    const ComPtr<IDispatch> servos(Object<MavikServos>());
    const auto servo = m_hardware.Step<ServoFace, H::pServos>()
                           .Step<ServoFace, mavik::FamilyCommonRows<mavik::kServoIds>::pItem>(
                               Variant(std::int32_t{0}));
    // 12.9 must arrive as 12, cut toward zero. If it were rounded, the servo would settle at 13
    // and the wait for 12 would run out.
    ASSERT_TRUE(platform::putProperty(servos, 2, Variant(12.9)).ok());
    EXPECT_EQ(SettledValue(servo, 12), 12);

    const ComPtr<IDispatch> pinholes(Object<MavikPinholes>());
    const auto pinhole = m_hardware.Step<PinholeFace, H::pPinholes>()
                             .Step<PinholeFace, mavik::FamilyCommonRows<mavik::kPinholeIds>::pItem>(
                                 Variant(std::int32_t{0}));
    const double at488 = pinhole.Call<mavik::IPinhole::dAiryUnits>(488, 1.0);
    // If 488 and 489 gave the same result, the next check could not tell whether 488.9 had been
    // cut to 488 or rounded to 489, so the two must differ first.
    ASSERT_NE(at488, pinhole.Call<mavik::IPinhole::dAiryUnits>(489, 1.0));
    EXPECT_EQ(Text(platform::callMethod(pinholes, 7, 488.9, 1.0)), Text(Variant(at488)));

    const ComPtr<IDispatch> collimators(Object<MavikCollimators>());
    const auto collimatorsDirect = m_hardware.Step<CollimFace, H::pCollimators>();
    using Collim = mavik::FamilyCommonRows<mavik::kCollimatorIds>;
    ASSERT_GE(collimatorsDirect.Call<Collim::lCount>(), 2);
    const std::string first =
        collimatorsDirect.Step<CollimFace, Collim::pItem>(Variant(std::int32_t{0}))
            .Call<Collim::strName>();
    const std::string second =
        collimatorsDirect.Step<CollimFace, Collim::pItem>(Variant(std::int32_t{1}))
            .Call<Collim::strName>();
    // The second collimator is made current before the first is asked for by index. Only in this
    // order can the last check show that the lookup by index left the selection alone.
    ASSERT_EQ(Text(platform::callMethod(collimators, 4, std::int32_t{1})), Text(Variant(true)));
    EXPECT_EQ(Text(platform::callMethod(collimators, 10, std::int32_t{0})), first);
    EXPECT_EQ(Text(platform::callMethod(collimators, 5)), second);
}

TEST_F(MavikObjectsProcessTest, AnObjectHeldAcrossAShutDownFailsItsCallsInsteadOfCrashing) {
    const ComPtr<IDispatch> amplifiers(Object<MavikAmplifiers>());
    // This read succeeds before the shutdown, so the failure expected afterwards can be put down
    // to the shutdown and not to an object that never worked.
    ASSERT_TRUE(platform::getProperty(amplifiers, 1).ok());

    (void)m_document.Call<mavik::IMavik::bBootAll>(0); // shuts the tree down
    const auto gain = platform::getProperty(amplifiers, 1);
    EXPECT_FALSE(gain.ok()) << "the shut-down tree's amplifier answered";
    EXPECT_EQ(Text(platform::callMethod(amplifiers, 9)), Text(Variant(true)))
        << "the object keeps its item; only the hardware program's answer changed";
}

} // namespace
} // namespace kyr7vba
