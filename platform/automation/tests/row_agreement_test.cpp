// The comparison of a client's rows with a server's: each kind of disagreement is found and
// named, and a live object is checked by its names.
#include "sample_object.h"

#include <platform/automation/row_agreement.h>

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

using V = VarType;

// Compares tables of client rows with a server's table, and with a live object. kServer is the
// reference; the client rows below it reuse its DISPIDs 4 and 7 and change the name, kind, result
// or parameters, while kUnknownId takes an id the server lacks. The tests put pointers to these
// rows in small arrays, pass them to the checking functions and judge the Status, whose message
// has to say what differs.
constexpr MemberInfo kServerRead{
    4, "bRead", kMethod, V::I2, {outParam("plValue", V::I4), param("lIndex", V::I4)}};
constexpr MemberInfo kServerGain{7, "dGain", kProperty, V::R8, {param("Index", V::I4)}};
constexpr std::array<const MemberInfo*, 2> kServer{&kServerRead, &kServerGain};

// One client row per way of disagreeing with kServer.
constexpr MemberInfo kSameRead{
    4, "bRead", kMethod, V::I2, {outParam("plOther", V::I4), param("lOther", V::I4)}};
// The server's kProperty row answers both reading and writing, so a client that just writes asks
// for a subset and agrees.
constexpr MemberInfo kGainPutOnly{7, "dGain", kPropertyPut, V::R8, {param("i", V::I4)}};
constexpr MemberInfo kOtherName{
    4, "bReadIt", kMethod, V::I2, {outParam("p", V::I4), param("l", V::I4)}};
constexpr MemberInfo kGainAsMethod{7, "dGain", kMethod, V::R8, {param("i", V::I4)}};
constexpr MemberInfo kOtherResult{7, "dGain", kPropertyGet, V::R4, {param("i", V::I4)}};
// The type I4 is right for parameter 1; what differs is that the server takes it by reference.
constexpr MemberInfo kByValue{4, "bRead", kMethod, V::I2, {param("p", V::I4), param("l", V::I4)}};
constexpr MemberInfo kOtherType{
    4, "bRead", kMethod, V::I2, {outParam("p", V::R8), param("l", V::I4)}};
// The one parameter given matches the server's first, so the count alone, 1 against 2, must be
// noticed.
constexpr MemberInfo kFewer{4, "bRead", kMethod, V::I2, {outParam("p", V::I4)}};
constexpr MemberInfo kUnknownId{9, "bRead", kMethod, V::I2};

TEST(RowAgreement, ClientRowsAgreeWhenTheyAreASubsetOfTheServersKindsAndTypes) {
    // kSameRead calls its parameters plOther and lOther, which shows that parameter names are not
    // compared.
    constexpr std::array<const MemberInfo*, 2> client{&kSameRead, &kGainPutOnly};
    const Status status = checkRowsAgree(client, kServer);
    EXPECT_TRUE(status.ok()) << status.message();
}

TEST(RowAgreement, EachDisagreementIsFoundAndNamed) {
    struct Case {
        const MemberInfo* row;
        const char* expected;
    };
    const Case cases[] = {
        {&kOtherName, "4 bReadIt: the server names it bRead"},
        {&kGainAsMethod, "7 dGain: called as a kind the server does not answer"},
        {&kOtherResult, "7 dGain: result R4, the server's R8"},
        {&kByValue, "parameter 1 is I4, the server's I4 by reference"},
        {&kOtherType, "parameter 1 is R8 by reference, the server's I4 by reference"},
        {&kFewer, "1 parameters, the server's 2"},
        {&kUnknownId, "9 bRead: the server has no member of that DISPID"},
    };
    for (const Case& c : cases) {
        // Checks one row at a time, so that a disagreement in one cannot hide that another goes
        // unnoticed.
        const std::array<const MemberInfo*, 1> client{c.row};
        const Status status = checkRowsAgree(client, kServer);
        ASSERT_FALSE(status.ok()) << c.expected;
        // The expected text may be a fragment of the message, as in the parameter cases, which
        // leave out the DISPID and name.
        EXPECT_NE(status.message().find(c.expected), std::string::npos) << status.message();
    }
}

TEST(RowAgreement, ASinkBoundByDispIdMayNameItsMembersOtherwise) {
    // The same row fails above under the default rule because of its name, bReadIt.
    constexpr std::array<const MemberInfo*, 1> client{&kOtherName};
    EXPECT_TRUE(checkRowsAgree(client, kServer, NameRule::Ignore).ok());
}

TEST(RowAgreement, ALiveObjectIsCheckedByItsNamesAndItsTable) {
    ComPtr<IDispatch> object = makeCom<sample::Sample>();
    constexpr std::array<const MemberInfo*, 2> agreeing{&sample::ISample::lAdd,
                                                        &sample::ISample::dGain};
    const Status ok = checkRowsAnswer(object.get(), agreeing);
    EXPECT_TRUE(ok.ok()) << ok.message();

    // The name exists in Sample, but there it has DISPID 2, not 11.
    constexpr MemberInfo wrongId{11, "lAdd", kMethod, V::I4, {param("a", V::I4)}};
    // Id, name and parameters match Sample's lAdd; the result is R8 where the object's table has
    // I4.
    constexpr MemberInfo wrongType{
        2, "lAdd", kMethod, V::R8, {param("a", V::I4), optionalParam("b", V::I4)}};
    for (const MemberInfo* row : {&wrongId, &wrongType}) {
        const std::array<const MemberInfo*, 1> client{row};
        EXPECT_FALSE(checkRowsAnswer(object.get(), client).ok()) << row->id;
    }
    EXPECT_EQ(checkRowsAnswer(nullptr, agreeing).code(), E_POINTER);
}

} // namespace
} // namespace platform
