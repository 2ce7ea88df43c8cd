/*
 * Checks file names as raw bytes, as the QString that carries them and as the text shown to a
 * user. Names go through argumentText and back through nameBytes without loss, while shownName
 * escapes control characters and bytes that are not valid UTF-8. Relative names are then made
 * absolute with their bytes kept.
 */
#include <gtest/gtest.h>

#include "io/file_name.hpp"

namespace macularium::io {
namespace {

struct NameCase {
    const char* what;
    QByteArray bytes;
    QString shown;
};

// Names as a command line can give them; each comes back byte for byte.
TEST(FileName, ArgumentsKeepEveryByteAndAreShownWithTheOthersEscaped) {
    // The letter a is written \x61 after another escape because a C++ hex escape runs on through
    // further hex digits. ED B2 80 would decode to the surrogate U+DC80 and F4 90 80 80 to
    // U+110000, so neither is valid UTF-8; C2 9B is valid but stands for the control U+009B, and
    // is escaped too.
    const NameCase cases[] = {
        {"ASCII", "data.zor", QStringLiteral("data.zor")},
        {"Czech letters", "\xC5\xA0\xC5\xA5\x61stn\xC3\xBD.zor", QStringLiteral("Šťastný.zor")},
        {"Latin-1 byte", "data\xFF.zor", QStringLiteral("data\\xFF.zor")},
        {"Windows-1250 name", "\x8A\x9D\x61stn\xFD", QStringLiteral("\\x8A\\x9Dastn\\xFD")},
        {"cut-off sequence at the end", "a\xC5", QStringLiteral("a\\xC5")},
        {"overlong slash", "\xC0\xAF", QStringLiteral("\\xC0\\xAF")},
        {"encoded surrogate", "\xED\xB2\x80", QStringLiteral("\\xED\\xB2\\x80")},
        {"beyond Unicode", "\xF4\x90\x80\x80", QStringLiteral("\\xF4\\x90\\x80\\x80")},
        {"four-byte character", "\xF0\x9F\x98\x80", QStringLiteral("😀")},
        {"terminal escape", "a\x1B[2Jb", QStringLiteral("a\\x1B[2Jb")},
        {"line break and C1 control", "a\nb\xC2\x9B", QStringLiteral("a\\x0Ab\\xC2\\x9B")},
        {"percent signs", "%1 %2.zor", QStringLiteral("%1 %2.zor")},
    };
    for (const NameCase& c : cases) {
        const QString text = argumentText(c.bytes);
        EXPECT_EQ(nameBytes(text), c.bytes) << c.what;
        EXPECT_EQ(shownName(c.bytes), c.shown) << c.what;
        // Both overloads must agree, whether the name is still bytes or already carried as text.
        EXPECT_EQ(shownName(text), c.shown) << c.what;
    }
    // Valid text is itself: a name from a file dialog gives its UTF-8.
    EXPECT_EQ(argumentText("Šťastný.zor"), QStringLiteral("Šťastný.zor"));
    EXPECT_EQ(nameBytes(QStringLiteral("Šťastný 😀.zor")), QByteArray("Šťastný 😀.zor"));
}

TEST(FileName, RelativeNamesBecomeAbsoluteInTheCurrentFolder) {
    EXPECT_EQ(absoluteName("/tmp/a.zor"), QByteArray("/tmp/a.zor"));
    const QByteArray relative = absoluteName("a\xFF.zor");
    EXPECT_TRUE(relative.startsWith('/'));
    EXPECT_TRUE(relative.endsWith("/a\xFF.zor"));
}

}  // namespace
}  // namespace macularium::io
