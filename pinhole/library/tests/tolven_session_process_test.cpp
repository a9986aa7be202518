// One adjustment call against the data server in this process and a real mavik on the offline
// instrument in its own: what the procedure finds set up for the line scan, read back through
// the servers, and that every one of these reads as before once the call has returned.
#include <data-server/module/tests/session_process_fixture.h>

#include <pinhole/library/tests/recording_host.h>
#include <pinhole/library/tolven_doc.h>
#include <pinhole/shared/mavik_faces.h>

#include <ostream>

namespace tolven {
namespace {

using ostra::test_support::Get;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// IOstra
constexpr platform::DispId kRecordingDocuments = 13;
constexpr platform::DispId kActiveRecordingDocument = 14;
// IRecordingDocuments
constexpr platform::DispId kDocumentsCount = 1;
// IRecordingDocument
constexpr platform::DispId kTitle = 2;

// What the adjustment changes, as the servers report it.
struct Readings {
    std::string scanMode;
    std::int32_t samples = 0, lines = 0, planes = 0;
    double zoomX = 0, zoomY = 0;
    bool scanning = false;
    std::int32_t z = 0, emissionPosition = 0;
    std::string emissionFilter;
    std::int32_t documents = 0;
    double gain = 0, offset = 0;

    bool operator==(const Readings&) const = default;
    friend void PrintTo(const Readings& r, std::ostream* out) {
        *out << r.scanMode << " " << r.samples << "x" << r.lines << "x" << r.planes << " zoom "
             << r.zoomX << "/" << r.zoomY << (r.scanning ? " scanning" : "") << " Z " << r.z
             << " EF " << r.emissionPosition << " (" << r.emissionFilter << ") documents "
             << r.documents << " gain " << r.gain << " offset " << r.offset;
    }
};

// The scan's end reaches the data server through this thread's queue, which the adjustment
// hands on whenever it waits; the waits take real time.
class QueueHost : public test_support::RecordingHost {
public:
    void PumpEvents() override { (void)platform::uiQueue().processPending(); }
    platform::Clock& Clock() override { return platform::systemClock(); }
};

class TolvenSessionProcessTest : public ostra::testing::SessionProcessTest {
protected:
    template <class Face, const platform::MemberInfo& Collection>
    platform::CDispatchDriver<Face> Device(const std::string& name) {
        const pinhole::CMavikDriver mavik(m_mavik);
        const auto collection = mavik.Step<pinhole::HardwareFace, mavik::IMavik::pHardwareObjects>()
                                    .template Step<Face, Collection>();
        return platform::CDispatchDriver<Face>(
            collection.template Call<Face::Common::pItem>(Variant(name)));
    }

    // Offline the lasers start switched off; a line of a laser that is off does not count.
    void SwitchLasersOn() {
        const pinhole::CMavikDriver mavik(m_mavik);
        const auto lines = mavik.Step<pinhole::HardwareFace, mavik::IMavik::pHardwareObjects>()
                               .Step<pinhole::LaserLinesFace, mavik::IHardware::pLaserLines>();
        const std::int32_t count = lines.Call<mavik::ILaserLines::lCount>();
        ASSERT_GT(count, 0);
        for (std::int32_t index = 0; index < count; ++index) {
            Variant nm(std::int32_t{0}), attenuation(0.0), on(std::int16_t{0});
            Variant name{std::string()};
            (void)lines.Call<mavik::ILaserLines::bLineInfo>(
                index, Variant::byRef(nm), Variant::byRef(attenuation), Variant::byRef(on),
                Variant::byRef(name));
            const ComPtr<IDispatch> laser =
                lines.Call<mavik::ILaserLines::pFindLaser>(nm.toI4().valueOr(0));
            if (!laser)
                continue;
            for (const platform::MemberInfo* row :
                 {&mavik::ILaser::bPowerOn, &mavik::ILaser::bLaserOn}) {
                std::vector<Variant> args{Variant(std::int16_t{1})};
                ASSERT_TRUE(
                    laser->Invoke(row->id, platform::InvokeKind::PropertyPut, args, nullptr));
            }
        }
    }

    Readings Read() {
        Readings r;
        r.scanMode = Get(m_recording.get(), "ScanMode").toString().valueOr("");
        r.samples = Get(m_recording.get(), "SamplesPerLine").toI4().valueOr(0);
        r.lines = Get(m_recording.get(), "LinesPerPlane").toI4().valueOr(0);
        r.planes = Get(m_recording.get(), "PlanesPerVolume").toI4().valueOr(0);
        r.zoomX = Get(m_recording.get(), "ZoomX").toR8().valueOr(0);
        r.zoomY = Get(m_recording.get(), "ZoomY").toR8().valueOr(0);
        r.scanning = IsScanning();
        r.z = Device<pinhole::PinholeFace, mavik::IHardware::pPinholes>("PH1")
                  .Call<mavik::IPinhole::lZPosition>();
        const auto emission = Device<pinhole::FiltersetsFace, mavik::IHardware::pFilterSets>("EF1");
        r.emissionPosition = emission.Call<mavik::IFiltersets::lGetPosition>();
        r.emissionFilter = emission.Step<pinhole::FilterFace, mavik::IFiltersets::pCurrentFilter>()
                               .Call<mavik::IFilter::strName>();
        const ComPtr<IDispatch> documents = Object(kRecordingDocuments);
        r.documents =
            documents ? platform::callMethod(documents, kDocumentsCount)->toI4().valueOr(-1) : -1;
        const auto amplifier =
            Device<pinhole::AmplifierFace, mavik::IHardware::pAmplifiers>("Amplifier1");
        r.gain = amplifier.Call<mavik::IAmplifier::dGain>();
        r.offset = amplifier.Call<mavik::IAmplifier::dOffset>();
        return r;
    }
};

TEST_F(TolvenSessionProcessTest, TheProcedureRunsOnALineScanAndEverythingReadsAsBeforeAfterIt) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    const Readings before = Read();
    ASSERT_FALSE(before.scanning);
    const auto sessionRefs = m_session->refCount();

    QueueHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    Readings during;
    std::string title;
    bool ran = false;
    doc->SetProcedure([&](CTolvenDoc&) {
        ran = true;
        during = Read();
        const ComPtr<IDispatch> scan = Object(kActiveRecordingDocument);
        if (scan)
            title = platform::callMethod(scan, kTitle)->toString().valueOr("");
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, m_session), 1) << ::testing::PrintToString(host.Warnings());
    ASSERT_TRUE(ran) << ::testing::PrintToString(host.Warnings());

    EXPECT_EQ(during.scanMode, "Line");
    EXPECT_EQ(during.samples, 512);
    EXPECT_EQ(during.lines, 1);
    EXPECT_EQ(during.planes, 1);
    EXPECT_DOUBLE_EQ(during.zoomX, 3.0);
    EXPECT_DOUBLE_EQ(during.zoomY, 3.0);
    EXPECT_TRUE(during.scanning);
    EXPECT_EQ(during.z, 4);
    EXPECT_DOUBLE_EQ(during.gain, 1.0);
    EXPECT_DOUBLE_EQ(during.offset, 0.1);
    EXPECT_TRUE(during.emissionFilter == "None" || during.emissionPosition == 1)
        << during.emissionFilter;
    // The scan's document is open while the procedure runs, and closed again after the call.
    EXPECT_EQ(during.documents, before.documents + 1);
    // The data server marks the title of a document that has not been saved.
    EXPECT_EQ(title.rfind("Automatic Pinhole Adjustment", 0), 0u) << title;
    EXPECT_EQ(doc->SamplesPerLine(), 512);

    const Readings right = Read();
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(right, before);
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(m_session->refCount(), sessionRefs);
}

} // namespace
} // namespace tolven
