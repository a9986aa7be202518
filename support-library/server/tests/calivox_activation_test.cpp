// The staged libcalivox as a macro meets it: registered with kyr_regsvr into a registry store of
// the test's own, loaded into kyr7vba-run's process when a macro creates one of its classes by
// ProgID, and refused (error 429) while it is not registered and for the interfaces that are
// never created.
#include <support-library/interface/calivox_classes.h>
#include <support-library/testing/process_run.h>
#include <support-library/testing/store_database.h>

#include <hardware-control/testing/sandbox.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>

namespace calivox {
namespace {

using testing::runMacroProcess;
using testing::runProcess;

// Runs the built library through real processes: regsvr registers it, a macro run creates its
// classes, and the tests compare exit codes, output and database contents. Both tools are given
// the root of the test's own sandbox, which is how the macro finds what regsvr wrote. Each test
// gets a new fixture and so has to register again before its macro can create anything.
class CalivoxActivation : public ::testing::Test {
protected:
    int regsvr(const std::string& arguments) {
        return runProcess(std::string(KYR_REGSVR) + " " + arguments, m_sandbox.root()).exitCode;
    }
    // A missing key and a key without a default value give different texts, so a failed comparison
    // shows which one it was.
    std::string defaultOf(const std::string& path) {
        auto key = platform::RegistryKey::open(platform::Hive::LocalMachine, path, false);
        return key ? key->queryString("").valueOr("(no default)") : "(no key)";
    }

    mavik::test_support::Sandbox m_sandbox;
};

TEST_F(CalivoxActivation,
       RegisteringWritesTheInprocServerOfEveryCreatableClassAndUnregisteringRemovesIt) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    for (const ClassIdentity* served : kServedClasses) {
        SCOPED_TRACE(served->progId);
        // The links are checked in both directions: the class key leads to the library and the
        // ProgID, and the ProgID leads back to the class id.
        const std::string classKey = std::string("Software\\Classes\\CLSID\\") + served->classId;
        EXPECT_EQ(defaultOf(classKey + "\\InprocServer32"), CALIVOX_LIBRARY);
        EXPECT_EQ(defaultOf(classKey + "\\ProgID"), served->progId);
        EXPECT_EQ(defaultOf(std::string("Software\\Classes\\") + served->progId + "\\CLSID"),
                  served->classId);
    }
    for (const char* never : kNeverCreatable)
        EXPECT_EQ(defaultOf(std::string("Software\\Classes\\Calivox.") + never), "(no key)");
    // The same tool removes the registration with "/u" after the library's path. One class stands
    // for the rest in the check that follows.
    ASSERT_EQ(regsvr(std::string(CALIVOX_LIBRARY) + " /u"), 0);
    EXPECT_EQ(defaultOf(std::string("Software\\Classes\\") + classes::cColl.progId), "(no key)");
}

// Fills a collection with 1001 bit arrays under the keys k1 to k1001. The Mod keeps the bit index
// between 0 and 815. Sorted keys compare as text, which puts k10 right after k1 and ahead of k2.
constexpr const char* kUtilitiesMacro = R"(Sub Main()
    Dim c, b, i, n, w
    Set c = CreateObject("Calivox.cColl")
    For i = 1 To 1001
        Set b = CreateObject("Calivox.cBitArray")
        b.SetBit i Mod 816, True
        c.Add b, "k" & i
    Next
    n = 0
    For Each b In c
        n = n + 1
    Next
    Debug.Print n
    c.Sorted = True
    Debug.Print c.Key(1)
    Debug.Print c.Key(2)
    Set w = CreateObject("Calivox.cStopWatch")
    w.Pause 50
    Debug.Print w.Elapsed >= 50
End Sub
)";

TEST_F(CalivoxActivation, AMacroOfAnotherProcessCreatesAndUsesTheRegisteredClasses) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    const auto run = runMacroProcess(kUtilitiesMacro, m_sandbox.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Debug.Print puts a space before a number that is not negative and another after it, hence "
    // 1001 ".
    EXPECT_EQ(run.out, " 1001 \nk1\nk10\nTrue\n");

    // Registered or not, the object store's interfaces are never created.
    const auto iObj = runMacroProcess("Sub Main()\nDim o\nSet o = CreateObject(\"Calivox.iObj\")\n"
                                      "End Sub\n",
                                      m_sandbox.root());
    // An error the macro does not handle ends the run with exit code 1 and its message on the
    // error output.
    EXPECT_EQ(iObj.exitCode, 1);
    EXPECT_NE(iObj.err.find("Run-time error '429'"), std::string::npos) << iObj.err;
}

TEST_F(CalivoxActivation, AWithEventsVariableOfAMacroSinksTheEventsOfTheLoadedLibrarysTimer) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    // Count is printed straight after the two calls, so the expected 2 requires the handler to
    // have run before each PulseTimer returns.
    const auto run = runMacroProcess(R"(Private WithEvents T As Object
Private Count As Long
Sub Main()
    Set T = CreateObject("Calivox.cTimer")
    T.PulseTimer
    T.PulseTimer
    Debug.Print Count
End Sub
Private Sub T_ThatTime()
    Count = Count + 1
End Sub
)",
                                     m_sandbox.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, " 2 \n");
}

TEST_F(CalivoxActivation, WithoutTheRegistrationAMacroCannotCreateTheClasses) {
    // This is the macro that succeeds once the library is registered, so the missing registration
    // is the difference. Its first CreateObject comes before any Print, hence the empty output.
    const auto run = runMacroProcess(kUtilitiesMacro, m_sandbox.root());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Run-time error '429'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(CalivoxActivation, AMacroStoresReadsAndRemovesObjectStatesInADatabaseFile) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    const auto file = m_sandbox.root() / "objects.db";
    testing::makeStoreDatabase(file);
    // b(2) has three bytes, 0 to 2. The object is stored as version 0 and as version 1, so the row
    // bound is 1 and the byte bound 2. RemoveObj then takes version 1 away. The refused delete
    // prints nothing itself, and the next statement shows its error number.
    const std::string macro = R"(Sub Main()
    Dim db, b(2) As Byte
    b(0) = 1: b(1) = 2: b(2) = 3
    Set db = CreateObject("Calivox.cObjDB")
    db.Connect ")" + file.string() +
                              R"("
    db.StoreObj "{A}", b
    db.StoreObj "{A}", b, 1
    Debug.Print UBound(db.RunSQLQuery("select OID from Objects"), 2)
    Debug.Print UBound(db.GetObj("{A}", 1))
    db.RemoveObj "{A}", 0, "", "", 1
    On Error Resume Next
    Debug.Print db.RunSQLQuery("delete from Objects")(0, 0)
    Debug.Print Err.Number
    db.Disconnect
End Sub
)";
    const auto run = runMacroProcess(macro, m_sandbox.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, " 1 \n 2 \n 3219 \n");
    // Version 0 is still there with its bytes, so the delete had no effect.
    EXPECT_EQ(testing::sqliteOutput(file, "select OID, Version, hex(content) from Objects"),
              "{A}|0|010203\n");
}

TEST_F(CalivoxActivation, HostileArgumentsFromAMacroFailWithTheirErrorsAndTheRunGoesOn) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    // Under On Error Resume Next a failing statement is skipped, Print included. Err is cleared
    // after each reading so that a number belongs to the statement just before it.
    const auto run = runMacroProcess(R"(Sub Main()
    Dim c, b, m, w, nan
    On Error Resume Next
    Set c = CreateObject("Calivox.cColl")
    c.SetMemory 2147483647
    Debug.Print Err.Number: Err.Clear
    c.SetMemory 100, 100, 1E+30
    Debug.Print Err.Number: Err.Clear
    c.Add CreateObject("Calivox.cColl"), "inner"
    c.Add c.Item(1), "x", 1E+300
    Debug.Print Err.Number: Err.Clear
    Debug.Print c.Count; c.Exists(-2147483648#); c.Index(String(100000, "k"))
    Set b = CreateObject("Calivox.cBitArray")
    b.RedimArray -5
    Debug.Print b.IsBitSet(-1)
    Debug.Print Err.Number: Err.Clear
    Set m = CreateObject("Calivox.cMemory")
    Debug.Print m.AllocateMemory(2147483647, 64); m.Handle
    m.Handle = -1
    Debug.Print m.Handle
    Set w = CreateObject("Calivox.cStopWatch")
    w.Duration = -2147483648#
    Debug.Print w.Expired
    w.Pause -2147483648#
    Set c = Nothing
    Debug.Print "end"
End Sub
)",
                                     m_sandbox.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Count is 1 because the Add that failed with error 6 left nothing behind. "False-1" is Exists
    // followed by Index, as a negative number has no leading space. The 9 stands alone because the
    // IsBitSet line failed before printing.
    EXPECT_EQ(run.out, " 7 \n 7 \n 6 \n 1 False-1 \n 9 \nFalse 0 \n 0 \nTrue\nend\n");
}

TEST_F(CalivoxActivation, AMacroHandsAMemoryBlockFromOneObjectToAnother) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    // The first object gives up its block before it ends, and h carries the handle on. The second
    // object takes the block over, still 64 in size, and is the one that frees it.
    const auto run = runMacroProcess(R"(Sub Main()
    Dim first, second, h
    Set first = CreateObject("Calivox.cMemory")
    Debug.Print first.AllocateMemory(64, 2 + 64)
    Debug.Print first.Size
    Debug.Print first.Pointer <> 0
    h = first.Handle
    first.ReleaseDontFreeMemory
    Set first = Nothing
    Set second = CreateObject("Calivox.cMemory")
    second.Handle = h
    Debug.Print second.Size
    second.FreeMemory
    Debug.Print second.Size; second.Handle
End Sub
)",
                                     m_sandbox.root());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "True\n 64 \nTrue\n 64 \n 0  0 \n");
}

TEST_F(CalivoxActivation, MacrosKeepLinkQueryAndDestroyPersistentObjectsOfARegisteredClass) {
    ASSERT_EQ(regsvr(CALIVOX_LIBRARY), 0);
    // CreateObj makes CalivoxSample.Item by its ProgID, so the sample's library has to be
    // registered as well.
    ASSERT_EQ(regsvr(SAMPLE_LIBRARY), 0);
    const auto file = m_sandbox.root() / "store.db";
    testing::makeStoreDatabase(file, "CREATE TABLE Items (ItemOID TEXT COLLATE NOCASE PRIMARY KEY, "
                                     "Name TEXT, Size INTEGER);");
    // Both macros open the same file with this line, each in a process of its own.
    const std::string connect = "    admin.Connect \"" + file.string() + "\"\n";
    const auto fill = runMacroProcess(R"(Sub Main()
    Dim admin, parent, child, i
    Set admin = CreateObject("Calivox.cObjAdmin")
)" + connect + R"(    Set parent = admin.CreateObj("CalivoxSample.Item", "{PARENT}")
    parent.Name = "parent"
    parent.Size = 1
    For i = 1 To 3
        Set child = admin.CreateObj("CalivoxSample.Item", "{CHILD" & i & "}")
        child.Name = "child" & i
        child.Size = i
        admin.Associate parent, "parent", child, "child", True
    Next
    admin.CreateNewVersion parent
    admin.Disconnect
End Sub
)",
                                      m_sandbox.root(), "Fill");
    ASSERT_EQ(fill.exitCode, 0) << fill.err;
    // One parent, three children and the parent's second version make five rows. Items has four,
    // because the new version adds no row there.
    EXPECT_EQ(testing::sqliteOutput(file, "select count(*) from Objects"), "5\n");
    EXPECT_EQ(testing::sqliteOutput(file, "select Name from Items order by Name"),
              "child1\nchild2\nchild3\nparent\n");

    // A new process holds no objects from the first run, so what it finds was read from the
    // database.
    const auto use = runMacroProcess(R"(Sub Main()
    Dim admin, parent, kids
    Set admin = CreateObject("Calivox.cObjAdmin")
)" + connect + R"(    Set parent = admin.GetObj("{PARENT}")
    Debug.Print admin.GetAssociate(parent, "child[Index = Count]").OID
    Set kids = admin.GetAssociates(parent, "child")
    kids.Sort "Size desc"
    Debug.Print kids.Item(1).Name; " "; kids.Item(3).Name
    Debug.Print admin.SelectObjs("ItemOID", "Items where Size > 1").Count
    admin.DestroyObj parent
    admin.Disconnect
End Sub
)",
                                     m_sandbox.root(), "Use");
    ASSERT_EQ(use.exitCode, 0) << use.err;
    // The last of three children is {CHILD3}, and sorting by size downwards runs from child3 to
    // child1. Sizes 2 and 3 are above 1, so the selection counts 2.
    EXPECT_EQ(use.out, "{CHILD3}\nchild3 child1\n 2 \n");
    // Destroying the parent also removes the three children and both versions of the parent, in
    // both tables.
    EXPECT_EQ(testing::sqliteOutput(file, "select count(*) from Objects"), "0\n");
    EXPECT_EQ(testing::sqliteOutput(file, "select count(*) from Items"), "0\n");
}

} // namespace
} // namespace calivox
