/*
 * Turns file names from raw bytes into a QString and back without loss, into text for messages,
 * and into absolute names. Both ways into text walk the bytes by valid UTF-8 sequences and differ
 * at a byte that starts none. argumentText hides it in a lone low surrogate that nameBytes turns
 * back; shownName spells it out in hex, for display only.
 */
#include "io/file_name.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "core/utf8.hpp"

namespace macularium::io {

namespace {

constexpr char16_t escapedByte = 0xDC00;  // + the byte, 0x80..0xFF

// The length of the valid UTF-8 sequence that starts the bytes; 0 when they start with none.
qsizetype sequenceLength(QByteArrayView bytes) {
    std::size_t pos = 0;
    const std::string_view text(bytes.data(), static_cast<std::size_t>(bytes.size()));
    return nextUtf8CodePoint(text, pos) ? static_cast<qsizetype>(pos) : 0;
}

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

QString hexEscape(unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return QStringLiteral("\\x") + QChar(digits[byte >> 4]) + QChar(digits[byte & 0xF]);
}

}  // namespace

QString argumentText(QByteArrayView bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = sequenceLength(bytes.sliced(i));
        if (length == 0) {
            // A lone 0xE9 becomes U+DCE9. Only one byte is passed over, as the next may start a
            // valid sequence.
            text.append(
                QChar(static_cast<char16_t>(escapedByte + static_cast<unsigned char>(bytes[i]))));
            ++i;
        } else {
            text.append(QString::fromUtf8(bytes.sliced(i, length)));
            i += length;
        }
    }
    return text;
}

QByteArray nameBytes(const QString& name) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs go first, since their low half can look like a kept byte: U+1F480 is D83D DC80 and
        // would otherwise yield a stray 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;  // a pair: one character of the run
        } else if (unit >= escapedByte + 0x80 && unit <= escapedByte + 0xFF) {
            bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
            bytes += static_cast<char>(unit - escapedByte);
            runStart = i + 1;
        }
    }
    bytes += QStringView(name).sliced(runStart).toUtf8();
    return bytes;
}

QString shownName(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = sequenceLength(QByteArrayView(bytes).sliced(i));
        const QString character =
            length == 0 ? QString() : QString::fromUtf8(QByteArrayView(bytes).sliced(i, length));
        // The length test must come first, as the character is then empty. One unit is enough for
        // the control test: controls lie below U+00A0. U+0085 comes out as \xC2\x85, byte by byte.
        if (length == 0 || isControl(character.at(0).unicode())) {
            for (qsizetype k = 0; k < std::max<qsizetype>(length, 1); ++k) {
                text += hexEscape(static_cast<unsigned char>(bytes[i + k]));
            }
            i += std::max<qsizetype>(length, 1);
        } else {
            text += character;
            i += length;
        }
    }
    return text;
}

QString shownName(const QString& name) {
    return shownName(nameBytes(name));
}

QByteArray absoluteName(const QByteArray& name) {
    if (name.startsWith('/')) {
        return name;
    }
    std::vector<char> folder(4096);
    // ERANGE means the buffer is too small, so it doubles, 4096 to 8192 and on, until the folder
    // fits.
    while (getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            return name;  // the current folder is gone: the name is all there is
        }
        folder.resize(folder.size() * 2);
    }
    return QByteArray(folder.data()) + '/' + name;
}

}  // namespace macularium::io
