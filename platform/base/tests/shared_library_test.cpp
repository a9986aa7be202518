// The run-time loader against a small library of its own: opening by path and by base name with
// its fallback, all-or-none resolution of a table, closing, and the loader's messages.
#include <platform/base/shared_library.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

namespace platform {
namespace {

// KYR_TEST_FAKES_DIR must be defined at compile time as the folder that holds loader_fixture.so.
const std::filesystem::path kFakes = KYR_TEST_FAKES_DIR;
// The base name has no folder and no suffix; the loader adds ".so" to it.
constexpr const char* kFixtureBase = "loader_fixture";

using Answer = std::int32_t (*)();
using Twice = std::int32_t (*)(std::int32_t);

TEST(SharedLibrary, OpensByPathAndCallsWhatItResolves) {
    SharedLibrary library;
    ASSERT_TRUE(library.open(kFakes / SharedLibrary::fileNameFor(kFixtureBase)))
        << library.lastError();
    EXPECT_TRUE(library.isOpen());
    // resolve returns an untyped address, so nothing checks the cast: Answer must match the
    // function's real signature. The plain name is found because the fixture exports it with C
    // linkage.
    auto answer = reinterpret_cast<Answer>(library.resolve("LoaderFixtureAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // From here on answer must not be called, since closing may unmap the code it points to.
    library.close();
    EXPECT_FALSE(library.isOpen());
    EXPECT_TRUE(library.path().empty());
    EXPECT_EQ(library.resolve("LoaderFixtureAnswer"), nullptr) << "nothing resolves once closed";
}

TEST(SharedLibrary, AMissingFileFailsWithTheLoadersTextNamingIt) {
    SharedLibrary library;
    const std::filesystem::path missing = kFakes / "no_such_library.so";
    const Status opened = library.open(missing);
    ASSERT_FALSE(opened);
    EXPECT_FALSE(library.isOpen());
    EXPECT_NE(opened.message().find("no_such_library.so"), std::string::npos) << opened.message();
    // lastError repeats the text of the returned Status, so either one can be reported.
    EXPECT_EQ(library.lastError(), opened.message());
}

TEST(SharedLibrary, ABaseNameIsLookedForInTheFolderFirstThenBySearchOrder) {
    SharedLibrary library;
    // One object serves all three attempts without a close in between, so opening again must
    // replace what was open before.
    ASSERT_TRUE(library.openFromFolderOrSearchPath(kFixtureBase, kFakes)) << library.lastError();
    EXPECT_EQ(std::filesystem::path(library.path()), kFakes / "loader_fixture.so");

    // Not in the folder: the loader's search order finds one of the system's libraries (the
    // project's own dependency, so its development link is there).
    ASSERT_TRUE(library.openFromFolderOrSearchPath("libtiff", kFakes)) << library.lastError();
    // The path is the bare file name handed to the system's loader, not the place where the file
    // was found; it shows that the folder's try was passed over.
    EXPECT_EQ(library.path(), "libtiff.so");
    EXPECT_NE(library.resolve("TIFFOpen"), nullptr);

    // Both tries fail here. The message must still contain the full path of the first one, or the
    // folder that was searched would be lost behind the later failure.
    const Status neither = library.openFromFolderOrSearchPath("no_such_base", kFakes);
    ASSERT_FALSE(neither);
    EXPECT_NE(neither.message().find((kFakes / "no_such_base.so").string()), std::string::npos)
        << "the folder's try is told: " << neither.message();
}

TEST(SharedLibrary, ATableResolvesWhollyOrNotAtAll) {
    SharedLibrary library;
    ASSERT_TRUE(library.open(kFakes / "loader_fixture.so"));
    // Names and slots correspond by index, so slots[1] receives LoaderFixtureTwice and 21 becomes
    // 42.
    constexpr std::array<const char*, 2> complete{"LoaderFixtureAnswer", "LoaderFixtureTwice"};
    std::array<void*, 2> slots{};
    ASSERT_TRUE(library.resolveAll(complete, slots));
    EXPECT_EQ(reinterpret_cast<Twice>(slots[1])(21), 42);

    // The missing name stands between two good ones. The first has resolved by itself, so the
    // empty table below shows that a failure leaves no partial result behind.
    constexpr std::array<const char*, 3> gap{"LoaderFixtureAnswer", "LoaderFixtureMissing",
                                             "LoaderFixtureTwice"};
    std::array<void*, 3> partial{};
    const Status resolved = library.resolveAll(gap, partial);
    ASSERT_FALSE(resolved);
    EXPECT_EQ(partial, (std::array<void*, 3>{})) << "no slot keeps an entry point";
    EXPECT_NE(resolved.message().find("LoaderFixtureMissing"), std::string::npos)
        << resolved.message();

    // Two names do not fit one slot; the call must fail instead of writing past the end.
    std::array<void*, 1> tooShort{};
    EXPECT_FALSE(library.resolveAll(complete, tooShort));
}

TEST(SharedLibrary, AMovedLibraryStaysOpenInItsNewOwner) {
    SharedLibrary first;
    ASSERT_TRUE(first.open(kFakes / "loader_fixture.so"));
    SharedLibrary second = std::move(first);
    // The source must give up its handle, otherwise both destructors would close the same library.
    EXPECT_FALSE(first.isOpen()); // NOLINT(bugprone-use-after-move): the moved-from state
    ASSERT_TRUE(second.isOpen());
    EXPECT_NE(second.resolve("LoaderFixtureAnswer"), nullptr);
}

} // namespace
} // namespace platform
