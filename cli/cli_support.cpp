#include "cli/cli_support.hpp"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <variant>

#include "core/clock.hpp"
#include "io/data_file_opening.hpp"
#include "io/file_name.hpp"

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

QStringList argumentsOf(int argc, char* argv[], int first) {
    QStringList arguments;
    for (int i = first; i < argc; ++i) {
        arguments << io::argumentText(argv[i]);
    }
    return arguments;
}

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

namespace {

// "-" is the standard stream, any other name a file.
void writeTo(const QString& path, QByteArrayView bytes) {
    const auto saved = io::FileStore{}.save(io::nameBytes(path), bytes);
    if (const auto* reason = std::get_if<QString>(&saved)) {
        throw CliError{
            path == u'-'
                ? QStringLiteral("standardní výstup nelze zapsat: %1").arg(*reason)
                : QStringLiteral("soubor %1 nelze zapsat: %2").arg(io::shownName(path), *reason)};
    }
}

}  // namespace

void writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes) {
    writeTo(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

LoadedFile loadDataFile(const QString& path, OrientationSource source) {
    auto opened = io::openDataFile(io::FileStore{}, io::nameBytes(path), SystemClock{}, source);
    if (const auto* reason = std::get_if<QString>(&opened)) {
        throw CliError{
            path == u'-'
                ? QStringLiteral("standardní vstup nelze přečíst: %1").arg(*reason)
                : QStringLiteral("soubor %1 nelze přečíst: %2").arg(io::shownName(path), *reason)};
    }
    auto& file = std::get<io::OpenedDataFile>(opened);
    LoadedFile loaded{std::move(file.contents), file.stamp};
    if (loaded.contents.damage) {
        printWarning(QStringLiteral("soubor %1 je poškozený: %2; úplných záznamů: %3")
                         .arg(io::shownName(path),
                              QString::fromStdString(describeDamage(*loaded.contents.damage)),
                              QString::number(loaded.contents.completeRecords)));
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
        throw CliError{
            QStringLiteral("soubor %1 neobsahuje žádná pozorování").arg(io::shownName(file))};
    }
    const auto count = static_cast<qsizetype>(list.size());
    qsizetype number = count;
    if (index) {
        bool valid = false;
        number = index->toLongLong(&valid);
        if (!valid || number < 1 || number > count) {
            throw CliError{QStringLiteral("--index musí být číslo 1 až %1, ne „%2“")
                               .arg(QString::number(count), io::shownName(*index))};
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
    writeTo(QStringLiteral("-"), QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace macularium::cli
