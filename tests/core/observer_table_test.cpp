#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1250.hpp"
#include "core/observer_table.hpp"

namespace macularium {
namespace {

std::vector<std::string> namesOf(const std::string& utf8File) {
    const auto bytes = encodeCp1250(utf8File);
    EXPECT_TRUE(bytes.has_value());
    const ObserverTable table = ObserverTable::parse(*bytes);
    std::vector<std::string> names;
    for (const ObserverName& name : table.entries()) {
        names.push_back(name.toUtf8());
    }
    EXPECT_EQ(table.observerCount() + 1, names.size());
    return names;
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
}

TEST(ObserverTable, ReadsAtMost255CharactersOfALine) {
    const std::string file = "\"" + std::string(260, 'a') + "\" \"b\"\n\"c\" \"d\"\n";
    const Names names = namesOf(file);
    ASSERT_EQ(names.size(), 3U);
    EXPECT_EQ(names[1], "/");  // the second quote lies beyond the 255 characters read
    EXPECT_EQ(names[2], "c/d");
}

TEST(ObserverTable, WithoutAFileOnlyTheUnknownObserverIsOffered) {
    const ObserverTable table;
    EXPECT_EQ(table.observerCount(), 0U);
    ASSERT_EQ(table.entries().size(), 1U);
    EXPECT_EQ(table.entries()[0].toUtf8(), "unknow");
}

}  // namespace
}  // namespace macularium
