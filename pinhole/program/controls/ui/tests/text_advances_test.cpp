// The table of advances gives the widths QFontMetrics gives, in the history list's font and in
// others (kerned pairs among them), and leaves the texts it cannot sum to QFontMetrics.
#include <pinhole/program/controls/ui/cx_color_list.h>
#include <pinhole/program/controls/ui/program_fonts.h>
#include <pinhole/program/controls/ui/text_advances.h>

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace irisett {
namespace {

std::vector<QFont> Fonts() {
    QFont bold = FormFont();
    bold.setPointSize(14);
    bold.setBold(true);
    QFont serif("Liberation Serif");
    serif.setPointSize(11);
    serif.setItalic(true);
    return {FormFont(), bold, serif, QApplication::font()};
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts = {
        "",
        " ",
        "2113  31.12.2026  119  134  ok",
        "4312  01.01.1999  100   90  Ratio too low",
        "  leading and trailing spaces  ",
        "AVATAR To Ty Wa LT Yo P. F, r. \"quoted\" (x) [y] {z} ~!@#$%^&*_+=|\\/<>?`';:",
        "ffi fl fj Th -- ... ///",
    };
    // Every printable pair, in lines of the pairs of one first character.
    for (char first = ' '; first < 0x7F; ++first) {
        std::string line;
        for (char second = ' '; second < 0x7F; ++second) {
            line += first;
            line += second;
        }
        texts.push_back(line);
    }
    return texts;
}

TEST(TextAdvancesTest, WidthsAreTheWidthsQFontMetricsGives) {
    const std::vector<std::string> texts = Texts();
    for (const QFont& font : Fonts()) {
        TextAdvances table(font);
        const QFontMetrics metrics(font);
        for (const std::string& text : texts) {
            // A text the table cannot sum (a ligature's three letters) is the layout's.
            if (const std::optional<std::int32_t> width = table.Width(text)) {
                EXPECT_EQ(*width, metrics.horizontalAdvance(QString::fromStdString(text)))
                    << font.key().toStdString() << ": '" << text << "'";
            }
        }
        // The history lines are summed in the list's font.
        if (font == FormFont()) {
            for (std::size_t i = 2; i < 4; ++i)
                EXPECT_TRUE(table.Width(texts[i]).has_value()) << texts[i];
        }
        // And once more, from what the table learnt.
        EXPECT_EQ(table.Width(texts[2]),
                  metrics.horizontalAdvance(QString::fromStdString(texts[2])));
    }
}

TEST(TextAdvancesTest, ControlsAndOtherScriptsAreLeftToTheLayout) {
    TextAdvances table(FormFont());
    for (const std::string& text : {std::string("a\tb"), std::string("line\n"), std::string("\x7F"),
                                    std::string("Gr\xC3\xBC\xC3\x9F"
                                                "e")})
        EXPECT_FALSE(table.Width(text).has_value()) << text;
}

TEST(TextAdvancesTest, AListTakesTheSameWidthsByTableAndByLayout) {
    CXColorList list;
    list.setFont(FormFont());
    const std::vector<std::string> texts = {"2113  31.12.2026  119  134  ok",
                                            "4312  01.01.1999  100   90  Ratio too low",
                                            "Gr\xC3\xBC\xC3\x9F"
                                            "e  1.5 \xC2\xB5m",
                                            "a\tb"};
    std::int32_t widest = 0;
    for (const std::string& text : texts) {
        const std::int32_t line = list.AddUtf8Line(text, 0x008000);
        const std::int32_t width = list.LineWidth(QString::fromStdString(text));
        EXPECT_EQ(list.Model().At(line).width, width) << text;
        widest = std::max(widest, width);
    }
    EXPECT_EQ(list.Model().Extent(), widest);
}

} // namespace
} // namespace irisett
