#include "io/file_name.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace macularium::io {

namespace {

constexpr char16_t escapedByte = 0xDC00;  // + the byte, 0x80..0xFF

// The length of the valid UTF-8 sequence that starts the bytes; 0 when they start with none.
qsizetype sequenceLength(QByteArrayView bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and values beyond Unicode are not UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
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
    while (getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            return name;  // the current folder is gone: the name is all there is
        }
        folder.resize(folder.size() * 2);
    }
    return QByteArray(folder.data()) + '/' + name;
}

}  // namespace macularium::io
