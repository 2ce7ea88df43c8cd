// The forms as the user sees them: captions, texts, Tab order, the default button, nothing cut off.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/dialogs/dialog_test_support.hpp"
#include "ui/dialogs/about_dialog.hpp"
#include "ui/dialogs/delete_spot_dialog.hpp"
#include "ui/dialogs/header_dialog.hpp"
#include "ui/dialogs/inter_sol_dialog.hpp"
#include "ui/dialogs/spot_dialog.hpp"
#include "ui/dialogs/yearbook_dialog.hpp"

namespace macularium::ui::test {
namespace {

// One dialog with all that its form must show. The row holds a factory instead of a dialog,
// because the table is filled while the tests are being registered and a widget can be built only
// once a QApplication exists.
struct FormCase {
    std::string name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::string caption;
    // Compared exactly as UTF-8, with the ampersand that marks a button's shortcut letter: "&OK"
    // and "OK" are different texts here.
    std::vector<std::pair<QString, std::string>> texts;  // control, text
    // Object names joined by single spaces, exactly as the test joins the result of tabOrder.
    std::string tabOrder;
    // Rows that leave this out expect the first button; the deletion prompt names "button2", so
    // that a hasty Return answers No.
    QString defaultButton = QStringLiteral("button1");
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormCase. Failures then name the form instead of dumping the bytes of the struct.
void PrintTo(const FormCase& form, std::ostream* os) {
    *os << form.name;
}

const std::vector<FormCase>& forms() {
    // Built once, at the first call, and kept until the program ends, so the reference handed out
    // stays valid. The names become parts of test names and must therefore be unique and made of
    // plain letters, digits or underscores; hence "Souradnice" without its accents.
    static const std::vector<FormCase> cases = {
        {"Souradnice",
         [] { return std::make_unique<SpotDialog>(SpotDialogValues{}); },
         "Zadejte souřadnice skvrny",
         {{"label105", "Číslo skvrny"},
          {"label103", "Q:"},
          {"unit103", "stupňů"},
          {"label104", "VZ:"},
          {"unit104", "cm"},
          {"label106", "Počet skvrn ve skupině:"},
          {"label107", "Z toho v centrální části disku:"},
          {"button1", "&OK"},
          {"button2", "&Zruš"}},
         "field105 field103 field104 field106 field107 button1 button2"},
        {"Datum",
         [] { return std::make_unique<HeaderDialog>(Observation{}, ObserverTable{}); },
         "Zadejte datum a čas pozorování",
         {{"label201", "Den"},
          {"dayDot", "."},
          {"label200", "Měsíc"},
          {"monthDot", "."},
          {"label202", "Rok"},
          {"label203", "Hodin"},
          {"timeColon", ":"},
          {"label204", "Minut"},
          {"label230", "R protokolu:"},
          {"unit230", "cm"},
          {"label207", "Časová zóna"},
          {"label231", "Pozorovatel:"},
          {"label205", "Pozorovací podmínky - SIDC:"},
          {"label206", "ISP:"},
          {"button1", "&OK"},
          {"button2", "&Zruš"}},
         "field201 field200 field202 field203 field204 field230 field207 field231 field205 "
         "field206 button1 button2"},
        {"Iter",
         [] { return std::make_unique<YearbookDialog>(Observation{}); },
         "Zadej proměnné z ročenky",
         {{"label300", "L:"},
          {"unit300", "stupňů"},
          {"label301", "B:"},
          {"unit301", "stupňů"},
          {"label302", "P:"},
          {"unit302", "stupňů"},
          {"label305", "L:"},
          {"unit305", "stupňů"},
          {"label306", "B:"},
          {"unit306", "stupňů"},
          {"label307", "P:"},
          {"unit307", "stupňů"},
          {"button1", "&OK"},
          {"button2", "&Zruš"}},
         "field300 field301 field302 field305 field306 field307 button1 button2"},
        {"Intersol",
         [] { return std::make_unique<InterSolDialog>(InterSolCounts{}); },
         "Inter-Sol Project",
         {{"label103", "Počet skupin skvrn"},
          {"label104", "Skvrn s penumbrou v libovolné skupině"},
          {"label105", "Skvrn bez penumbry v libovolné skupině"},
          {"label106", "Skvrn s penumbrou nepatřících do žádné skupiny"},
          {"label107", "Skvrn bez penumbry nepatřících do skupiny"},
          {"label108", "Pozorovací podmínky ISP"},
          {"button1", "OK"},
          {"button2", "Zrušit"}},
         "field103 field104 field105 field106 field107 field108 button1 button2"},
        {"Delete",
         [] { return std::make_unique<DeleteSpotDialog>(); },
         "Potvrzení",
         {{"text", "Chcete opravdu smazat tuto skvrnu?"}, {"button1", "&Ano"}, {"button2", "&Ne"}},
         "button1 button2",
         QStringLiteral("button2")},
        {"About",
         [] { return std::make_unique<AboutDialog>(); },
         "O Programu",
         {{"title", "MACULARIUM"},
          {"subtitle", "(program pro zpracování kreseb sluneční fotosféry)"},
          {"version", "Verze 4"},
          {"button1", "OK"}},
         "button1"},
    };
    return cases;
}

// Holds no state: each run makes its own dialog from the row and destroys it at the end of the
// test body.
class DialogForm : public testing::TestWithParam<FormCase> {};

TEST_P(DialogForm, ShowsItsCaptionTextsAndTabOrder) {
    const FormCase& form = GetParam();
    const auto dialog = form.make();
    // Comes before the checks because the layout gives the controls their final widths only when
    // the dialog is shown; the width checks below would otherwise measure provisional sizes.
    openShown(*dialog);

    EXPECT_EQ(dialog->windowTitle().toStdString(), form.caption);
    for (const auto& [name, text] : form.texts) {
        // A wrong text is reported and the loop goes on, but a control that is missing altogether
        // makes shownText throw, which ends this form's test.
        EXPECT_EQ(shownText(*dialog, name).toStdString(), text) << name.toStdString();
    }
    // Compared as one string, so a control too many, one missing or two swapped all fail, and the
    // message shows both orders in full.
    EXPECT_EQ(tabOrder(*dialog).join(QLatin1Char(' ')).toStdString(), form.tabOrder);
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // Checks both directions: the named button must be the default and the others must not be.
        // For the deletion prompt "button2" has to be the default and "button1" must not.
        EXPECT_EQ(button->isDefault(), button->objectName() == form.defaultButton)
            << button->objectName().toStdString();
    }
    // Goes through all labels found below the dialog, so one that the row's texts don't list is
    // measured too.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        // The size hint is the width the text asks for in the current font. A label 80 px wide
        // with a hint of 95 would lose the end of its text and fails.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }
    // QAbstractButton takes in check boxes and radio buttons as well, not just the push buttons
    // tested for the default above.
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        EXPECT_GE(button->width(), button->sizeHint().width())
            << button->objectName().toStdString();
    }
}

// Runs the test once for each row and names the run after the form, such as
// AllDialogs/DialogForm.ShowsItsCaptionTextsAndTabOrder/Datum, so that a single form can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogForm, testing::ValuesIn(forms()),
                         [](const testing::TestParamInfo<FormCase>& row) {
                             return row.param.name;
                         });

}  // namespace
}  // namespace macularium::ui::test
