// Tests of Variant: conversions in the C locale, errors, deep copies and references.
#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {
namespace {

struct ToText {
    Variant value;
    std::string expected;
};

TEST(VariantConversion, NumbersAndBooleansBecomeTextAsVbWritesThem) {
    const ToText cases[] = {
        {Variant(1.5), "1.5"},
        {Variant(1e20), "1E+20"},
        {Variant(1e-5), "1E-05"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(-0.0), "0"},
        {Variant(123456789012345678.0), "1.23456789012346E+17"},
        {Variant(1.1f), "1.1"},
        {Variant(std::int32_t{-42}), "-42"},
        {Variant(std::uint8_t{255}), "255"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(Currency{15000}), "1.5"},
        {Variant(Currency{-123456}), "-12.3456"},
        {Variant::fromDate(45293.5), "1/2/2024 12:00:00 PM"},
        {Variant::fromDate(45293.0), "1/2/2024"},
        {Variant(), ""},
    };
    for (const auto& c : cases) {
        auto text = c.value.toString();
        ASSERT_TRUE(text.ok()) << c.expected << ": " << text.error().message;
        EXPECT_EQ(*text, c.expected);
    }
}

TEST(VariantConversion, TextBecomesNumbersWithAPointWhateverTheForm) {
    EXPECT_DOUBLE_EQ(*Variant(" 1.5 ").toR8(), 1.5);
    EXPECT_DOUBLE_EQ(*Variant("-2.5E3").toR8(), -2500.0);
    EXPECT_DOUBLE_EQ(*Variant(".25").toR8(), 0.25);
    EXPECT_EQ(*Variant("&H10").toI4(), 16);
    EXPECT_EQ(*Variant("&HFFFFFFFF").toI4(), -1);
    EXPECT_EQ(*Variant("&O17").toI2(), 15);
    EXPECT_EQ(*Variant("True").toBool(), true);
    EXPECT_EQ(*Variant("false").toBool(), false);
    EXPECT_EQ(*Variant("2").toBool(), true);
    EXPECT_EQ(Variant("True").changeType(VarType::Bool)->integerValue(), VARIANT_TRUE);
}

TEST(VariantConversion, TextTooSmallForADoubleIsZero) {
    EXPECT_EQ(*Variant("1E-400").toR8(), 0.0);
    EXPECT_EQ(*Variant("-1e-400").toR4(), 0.0f);
    EXPECT_EQ(*Variant("1e-400").toI4(), 0);
}

TEST(VariantConversion, CurrencyTravelsThroughTextWithEveryDigit) {
    for (std::int64_t scaled : {INT64_MAX, INT64_MIN, std::int64_t{9000000000000001},
                                std::int64_t{-1234567890123456789}, std::int64_t{1}}) {
        const auto text = Variant(Currency{scaled}).toString();
        ASSERT_TRUE(text.ok());
        const auto back = Variant(*text).toCurrency();
        ASSERT_TRUE(back.ok()) << *text << ": " << back.error().message;
        EXPECT_EQ(back->scaled, scaled) << *text;
    }
    // Beyond four decimals a half rounds to even, as the conversion from a double does.
    EXPECT_EQ(Variant("0.00005").toCurrency()->scaled, 0);
    EXPECT_EQ(Variant("0.00015").toCurrency()->scaled, 2);
    EXPECT_EQ(Variant("-0.000051").toCurrency()->scaled, -1);
    EXPECT_EQ(Variant("1.5e3").toCurrency()->scaled, 15000000);
}

TEST(VariantConversion, RoundsHalfToEvenAndConvertsBooleansAsMinusOne) {
    EXPECT_EQ(*Variant(2.5).toI4(), 2);
    EXPECT_EQ(*Variant(3.5).toI4(), 4);
    EXPECT_EQ(*Variant(-2.5).toI2(), -2);
    EXPECT_EQ(*Variant("1.5").toI4(), 2);
    EXPECT_EQ(*Variant(Currency{25000}).toI4(), 2); // 2.5
    EXPECT_EQ(*Variant(true).toI4(), -1);
    EXPECT_EQ(*Variant(false).toR8(), 0.0);
    EXPECT_EQ(*Variant(std::int16_t{7}).toBool(), true);
    EXPECT_EQ(*Variant(2.25).toCurrency(), Currency{22500});
    EXPECT_EQ(*Variant().toI4(), 0);
}

TEST(VariantConversion, DatesAndDoublesConvertBothWays) {
    EXPECT_DOUBLE_EQ(Variant(45293.25).toDate()->value, 45293.25);
    EXPECT_DOUBLE_EQ(*Variant::fromDate(45293.75).toR8(), 45293.75);
    EXPECT_DOUBLE_EQ(Variant("2024-01-02 18:00:00").toDate()->value, 45293.75);
    EXPECT_DOUBLE_EQ(Variant("1/2/2024 6:00 PM").toDate()->value, 45293.75);
    EXPECT_EQ(Variant(1e9).toDate().error().code, DISP_E_OVERFLOW);
}

struct Failure {
    Variant value;
    VarType target;
    HResult code;
};

TEST(VariantConversion, ReportsOverflowAndTypeMismatchWithTheComCodes) {
    const Failure cases[] = {
        {Variant(40000), VarType::I2, DISP_E_OVERFLOW},
        {Variant(-1), VarType::UI1, DISP_E_OVERFLOW},
        {Variant(256.0), VarType::UI1, DISP_E_OVERFLOW},
        {Variant(3e9), VarType::I4, DISP_E_OVERFLOW},
        {Variant(std::nan("")), VarType::I4, DISP_E_OVERFLOW},
        {Variant(1e40), VarType::R4, DISP_E_OVERFLOW},
        {Variant("99999"), VarType::I2, DISP_E_OVERFLOW},
        {Variant("1e400"), VarType::R8, DISP_E_OVERFLOW},
        {Variant("-1E309"), VarType::I4, DISP_E_OVERFLOW},
        {Variant("922337203685477.5808"), VarType::Cy, DISP_E_OVERFLOW},
        {Variant("-922337203685477.58086"), VarType::Cy, DISP_E_OVERFLOW},
        {Variant("1e300"), VarType::Cy, DISP_E_OVERFLOW},
        {Variant("abc"), VarType::I4, DISP_E_TYPEMISMATCH},
        {Variant("1,5"), VarType::R8, DISP_E_TYPEMISMATCH},
        {Variant(""), VarType::R8, DISP_E_TYPEMISMATCH},
        {Variant("nan"), VarType::R8, DISP_E_TYPEMISMATCH},
        {Variant::null(), VarType::I4, DISP_E_TYPEMISMATCH},
        {Variant::null(), VarType::Bstr, DISP_E_TYPEMISMATCH},
        {Variant::missing(), VarType::I4, DISP_E_TYPEMISMATCH},
        {Variant(SafeArray::fromBytes(std::vector<std::uint8_t>{1})), VarType::I4,
         DISP_E_TYPEMISMATCH},
        {Variant(5), VarType::Dispatch, DISP_E_TYPEMISMATCH},
    };
    for (const auto& c : cases) {
        auto converted = c.value.changeType(c.target);
        ASSERT_FALSE(converted.ok()) << varTypeName(c.target);
        EXPECT_EQ(converted.error().code, c.code) << converted.error().message;
    }
}

// The user's locale must not change how numbers are read or written.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        m_previous = previous ? previous : "C";
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(GermanLocale, NumbersStillUseThePoint) {
    EXPECT_DOUBLE_EQ(*Variant("1.5").toR8(), 1.5);
    EXPECT_EQ(*Variant(1.5).toString(), "1.5");
    EXPECT_EQ(*Variant(1.5f).toString(), "1.5");
    EXPECT_EQ(Variant("1,5").toR8().error().code, DISP_E_TYPEMISMATCH);
    EXPECT_EQ(*Variant(Currency{15000}).toString(), "1.5");
}

TEST(Variant, CopyingAnArrayCopiesItsElements) {
    Variant original(SafeArray::fromBytes(std::vector<std::uint8_t>{1, 2, 3}));
    Variant copy = original;
    ASSERT_TRUE(copy.array()->put(0, Variant(std::uint8_t{9})).ok());
    EXPECT_EQ(original.array()->get(0)->integerValue(), 1);
    EXPECT_EQ(copy.array()->get(0)->integerValue(), 9);
    EXPECT_NE(original, copy);
    EXPECT_EQ(copy.vt(), VT_ARRAY | static_cast<std::uint16_t>(VarType::UI1));
}

TEST(Variant, AReferenceWritesIntoTheCallersVariantAndCopiesTakeTheValue) {
    Variant target(1);
    Variant ref = Variant::byRef(target);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.type(), VarType::I4);
    EXPECT_EQ(ref.vt(), VT_BYREF | static_cast<std::uint16_t>(VarType::I4));
    ref.deref() = Variant("written");
    EXPECT_EQ(target.stringValue(), "written");

    Variant copy = ref;
    EXPECT_FALSE(copy.isByRef());
    target = Variant(2);
    EXPECT_EQ(copy.stringValue(), "written");

    // A reference to a reference refers to the original.
    Variant second = Variant::byRef(ref);
    second.deref() = Variant(3);
    EXPECT_EQ(target.integerValue(), 3);
}

TEST(Variant, AssigningAReferenceToItselfKeepsTheValue) {
    Variant v(5);
    v = Variant::byRef(v);
    EXPECT_FALSE(v.isByRef());
    EXPECT_EQ(v.integerValue(), 5);
}

TEST(Variant, MissingIsAnErrorValueWithParamNotFound) {
    Variant m = Variant::missing();
    EXPECT_TRUE(m.isMissing());
    EXPECT_EQ(m.type(), VarType::Error);
    EXPECT_EQ(m.errorCode(), DISP_E_PARAMNOTFOUND);
    EXPECT_FALSE(Variant::fromError(E_FAIL).isMissing());
}

} // namespace
} // namespace platform
