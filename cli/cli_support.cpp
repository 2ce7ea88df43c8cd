#include "cli/cli_support.hpp"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "core/clock.hpp"

namespace macularium::cli {

namespace {

void printLine(const QString& prefix, const QString& message) {
    const QByteArray line =
        (QStringLiteral("macularium-cli: ") + prefix + message + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

}  // namespace

namespace {

// The parser's fault in Czech. Besides an unknown option it has two, a missing value and a value
// given to a switch; the tool loads no translation, so their English texts are fixed.
QString czechParseError(const QCommandLineParser& parser, const QString& command) {
    const QString more = QStringLiteral(" (macularium-cli %1 --help vypíše volby)").arg(command);
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const QString dashes =
            unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return QStringLiteral("neznámá volba „%1%2“").arg(dashes, unknown.first()) + more;
    }
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto match = missing.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("volbě „%1“ chybí hodnota").arg(match.captured(1)) + more;
    }
    if (const auto match = unexpected.match(parser.errorText()); match.hasMatch()) {
        return QStringLiteral("volba „%1“ nemá hodnotu")
                   .arg(match.captured(1).section(u'=', 0, 0)) +
               more;
    }
    return QStringLiteral("chybné argumenty") + more;
}

}  // namespace

QStringList parseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments) {
    if (!parser.parse(QStringList{command} + arguments)) {
        throw CliError{czechParseError(parser, command)};
    }
    return parser.positionalArguments();
}

void printError(const QString& message) {
    printLine({}, message);
}

void printWarning(const QString& message) {
    printLine(QStringLiteral("varování: "), message);
}

std::vector<std::uint8_t> readWholeFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CliError{QStringLiteral("soubor %1 neexistuje").arg(path)};
    }
    if (info.isDir()) {
        throw CliError{QStringLiteral("%1 je složka, ne soubor").arg(path)};
    }
    if (!info.isFile()) {
        // A device or a pipe could be endless.
        throw CliError{QStringLiteral("%1 není běžný soubor").arg(path)};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CliError{QStringLiteral("soubor %1 nelze otevřít: %2").arg(path, file.errorString())};
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw CliError{QStringLiteral("soubor %1 nelze přečíst: %2").arg(path, file.errorString())};
    }
    return {data.begin(), data.end()};
}

void writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw CliError{
            QStringLiteral("soubor %1 nelze vytvořit: %2").arg(path, file.errorString())};
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
        throw CliError{QStringLiteral("soubor %1 nelze zapsat: %2").arg(path, file.errorString())};
    }
}

LoadedFile loadDataFile(const QString& path, OrientationSource source) {
    const std::vector<std::uint8_t> bytes = readWholeFile(path);
    LoadedFile loaded{readObservations(bytes, SystemClock{}, source)};
    if (loaded.contents.damage) {
        printWarning(QStringLiteral("soubor %1 je poškozený: %2; úplných záznamů: %3")
                         .arg(path, QString::fromStdString(describeDamage(*loaded.contents.damage)))
                         .arg(loaded.contents.completeRecords));
    }
    return loaded;
}

QCommandLineOption indexOption() {
    return {QStringLiteral("index"),
            QStringLiteral("pořadí pozorování v souboru (od 1; jinak poslední)"),
            QStringLiteral("N")};
}

const Observation& chosenObservation(const ObservationList& list, const QString& file,
                                     const std::optional<QString>& index) {
    if (list.empty()) {
        throw CliError{QStringLiteral("soubor %1 neobsahuje žádná pozorování").arg(file)};
    }
    const auto count = static_cast<qsizetype>(list.size());
    qsizetype number = count;
    if (index) {
        bool valid = false;
        number = index->toLongLong(&valid);
        if (!valid || number < 1 || number > count) {
            throw CliError{
                QStringLiteral("--index musí být číslo 1 až %1, ne „%2“").arg(count).arg(*index)};
        }
    }
    return *std::next(list.begin(), number - 1);
}

std::string fixed(double value, int decimals) {
    std::array<char, 400> buffer;  // to_chars writes it before it is read
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);  // no "-0.00" for a value that rounds to zero
    }
    return text;
}

void writeStdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace macularium::cli
