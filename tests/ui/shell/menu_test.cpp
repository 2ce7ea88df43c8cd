/*
 * Checks the program's menus, keyboard table and help pages against each other and against literal
 * expected values. The frame tests walk the menu bar of a newly built MainFrame and compare texts,
 * enabled states and command numbers with the lists written here. The letter tests run the same
 * helpers twice, over the raw menu table and over the actions the frame built from it. The
 * remaining tests read the accelerator table and the text of the help pages and need no frame.
 */
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "tests/ui/support/qt_printers.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/document/observation_edit.hpp"
#include "ui/shell/help_window.hpp"
#include "ui/shell/main_frame.hpp"
#include "ui/shell/menu_table.hpp"

namespace macularium::ui {
namespace {

// One expected line of a menu. The text is compared with QAction::text() as it stands, so it holds
// the "&" of the mnemonic and the key name after the tab.
struct Item {
    QString text;  // "" for a separator
    // Compared for real items only; on a separator the value is never looked at.
    bool enabled;
};

struct Popup {
    QString title;
    std::vector<Item> items;
};

// The menu as a user finds it when the program starts.
const std::vector<Popup> expectedMenu = {
    {"&Soubor",
     {{"&Nová data\tCtrl+N", true},
      {"&Otevření dat\tCtrl+L", true},
      {"&Ulož data\tCtrl+S", false},
      {"Ulož &jako..\tCtrl+A", false},
      {"O &programu", true},
      {"", true},
      {"&Konec", true}}},
    {"Úp&ravy", {{"&Zpět\tCtrl+Z", false}, {"Z&novu\tCtrl+Y", false}}},
    {"S&kvrna",
     {{"&Zadej hodnoty\tEnter", false},
      {"&Přidej skvrnu\tInsert", false},
      {"&Smaž skvrnu\tDelete", false},
      {"", true},
      {"&Další skvrna\tTAB", false},
      {"Př&edchozí skvrna\tShift+TAB", false}}},
    {"S&lunce",
     {{"&Datum", false},
      {"&Iterace hodnot", false},
      {"&Vyhodnotit kresbu", false},
      {"&Zkontrolovat údaje", false},
      {"In&ter-Sol Project", false},
      {"Př&ehled pozorování", false},
      {"P&rotokol…", false},
      {"&Měření na skenu", false},
      {"", true},
      {"&Nové pozorování", false},
      {"&Smaž pozorování", false},
      {"&Předchozí pozorování", false},
      {"Da&lší pozorování", false}}},
    {"&Okno",
     {{"&Dlaždice", false},
      {"&Kaskáda", false},
      {"&Uspořádej", false},
      {"Zavři &okno\tAlt+F4", false},
      {"&Zavři všechny okna", false}}},
    {"&Pomoc",
     {{"&Pomoc!\tF1", true},
      {"&Ovládání\tShift+F1", true},
      {"", true},
      {"Po&užítí nápovědy", true}}},
};

// Each test gets a frame of its own in which no file has been opened, which is the state that the
// enabled flags of expectedMenu describe.
class MenuTest : public testing::Test {
 protected:
    // Declared before the frame, which is built on its services: members are constructed in this
    // order and destroyed in reverse, so the world outlives the frame.
    test::ScriptedServices world{{2003, 1, 5, 9, 7}};
    test::ScriptedPrompter& prompter = world.prompter;
    MainFrame frame{world.services};
};

TEST_F(MenuTest, MenuBarFollowsTheTable) {
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Macularium"));
    const QList<QAction*> popups = frame.menuBar()->actions();
    // An assertion that ends the test, because the loop below indexes the actions by the position
    // in expectedMenu. The same holds for the item count of each popup.
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expectedMenu.size()));
    for (std::size_t p = 0; p < expectedMenu.size(); ++p) {
        const Popup& expected = expectedMenu[p];
        EXPECT_EQ(popups[static_cast<qsizetype>(p)]->text(), expected.title);
        const QList<QAction*> items = popups[static_cast<qsizetype>(p)]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.items.size())) << p;
        for (std::size_t i = 0; i < expected.items.size(); ++i) {
            const QAction* item = items[static_cast<qsizetype>(i)];
            const Item& want = expected.items[i];
            // Checks both directions: a separator where a text is expected fails, and so does an
            // item where a separator is expected.
            EXPECT_EQ(item->isSeparator(), want.text.isEmpty()) << want.text.toStdString();
            if (!item->isSeparator()) {
                EXPECT_EQ(item->text(), want.text);
                EXPECT_EQ(item->isEnabled(), want.enabled) << want.text.toStdString();
                // The key name after the tab is only text that the menu displays; it sets no
                // shortcut on the action. The working keys come from accelerators(), tested
                // further down.
                EXPECT_TRUE(item->shortcut().isEmpty()) << "keys belong to the accelerators";
            }
        }
    }
}

// Pins the numeric value of the commands as well as the action each one finds, so renumbering an
// enumerator fails here even if the menu looks the same. Not pinned are Konec and, in the Okno
// menu, all items but "Zavři okno".
TEST_F(MenuTest, MenuItemsCarryTheirCommandNumbers) {
    const std::pair<int, QString> numbered[] = {
        {113, "&Nová data\tCtrl+N"},
        {116, "&Otevření dat\tCtrl+L"},
        {115, "&Ulož data\tCtrl+S"},
        {117, "Ulož &jako..\tCtrl+A"},
        {101, "O &programu"},
        {176, "&Zpět\tCtrl+Z"},
        {177, "Z&novu\tCtrl+Y"},
        {103, "&Zadej hodnoty\tEnter"},
        {108, "&Přidej skvrnu\tInsert"},
        {109, "&Smaž skvrnu\tDelete"},
        {110, "&Další skvrna\tTAB"},
        {111, "Př&edchozí skvrna\tShift+TAB"},
        {105, "&Datum"},
        {106, "&Iterace hodnot"},
        {170, "&Vyhodnotit kresbu"},
        {172, "&Zkontrolovat údaje"},
        {171, "In&ter-Sol Project"},
        {173, "Př&ehled pozorování"},
        {174, "P&rotokol…"},
        {175, "&Měření na skenu"},
        {118, "&Nové pozorování"},
        {119, "&Smaž pozorování"},
        {120, "&Předchozí pozorování"},
        {121, "Da&lší pozorování"},
        {102, "Zavři &okno\tAlt+F4"},
        {107, "&Pomoc!\tF1"},
        {150, "&Ovládání\tShift+F1"},
        {151, "Po&užítí nápovědy"},
    };
    for (const auto& [number, text] : numbered) {
        const QAction* action = frame.menuAction(static_cast<Command>(number));
        ASSERT_NE(action, nullptr) << number;
        EXPECT_EQ(action->text(), text) << number;
    }
}

// The letter after a single "&", in lower case; none when the text has no mnemonic.
QChar mnemonicOf(const QString& text) {
    // Stops one short of the end, so text[i + 1] exists and a lone "&" as the last character
    // counts as no mnemonic.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return text[i + 1].toLower();
            }
            // Steps over the second half of "&&", which stands for a literal ampersand. In "R &&
            // D" the pair is at 2 and 3; without the step, the "&" at 3 would give the space after
            // it as the letter.
            ++i;
        }
    }
    return {};
}

// Each letter once, so that Alt and a letter runs an item rather than only highlighting one.
void expectDistinctMnemonics(const QStringList& texts, const QString& where) {
    QString seen;
    for (const QString& text : texts) {
        const QChar letter = mnemonicOf(text);
        EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << text.toStdString();
        // Compares the letters exactly, which works regardless of case because mnemonicOf has
        // lowered them. Accented letters stay distinct: "ú" does not clash with "u".
        EXPECT_FALSE(seen.contains(letter))
            << where.toStdString() << ": " << text.toStdString() << " repeats its letter";
        seen.append(letter);
    }
}

// The first three checks try mnemonicOf itself, since the rest relies on it. Then the items are
// compared within their own popup and the titles among themselves, as a letter may recur in
// different menus.
TEST(MenuLetters, EveryMenuOfTheTableGivesEachItemItsOwnLetter) {
    EXPECT_EQ(mnemonicOf(QStringLiteral("Př&ehled")), u'e');
    EXPECT_EQ(mnemonicOf(QStringLiteral("&Úpravy")), QChar(u'ú'));
    EXPECT_TRUE(mnemonicOf(QStringLiteral("R && D")).isNull());
    QStringList titles;
    for (const MenuPopup& popup : mainMenu()) {
        titles.append(QString::fromUtf8(popup.title));
        QStringList items;
        for (const MenuItem& item : popup.items) {
            // Entries without a command are passed over, as they have no letter to check.
            if (item.command) {
                items.append(QString::fromUtf8(item.text));
            }
        }
        expectDistinctMnemonics(items, QString::fromUtf8(popup.title));
    }
    expectDistinctMnemonics(titles, QStringLiteral("menu bar"));
}

// The texts the frame shows, the undo items' among them once they name an edit.
TEST_F(MenuTest, EveryMenuOfTheFrameGivesEachItemItsOwnLetter) {
    for (const QAction* popup : frame.menuBar()->actions()) {
        QStringList items;
        for (const QAction* item : popup->menu()->actions()) {
            if (!item->isSeparator()) {
                items.append(item->text());
            }
        }
        expectDistinctMnemonics(items, popup->text());
    }
    const QString edit = QStringLiteral("Přidej skvrnu");
    // Both texts are built with the same edit name, so they must differ in letter through what the
    // two functions add.
    expectDistinctMnemonics({undoItemText(edit), redoItemText(edit)}, QStringLiteral("Úpravy"));
}

// The order counts too: row i of the table is compared with row i here, and the size check before
// the loop keeps that index in range.
TEST(AcceleratorTable, SendsTheListedCommands) {
    const std::pair<QKeySequence, int> expected[] = {
        {QKeySequence(Qt::Key_Insert), 108},
        {QKeySequence(Qt::Key_Delete), 109},
        {QKeySequence(Qt::Key_Tab), 110},
        {QKeySequence(Qt::SHIFT | Qt::Key_Tab), 111},
        {QKeySequence(Qt::Key_Return), 112},
        {QKeySequence(Qt::Key_F1), 107},
        {QKeySequence(Qt::CTRL | Qt::Key_N), 113},
        {QKeySequence(Qt::CTRL | Qt::Key_L), 116},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 115},
        {QKeySequence(Qt::CTRL | Qt::Key_A), 117},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), 119},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), 176},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), 177},
    };
    const QList<Accelerator>& table = accelerators();
    ASSERT_EQ(table.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const auto& [key, number] = expected[i];
        // Only the first key of a row is compared here; alternatives are checked after the loop.
        EXPECT_EQ(table[i].keys.first(), key) << number;
        EXPECT_EQ(static_cast<int>(table[i].command), number);
    }
    // Row 4 is Return. The Enter of the keypad is a different key to Qt and arrives with the
    // keypad modifier, so it needs an entry of its own.
    EXPECT_TRUE(table[4].keys.contains(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)));
    // Row 12 is Ctrl+Y, command 177, which must accept Ctrl+Shift+Z as well.
    EXPECT_TRUE(table[12].keys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
}

// Gives a help page as the reader sees it, without its tags. QFile opens resources by a ":" path
// and not by a "qrc:" URL, hence the replacement. A page that does not open fails the test and
// yields an empty text.
QString pageText(HelpTopic topic) {
    QFile page(HelpWindow::pageOf(topic).toString().replace(QStringLiteral("qrc:"), ":"));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(page.readAll()));
    return document.toPlainText();
}

TEST(HelpPages, KeyboardTopicListsEveryAccelerator) {
    // Each table cell is a line of its own.
    const QStringList lines = pageText(HelpTopic::Keys).split(u'\n');
    for (const Accelerator& accelerator : accelerators()) {
        // Looks for a whole line and not a part of one, so a line "Shift+F1" does not pass for
        // "F1".
        EXPECT_TRUE(lines.contains(QString::fromUtf8(accelerator.keyName))) << accelerator.keyName;
    }
    const auto deleteKey = lines.indexOf(QStringLiteral("Shift+F1"));
    ASSERT_GE(deleteKey, 0);
    // The description is the cell after the key. If there is none, value() gives an empty string
    // and the check fails without reading past the list.
    EXPECT_TRUE(lines.value(deleteKey + 1).startsWith(QStringLiteral("Smaž pozorování")));
}

// Each phrase has to stand within one paragraph of its page, because the plain text has a line
// break between paragraphs.
TEST(HelpPages, ContentsSayTheYearbookValuesAreNotKept) {
    EXPECT_TRUE(pageText(HelpTopic::Contents)
                    .contains(QStringLiteral("Hodnoty z ročenky se v souboru neuchovávají")));
    EXPECT_TRUE(pageText(HelpTopic::UsingHelp).contains(QStringLiteral("Použití nápovědy")));
}

}  // namespace
}  // namespace macularium::ui
