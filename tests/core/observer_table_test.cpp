#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1250.hpp"
#include "core/observer_table.hpp"

namespace macularium {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The names of a list written in Windows-1250.
std::vector<std::string> namesOf(const std::string& utf8File) {
    const auto bytes = encodeCp1250(utf8File);
    EXPECT_TRUE(bytes.has_value());
    const ObserverTable table = ObserverTable::parse(*bytes);
    EXPECT_EQ(table.observerCount() + 1, table.entries().size());
    return table.entries();
}

using Names = std::vector<std::string>;

TEST(ObserverTable, JoinsTheTwoQuotedTextsOfEachLine) {
    struct Case {
        std::string file;
        Names names;
    };
    const Case cases[] = {
        {"", {"unknow"}},
        {"\"Novák\" \"Ondřejov\"\r\n", {"unknow", "Novák/Ondřejov"}},
        {"\"Novák\" \"Ondřejov\"", {"unknow", "Novák/Ondřejov"}},  // no line end at the end
        {"\n", {"unknow", "/"}},
        {"\"A\"\"B\"\n\"C\" \"D\"\r\n\"E\" \"F\"", {"unknow", "A/B", "C/D", "E/F"}},
        {"\"Abcdefghijkl\" \"mnopqrstuvwx\"\n", {"unknow", "Abcdefghijkl/mnopqr"}},
        {"\"a\" \"b\" \"c\" \"d\"\n", {"unknow", "a/b"}},  // further quotes are ignored
        {"\"\" \"\"\n", {"unknow", "/"}},
        // Positions missing on a line are those of the line before: here 4, 6 and 9.
        {"\"ab\" \"cd\"\n\"xyz\n", {"unknow", "ab/cd", "xy/"}},
        {"\"ab\" \"cd\"\nno quotes at all\n", {"unknow", "ab/cd", "o /te"}},
        {"no quotes\n", {"unknow", "/"}},
        {"\"A\" \"B\"\n\x1A\"C\" \"D\"\n", {"unknow", "A/B"}},  // Ctrl-Z ends the file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesOf(c.file), c.names) << c.file;
    }
}

TEST(ObserverTable, StopsAt255Entries) {
    std::string file;
    for (int i = 0; i < 300; ++i) {
        file += "\"o" + std::to_string(i) + "\" \"x\"\n";
    }
    const Names names = namesOf(file);
    ASSERT_EQ(names.size(), 256U);
    EXPECT_EQ(names[255], "o254/x");

    // Exactly 255 lines are read whole; one more is said to be left.
    for (const int lines : {255, 256}) {
        std::string list;
        for (int i = 0; i < lines; ++i) {
            list += "\"o\" \"x\"\n";
        }
        const ObserverTable table = ObserverTable::parse(bytesOf(list));
        EXPECT_EQ(table.observerCount(), 255U) << lines;
        EXPECT_EQ(table.cutShort(), lines > 255) << lines;
    }
}

TEST(ObserverTable, ReadsAtMost255CharactersOfALine) {
    const std::string file = "\"" + std::string(260, 'a') + "\" \"b\"\n\"c\" \"d\"\n";
    const Names names = namesOf(file);
    ASSERT_EQ(names.size(), 3U);
    EXPECT_EQ(names[1], "/");  // the second quote lies beyond the 255 characters read
    EXPECT_EQ(names[2], "c/d");
}

// Each line by itself: UTF-8 where it is valid UTF-8, Windows-1250 where it is not.
TEST(ObserverTable, ReadsEachLineAsUtf8WhenItIsValidUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        Names names;
    };
    const std::string cp1250Czech =
        "\"Nov\xE1k\" \"Ond\xF8"
        "ejov\"\r\n\"\x8A"
        "afa\xF8\xEDk\" \"Brno\"\n";
    const Case cases[] = {
        {"a Windows-1250 list", cp1250Czech, {"unknow", "Novák/Ondřejov", "Šafařík/Brno"}},
        {"a UTF-8 list",
         "\"Novák\" \"Ondřejov\"\r\n\"Šafařík\" \"Brno\"\n",
         {"unknow", "Novák/Ondřejov", "Šafařík/Brno"}},
        {"a UTF-8 list with a byte order mark",
         "\xEF\xBB\xBF\"Novák\" \"Ondřejov\"\n",
         {"unknow", "Novák/Ondřejov"}},
        {"plain ASCII", "\"Novak\" \"Ondrejov\"\n", {"unknow", "Novak/Ondrejov"}},
        // A list an editor of today added to: the old line keeps its name, the new ones theirs.
        {"UTF-8 but for one line",
         "\"Novák\" \"Ondřejov\"\n\"Nov\xE1k\" \"Brno\"\n\"Čeněk\" \"Žďár\"\n\"\x8A"
         "afa\xF8\xEDk\" \"Brno\"\n",
         {"unknow", "Novák/Ondřejov", "Novák/Brno", "Čeněk/Žďár", "Šafařík/Brno"}},
        {"Windows-1250 but for one UTF-8 line",
         cp1250Czech + "\"Čeněk\" \"Žďár\"\n",
         {"unknow", "Novák/Ondřejov", "Šafařík/Brno", "Čeněk/Žďár"}},
        // The 19-character cut and the quote positions count characters, not bytes.
        {"a long UTF-8 name",
         "\"Čeněk Žďárský\" \"Ondřejov\"\n",
         {"unknow", "Čeněk Žďárský/Ondře"}},
        {"a long Windows-1250 name",
         "\"\xC8"
         "en\xECk \x8E\xEF\xE1rsk\xFD\" \"Ond\xF8"
         "ejov\"\n",
         {"unknow", "Čeněk Žďárský/Ondře"}},
        {"a name outside Windows-1250", "\"Иван\" \"Пулково\"\n", {"unknow", "Иван/Пулково"}},
    };
    for (const auto& c : cases) {
        const ObserverTable table = ObserverTable::parse(bytesOf(c.bytes));
        EXPECT_EQ(table.entries(), c.names) << c.what;
        EXPECT_FALSE(table.cutShort()) << c.what;
    }
}

TEST(ObserverTable, ALineOfUtf8IsCutAt255Characters) {
    // 255 two-byte characters fill the line; the second quote would be the 256th.
    std::string line = "\"";
    for (int i = 0; i < 254; ++i) {
        line += "á";
    }
    const ObserverTable table = ObserverTable::parse(bytesOf(line + "\" \"b\"\n\"c\" \"d\"\n"));
    EXPECT_EQ(table.entries(), (Names{"unknow", "/", "c/d"}));
}

TEST(ObserverTable, NamesOutsideWindows1250AreReported) {
    const ObserverTable table = ObserverTable::parse(
        bytesOf("\"Novák\" \"Ondřejov\"\n\"Иван\" \"Пулково\"\n\"Søren\" \"Aarhus\"\n"));
    EXPECT_EQ(table.entriesOutsideCp1250(), (Names{"Иван/Пулково", "Søren/Aarhus"}));
    EXPECT_TRUE(
        ObserverTable::parse(bytesOf("\"Novák\" \"Ondřejov\"\n")).entriesOutsideCp1250().empty());
}

TEST(ObserverTable, WithoutAFileOnlyTheUnknownObserverIsOffered) {
    const ObserverTable table;
    EXPECT_EQ(table.observerCount(), 0U);
    ASSERT_EQ(table.entries().size(), 1U);
    EXPECT_EQ(table.entries()[0], "unknow");
}

}  // namespace
}  // namespace macularium
