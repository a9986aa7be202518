// The property bag: every value type through its contents and back, names without case, and
// contents that are cut or malformed refused with the bag left as it was.
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/property_bag.h>
#include <support-library/testing/expect_error.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace calivox {
namespace {

using platform::SafeArray;
using platform::Variant;
using testing::raisedBy;

// Makes the one kind of array a bag can keep. An empty vector gives an array without elements,
// which must come back as such and not as Empty.
Variant byteArray(std::vector<std::uint8_t> bytes) {
    return Variant(SafeArray::fromBytes(bytes));
}

// The values sit at the edges of their types, such as -32768, 65535 and the smallest 32-bit
// number, and include Empty, Null, an empty text and an empty byte array, which are easily mixed
// up when written out.
TEST(PropertyBag, EveryValueTypeComesBackFromItsContents) {
    const std::vector<std::pair<const char*, Variant>> values = {
        {"empty", Variant()},
        {"null", Variant::null()},
        {"byte0", Variant(std::uint8_t{0})},
        {"byte255", Variant(std::uint8_t{255})},
        {"signedByte", Variant(std::int8_t{-5})},
        {"integer", Variant(std::int16_t{-32768})},
        {"word", Variant(std::uint16_t{65535})},
        {"long", Variant(std::numeric_limits<std::int32_t>::min())},
        {"unsigned", Variant(std::uint32_t{4000000000U})},
        {"single", Variant(1.5F)},
        {"double", Variant(-2.25e300)},
        {"date", Variant::fromDate(45000.75)},
        {"currency", Variant(platform::Currency{-123456789})},
        {"true", Variant(true)},
        {"false", Variant(false)},
        {"text", Variant("Ä\tb")},
        {"emptyText", Variant("")},
        {"noBytes", byteArray({})},
        {"bytes", byteArray({0, 255, 7})},
    };
    PropertyBag bag;
    for (const auto& [name, value] : values)
        bag.WriteProperty(name, value);
    PropertyBag copy;
    copy.SetContents(bag.Contents());
    ASSERT_EQ(copy.size(), values.size());
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        EXPECT_EQ(copy.ReadProperty(name), value);
    }
    // The copy writes out exactly the same bytes, so the order of the values survives as well.
    EXPECT_EQ(copy.Contents(), bag.Contents());
    // Names compare without case; a second write replaces the value where it stands.
    copy.WriteProperty("TEXT", Variant(std::int32_t{1}));
    EXPECT_EQ(copy.ReadProperty("text"), Variant(std::int32_t{1}));
    EXPECT_EQ(copy.size(), values.size());
}

TEST(PropertyBag, AnAbsentNameAndValuesItCannotKeepFail) {
    PropertyBag bag;
    // The text of the error is checked besides its code, so changing the wording breaks this test.
    const auto absent = raisedBy([&] { (void)bag.ReadProperty("missing"); });
    EXPECT_EQ(absent.code, runTimeErrorCode(runtime_error::kDataValueNotFound));
    EXPECT_EQ(absent.description, "Data value named not found");
    EXPECT_EQ(
        raisedBy([&] { bag.WriteProperty("o", Variant(platform::makeCom<PropertyBag>())); }).code,
        runTimeErrorCode(runtime_error::kTypeMismatch));
    // An array of 32-bit numbers is refused just as an object is, since among arrays only those of
    // bytes are kept.
    auto longs = SafeArray::create1D(platform::VarType::I4, 2);
    EXPECT_EQ(raisedBy([&] { bag.WriteProperty("a", Variant(std::move(*longs))); }).code,
              runTimeErrorCode(runtime_error::kTypeMismatch));
    // The type is checked before an entry is made, so neither refused name is left in the bag.
    EXPECT_EQ(bag.size(), 0U);
}

TEST(PropertyBag, MalformedContentsAreRefusedAndTheBagKeepsWhatItHad) {
    PropertyBag source;
    source.WriteProperty("Name", Variant("abc"));
    // "XAME" differs from "NAME" in its first letter only. Writing an N at offset 25 thus makes it
    // the same name as "Name", because names compare without case.
    source.WriteProperty("XAME", Variant(std::int32_t{7}));
    const std::vector<std::uint8_t> good = source.Contents();
    // "CVPB", count 2; "Name": u16 4, "Name", u16 8, u32 3, "abc" (offsets 8 .. 22); "XAME"
    // from offset 23: u16 4, the name at 25.
    struct Fixture {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Overwrites bytes in a copy of the good contents without changing their length, so offset and
    // replacement together must stay within it.
    auto patched = [&](std::size_t offset, std::vector<std::uint8_t> with) {
        std::vector<std::uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return bytes;
    };
    // The offsets follow from the layout: the tag is at 0, the count at 4, the first name's length
    // at 8 and the name at 10, then the value's type at 14, the text length at 16 and the text at
    // 20. Each patch damages a single one of these.
    const Fixture fixtures[] = {
        {"no tag", patched(0, {'X'})},
        {"a text length past the end", patched(16, {0xFF, 0xFF, 0, 0})},
        {"a name length past the end", patched(8, {0xFF, 0x7F})},
        {"a count of values past the end", patched(4, {0xFF, 0xFF, 0xFF, 0x0F})},
        {"an unknown type", patched(14, {0x42, 0})},
        {"cut in the last value", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"bytes after the last value",
         [&] {
             auto bytes = good;
             bytes.push_back(0);
             return bytes;
         }()},
        {"a name twice", patched(25, {'N'})},
        {"nothing", {}},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.what);
        PropertyBag bag;
        // An entry from before, whose survival shows that SetContents reads everything through
        // before it replaces anything.
        bag.WriteProperty("kept", Variant(std::int16_t{1}));
        const auto refused = raisedBy([&] { bag.SetContents(fixture.bytes); });
        EXPECT_EQ(refused.code, runTimeErrorCode(runtime_error::kInvalidCall));
        // The message has to say where in the bytes reading failed.
        EXPECT_NE(refused.description.find("offset"), std::string::npos) << refused.description;
        EXPECT_EQ(bag.size(), 1U);
        EXPECT_EQ(bag.ReadProperty("kept"), Variant(std::int16_t{1}));
    }
}

// Holds the same bag twice: calls go through the IDispatch as a client would make them, while bag
// looks at the result directly.
TEST(PropertyBag, ItsAutomationFaceReadsWithADefaultAndWritesContentsWhole) {
    auto bag = platform::makeCom<PropertyBag>();
    platform::ComPtr<platform::IDispatch> face(bag);
    ASSERT_TRUE(platform::call<IPropertyBag::WriteProperty>(face, "a", Variant(std::int32_t{5}),
                                                            Variant::missing())
                    .ok());
    // A value equal to its default is not written.
    ASSERT_TRUE(platform::call<IPropertyBag::WriteProperty>(face, "b", Variant(std::int32_t{1}),
                                                            Variant(std::int32_t{1}))
                    .ok());
    EXPECT_EQ(bag->size(), 1U);
    // Since "b" was never written, the reader gets its own default, "dflt", and not the 1. Writer
    // and reader have to use the same default, or the value is lost.
    EXPECT_EQ(platform::call<IPropertyBag::ReadProperty>(face, "b", Variant("dflt")).valueOr({}),
              Variant("dflt"));
    // No default is given here, and the name is found in spite of its case.
    EXPECT_EQ(platform::call<IPropertyBag::ReadProperty>(face, "A", Variant::missing()).valueOr({}),
              Variant(std::int32_t{5}));
    // The contents are read as one property and put into a second bag as they are, which is how a
    // client copies a bag without knowing its names.
    auto contents = platform::getProperty(face, IPropertyBag::Contents.id);
    ASSERT_TRUE(contents.ok());
    auto other = platform::makeCom<PropertyBag>();
    ASSERT_TRUE(platform::putProperty(platform::ComPtr<platform::IDispatch>(other),
                                      IPropertyBag::Contents.id, *contents)
                    .ok());
    EXPECT_EQ(other->ReadProperty("a"), Variant(std::int32_t{5}));
    EXPECT_TRUE(PropertyBag::dispatchMap().validate().ok());
}

} // namespace
} // namespace calivox
