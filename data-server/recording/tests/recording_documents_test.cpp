// The session's recording documents as clients reach them: their count, and one document by
// position or by exact title.
#include <data-server/recording/recording_documents.h>

#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using IDocuments = IRecordingDocuments;

// Two titled documents stand behind a collection that gets its list from a callable. The tests
// call it through `object`, its dispatch interface, as a client would, and compare what comes back
// with the documents' own automation objects.
class RecordingDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        // The titles differ in more than case and neither is a number, so a selector such as "1"
        // can only succeed as a position.
        first->SetTitle("name");
        second->SetTitle("Name 2");
        collection = platform::makeCom<CRecordingDocuments>([this] {
            return std::vector<CRecordingDocument*>{first, second};
        });
        object = ComPtr<IDispatch>(collection.get());
    }
    void TearDown() override {
        first->Release();
        second->Release();
    }
    // A failed call and a null result both come out as nullptr. The pointer carries no reference
    // for the caller and serves only for comparing identity.
    IDispatch* Item(const Variant& selector) {
        return platform::call<IDocuments::Item>(object, selector)
            .valueOr(ComPtr<IDispatch>())
            .get();
    }
    IDispatch* ObjectOf(CRecordingDocument* document) {
        return document->GetOleRecordingDocument().get();
    }

    CRecordingDocument* first = new CRecordingDocument();
    CRecordingDocument* second = new CRecordingDocument();
    ComPtr<CRecordingDocuments> collection;
    ComPtr<IDispatch> object;
};

TEST_F(RecordingDocuments, ItemTakesAPositionOrAnExactTitle) {
    // The fallback of -1 keeps a failed call apart from a real count.
    EXPECT_EQ(platform::call<IDocuments::Count>(object).valueOr(-1), 2);
    const struct {
        const char* what;
        Variant selector;
        int document; // 0 none, 1 first, 2 second
    } cases[] = {
        {"position 0", Variant(std::int32_t(0)), 1},
        {"position 1 as a double", Variant(1.0), 2},
        {"a number in text", Variant("1"), 2},
        {"past the end", Variant(std::int32_t(2)), 0},
        {"negative", Variant(std::int32_t(-1)), 0},
        {"beyond 32 bits", Variant(1e20), 0},
        {"title", Variant("Name 2"), 2},
        {"title of the first", Variant("name"), 1},
        {"title in another case", Variant("NAME 2"), 0},
        {"no such title", Variant("other"), 0},
    };
    for (const auto& c : cases) {
        IDispatch* expected =
            c.document == 0 ? nullptr : ObjectOf(c.document == 1 ? first : second);
        EXPECT_EQ(Item(c.selector), expected) << c.what;
    }
}

TEST_F(RecordingDocuments, WithoutItsSessionTheCollectionIsEmpty) {
    // Both documents are still alive here, so the count of 0 comes from the detaching and not from
    // the documents being gone. The call itself must still succeed, or -1 would show.
    collection->Detach();
    EXPECT_EQ(platform::call<IDocuments::Count>(object).valueOr(-1), 0);
    EXPECT_EQ(Item(Variant(std::int32_t(0))), nullptr);
}

} // namespace
} // namespace ostra
