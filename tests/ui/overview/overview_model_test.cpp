#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "astro/load.hpp"
#include "evaluation/inter_sol.hpp"
#include "tests/core/test_clock.hpp"
#include "ui/overview/overview_model.hpp"

namespace macularium::ui {
namespace {

// Observations full of equal values in every column: few dates, times, observers (names that
// differ only in case or in a Czech letter among them), conditions entered or not, a few groups
// in a few places, Inter-Sol counts for some.
ObservationList chainOfTies(int count) {
    const test::FixedClock clock({2024, 3, 10, 9, 0});
    const char* observers[] = {"Dvořák", "dvořák", "Šimek", "Zeman", "Žák", "", "unknow", "Zeman2"};
    std::mt19937 random(28);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ObservationList list;
    for (int i = 0; i < count; ++i) {
        auto position = list.append(Observation::create(clock));
        Observation& obs = *position;
        obs.date = {static_cast<std::uint16_t>(1 + pick(4)),
                    static_cast<std::uint16_t>(2023 + pick(2)),
                    static_cast<std::uint16_t>(pick(2))};
        obs.time.hour = static_cast<std::int16_t>(8 + pick(3));
        obs.time.minute = static_cast<std::uint16_t>(15 * pick(2));
        obs.observer = *ObserverName::fromUtf8(observers[pick(8)]);
        obs.sidcConditions = static_cast<std::uint8_t>(pick(3) == 0 ? 255 : 1 + pick(5));
        obs.ispConditions = static_cast<std::uint8_t>(pick(3) == 0 ? 255 : 1 + pick(5));
        for (int g = pick(4); g > 0; --g) {
            list.addGroup(position,
                          *GroupInput::fromDegrees(90.0 * pick(4), 0.2 * pick(5), 1,
                                                   static_cast<std::int16_t>(1 + pick(3)), 0));
        }
        if (pick(2) == 0) {
            storeInterSol(obs, {static_cast<std::int16_t>(pick(3)), 1, 0, 0, 0,
                                static_cast<std::uint8_t>(1 + pick(5))});
        }
        recomputeObservation(obs);
    }
    list.setCurrent(std::prev(list.end()));
    return list;
}

// The chain positions of the rows, top to bottom, as the model sorts itself and as Qt's sorting
// proxy orders a model that is never sorted by its sort role.
std::vector<std::size_t> rowsOf(const OverviewModel& model) {
    std::vector<std::size_t> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.push_back(model.positionAt(row));
    }
    return rows;
}

std::vector<std::size_t> rowsOf(const QSortFilterProxyModel& proxy) {
    std::vector<std::size_t> rows;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        rows.push_back(static_cast<std::size_t>(proxy.mapToSource(proxy.index(row, 0)).row()));
    }
    return rows;
}

class OverviewModelTest : public testing::Test {
 protected:
    ObservationList list = chainOfTies(400);
    OverviewModel sorted{list};
    OverviewModel unsorted{list};
    QSortFilterProxyModel proxy;

    OverviewModelTest() {
        proxy.setSourceModel(&unsorted);
        proxy.setSortRole(OverviewModel::sortRole);
    }

    void sortBoth(int column, Qt::SortOrder order) {
        sorted.sort(column, order);
        proxy.sort(column, order);
    }
};

// Every column in both orders, one after the other: the rows of equal values keep the order the
// sort before left them in, as Qt's proxy keeps them.
TEST_F(OverviewModelTest, SortsEveryColumnInTheOrderOfTheSortRoleTiesIncluded) {
    ASSERT_EQ(rowsOf(sorted), rowsOf(proxy));
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        for (int column = 0; column < sorted.columnCount(); ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", order " << order);
            sortBoth(column, order);
            ASSERT_EQ(rowsOf(sorted), rowsOf(proxy));
        }
    }
    // The cells follow their rows.
    for (int row = 0; row < sorted.rowCount(); ++row) {
        for (int column = 0; column < sorted.columnCount(); ++column) {
            EXPECT_EQ(sorted.index(row, column).data(), proxy.index(row, column).data());
        }
    }
    // Back to the chain's order.
    sortBoth(-1, Qt::AscendingOrder);
    EXPECT_EQ(rowsOf(sorted), rowsOf(proxy));
}

// Sorted, an observation added, edited and removed goes where Qt's proxy puts it.
TEST_F(OverviewModelTest, ChangesWhileSortedGoWhereTheSortPutsThem) {
    for (const int column : {0, 2, 8, 19}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", order " << order);
            sortBoth(column, order);
            // Added at the end, a copy of the 51st: a tie in every column.
            auto added = list.append(*std::next(list.begin(), 50));
            list.setCurrent(added);
            sorted.refresh();
            unsorted.refresh();
            ASSERT_EQ(rowsOf(sorted), rowsOf(proxy));
            // Edited: a group more.
            list.addGroup(added, *GroupInput::fromDegrees(45.0, 0.5, 2, 4, 0));
            recomputeObservation(*added);
            sorted.refresh();
            unsorted.refresh();
            ASSERT_EQ(rowsOf(sorted), rowsOf(proxy));
            // Removed.
            list.setCurrent(list.begin());
            list.destroyObservation(added);
            sorted.refresh();
            unsorted.refresh();
            ASSERT_EQ(rowsOf(sorted), rowsOf(proxy));
        }
    }
}

}  // namespace
}  // namespace macularium::ui
