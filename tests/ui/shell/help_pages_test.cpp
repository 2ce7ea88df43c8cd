// The help pages as the help window shows them: every menu command is explained, and every link
// leads to a page or a part of a page that exists.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

#include "ui/shell/help_window.hpp"
#include "ui/shell/menu_table.hpp"

namespace macularium::ui {
namespace {

const QStringList pageNames = {"obsah",       "soubory",    "kresba",  "dialogy",
                               "vyhodnoceni", "klavesnice", "napoveda"};

// The pages are read from the resources built into the test program. A page that cannot be opened
// is reported and comes back empty, and the calling test goes on with the other pages.
QString page(const QString& name) {
    QFile file(":/help/" + name + ".html");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The text a reader sees: no tags, entities resolved, blanks joined.
QString plainText(const QString& html) {
    // Tags are removed before the entities are resolved: a "&lt;" turned into "<" too early would
    // look like the start of a tag and take the text after it along. Joining the blanks at the end
    // lets a phrase match even where the HTML breaks its line.
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    return text.simplified();
}

TEST(HelpPages, ExplainEveryMenuCommand) {
    QString all;
    for (const QString& name : pageNames) {
        // The blank keeps the last word of one page apart from the first word of the next.
        all += plainText(page(name)) + u' ';
    }
    for (const MenuPopup& popup : mainMenu()) {
        for (const MenuItem& item : popup.items) {
            if (item.command) {
                // The "&" of the access key is taken out, since the pages spell the command as it
                // is seen: "O &programu" becomes "O programu".
                const QString text = QString::fromUtf8(item.text).remove(u'&');
                EXPECT_TRUE(all.contains(text)) << text.toStdString();
            }
        }
    }
}

TEST(HelpPages, TheKeysPageListsEveryAcceleratorAndWarnsOfShiftF1) {
    const QString keys = page("klavesnice");
    for (const Accelerator& accelerator : accelerators()) {
        // The whole table cell is looked for in the raw HTML, so a key such as F1 is not found by
        // accident inside Shift+F1.
        EXPECT_TRUE(keys.contains("<td>" + QString::fromUtf8(accelerator.keyName) + "</td>"))
            << accelerator.keyName;
    }
    EXPECT_TRUE(
        plainText(keys).contains(QStringLiteral("Pozor: Shift+F1 smaže zobrazené pozorování")));
}

TEST(HelpPages, EveryLinkLeadsSomewhereAndEveryPageIsReachable) {
    std::map<QString, QSet<QString>> anchors;
    for (const QString& name : pageNames) {
        const QString html = page(name);
        // The bare lookup creates an empty set, so a page without any id still counts as a page
        // that exists. All pages are collected before the links are followed, as a link may lead
        // to a later one.
        anchors[name];
        static const QRegularExpression id(QStringLiteral("id=\"([^\"]+)\""));
        for (const auto& match : id.globalMatch(html)) {
            anchors[name] << match.captured(1);
        }
    }
    QSet<QString> linked;
    for (const QString& name : pageNames) {
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const auto& match : href.globalMatch(page(name))) {
            const QUrl url = QUrl(match.captured(1));
            // A link such as "#part" has no path and stays on its page. Otherwise the five
            // characters of ".html" are cut off: "kresba.html" leads to "kresba".
            const QString target = url.path().isEmpty() ? name : url.path().chopped(5);
            ASSERT_TRUE(anchors.contains(target))
                << name.toStdString() << " -> " << match.captured(1).toStdString();
            if (url.hasFragment()) {
                EXPECT_TRUE(anchors[target].contains(url.fragment()))
                    << name.toStdString() << " -> " << match.captured(1).toStdString();
            }
            // A link of a page to itself does not make it reachable.
            if (target != name) {
                linked << target;
            }
        }
    }
    for (const QString& name : pageNames) {
        EXPECT_TRUE(linked.contains(name)) << "no page links to " << name.toStdString();
    }
    for (const HelpTopic topic : {HelpTopic::Contents, HelpTopic::Keys, HelpTopic::UsingHelp}) {
        // From the path "/help/klavesnice.html" the first 6 characters and the last 5 are cut,
        // which leaves "klavesnice".
        EXPECT_TRUE(pageNames.contains(HelpWindow::pageOf(topic).path().mid(6).chopped(5)));
    }
}

TEST(HelpWindow, EscClosesIt) {
    HelpWindow help;
    help.showTopic(HelpTopic::Keys);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QApplication::setActiveWindow(&help);
    // The key goes to the widget that has the focus, as from a real keyboard, so a child that
    // swallows Escape would be noticed.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &help,
                    Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

}  // namespace
}  // namespace macularium::ui
