#pragma once

#include <QKeySequence>
#include <QList>

#include <optional>
#include <span>

#include "ui/document/command.hpp"

namespace macularium::ui {

// One item of a popup menu; an item without a command is a separator.
struct MenuItem {
    std::optional<Command> command;
    const char* text = "";          // with its mnemonic
    const char* shortcutText = "";  // shown after a tab; the keys are the accelerators'
    bool initiallyEnabled = false;
};

struct MenuPopup {
    const char* title;
    std::span<const MenuItem> items;
};

// The menu "MACULARIUM", popups and items in their order.
std::span<const MenuPopup> mainMenu();

// The accelerator table "MACULARIUM": each key sends its command, while that command is enabled.
struct Accelerator {
    QList<QKeySequence> keys;
    Command command;
    const char* keyName;  // as the help pages name the key
};
const QList<Accelerator>& accelerators();

// The commands offered while at least one drawing window is open.
std::span<const Command> documentCommands();
// The commands offered while the active window's observation has a group.
std::span<const Command> groupCommands();

}  // namespace macularium::ui
