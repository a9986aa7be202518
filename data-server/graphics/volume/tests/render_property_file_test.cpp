// The multi-channel render property file: its bytes against a fixture written from the layout,
// partial and hostile files, the single-set files it shares a folder with, and an independent
// reader and writer in Python.
#include <data-server/graphics/volume/render_parameters.h>

#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/dialogs/render_properties.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace ostra {
namespace fuzz {
// Declared by hand for the fuzz test at the end, so the namespace and parameter types must match
// the definition or the link fails.
int RenderPropertyFileOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

using platform::testing::NpyArray;

// The macro must expand to a string literal, because the path is joined by literal concatenation
// at compile time.
const std::filesystem::path kPropertyScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/render_file_reference.py";

// "Cells": a changed scene, a changed channel 0 and a channel 1 of defaults.
constexpr std::string_view kCellsText =
    "Vebo Halmo KYR 710 - Render property file for multiple channels Version = 1.000\r\n"
    "BEGIN Render properties 10000\r\n"
    "\tName = Cells\r\n"
    "\tLigthAmbient = 0.250\r\n"
    "\tLigthAmbientColor = 65280\r\n"
    "\tLigthDirectional = 0.750\r\n"
    "\tLigthDiffuseColor = 255\r\n"
    "\tBackgroundColor = 0\r\n"
    "\tLigthDistance = 2.500\r\n"
    "\tLigthAzimut = 0.500\r\n"
    "\tLigthElongation = -1.000\r\n"
    "\tProjectionAngle = 0.300\r\n"
    "\tProjectionDistance = 4.000\r\n"
    "\tUseChannelColors = 0\r\n"
    "\tNumberChannels = 2\r\n"
    "END\r\n"
    "BEGIN Channel0 10000\r\n"
    "\tMaterialAmbient = 0.100\r\n"
    "\tMaterialSpecular = 0.900\r\n"
    "\tMaterialShininess = 0.300\r\n"
    "\tTransparencyAscent = 4.500\r\n"
    "\tTransparencyOffset = -0.500\r\n"
    "\tTransparencyMaximum = 0.800\r\n"
    "\tMaterialAmbientColor = 255\r\n"
    "\tMaterialSpecularColor = 16711680\r\n"
    "END\r\n"
    "BEGIN Channel1 10000\r\n"
    "\tMaterialAmbient = 0.000\r\n"
    "\tMaterialSpecular = 1.000\r\n"
    "\tMaterialShininess = 0.300\r\n"
    "\tTransparencyAscent = 2.000\r\n"
    "\tTransparencyOffset = -0.250\r\n"
    "\tTransparencyMaximum = 1.000\r\n"
    "\tMaterialAmbientColor = 16777215\r\n"
    "\tMaterialSpecularColor = 16777215\r\n"
    "END\r\n";

// Builds the set that kCellsText describes, so a value changed here must change there too. Channel
// 0's shininess is not set: the fixture's 0.300 is the default. A failed ASSERT leaves only this
// function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void MakeCells(CRender3dParameters& p) {
    ASSERT_TRUE(p.name.Assign("Cells"));
    p.lightAmbient = 0.25;
    // Colours stand in the file as decimal numbers: 0x00FF00 is 65280 there, and 0xFF0000 is
    // 16711680.
    p.lightAmbientColor = 0x00FF00;
    p.lightDirectional = 0.75;
    p.lightDiffuseColor = 0x0000FF;
    p.backgroundColor = 0;
    p.lightDistance = 2.5;
    p.lightAzimuth = 0.5;
    p.lightElongation = -1.0;
    p.projectionAngle = 0.3;
    p.projectionDistance = 4.0;
    p.useChannelColors = 0;
    ASSERT_TRUE(p.SetMaterialAmbient(0, 0.1));
    ASSERT_TRUE(p.SetMaterialSpecular(0, 0.9));
    ASSERT_TRUE(p.SetTransparencyAscent(0, 4.5));
    ASSERT_TRUE(p.SetTransparencyOffset(0, -0.5));
    ASSERT_TRUE(p.SetTransparencyMaximum(0, 0.8));
    ASSERT_TRUE(p.SetMaterialAmbientColor(0, 0x0000FF));
    ASSERT_TRUE(p.SetMaterialSpecularColor(0, 0xFF0000));
    // Adds the second record with its defaults, which gives the fixture its count of 2 and its
    // Channel1 block.
    ASSERT_TRUE(p.EnsureChannel(1));
}

// The file ends with a null byte. The string view stops before the literal's own terminator, so
// the byte is appended here.
std::string CellsFile() {
    return std::string(kCellsText) + '\0';
}

// Binary mode keeps each \r\n and the final null as they are on disk, which the byte comparison
// needs.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file that exists. The temporary stream closes at the end of the statement, so the
// bytes are on disk before the caller reads the path.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Passes the length explicitly, so null bytes inside the text reach the parser instead of ending
// the input.
bool Parse(CRender3dParameters& p, std::string_view bytes) {
    return p.ParseRenderFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Every stored value of two sets, the records included.
void ExpectSameModel(CRender3dParameters& a, CRender3dParameters& b) {
    EXPECT_STREQ(a.name.GetString(), b.name.GetString());
    // Each row points to either a number or a colour member; a null number pointer selects the
    // colour.
    for (const render3d_keys::SceneRow& row : render3d_keys::kSceneRows) {
        if (row.number)
            EXPECT_DOUBLE_EQ(a.*row.number, b.*row.number) << row.key;
        else
            EXPECT_EQ(a.*row.colour, b.*row.colour) << row.key;
    }
    EXPECT_EQ(a.useChannelColors, b.useChannelColors);
    // Must be an ASSERT: the loop below indexes both sets by the count of the first, so unequal
    // counts would ask the second for channels it does not have.
    ASSERT_EQ(a.NumberChannels(), b.NumberChannels());
    for (int channel = 0; channel < a.NumberChannels(); ++channel) {
        EXPECT_DOUBLE_EQ(a.GetMaterialAmbient(channel), b.GetMaterialAmbient(channel));
        EXPECT_DOUBLE_EQ(a.GetMaterialSpecular(channel), b.GetMaterialSpecular(channel));
        EXPECT_DOUBLE_EQ(a.GetMaterialShininess(channel), b.GetMaterialShininess(channel));
        EXPECT_DOUBLE_EQ(a.GetTransparencyAscent(channel), b.GetTransparencyAscent(channel));
        EXPECT_DOUBLE_EQ(a.GetTransparencyOffset(channel), b.GetTransparencyOffset(channel));
        EXPECT_DOUBLE_EQ(a.GetTransparencyMaximum(channel), b.GetTransparencyMaximum(channel));
        EXPECT_EQ(a.GetMaterialAmbientColor(channel), b.GetMaterialAmbientColor(channel));
        EXPECT_EQ(a.GetMaterialSpecularColor(channel), b.GetMaterialSpecularColor(channel));
    }
}

TEST(RenderPropertyFile, IsWrittenByteForByteAsTheLayoutSays) {
    const testing::TempFolder folder;
    const std::filesystem::path path = folder.path() / "cells.rnd";
    CRender3dParameters p;
    ASSERT_NO_FATAL_FAILURE(MakeCells(p));
    ASSERT_TRUE(p.WriteRenderFile(path.string(), true));
    // Compares the whole file, the version line and the closing null byte included.
    EXPECT_EQ(ReadBytes(path), CellsFile());

    // Without records: the count 0 and no channel block.
    CRender3dParameters empty;
    std::string bytes;
    ASSERT_TRUE(empty.FormatRenderFile(bytes));
    EXPECT_NE(bytes.find("\tName = Default\r\n"), std::string::npos);
    // The count is the last line of the scene block, so END has to follow it directly.
    EXPECT_NE(bytes.find("\tNumberChannels = 0\r\nEND\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Channel0"), std::string::npos);
    // The last six bytes are the three letters of END, the line break's two and the null.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string("END\r\n") + '\0');
}

TEST(RenderPropertyFile, ReadsAFileIntoTheSetAndTakesItsPath) {
    const testing::TempFolder folder;
    const std::filesystem::path path = folder.path() / "cells.rnd";
    WriteBytes(path, CellsFile());
    CRender3dParameters expected;
    ASSERT_NO_FATAL_FAILURE(MakeCells(expected));
    CRender3dParameters read;
    ASSERT_TRUE(read.ReadRenderFile(path.string(), true));
    ExpectSameModel(read, expected);
    // A successful read also takes over the path; a refused one leaves it empty, as the test with
    // the single-set files shows.
    EXPECT_EQ(read.fileName.GetString(), path.string());

    // Without the version line; three channels into five records: 3 and 4 stay.
    std::string file = CellsFile();
    // Cuts everything before the first BEGIN, which is just the version line: the parser accepts a
    // file without it.
    file.erase(0, file.find("BEGIN"));
    CRender3dParameters five;
    for (int channel = 0; channel < 5; ++channel)
        ASSERT_TRUE(five.SetMaterialShininess(channel, channel / 8.0));
    ASSERT_TRUE(Parse(five, file));
    // The file announces two channels, yet the count stays at five: reading does not shrink the
    // records.
    EXPECT_EQ(five.NumberChannels(), 5);
    EXPECT_EQ(five.GetMaterialAmbientColor(0), 0x0000FFu);
    // The loop gave channel 1 the value 1 / 8 = 0.125, and the file's 0.300 replaces it.
    EXPECT_EQ(five.GetMaterialShininess(1), 0.3);
    // 3 / 8 = 0.375 and 4 / 8 = 0.5 are the values from before the parse, so records beyond the
    // file's count are not touched.
    EXPECT_EQ(five.GetMaterialShininess(3), 0.375);
    EXPECT_EQ(five.GetMaterialShininess(4), 0.5);
}

// A file that fails anywhere leaves the set exactly as it was.
TEST(RenderPropertyFile, AFileThatFailsLeavesTheSetUnchanged) {
    const std::string file = CellsFile();
    // Still announces two channels but ends after the first block. The null byte is put back so
    // that the absent block is the only difference.
    std::string noChannel1 = file.substr(0, file.find("BEGIN Channel1")) + '\0';
    // Ends inside the Channel0 block, after the scene and three of the channel's values were
    // readable. A parser that stored values as it went would already have changed the set.
    std::string truncated =
        file.substr(0, file.find("\tTransparencyAscent", file.find("Channel0")));
    // Overwrites the 9 of channel 0's specular value, so the null stands in the middle of a
    // number.
    std::string nul = file;
    nul[nul.find("0.900") + 2] = '\0';
    // The count must be refused before anything is allocated or looped over by it; the time limit
    // below would show a loop of that length.
    std::string huge = file;
    huge.replace(huge.find("NumberChannels = 2"), 18, "NumberChannels = 1000000000");
    // Hits the light distance. Common number parsers such as strtod accept "nan", so the refusal
    // has to be explicit.
    std::string notANumber = file;
    notANumber.replace(notANumber.find("= 2.500"), 7, "= nan");
    const std::string* cases[] = {&noChannel1, &truncated, &nul, &huge, &notANumber};
    for (const std::string* bytes : cases) {
        CRender3dParameters p;
        // A value other than the default, in a channel the fixture does not have: a set that was
        // reset or partly filled would differ from the fresh one below.
        ASSERT_TRUE(p.SetTransparencyMaximum(2, 0.125));
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(Parse(p, *bytes)) << *bytes;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        CRender3dParameters fresh;
        ASSERT_TRUE(fresh.SetTransparencyMaximum(2, 0.125));
        ExpectSameModel(p, fresh);
    }
}

TEST(RenderPropertyFile, RefusesTheSingleSetFilesAndTheyRefuseIt) {
    const testing::TempFolder folder;
    const std::filesystem::path single = folder.path() / "single.rnd";
    CRenderProperties model;
    // A file of the other kind with the same extension, so the two can be told apart only by their
    // content.
    ASSERT_TRUE(model.WriteFile(single.string(), true));
    CRender3dParameters p;
    EXPECT_FALSE(p.ReadRenderFile(single.string(), true));
    // The refused read changed neither the name nor the path.
    EXPECT_STREQ(p.name.GetString(), "Default");
    EXPECT_TRUE(p.fileName.IsEmpty());

    const std::filesystem::path multi = folder.path() / "multi.rnd";
    WriteBytes(multi, CellsFile());
    EXPECT_FALSE(model.ReadFile(multi.string(), true));

    // Above 1 MiB: refused unread, even when it starts as a good file.
    const std::filesystem::path large = folder.path() / "large.rnd";
    std::string bytes = CellsFile();
    // One byte above the limit, padded with line breaks behind the closing null.
    bytes.resize(kMaxRenderFileBytes + 1, '\n');
    WriteBytes(large, bytes);
    EXPECT_FALSE(p.ReadRenderFile(large.string(), true));
    // Exactly the limit is still accepted, and the padding behind the null does not make the read
    // fail.
    bytes.resize(kMaxRenderFileBytes);
    WriteBytes(large, bytes);
    EXPECT_TRUE(p.ReadRenderFile(large.string(), true));
    EXPECT_FALSE(p.ReadRenderFile((folder.path() / "missing.rnd").string(), true));
}

// Python reads what the set writes and writes, from the layout alone, a file the set reads.
TEST(RenderPropertyFile, AnIndependentReaderAndWriterAgreeWithTheSet) {
    CRender3dParameters p;
    ASSERT_NO_FATAL_FAILURE(MakeCells(p));
    std::string written;
    ASSERT_TRUE(p.FormatRenderFile(written));
    // The script receives the bytes as a one-dimensional array of 8-bit values, the closing null
    // included.
    const std::vector<std::uint8_t> bytes(written.begin(), written.end());
    const auto reference = platform::testing::RunPythonReference(
        kPropertyScript, {{"file", NpyArray::Of<std::uint8_t>(bytes, {bytes.size()})}},
        {"values", "written"});
    // Must stop here on failure, because the outputs looked up below would not exist.
    ASSERT_TRUE(reference.ok) << reference.error;
    // The scene's ten values, the flag, the count, then each channel's eight.
    const std::vector<double> values = reference.outputs.at("values").As<double>();
    // The values stand in the order of the file's lines, 10 + 1 + 1 + 2 * 8 = 28 in all. Colours
    // pass through doubles unchanged, since 24-bit integers are exact in them.
    const std::vector<double> expected = {
        0.25, 65280, 0.75, 255, 0,   2.5,      0.5, -1.0, 0.3, 4.0, 0,     2,   0.1,      0.9,
        0.3,  4.5,   -0.5, 0.8, 255, 16711680, 0.0, 1.0,  0.3, 2.0, -0.25, 1.0, 16777215, 16777215};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_DOUBLE_EQ(values[i], expected[i]) << i;

    const std::vector<std::uint8_t> python = reference.outputs.at("written").As<std::uint8_t>();
    CRender3dParameters read;
    // The opposite direction: the script's own bytes must parse into the same model, so an error
    // shared by the set's reader and writer would show.
    ASSERT_TRUE(read.ParseRenderFile(python));
    ExpectSameModel(read, p);
}

// Runs the fuzz entry on each prefix, from no bytes (n = 0) to the whole file, so an input may end
// inside any key, number or line break. The entry returns 0 whether or not the prefix parses; what
// counts is that it returns.
TEST(RenderPropertyFileFuzz, ReplaysEveryCutOfTheFixture) {
    const std::string file = CellsFile();
    for (std::size_t n = 0; n <= file.size(); ++n)
        EXPECT_EQ(
            fuzz::RenderPropertyFileOneInput(reinterpret_cast<const std::uint8_t*>(file.data()), n),
            0);
}

} // namespace
} // namespace ostra
