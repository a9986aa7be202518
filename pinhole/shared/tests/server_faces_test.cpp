// The drivers over the faces of the two servers: what an unbound driver answers, and how a failed
// call reaches the adjustment.
#include <pinhole/shared/call_failure.h>
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

#include <platform/automation/hresult.h>
#include <platform/automation/row_agreement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pinhole {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// A server object that answers every call with the failure the test gives, counting the calls.
class FailingServer : public IDispatch {
public:
    explicit FailingServer(platform::HResult code) : m_code(code) {}
    int calls = 0;

    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId, platform::InvokeKind, std::span<Variant>,
                            Variant*) override {
        ++calls;
        return platform::automationError(m_code, "refused by the server");
    }

private:
    platform::HResult m_code;
};

TEST(ServerFaces, AnUnboundDriverSendsNothingAndAnswersEmptyValues) {
    const CPinholeDriver pinhole;
    EXPECT_FALSE(pinhole.IsBound());
    EXPECT_EQ(pinhole.Call<mavik::IPinhole::lXPosition>(), 0);
    EXPECT_EQ(pinhole.Call<PinholeFace::Common::strStatus>(), "");
    EXPECT_EQ(pinhole.Call<mavik::IPinhole::dAiryUnits>(633, 100.0), 0.0);
    EXPECT_FALSE(pinhole.Call<PinholeFace::Common::pItem>(Variant(std::string("PH1"))));
    pinhole.Put<mavik::IPinhole::lXPosition>(140);

    const CRecordingDocumentDriver document;
    Variant samples(std::int32_t{7});
    Variant bytes(std::int32_t{1});
    const Variant line = document.Call<ostra::IRecordingDocument::ScanLine>(
        0, 0, 0, 0, Variant::byRef(samples), Variant::byRef(bytes));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(samples.toI4().valueOr(0), 7);
    EXPECT_FALSE(COstraDriver().Call<ostra::IOstra::Mavik>());
}

TEST(ServerFaces, AFailedCallThrowsNamingTheInterfaceAndTheMember) {
    struct Row {
        platform::HResult code;
        bool dispatchException;
    };
    for (const Row row :
         {Row{platform::DISP_E_EXCEPTION, true}, Row{platform::DISP_E_MEMBERNOTFOUND, false},
          Row{platform::RPC_E_DISCONNECTED, false}}) {
        SCOPED_TRACE(platform::describeHResult(row.code));
        auto server = platform::makeCom<FailingServer>(row.code);
        const CPinholeDriver pinhole{ComPtr<IDispatch>(server)};
        try {
            pinhole.Put<mavik::IPinhole::lXPosition>(140);
            ADD_FAILURE() << "no exception";
        } catch (const platform::DispatchException& failure) {
            EXPECT_EQ(failure.code(), row.code);
            EXPECT_EQ(failure.source(), "IPinhole.lXPosition");
            EXPECT_EQ(failure.description(), "refused by the server");
            EXPECT_EQ(IsDispatchException(failure), row.dispatchException);
        }
        EXPECT_EQ(server->calls, 1);
        // The driver keeps its object.
        EXPECT_TRUE(pinhole.IsBound());
    }
}

TEST(ServerFaces, EveryFaceNamesItsInterfaceOnceAndEachRowOnce) {
    std::set<std::string> interfaces;
    for (const auto& faces : {std::span<const platform::ClientFace>(kMavikFaces),
                              std::span<const platform::ClientFace>(kOstraFaces)}) {
        for (const platform::ClientFace& face : faces) {
            EXPECT_TRUE(interfaces.insert(face.name).second) << face.name << " twice";
            std::set<platform::DispId> ids;
            for (const platform::MemberInfo* row : face.rows)
                EXPECT_TRUE(ids.insert(row->id).second) << face.name << "." << row->name;
        }
    }
    // One face for each client driver of the adjustment.
    EXPECT_EQ(interfaces.size(), 32u);
}

const platform::MemberInfo* RowOf(const char* face, const char* member) {
    for (const auto& faces : {std::span<const platform::ClientFace>(kMavikFaces),
                              std::span<const platform::ClientFace>(kOstraFaces)})
        for (const platform::ClientFace& f : faces)
            if (std::string_view(f.name) == face)
                for (const platform::MemberInfo* row : f.rows)
                    if (std::string_view(row->name) == member)
                        return row;
    return nullptr;
}

TEST(ServerFaces, TheCalledMembersCarryTheirDispIdsAndKinds) {
    using platform::InvokeKind;
    struct Row {
        const char* face;
        const char* member;
        platform::DispId id;
        InvokeKind kind;
    };
    constexpr InvokeKind M = platform::kMethod, G = platform::kPropertyGet,
                         P = platform::kPropertyPut;
    const Row rows[] = {
        {"IOstra", "Login", 3, M},
        {"IOstra", "Logout", 4, M},
        {"IOstra", "BootHardware", 6, M},
        {"IOstra", "Mavik", 9, M},
        {"IOstra", "Recording", 12, M},
        {"IOstra", "CreateBackupRecording", 72, M},
        {"IOstra", "StartInvisibleContinuousScan", 75, M},
        {"IRecordingDocument", "CloseAllWindows", 3, M},
        {"IRecordingDocument", "ScanLine", 5, G},
        {"IRecordingDocument", "ScanLine", 5, P},
        {"IOleRecording", "Name", 1, P},
        {"IOleRecording", "Description", 2, P},
        {"IOleRecording", "Notes", 3, P},
        {"IOleRecording", "SamplesPerLine", 4, P},
        {"IOleRecording", "LinesPerPlane", 5, P},
        {"IOleRecording", "PlanesPerVolume", 6, P},
        {"IOleRecording", "Rotation", 9, P},
        {"IOleRecording", "Sample0X", 12, P},
        {"IOleRecording", "Sample0Y", 13, P},
        {"IOleRecording", "Sample0Z", 14, P},
        {"IOleRecording", "ZoomX", 16, P},
        {"IOleRecording", "ZoomY", 17, P},
        {"IOleRecording", "ZoomZ", 18, P},
        {"IOleRecording", "ScanType", 19, P},
        {"IOleRecording", "ScanMode", 20, P},
        {"IOleRecording", "TimeSeries", 21, P},
        {"IOleRecording", "SpecialScanMode", 22, P},
        {"IOleRecording", "ScanDirection", 23, P},
        {"IOleRecording", "UseROIs", 25, P},
        {"IOleRecording", "Tracks", 50, M},
        {"IOleRecording", "Copy", 54, M},
        {"IOleTrack", "Name", 1, P},
        {"IOleTrack", "SamplingNumber", 6, P},
        {"IOleTrack", "CollimatorPosition2", 12, P},
        {"IOleTrack", "Acquire", 13, G},
        {"IOleTrack", "Acquire", 13, P},
        {"IOleTrack", "IsBleachAfterScanNumber", 15, P},
        {"IOleTrack", "TriggerIn", 18, P},
        {"IOleTrack", "BleachCount", 21, P},
        {"IOleTrack", "DetectionChannels", 22, M},
        {"IOleTrack", "IlluminationChannels", 23, M},
        {"IOleTrack", "BeamSplitters", 24, M},
        {"IOleTrack", "DataChannels", 25, M},
        {"IOleTracks", "Count", 1, M},
        {"IOleTracks", "Item", 2, M},
        {"IOleTracks", "AddNew", 3, M},
        {"IOleTracks", "Remove", 4, M},
        {"IOleBeamSplitter", "Name", 3, P},
        {"IOleDetectionChannel", "IdAvailablePinhole", 10, P},
        {"IOleDetectionChannel", "Acquire", 20, P},
        {"IOleIlluminationChannel", "Power", 3, P},
        {"IOleDataChannel", "RatioType", 7, P},
        {"IOleDetectionChannels", "AddNew", 3, M},
        {"IOleDetectionChannels", "Remove", 4, M},
        {"IOleIlluminationChannels", "AddNew", 3, M},
        {"IOleIlluminationChannels", "Remove", 4, M},
        {"IOleDataChannels", "AddNew", 3, M},
        {"IOleDataChannels", "Remove", 4, M},
        {"IOleBeamSplitters", "AddNew", 3, M},
        {"IOleBeamSplitters", "Remove", 4, M},
        {"IPinhole", "lXPosition", 3, P},
        {"IPinhole", "dAiryUnits", 31, M},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.face) + "." + row.member);
        const platform::MemberInfo* info = RowOf(row.face, row.member);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, row.id);
        EXPECT_TRUE(info->answers(row.kind));
    }
    // The typed rows the Parts spell out.
    const platform::MemberInfo& airy = *RowOf("IPinhole", "dAiryUnits");
    ASSERT_EQ(airy.paramCount, 2u);
    EXPECT_EQ(airy.params[0].type, platform::VarType::I4);
    EXPECT_EQ(airy.params[1].type, platform::VarType::R8);
    EXPECT_EQ(airy.result, platform::VarType::R8);
    const platform::MemberInfo& line = *RowOf("IRecordingDocument", "ScanLine");
    ASSERT_EQ(line.paramCount, 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(line.params[i].byRef, i >= 4) << i;
    EXPECT_EQ(RowOf("IOleTracks", "Remove")->params[0].type, platform::VarType::I4);
    EXPECT_EQ(RowOf("IOleTracks", "Remove")->result, platform::VarType::I2);
    EXPECT_EQ(RowOf("IOstra", "BootHardware")->params[0].type, platform::VarType::I2);
    EXPECT_EQ(RowOf("IOleRecording", "Copy")->params[0].type, platform::VarType::Dispatch);
    EXPECT_EQ(RowOf("IOleTrack", "Acquire")->result, platform::VarType::I2);
}

TEST(ServerFaces, EveryRowAgreesWithTheServersPublishedInterface) {
    struct Published {
        const char* face;
        platform::InterfaceRows rows;
    };
    const Published published[] = {
        {"IInterfaces", mavik::kIInterfacesRows},
        {"IScanController", mavik::kIScanControllerRows},
        {"ILaserLines", mavik::ILaserLines::kRows},
        {"ILaser", mavik::kILaserRows},
        {"IFocus", mavik::kIFocusRows},
        {"ICollim", mavik::kICollimRows},
        {"IObjRev", mavik::kIObjRevRows},
        {"IObjective", mavik::IObjective::kRows},
        {"IPinhole", mavik::kIPinholeRows},
        {"IShutter", mavik::kIShutterRows},
        {"IFiltersets", mavik::kIFiltersetsRows},
        {"IFilter", mavik::IFilter::kRows},
        {"IPhotoDetector", mavik::kIPhotoDetectorRows},
        {"IAmplifier", mavik::kIAmplifierRows},
        {"IIntegrator", mavik::kIIntegratorRows},
        {"ILamp", mavik::kILampRows},
        {"IOstra", ostra::kIOstraRows},
        {"IRecordingDocument", ostra::kIRecordingDocumentRows},
        {"IOleRecording", ostra::IOleRecording::kRows},
        {"IOleTracks", ostra::IOleAcquisitionCollection::kRows},
        {"IOleTrack", ostra::IOleTrack::kRows},
        {"IOleBeamSplitter", ostra::IOleBeamSplitter::kRows},
        {"IOleDetectionChannel", ostra::IOleDetectionChannel::kRows},
        {"IOleIlluminationChannel", ostra::IOleIlluminationChannel::kRows},
        {"IOleDataChannel", ostra::IOleDataChannel::kRows},
        {"IOleDetectionChannels", ostra::IOleAcquisitionCollection::kRows},
        {"IOleIlluminationChannels", ostra::IOleAcquisitionCollection::kRows},
        {"IOleDataChannels", ostra::IOleAcquisitionCollection::kRows},
        {"IOleBeamSplitters", ostra::IOleAcquisitionCollection::kRows},
    };
    // The hardware root, the hardware tree and the system information publish no list of their
    // own: their rows are held against the live objects (server_faces_process_test.cpp).
    const std::set<std::string> live{"IMavik", "IHardware", "ISystemInfo"};
    for (const auto& faces : {std::span<const platform::ClientFace>(kMavikFaces),
                              std::span<const platform::ClientFace>(kOstraFaces)}) {
        for (const platform::ClientFace& face : faces) {
            const auto it =
                std::find_if(std::begin(published), std::end(published), [&](const Published& p) {
                    return std::string_view(p.face) == face.name;
                });
            if (it == std::end(published)) {
                EXPECT_TRUE(live.count(face.name)) << face.name << " is held against nothing";
                continue;
            }
            const platform::Status agree = platform::checkRowsAgree(face.rows, it->rows);
            EXPECT_TRUE(agree.ok()) << face.name << ": " << agree.message();
        }
    }
}

// A server object that answers each member with the value the test sets, counting its calls.
class AnsweringServer : public IDispatch {
public:
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind, std::span<Variant>,
                            Variant* result) override {
        ++calls;
        if (result != nullptr)
            *result = answers.count(id) ? answers.at(id) : Variant();
        return {};
    }
    int calls = 0;
    std::map<platform::DispId, Variant> answers;
};

TEST(ServerFaces, FlagsOfBothServersTestNonZeroAndADriverHoldsOneReference) {
    auto mavikSide = platform::makeCom<AnsweringServer>();
    mavikSide->answers[mavik::IPinhole::bIsBusy.id] = Variant(std::int16_t{1});
    auto ostraSide = platform::makeCom<AnsweringServer>();
    ostraSide->answers[ostra::IOleTrack::Acquire.id] = Variant(std::int16_t{-1});

    CPinholeDriver pinhole;
    pinhole.AttachDispatch(ComPtr<IDispatch>(mavikSide));
    EXPECT_EQ(mavikSide->refCount(), 2u);
    EXPECT_NE(pinhole.Call<mavik::IPinhole::bIsBusy>(), 0);
    COleTrackDriver track{ComPtr<IDispatch>(ostraSide)};
    EXPECT_NE(track.Call<ostra::IOleTrack::Acquire>(), 0);

    // Attaching another object releases the first.
    auto other = platform::makeCom<AnsweringServer>();
    pinhole.AttachDispatch(ComPtr<IDispatch>(other));
    EXPECT_EQ(mavikSide->refCount(), 1u);
    EXPECT_EQ(other->refCount(), 2u);
    // Once released, nothing is sent and the empty values come back.
    pinhole.ReleaseDispatch();
    EXPECT_EQ(other->refCount(), 1u);
    pinhole.ReleaseDispatch(); // nothing to release
    const int sent = other->calls;
    EXPECT_EQ(pinhole.Call<mavik::IPinhole::bIsBusy>(), 0);
    EXPECT_EQ(pinhole.Call<mavik::IPinhole::dAiryUnits>(633, 0.0), 0.0);
    EXPECT_EQ(pinhole.Call<PinholeFace::Common::strStatus>(), "");
    EXPECT_FALSE(CLampDriver().Call<LampFace::Common::pItem>(Variant("HAL")));
    CShutterDriver().Put<mavik::IShutter::lValue>(2);
    EXPECT_EQ(other->calls, sent);
}

} // namespace
} // namespace pinhole
