// The utilities as a macro uses them, created by their ProgIDs in a program that links the
// library: For Each over a collection, its errors as Err shows them, the bit array and the stop
// watch.
#include <support-library/testing/macro_runner.h>

#include <gtest/gtest.h>

namespace calivox {
namespace {

using testing::runMacro;

TEST(UtilitiesMacro, AMacroFillsSortsAndWalksACollectionOfBitArrays) {
    const auto outcome = runMacro(R"(
Dim c, i, n, b
Set c = CreateObject("Calivox.cColl")
For i = 1 To 12
    Set b = CreateObject("Calivox.cBitArray")
    b.SetBit i, True
    c.Add b, "k" & i
Next
n = 0
For Each b In c
    n = n + 1
Next
Debug.Print n; c.Count; c.HighKey
c.Sorted = True
Debug.Print c.Key(1); " "; c.Key(2); " "; c.Key(12)
Debug.Print c.Item("K10").IsBitSet(10); c.Item("K10").IsBitSet(9)
On Error Resume Next
c.Add b, "K3"
Debug.Print Err.Number; Err.Description
Err.Clear
c.Add 5, "five"
Debug.Print Err.Number
Err.Clear
Debug.Print c.Exists(0); c.Exists("five"); c.Index("nothing")
c.Item 99
Debug.Print Err.Number
)");
    ASSERT_TRUE(outcome.ran) << outcome.errorText;
    EXPECT_EQ(outcome.printed,
              (std::vector<std::string>{
                  " 12  12 k12", "k1 k10 k9", "TrueFalse",
                  " 457 This key is already associated with an element of this collection", " 424 ",
                  "FalseTrue-1 ", " 9 "}));
}

TEST(UtilitiesMacro, AMacroTimesAPause) {
    const auto outcome = runMacro(R"(
Dim w
Set w = CreateObject("Calivox.cStopWatch")
Debug.Print w.Expired
w.Duration = 100000
Debug.Print w.Expired
w.Pause 20
Debug.Print w.Elapsed >= 20; w.StopTime >= 20
)");
    ASSERT_TRUE(outcome.ran) << outcome.errorText;
    EXPECT_EQ(outcome.printed, (std::vector<std::string>{"True", "False", "TrueTrue"}));
}

TEST(UtilitiesMacro, InterfacesOfTheObjectStoreAreNotCreatable) {
    for (const char* name :
         {"Calivox.iObj", "Calivox.iObjFields", "Calivox.iObjQuery", "Calivox.cObjRole"}) {
        SCOPED_TRACE(name);
        const auto outcome = runMacro(std::string("Dim o\nSet o = CreateObject(\"") + name + "\")");
        EXPECT_FALSE(outcome.ran);
        EXPECT_EQ(outcome.errorNumber, 429);
    }
}

} // namespace
} // namespace calivox
