#pragma once

namespace macularium::ui {

// The command numbers shared by the menu, the accelerators and the toolbar.
enum class Command {
    About = 101,
    CloseProgram = 102,  // "Zavři okno", Alt+F4: closes the program as Exit does
    EditGroup = 103,
    EditHeader = 105,
    EditYearbook = 106,
    Help = 107,
    AddGroup = 108,
    DeleteGroup = 109,
    NextGroup = 110,
    PreviousGroup = 111,
    EditGroupKey = 112,  // Enter: edits the selected group like EditGroup
    NewFile = 113,
    SaveFile = 115,
    OpenFile = 116,
    SaveFileAs = 117,
    NewObservation = 118,
    DeleteObservation = 119,
    PreviousObservation = 120,
    NextObservation = 121,
    HelpKeys = 150,
    HelpOnHelp = 151,
    EvaluateDrawing = 170,
    InterSol = 171,
    CheckData = 172,
    Overview = 173,
    PrintProtocol = 174,
    MeasureScan = 175,
    Undo = 176,
    Redo = 177,
    // The window framework's own commands.
    Exit = 24340,
    TileWindows = 24361,
    CascadeWindows = 24362,
    ArrangeIcons = 24363,
    CloseAllWindows = 24364,
};

}  // namespace macularium::ui
