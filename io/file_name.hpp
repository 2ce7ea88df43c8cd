#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace macularium::io {

// A file's name is a string of bytes to the system, not always UTF-8; Qt's QString and QFile lose
// the bytes that are not. These keep them.

// The text of a command-line argument with every byte kept: valid UTF-8 as it is, any other byte b
// as the lone code unit U+DC00 + b, which no valid text holds.
QString argumentText(QByteArrayView bytes);

// The bytes of a name: the inverse of argumentText; a name from a file dialog becomes its UTF-8.
QByteArray nameBytes(const QString& name);

// A name for messages: valid UTF-8 as it is, every other byte and every control character as
// \xHH, so that a name can neither garble a message nor send a terminal its escapes.
QString shownName(const QByteArray& bytes);
QString shownName(const QString& name);

// The name relative to the root folder: the current folder before a relative one.
QByteArray absoluteName(const QByteArray& name);

}  // namespace macularium::io
