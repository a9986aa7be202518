// A save as a client in another process makes it: a document of 2048 x 2048 x 64 samples stored
// with IRecordingDocument.SaveToDatabase and closed at once with IOstra.CloseAllImageWindows. The
// save goes on under the session, whose logout waits for it (nobody is at the server's screen),
// and the record then opens with the images the client wrote.
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/options/tests/served_process.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/safe_array.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using D = IRecordingDocument;

// Automation's true, as the interface's 16-bit booleans return it; a comparison with 1 would fail.
constexpr std::int16_t kTrue = -1;
// With one byte per sample the image takes 2048 x 2048 x 64 = 268435456 bytes, so its save is
// still a long job when the close call arrives.
constexpr std::int32_t kSide = 2048;
constexpr std::int32_t kPlanes = 64;
// How long the server may take to read the 256 MB of images on a busy machine.
constexpr std::int64_t kImagesWaitMs = 120000;

// The lines the client writes: a pattern that differs by plane, line and sample.
struct WrittenLine {
    std::int32_t plane;
    std::int32_t line;
};
// The first and last line of the first and last plane, and one line inside. The last indices are
// kSide - 1 = 2047 and kPlanes - 1 = 63, so an image cut short or shifted by a line or plane shows
// up.
constexpr WrittenLine kWrittenLines[] = {{0, 0}, {0, 2047}, {31, 1000}, {63, 0}, {63, 2047}};

// Values wrap at 256. The first samples of the five written lines are 1, 254, 14, 182 and 179, for
// example 2047 * 3 + 63 * 11 + 1 = 6835, which leaves 179; lines swapped with each other are
// therefore noticed.
std::vector<std::uint8_t> PatternLine(WrittenLine at) {
    std::vector<std::uint8_t> samples(kSide);
    for (std::int32_t x = 0; x < kSide; ++x)
        samples[std::size_t(x)] = std::uint8_t(x * 7 + at.line * 3 + at.plane * 11 + 1);
    return samples;
}

class SaveInAnotherProcess : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope with an
    // empty session. The queue is attached to this thread because the test later waits on it with
    // runUntil.
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        m_connection =
            m_server.Start(SESSION_FILES_SERVER, (m_folder.path() / "registry").string());
        ASSERT_TRUE(m_connection) << "the server did not start";
        auto session = m_connection->requestObject(platform::remote::MessageKind::CreateObject,
                                                   kOstraDocumentProgId);
        ASSERT_TRUE(session.ok()) << session.error().message;
        m_session = *session;
    }
    void TearDown() override {
        // The reference into the server is given back before the server is stopped.
        m_session.reset();
        EXPECT_TRUE(m_server.Stop()) << "the server did not end cleanly";
    }

    // The sample count and the bytes per pixel travel by reference, as the property declares them.
    // A failed call is reported as false, and the caller names the line.
    bool PutLine(const ComPtr<IDispatch>& document, WrittenLine at) {
        Variant samples(kSide);
        Variant bytesPerPixel(std::int32_t{1});
        return platform::put<D::ScanLine>(document, 0, 0, at.plane, at.line,
                                          Variant::byRef(samples), Variant::byRef(bytesPerPixel),
                                          Variant(platform::SafeArray::fromBytes(PatternLine(at))))
            .ok();
    }
    // A failed call or a result without an array gives an empty vector. That never equals an
    // expected line of 2048 samples, so errors cannot pass as matching data.
    std::vector<std::uint8_t> GetLine(const ComPtr<IDispatch>& document, WrittenLine at) {
        Variant samples(std::int32_t{0});
        Variant bytesPerPixel(std::int32_t{1});
        const auto line =
            platform::call<D::ScanLine>(document, 0, 0, at.plane, at.line, Variant::byRef(samples),
                                        Variant::byRef(bytesPerPixel));
        if (!line.ok() || line->array() == nullptr)
            return {};
        const auto data = line->array()->data<std::uint8_t>();
        // The bytes are copied out because the array belongs to the local result and goes with it.
        return {data.begin(), data.end()};
    }

    // Members are destroyed in reverse order, so the folder with the database and the registry
    // outlives the server, the connection and the session.
    testing::TempFolder m_folder;
    testing::ServedProcess m_server;
    std::shared_ptr<platform::remote::Connection> m_connection;
    ComPtr<IDispatch> m_session;
};

TEST_F(SaveInAnotherProcess, ASaveClosedAtOnceGoesOnAndItsRecordOpensWithTheImages) {
    const std::string database = (m_folder.path() / "Images.mdb").string();
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    auto made = platform::call<IOstra::MakeNewImageDocument>(m_session, kSide, kSide, kPlanes, 1, 1,
                                                             1, std::int16_t{0});
    // The result may be read only if the call succeeded; the message makes the same distinction
    // between an error and an empty document.
    ASSERT_TRUE(made.ok() && *made) << (made.ok() ? "no document" : made.error().message);
    const ComPtr<IDispatch> document = *made;
    for (const WrittenLine& at : kWrittenLines)
        ASSERT_TRUE(PutLine(document, at)) << at.plane << "/" << at.line;

    const auto id = platform::call<D::SaveToDatabase>(document, database, "Big");
    ASSERT_TRUE(id.ok()) << id.error().message;
    ASSERT_GT(*id, 0);
    // No wait stands between the save and this close: the test depends on the document's windows
    // closing while the save may still be running.
    ASSERT_EQ(platform::call<IOstra::CloseAllImageWindows>(m_session, std::int16_t{0}).valueOr(0),
              kTrue);
    // The session ends after its save has.
    ASSERT_EQ(platform::call<IOstra::Logout>(m_session).valueOr(0), kTrue);

    // The record is opened through the session reference that has just been logged out, by the id
    // the save returned.
    auto opened = platform::call<IOstra::OpenRecording>(m_session, database, *id);
    ASSERT_TRUE(opened.ok() && *opened) << "the record does not open";
    const ComPtr<IDispatch> stored = *opened;
    // A failed call counts as busy, so only a clear answer that the document is no longer busy
    // ends the wait early; otherwise it gives up after two minutes.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return platform::call<D::IsBusy>(stored).valueOr(kTrue) != kTrue; }, kImagesWaitMs));
    EXPECT_EQ(platform::call<D::GetDimensionZ>(stored).valueOr(0), kPlanes);
    for (const WrittenLine& at : kWrittenLines)
        EXPECT_EQ(GetLine(stored, at), PatternLine(at)) << at.plane << "/" << at.line;
    // Plane 32 follows a plane with a written line but was never written itself, so it must read
    // as zeros. Comparing with a full line of 2048 zeros also rules out a failed read, which would
    // be empty.
    EXPECT_EQ(GetLine(stored, {32, 5}), std::vector<std::uint8_t>(kSide, 0));
}

} // namespace
} // namespace ostra
