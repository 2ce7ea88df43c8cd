/*
 * Runs the program's message boxes, file dialogs and own dialogs through WidgetPrompter and checks
 * what they show and what the prompter returns. The prompter calls block until the dialog closes,
 * so a test first sets up a ModalScript, which reads the open dialog into locals and then presses,
 * types or cancels; the expectations follow after the call. Most cases are table rows run by one
 * parameterised test. The file dialog tests also need the Czech translations installed on the
 * application and a temporary folder holding one data file.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/czech_translations.hpp"
#include "ui/dialogs/data_file_dialog.hpp"
#include "ui/dialogs/spot_dialog.hpp"
#include "ui/dialogs/widget_prompter.hpp"

namespace macularium::ui::test {
namespace {

// Sorted, because the order of the buttons in a box depends on the platform's style.
QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) {
        texts.append(button->text());
    }
    texts.sort();
    return texts;
}

// The text must match with its ampersand, as in "&Ano"; returns null when no button has it.
QAbstractButton* buttonWithText(const QMessageBox& box, const QString& text) {
    const auto buttons = box.buttons();
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](QAbstractButton* button) {
        return button->text() == text;
    });
    return found == buttons.end() ? nullptr : *found;
}

// What a message box showed.
struct ShownBox {
    QString caption;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

ShownBox shownBox(const QMessageBox& box) {
    return {box.windowTitle(), box.text(), buttonTexts(box), box.icon(), box.textFormat()};
}

struct QuestionCase {
    std::string name;
    bool withCancel;
    Answer defaultAnswer;
    QString press;  // a button's text, "Enter", or empty: the Escape key
    Answer expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const QuestionCase& question, std::ostream* os) {
    *os << question.name;
}

class Question : public testing::TestWithParam<QuestionCase> {};

TEST_P(Question, ShowsCzechButtonsAndAnswersWithThePressedOne) {
    const QuestionCase& question = GetParam();
    ShownBox shown;
    // Has to exist before the question is asked, since the asking call does not return until the
    // box is answered.
    const ModalScript answer([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        shown = shownBox(box);
        if (question.press.isEmpty()) {
            // Escape must give No where there is no Cancel button, and Cancel where there is one.
            QTest::keyClick(&box, Qt::Key_Escape);
        } else if (question.press == QStringLiteral("Enter")) {
            // Sent to the widget with the focus and not to the box, so the row shows which button
            // the default answer has put the focus on.
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        } else if (QAbstractButton* button = buttonWithText(box, question.press)) {
            button->click();
        }
    });
    WidgetPrompter prompter;
    const QString caption = QStringLiteral("Chcete ztratit data?");
    // The text carries a bare carriage return as its line break; the box must receive a line feed
    // in its place.
    const QString text = QStringLiteral("Data nejsou uložena.\rChcete je uložit?");

    const Answer answered =
        question.withCancel
            ? prompter.askYesNoCancel(nullptr, caption, text, question.defaultAnswer)
            : prompter.askYesNo(nullptr, caption, text, question.defaultAnswer);

    EXPECT_EQ(answered, question.expected);
    EXPECT_EQ(shown.caption, caption);
    EXPECT_EQ(shown.text, QStringLiteral("Data nejsou uložena.\nChcete je uložit?"));
    EXPECT_EQ(shown.format, Qt::PlainText);
    // The expected labels stand in the sorted order that buttonTexts gives.
    EXPECT_EQ(shown.buttons.join(QLatin1Char(' ')), question.withCancel
                                                        ? QStringLiteral("&Ano &Ne &Zrušit")
                                                        : QStringLiteral("&Ano &Ne"));
}

// In the click and Escape rows the default differs from the expected answer, so a prompter that
// just returned the default would fail. The Enter rows try both defaults for both kinds of
// question. The row names become part of the test names, so they must be unique and made of ASCII
// letters and digits, hence "Zrusit" without its accent.
INSTANTIATE_TEST_SUITE_P(
    YesNoAndYesNoCancel, Question,
    testing::Values(
        QuestionCase{"YesNoAno", false, Answer::No, QStringLiteral("&Ano"), Answer::Yes},
        QuestionCase{"YesNoNe", false, Answer::Yes, QStringLiteral("&Ne"), Answer::No},
        QuestionCase{"YesNoEscape", false, Answer::Yes, {}, Answer::No},
        QuestionCase{"YesNoEnterDefaultNe", false, Answer::No, QStringLiteral("Enter"), Answer::No},
        QuestionCase{"YesNoEnterDefaultAno", false, Answer::Yes, QStringLiteral("Enter"),
                     Answer::Yes},
        QuestionCase{"YesNoCancelNe", true, Answer::Yes, QStringLiteral("&Ne"), Answer::No},
        QuestionCase{"YesNoCancelZrusit", true, Answer::Yes, QStringLiteral("&Zrušit"),
                     Answer::Cancel},
        QuestionCase{"YesNoCancelEscape", true, Answer::Yes, {}, Answer::Cancel},
        QuestionCase{"YesNoCancelEnterDefaultNe", true, Answer::No, QStringLiteral("Enter"),
                     Answer::No},
        QuestionCase{"YesNoCancelEnterDefaultAno", true, Answer::Yes, QStringLiteral("Enter"),
                     Answer::Yes}),
    [](const testing::TestParamInfo<QuestionCase>& row) { return row.param.name; });

// A lone \r and a \r\n pair must each become one \n, so the three parts stay on three lines
// without a blank one between them. The "<42>" would be taken for a tag in rich text, which is why
// the format has to be plain.
TEST(Message, ShowsTheTextWithItsLineBreaksAndTheIconOfItsKind) {
    const std::vector<std::pair<MessageKind, QMessageBox::Icon>> kinds = {
        {MessageKind::Plain, QMessageBox::NoIcon},
        {MessageKind::Warning, QMessageBox::Warning},
        {MessageKind::Error, QMessageBox::Critical}};
    for (const auto& [kind, icon] : kinds) {
        ShownBox shown;
        const ModalScript close([&shown](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            shown = shownBox(box);
            // The box has a single button, so the first one closes it whatever its label.
            box.buttons().constFirst()->click();
        });
        WidgetPrompter().showMessage(nullptr, QStringLiteral("Vyhodnocení kresby"),
                                     QStringLiteral("g = 3\rf = 12\r\nr = <42>"), kind);
        EXPECT_EQ(shown.icon, icon);
        EXPECT_EQ(shown.caption, QStringLiteral("Vyhodnocení kresby"));
        EXPECT_EQ(shown.text, QStringLiteral("g = 3\nf = 12\nr = <42>"));
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.buttons.size(), 1);
    }
}

// Prepares a folder with one empty data file and the settings shared by the open and save tests; a
// test may still change the settings before it calls the prompter. A failed assertion in SetUp
// keeps the test body from running.
class FileDialogTest : public testing::Test {
 protected:
    void SetUp() override {
        ASSERT_TRUE(installCzechTranslations(*qApp));
        ASSERT_TRUE(folder.isValid());
        // The file has to exist: opening accepts only existing files, and the save row needs
        // something to save over.
        QFile existing(folder.filePath(QStringLiteral("stary.zor")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        settings.nameFilters = {QStringLiteral("MACULARIUM - data(*.zor)"),
                                QStringLiteral("Všechny soubory(*.*)")};
        // A wildcard in place of a name: the dialog must open with its name field empty.
        settings.initialName = QStringLiteral("*.zor");
        settings.defaultSuffix = QStringLiteral("zor");
        settings.directory = folder.path();
    }

    QTemporaryDir folder;
    FileDialogSettings settings;
};

// What a file dialog showed before the name was typed and confirmed.
struct ShownFileDialog {
    // The values are copied while the dialog is open, because the expectations run only after the
    // prompter has returned.
    QString title;
    QStringList filters;
    QString folder;
    QString nameLabel;
    QString name;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool ownDialog = false;
    bool leavesOverwriteToWindow = false;
};

struct FileCase {
    std::string name;
    bool save;
    QString title;
    QString typed;
    QFileDialog::FileMode fileMode;
    QFileDialog::AcceptMode acceptMode;
    bool leavesOverwriteToWindow;  // the window asks itself before it saves over a file
};

void PrintTo(const FileCase& file, std::ostream* os) {
    *os << file.name;
}

// Adds the parameter to the existing fixture, so that the plain tests of FileDialogTest can go on
// using it without one.
class FileDialog : public FileDialogTest, public testing::WithParamInterface<FileCase> {};

TEST_P(FileDialog, OffersTheZorFilesOfTheFolderInCzechAndReturnsTheNameWithItsSuffix) {
    const FileCase& file = GetParam();
    settings.title = file.title;
    ShownFileDialog shown;
    const ModalScript choose([&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        // Read before the name is typed, since the next step overwrites the name field.
        shown = {dialog.windowTitle(),
                 dialog.nameFilters(),
                 dialog.directory().absolutePath(),
                 shownText(dialog, QStringLiteral("fileNameLabel")),
                 shownText(dialog, QStringLiteral("fileNameEdit")),
                 dialog.fileMode(),
                 dialog.acceptMode(),
                 dialog.testOption(QFileDialog::DontUseNativeDialog),
                 dialog.testOption(QFileDialog::DontConfirmOverwrite)};
        // The child widgets can be found by name only in Qt's own dialog, not in a native one, so
        // the prompter has to ask for Qt's.
        child<QLineEdit>(dialog, QStringLiteral("fileNameEdit")).setText(file.typed);
        QMetaObject::invokeMethod(&dialog, "accept");  // protected in QFileDialog
    });
    WidgetPrompter prompter;

    const auto chosen = file.save ? prompter.chooseSaveFile(nullptr, settings)
                                  : prompter.chooseOpenFile(nullptr, settings);

    // Both rows lead to the same path: "stary.zor" is taken as typed, while the saved "stary"
    // gains the default suffix.
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("stary.zor")));
    EXPECT_EQ(shown.title, file.title);
    EXPECT_EQ(shown.filters, settings.nameFilters);
    EXPECT_EQ(shown.folder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(shown.nameLabel, QStringLiteral("Název &souboru:"));
    EXPECT_EQ(shown.name, QString());  // the wildcard is the filter's, not a name
    EXPECT_EQ(shown.fileMode, file.fileMode);
    EXPECT_EQ(shown.acceptMode, file.acceptMode);
    EXPECT_TRUE(shown.ownDialog);
    // When saving, the dialog must not ask about the existing file itself; a question here would
    // hold up the accept above.
    EXPECT_EQ(shown.leavesOverwriteToWindow, file.leavesOverwriteToWindow);
}

INSTANTIATE_TEST_SUITE_P(
    OpenAndSave, FileDialog,
    testing::Values(FileCase{"Open", false, QStringLiteral("Otevření dat"),
                             QStringLiteral("stary.zor"), QFileDialog::ExistingFile,
                             QFileDialog::AcceptOpen, false},
                    FileCase{"SaveOverAnExistingFile", true, QStringLiteral("Uložení dat"),
                             QStringLiteral("stary"), QFileDialog::AnyFile, QFileDialog::AcceptSave,
                             true}),
    [](const testing::TestParamInfo<FileCase>& row) { return row.param.name; });

// The row of a file in the dialog's detail view; waits for the folder's reading when asked.
QModelIndex rowOf(const QFileDialog& dialog, const QString& name, bool wait = true) {
    // The file model fills in the background, so a row may be missing at first. The search looks
    // at the names in column 0 below the view's root, the folder on display, and starts afresh on
    // each try.
    const auto& view = child<QTreeView>(dialog, QStringLiteral("treeView"));
    const auto find = [&] {
        const QAbstractItemModel* list = view.model();
        for (int row = 0; row < list->rowCount(view.rootIndex()); ++row) {
            const QModelIndex index = list->index(row, 0, view.rootIndex());
            if (index.data().toString() == name) {
                return index;
            }
        }
        return QModelIndex();
    };
    // Gives an invalid index when the file has not turned up in time. Pass false for wait when the
    // file is expected to be absent, or the call would use up the whole timeout.
    if (wait && !QTest::qWaitFor([&] { return find().isValid(); })) {
        return {};
    }
    // Searched again instead of keeping the index from the wait, since a model index may go stale
    // when the model changes.
    return find();
}

// The columns used are 1 for the size, 2 for the type and 3 for the date of the last change.
QString cell(const QModelIndex& row, int column) {
    return row.sibling(row.row(), column).data().toString();
}

// Looks at one file without a suffix and one folder, first under the data filter and then under
// the second one, and confirms the bare file by name.
TEST_F(FileDialogTest, AllFilesShowsEveryFileWithCzechTypesSizesAndDates) {
    QFile bare(folder.filePath(QStringLiteral("bezpripony")));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write("12345");
    // Closed before the dialog reads the folder, so that all five bytes are on disk and the size
    // shows as "5 bajtů".
    bare.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("slozka")));
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    bool hiddenByTheDataFilter = false;
    QString filterShown;
    QStringList bareRow;
    QString folderType;
    const ModalScript choose([&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        // The order matters: once the data file has appeared the folder has been read, and only
        // then does the absence of the other file show that the filter hides it.
        hiddenByTheDataFilter = rowOf(dialog, QStringLiteral("stary.zor")).isValid() &&
                                !rowOf(dialog, QStringLiteral("bezpripony"), false).isValid();
        auto& filters = child<QComboBox>(dialog, QStringLiteral("fileTypeCombo"));
        filters.setFocus();
        // A key press emits the combo box's activated signal, as a user's choice does. Setting the
        // index from code would not, and the dialog would keep its old filter.
        QTest::keyClick(&filters, Qt::Key_Down);  // as the user picks the second filter
        filterShown = filters.currentText();
        // Waits again, because the list is filled anew after the change of filter.
        const QModelIndex row = rowOf(dialog, QStringLiteral("bezpripony"));
        bareRow = {cell(row, 1), cell(row, 2), cell(row, 3)};
        folderType = cell(rowOf(dialog, QStringLiteral("slozka")), 2);
        child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"))
            .setText(QStringLiteral("bezpripony"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });

    const auto chosen = WidgetPrompter().chooseOpenFile(nullptr, settings);

    EXPECT_TRUE(hiddenByTheDataFilter);
    EXPECT_EQ(filterShown, QStringLiteral("Všechny soubory(*.*)"));
    // Stops here if the script never filled the row, before the entries are read by index.
    ASSERT_EQ(bareRow.size(), 3);
    EXPECT_EQ(bareRow[0], QStringLiteral("5 bajtů"));
    EXPECT_EQ(bareRow[2], czech.toString(QFileInfo(bare).lastModified(), QLocale::ShortFormat));
    EXPECT_EQ(folderType, QStringLiteral("Složka"));
    // The type in bareRow[1] has no exact expectation; it is only checked, with the others, for
    // leftover English words.
    for (const QString& text : bareRow) {
        EXPECT_FALSE(text.contains(QStringLiteral("byte")) ||
                     text.contains(QStringLiteral("Dec")) ||
                     text.contains(QStringLiteral("unknown")))
            << text.toStdString();
    }
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("bezpripony")));  // as typed: it exists
}

// Czech has three forms: "bajt" for 1, "bajty" for 2 to 4 and "bajtů" for the rest, 0 and 22
// included. From 1024 on the text is the locale's own.
TEST(FileSizeText, CountsBytesInCzechAndLeavesLargerSizesToTheLocale) {
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // Both sides of each change of form are listed, and 1023 with 1024 for the change of unit. The
    // number 1023 goes through the locale because of its thousands separator.
    const std::pair<qint64, QString> sizes[] = {
        {0, "0 bajtů"},
        {1, "1 bajt"},
        {2, "2 bajty"},
        {4, "4 bajty"},
        {5, "5 bajtů"},
        {22, "22 bajtů"},
        {485, "485 bajtů"},
        {1023, czech.toString(1023) + " bajtů"},
        {1024, czech.formattedDataSize(1024)},
        {5'000'000, czech.formattedDataSize(5'000'000)},
    };
    for (const auto& [size, text] : sizes) {
        EXPECT_EQ(fileSizeText(size, czech), text) << size;
    }
    // In another language even a small size is left to the locale.
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(fileSizeText(485, english), english.formattedDataSize(485));
}

// Czech writes a decimal comma, so a dialog that formatted its numbers with the default locale
// would show "45,0" and fail here.
TEST(CzechLocale, IsQtsDefaultWhileTheProgramsNumbersKeepTheirPoint) {
    ASSERT_TRUE(installCzechTranslations(*qApp));
    EXPECT_EQ(QLocale().language(), QLocale::Czech);
    // Pi / 4 is 45 degrees, and 0.2 of a 12.5 cm radius is 2.5 cm.
    const SpotDialogValues values{*Real48::fromDouble(std::numbers::pi / 4),
                                  *Real48::fromDouble(0.2),
                                  *Real48::fromDouble(12.5),
                                  7,
                                  5,
                                  2};
    SpotDialog dialog(values);
    EXPECT_EQ(fieldTexts(dialog, {103, 104}), QStringLiteral("45.0|2.5|"));
}

// A cancelled dialog gives an empty optional, not an empty name.
TEST_F(FileDialogTest, CancelReturnsNoName) {
    const ModalScript cancel([](QWidget& modal) { dynamic_cast<QFileDialog&>(modal).reject(); });
    EXPECT_EQ(WidgetPrompter().chooseOpenFile(nullptr, settings), std::nullopt);
}

// One of the program's dialogs run modally through the prompter: a field is typed, then a button
// pressed; whether values came back.
struct DialogRun {
    std::string name;
    std::string caption;
    // Opens the dialog and tells whether it was confirmed, so that dialogs with different result
    // types can share one test body.
    std::function<bool(WidgetPrompter&)> run;
    QString field;  // typed with a valid text, or none
    QString text;
    QString press;  // a button, or "Enter": the key pressed where the dialog's focus is
    bool confirms;
};

void PrintTo(const DialogRun& run, std::ostream* os) {
    *os << run.name;
}

const std::vector<DialogRun>& dialogRuns() {
    // The lambdas reduce each result to a bool: an optional counts as confirmed when it holds a
    // value.
    const auto spot = [](WidgetPrompter& p) {
        return p.editSpot(nullptr, newSpotDialogValues(0, defaultRadius())).has_value();
    };
    const auto header = [](WidgetPrompter& p) {
        return p.editHeader(nullptr, Observation{}, ObserverTable{}).has_value();
    };
    const auto yearbook = [](WidgetPrompter& p) {
        return p.editYearbook(nullptr, Observation{}).has_value();
    };
    const auto interSol = [](WidgetPrompter& p) {
        return p.editInterSol(nullptr, InterSolCounts{}).has_value();
    };
    const auto deleteSpot = [](WidgetPrompter& p) { return p.confirmDeleteSpot(nullptr); };
    const auto about = [](WidgetPrompter& p) {
        // There is nothing to confirm here, so true just says that the call has returned.
        p.showAbout(nullptr);
        return true;
    };
    // The dialogs name their buttons alike: button1 confirms and button2 cancels.
    const QString ok = QStringLiteral("button1");
    const QString cancel = QStringLiteral("button2");
    // Static, because the function returns a reference to it. The Cancel rows type the same valid
    // text as the OK rows, so their false comes from the button and not from a refused field. The
    // OK rows change a single field, so the values the dialog opens with must be valid already.
    // DeleteEnter expects false: Enter must not delete a spot.
    static const std::vector<DialogRun> runs = {
        {"SpotOk", "Zadejte souřadnice skvrny", spot, "field106", "3", ok, true},
        {"SpotCancel", "Zadejte souřadnice skvrny", spot, "field106", "3", cancel, false},
        {"HeaderOk", "Zadejte datum a čas pozorování", header, "field203", "7", ok, true},
        {"HeaderCancel", "Zadejte datum a čas pozorování", header, "field203", "7", cancel, false},
        {"YearbookOk", "Zadej proměnné z ročenky", yearbook, "field301", "1", ok, true},
        {"YearbookCancel", "Zadej proměnné z ročenky", yearbook, "field301", "1", cancel, false},
        {"InterSolOk", "Inter-Sol Project", interSol, "field103", "4", ok, true},
        {"InterSolCancel", "Inter-Sol Project", interSol, "field103", "4", cancel, false},
        {"DeleteAno", "Potvrzení", deleteSpot, {}, {}, ok, true},
        {"DeleteNe", "Potvrzení", deleteSpot, {}, {}, cancel, false},
        {"DeleteEnter", "Potvrzení", deleteSpot, {}, {}, QStringLiteral("Enter"), false},
        {"About", "O Programu", about, {}, {}, ok, true},
    };
    return runs;
}

class DialogThroughPrompter : public testing::TestWithParam<DialogRun> {};

TEST_P(DialogThroughPrompter, RunsModallyAndGivesBackOnlyWhatWasConfirmed) {
    const DialogRun& run = GetParam();
    QString caption;
    const ModalScript press([&](QWidget& modal) {
        caption = modal.windowTitle();
        // The delete and About rows name no field, so nothing is typed.
        if (!run.field.isEmpty()) {
            child<QLineEdit>(modal, run.field).setText(run.text);
        }
        if (run.press == QStringLiteral("Enter")) {
            // Goes to the widget that has the focus when the dialog opens, which decides what a
            // hasty Enter does.
            QTest::keyClick(modal.focusWidget(), Qt::Key_Return);
        } else {
            child<QAbstractButton>(modal, run.press).click();
        }
    });
    WidgetPrompter prompter;

    EXPECT_EQ(run.run(prompter), run.confirms);
    // Without this check, a row expecting false could pass though no dialog was ever shown.
    EXPECT_TRUE(press.acted());
    EXPECT_EQ(caption.toStdString(), run.caption);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogThroughPrompter, testing::ValuesIn(dialogRuns()),
                         [](const testing::TestParamInfo<DialogRun>& row) {
                             return row.param.name;
                         });

// Gives the application a plain yellow icon and looks for it in the About dialog's label, at the
// style's large icon size and with yellow at its centre.
TEST(AboutDialog, ShowsTheProgramsIcon) {
    QPixmap picture(64, 64);
    picture.fill(Qt::yellow);
    // Set before the dialog is opened, so that the dialog finds it when it is built.
    QApplication::setWindowIcon(QIcon(picture));
    bool showsIcon = false;
    const ModalScript look([&showsIcon](QWidget& modal) {
        const QPixmap shown = child<QLabel>(modal, QStringLiteral("icon")).pixmap();
        const int size = modal.style()->pixelMetric(QStyle::PM_LargeIconSize);
        showsIcon = shown.size() == QSize(size, size) &&
                    shown.toImage().pixelColor(size / 2, size / 2) == QColor(Qt::yellow);
        child<QAbstractButton>(modal, QStringLiteral("button1")).click();
    });

    WidgetPrompter().showAbout(nullptr);

    // The icon belongs to the whole application, so it is taken back before the expectation to
    // leave later tests unaffected.
    QApplication::setWindowIcon(QIcon());
    EXPECT_TRUE(showsIcon);
}

}  // namespace
}  // namespace macularium::ui::test
