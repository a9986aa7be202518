// Recording documents served to another process over an inherited socket, for the
// cross-process tests of their automation object: `recording_document_server <socket fd>
// <registry folder>`. Each request for "Ostra.TestRecordingDocument" makes a document of one
// 8-bit channel, 8 x 4 voxels, voxel (x, y) holding x + 10 y, in a session that carries out
// sub-region copies.
#include <data-server/display/analysis/document_line_profile.h>
#include <data-server/options/tests/served_process.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/tests/fake_document_session.h>

#include <platform/automation/hresult.h>

#include <string>
#include <vector>

namespace {

ostra::CRecordingDocument* NewDocument(ostra::testing::FakeDocumentSession& session) {
    auto* document = new ostra::CRecordingDocument();
    document->SetSession(&session);
    ostra::CImageContainer* container = document->GetImageContainer();
    const std::int32_t types[] = {1};
    if (!container->Allocate(1, 1, 1, 4, 8, types, ostra::AllocationKind::kCommitted, nullptr))
        return document;
    for (std::uint32_t y = 0; y < 4; ++y) {
        std::vector<std::uint8_t> line(8);
        for (std::uint32_t x = 0; x < 8; ++x)
            line[x] = std::uint8_t(x + 10 * y);
        (void)container->WriteLine(0, 0, 0, y, 8, 1, line.data());
    }
    return document;
}

} // namespace

int main(int argc, char** argv) {
    // As the data server does when it starts.
    ostra::InstallDocumentLineProfile();
    using namespace platform;
    ostra::testing::ServingProcess serving(argc, argv);
    if (!serving.IsReady())
        return 2;
    ostra::testing::FakeDocumentSession session;
    std::vector<ostra::CRecordingDocument*> documents;
    serving.ServeUntilClosed(
        [&](remote::MessageKind, const std::string& name) -> Expected<ComPtr<IUnknown>> {
            if (name != "Ostra.TestRecordingDocument")
                return Error{REGDB_E_CLASSNOTREG, "no class " + name};
            documents.push_back(NewDocument(session));
            return ComPtr<IUnknown>(documents.back()->GetOleRecordingDocument().get());
        });
    for (ostra::CRecordingDocument* document : documents)
        document->Release();
    return 0;
}
