// The drivers over the faces of the two servers: what an unbound driver answers, and how a failed
// call reaches the adjustment.
#include <pinhole/shared/call_failure.h>
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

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
    EXPECT_EQ(interfaces.size(), 22u);
}

} // namespace
} // namespace pinhole
