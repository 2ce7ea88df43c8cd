#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "evaluation/monthly_report.hpp"
#include "tests/evaluation/series_fixture.hpp"

namespace macularium {
namespace {

using test::observationAt;

// March 2024: two observations on the 1st (r 14 and 26), one on the 3rd (r 100) and one at
// 23 h of the 31st (r 17); Inter-Sol
// counts entered only in the first; February's and April's observations stay out.
std::vector<Observation> march() {
    std::vector<Observation> all = {
        observationAt(2024, 3, 3, 9, 0, {10, 10, 10, 10, 10}),
        observationAt(2024, 2, 29, 9, 0, {99}),
        observationAt(2024, 3, 1, 8, 0, {4}),
        observationAt(2024, 3, 1, 15, 30, {2, 4}),
        observationAt(2024, 4, 1, -1, 0, {7}),  // 23 h UT of 31 March
    };
    test::enterInterSol(all[2], 1, 1, 3, 0, 0);
    all[2].observer = *ObserverName::fromUtf8("Nováková; Brno");
    return all;
}

MonthlyReport reportOf(const std::vector<Observation>& observations, int year, int month) {
    std::vector<const Observation*> pointers;
    for (const Observation& obs : observations) {
        pointers.push_back(&obs);
    }
    return monthlyReport(pointers, year, month);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(MonthlyReport, RowsOfTheMonthAndMeansOfTheDailyMeans) {
    const std::vector<Observation> observations = march();
    const MonthlyReport report = reportOf(observations, 2024, 3);
    ASSERT_EQ(report.rows.size(), 4u);
    EXPECT_EQ(report.rows[0].ut.hour, 8);
    EXPECT_EQ(report.rows[1].ut.hour, 15);
    EXPECT_EQ(report.rows[2].ut.date.day, 3);
    EXPECT_EQ(report.rows[3].ut.date.day, 31);
    EXPECT_EQ(report.observingDays, 3);
    // r: the 1st's mean of 14 and 26, 100 and 17 over three days; not the mean of the four rows.
    EXPECT_DOUBLE_EQ(*report.means[static_cast<std::size_t>(Count::R)], (20.0 + 100.0 + 17.0) / 3);
    EXPECT_DOUBLE_EQ(*report.means[static_cast<std::size_t>(Count::G)], (1.5 + 5.0 + 1.0) / 3);
    // Entered on one day only: the others are left out, not counted as 255 or 0.
    EXPECT_DOUBLE_EQ(*report.means[static_cast<std::size_t>(Count::Grf)], 3.0);
    EXPECT_DOUBLE_EQ(*report.means[static_cast<std::size_t>(Count::IspIndex)], 5.0);

    const MonthlyReport empty = reportOf(observations, 2023, 3);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.observingDays, 0);
    EXPECT_FALSE(empty.means[0]);
}

TEST(MonthlyReport, CsvWithCommasOrWithSemicolonsAndDecimalCommas) {
    const std::vector<Observation> observations = march();
    const MonthlyReport report = reportOf(observations, 2024, 3);
    const std::vector<std::string> comma = linesOf(monthlyCsv(report, ','));
    ASSERT_EQ(comma.size(), 7u);  // header, four rows, means, days
    EXPECT_EQ(comma[0],
              "datum,UT,pozorovatel,podmínky SIDC,podmínky ISP,g,f,r,gc,fc,rc,gn,fn,rn,gs,fs,rs,"
              "gr,grfp,grf,efp,ef,isp");
    EXPECT_EQ(comma[1],
              "2024-03-01,08:00,Nováková; Brno,1,1,1,4,14,1,1,11,1,4,14,0,0,0,1,1,3,0,0,5");
    // Counts not entered are empty.
    EXPECT_EQ(comma[2], "2024-03-01,15:30,unknow,1,1,2,6,26,2,2,22,1,2,12,1,4,14,,,,,,");
    EXPECT_EQ(comma[5],
              "průměr,,,,,2.5,20.7,45.7,2.5,2.5,27.5,1.7,13.3,30.0,0.8,7.3,15.7,1.0,1.0,"
              "3.0,0.0,0.0,5.0");
    // Every row has the header's 23 fields.
    EXPECT_EQ(comma[6], "pozorovací dny,3" + std::string(21, ','));

    const std::vector<std::string> semicolon = linesOf(monthlyCsv(report, ';'));
    EXPECT_EQ(semicolon[1],
              "2024-03-01;08:00;\"Nováková; Brno\";1;1;1;4;14;1;1;11;1;4;14;0;0;0;1;1;3;0;0;5");
    EXPECT_EQ(semicolon[5],
              "průměr;;;;;2,5;20,7;45,7;2,5;2,5;27,5;1,7;13,3;30,0;0,8;7,3;15,7;1,0;"
              "1,0;3,0;0,0;0,0;5,0");
}

// Where a column's header ends, its values end in every line below it.
TEST(MonthlyReport, TextTableAlignsEveryColumn) {
    const std::vector<Observation> observations = march();
    const std::vector<std::string> lines = linesOf(monthlyText(reportOf(observations, 2024, 3)));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Měsíční přehled 2024-03");
    EXPECT_EQ(lines[1], "Pozorovací dny: 3");
    const std::string& header = lines[3];
    const auto endOf = [](const std::string& line, const std::string& word) {
        const std::size_t at = line.find(" " + word + " ");
        return at == std::string::npos ? at : at + word.size() + 1;
    };
    // Columns are counted in characters: the header's Czech letters take two bytes each.
    const auto characters = [](const std::string& text, std::size_t bytes) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        }
        return n;
    };
    const std::size_t rEnd = characters(header, endOf(header, "r"));
    EXPECT_EQ(characters(lines[4], endOf(lines[4], "14")), rEnd);    // 1st, 8 h: r 14
    EXPECT_EQ(characters(lines[8], endOf(lines[8], "45.7")), rEnd);  // the mean of r
    EXPECT_EQ(lines[4].rfind("Nováková; Brno", 0), std::string::npos);
    EXPECT_NE(lines[4].find("  Nováková; Brno  "), std::string::npos);
}

}  // namespace
}  // namespace macularium
