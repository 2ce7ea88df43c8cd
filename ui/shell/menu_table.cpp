/*
 * Holds the menu and the keyboard layout as constant tables, which the accessors at the end hand
 * out without copying. The key shown beside an item is mere text and the accelerator table binds
 * keys on its own, so a changed shortcut has to be edited in both places. The two command lists
 * are disjoint and group commands by what must be open or present before they apply. The spans
 * stay valid for the whole run because the arrays they view have static storage.
 */
#include "ui/shell/menu_table.hpp"

#include <array>

#include "ui/document/observation_edit.hpp"

namespace macularium::ui {

namespace {

using enum Command;

constexpr MenuItem separator{};

// The items that start enabled need no drawing window; saving does, so both save commands start
// disabled and are listed in documentCommandList.
constexpr std::array fileItems{
    MenuItem{NewFile, "&Nová data", "Ctrl+N", true},
    MenuItem{OpenFile, "&Otevření dat", "Ctrl+L", true},
    MenuItem{SaveFile, "&Ulož data", "Ctrl+S", false},
    MenuItem{SaveFileAs, "Ulož &jako..", "Ctrl+A", false},
    MenuItem{About, "O &programu", "", true},
    separator,
    MenuItem{Exit, "&Konec", "", true},
};

// The texts name the edit they undo or redo while there is one.
constexpr std::array editItems{
    MenuItem{Undo, "&Zpět", "Ctrl+Z", false},
    MenuItem{Redo, "Z&novu", "Ctrl+Y", false},
};

constexpr std::array spotItems{
    MenuItem{EditGroup, "&Zadej hodnoty", "Enter", false},
    MenuItem{AddGroup, "&Přidej skvrnu", "Insert", false},
    MenuItem{DeleteGroup, "&Smaž skvrnu", "Delete", false},
    separator,
    MenuItem{NextGroup, "&Další skvrna", "TAB", false},
    MenuItem{PreviousGroup, "Př&edchozí skvrna", "Shift+TAB", false},
};

// Mnemonic letters are unique within each popup, which is why some stand inside a word; a new item
// needs a letter still unused here.
constexpr std::array sunItems{
    MenuItem{EditHeader, "&Datum", "", false},
    MenuItem{EditYearbook, "&Iterace hodnot", "", false},
    MenuItem{EvaluateDrawing, "&Vyhodnotit kresbu", "", false},
    MenuItem{CheckData, "&Zkontrolovat údaje", "", false},
    MenuItem{InterSol, "In&ter-Sol Project", "", false},
    MenuItem{Overview, "Př&ehled pozorování", "", false},
    MenuItem{PrintProtocol, "P&rotokol…", "", false},
    MenuItem{MeasureScan, "&Měření na skenu", "", false},
    separator,
    MenuItem{NewObservation, "&Nové pozorování", "", false},
    MenuItem{DeleteObservation, "&Smaž pozorování", "", false},
    MenuItem{PreviousObservation, "&Předchozí pozorování", "", false},
    MenuItem{NextObservation, "Da&lší pozorování", "", false},
};

// Alt+F4 is shown here but has no entry in accelerators(). CloseProgram is also a document
// command, unlike Exit in the file popup, which starts enabled.
constexpr std::array windowItems{
    MenuItem{TileWindows, "&Dlaždice", "", false},
    MenuItem{CascadeWindows, "&Kaskáda", "", false},
    MenuItem{ArrangeIcons, "&Uspořádej", "", false},
    MenuItem{CloseProgram, "Zavři &okno", "Alt+F4", false},
    MenuItem{CloseAllWindows, "&Zavři všechny okna", "", false},
};

constexpr std::array helpItems{
    MenuItem{Help, "&Pomoc!", "F1", true},
    MenuItem{HelpKeys, "&Ovládání", "Shift+F1", true},
    separator,
    MenuItem{HelpOnHelp, "Po&užítí nápovědy", "", true},
};

constexpr std::array popups{
    MenuPopup{"&Soubor", fileItems}, MenuPopup{"Úp&ravy", editItems},
    MenuPopup{"S&kvrna", spotItems}, MenuPopup{"S&lunce", sunItems},
    MenuPopup{"&Okno", windowItems}, MenuPopup{"&Pomoc", helpItems},
};

// Each of these starts disabled in the tables above. AddGroup belongs here and not with the group
// commands, because an observation without any group must still be able to get its first one.
constexpr std::array documentCommandList{
    EvaluateDrawing,
    SaveFileAs,
    SaveFile,
    AddGroup,
    EditHeader,
    EditYearbook,
    CloseProgram,
    InterSol,
    CheckData,
    Overview,
    PrintProtocol,
    MeasureScan,
    ArrangeIcons,
    TileWindows,
    CascadeWindows,
    CloseAllWindows,
    // Without these only the last observation of a file could ever be reached.
    NewObservation,
    DeleteObservation,
    PreviousObservation,
    NextObservation,
};

// EditGroupKey, which the Enter key sends, is a separate command from EditGroup and is in neither
// list, so enabling these four does not touch it.
constexpr std::array groupCommandList{EditGroup, DeleteGroup, NextGroup, PreviousGroup};

}  // namespace

std::span<const MenuPopup> mainMenu() {
    return popups;
}

const QList<Accelerator>& accelerators() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<Accelerator> table = {
        {{QKeySequence(Qt::Key_Insert)}, AddGroup, "Insert"},
        {{QKeySequence(Qt::Key_Delete)}, DeleteGroup, "Delete"},
        {{QKeySequence(Qt::Key_Tab)}, NextGroup, "Tab"},
        {{QKeySequence(Qt::SHIFT | Qt::Key_Tab)}, PreviousGroup, "Shift+Tab"},  // also Backtab
        {{QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)},
         EditGroupKey,
         "Enter"},
        {{QKeySequence(Qt::Key_F1)}, Help, "F1"},
        {{QKeySequence(Qt::CTRL | Qt::Key_N)}, NewFile, "Ctrl+N"},
        {{QKeySequence(Qt::CTRL | Qt::Key_L)}, OpenFile, "Ctrl+L"},
        {{QKeySequence(Qt::CTRL | Qt::Key_S)}, SaveFile, "Ctrl+S"},
        {{QKeySequence(Qt::CTRL | Qt::Key_A)}, SaveFileAs, "Ctrl+A"},
        // Deliberate: the menu shows Shift+F1 beside the key help, but the key deletes the
        // observation.
        {{QKeySequence(Qt::SHIFT | Qt::Key_F1)}, DeleteObservation, "Shift+F1"},
        {undoKeys(), Undo, "Ctrl+Z"},
        {redoKeys(), Redo, "Ctrl+Y"},  // and Ctrl+Shift+Z
    };
    return table;
}

std::span<const Command> documentCommands() {
    return documentCommandList;
}

std::span<const Command> groupCommands() {
    return groupCommandList;
}

}  // namespace macularium::ui
