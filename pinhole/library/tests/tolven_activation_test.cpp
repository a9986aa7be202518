// The staged libtolven as a program meets it: registered with kyr_regsvr into a registry store
// of the test's own, loaded by its registration when "Tolven.Document" is created, and kept
// loaded while its documents or a lock live.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tests/run_regsvr.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/inproc_activation.h>
#include <platform/base/version.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace tolven {
namespace {

const std::string kClasses = "Software\\Classes\\";
const std::string kClassKey = kClasses + "CLSID\\" + kTolvenDocumentClassId;

using test_support::RunRegsvr;

std::string DefaultOf(const std::string& path) {
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, path, false);
    return key ? key->queryString("").valueOr("(no default)") : "(no key)";
}

void SetDefault(const std::string& path, const std::string& value) {
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, path, true);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->setString("", value).ok());
}

// The library's own entry, found in the loaded library.
platform::HResult CanUnloadNow() {
    void* library = ::dlopen(TOLVEN_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return platform::E_FAIL;
    auto entry =
        reinterpret_cast<platform::remote::DllServerEntry>(::dlsym(library, "DllCanUnloadNow"));
    const platform::HResult answer = entry ? entry() : platform::E_FAIL;
    ::dlclose(library); // only the reference this call added
    return answer;
}

class TolvenActivation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::remote::installActivation(); }
    // The program's end ends a started library, which the next case starts again.
    void TearDown() override {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
        EXPECT_FALSE(platform::classRegistry().isAvailable(kTolvenDocumentProgId));
    }

    mavik::test_support::ScopedRegistry m_registry;
};

TEST_F(TolvenActivation, ARegisteredLibraryServesDocumentsByProgIdAndByClassId) {
    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    auto byName = platform::createObject(kTolvenDocumentProgId);
    ASSERT_TRUE(byName.ok()) << byName.error().message;
    // Any case, braces optional.
    std::string id = kTolvenDocumentClassId;
    id = id.substr(1, id.size() - 2);
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto byId = platform::createObject(id);
    ASSERT_TRUE(byId.ok()) << byId.error().message;
    EXPECT_NE(byName->get(), byId->get());

    for (const platform::MemberInfo* row : ITolven::kRows) {
        SCOPED_TRACE(row->name);
        EXPECT_EQ((*byName)->GetIDsOfNames(row->name).valueOr(0), row->id);
        EXPECT_EQ((*byId)->GetIDsOfNames(row->name).valueOr(0), row->id);
    }
    EXPECT_EQ(platform::call<ITolven::GetVersion>(*byId).valueOr(""), platform::suiteVersion());
    // Loading renewed the registration where it stood.
    EXPECT_EQ(DefaultOf(kClassKey + "\\InprocServer32"), TOLVEN_LIBRARY);
}

TEST_F(TolvenActivation, WithoutAUsableLibraryTheClassIsNotRegistered) {
    mavik::test_support::TempFolder folder;
    const std::string text = (folder.path() / "notes.so").string();
    std::ofstream(text) << "not a library\n";
    const std::string otherClass = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
    struct Row {
        const char* what;
        std::string progId;
        std::string classId;
        std::string library; // empty: nothing registered
    };
    const Row rows[] = {
        {"nothing registered", kTolvenDocumentProgId, kTolvenDocumentClassId, ""},
        {"a missing file", kTolvenDocumentProgId, kTolvenDocumentClassId,
         (folder.path() / "libgone.so").string()},
        {"a file that is no library", kTolvenDocumentProgId, kTolvenDocumentClassId, text},
        {"a library without the entry", kTolvenDocumentProgId, kTolvenDocumentClassId,
         FOREIGN_LIBRARY},
        {"a relative name", kTolvenDocumentProgId, kTolvenDocumentClassId, "libtolven.so"},
        {"a class the library does not serve", "Other.Thing", otherClass, TOLVEN_LIBRARY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.library.empty()) {
            SetDefault(kClasses + row.progId + "\\CLSID", row.classId);
            SetDefault(kClasses + "CLSID\\" + row.classId + "\\InprocServer32", row.library);
        }
        auto object = platform::createObject(row.progId);
        ASSERT_FALSE(object.ok());
        EXPECT_EQ(object.error().code, platform::REGDB_E_CLASSNOTREG) << object.error().message;
    }
    EXPECT_FALSE(platform::classRegistry().isAvailable(kTolvenDocumentProgId));
}

TEST_F(TolvenActivation, TheLibraryMayBeUnloadedOnlyWhenNoDocumentAndNoLockLives) {
    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    auto first = platform::createObject(kTolvenDocumentProgId);
    auto second = platform::createObject(kTolvenDocumentProgId);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(CanUnloadNow(), platform::S_FALSE);
    first = platform::Expected<platform::ComPtr<platform::IDispatch>>(nullptr);
    EXPECT_EQ(CanUnloadNow(), platform::S_FALSE);
    second = platform::Expected<platform::ComPtr<platform::IDispatch>>(nullptr);
    EXPECT_EQ(CanUnloadNow(), platform::S_OK);

    platform::classRegistry().lockServer();
    EXPECT_EQ(CanUnloadNow(), platform::S_FALSE);
    platform::classRegistry().unlockServer();
    EXPECT_EQ(CanUnloadNow(), platform::S_OK);
}

TEST_F(TolvenActivation, RegisteringTwiceLeavesOneSetOfEntriesAndUnregisteringRemovesThem) {
    EXPECT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    EXPECT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    auto classes = platform::RegistryKey::open(platform::Hive::LocalMachine, kClasses, false);
    ASSERT_TRUE(classes.ok());
    EXPECT_EQ(classes->subKeys().valueOr({}),
              (std::vector<std::string>{"CLSID", kTolvenDocumentProgId}));
    auto clsid = classes->openSubKey("CLSID", false);
    ASSERT_TRUE(clsid.ok());
    EXPECT_EQ(clsid->subKeys().valueOr({}), std::vector<std::string>{kTolvenDocumentClassId});
    auto entry = clsid->openSubKey(kTolvenDocumentClassId, false);
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(entry->subKeys().valueOr({}), (std::vector<std::string>{"InprocServer32", "ProgID"}));
    EXPECT_EQ(DefaultOf(kClassKey), kTolvenDocumentName);
    EXPECT_EQ(DefaultOf(kClassKey + "\\ProgID"), kTolvenDocumentProgId);
    EXPECT_EQ(DefaultOf(kClassKey + "\\InprocServer32"), TOLVEN_LIBRARY);
    EXPECT_EQ(DefaultOf(kClasses + kTolvenDocumentProgId + "\\CLSID"), kTolvenDocumentClassId);

    EXPECT_EQ(RunRegsvr({TOLVEN_LIBRARY, "/u"}), 0);
    EXPECT_EQ(DefaultOf(kClassKey), "(no key)");
    EXPECT_EQ(DefaultOf(kClasses + kTolvenDocumentProgId), "(no key)");
    // Nothing left to remove is no failure.
    EXPECT_EQ(RunRegsvr({TOLVEN_LIBRARY, "/u"}), 0);

    EXPECT_EQ(RunRegsvr({}), 2);
    EXPECT_EQ(RunRegsvr({FOREIGN_LIBRARY}), 1);
}

} // namespace
} // namespace tolven
