#include "cli/cli_support.hpp"

#include <QCommandLineParser>

#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <variant>

#include "astro/ephemeris.hpp"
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
        throw CliError{parser.errorText()};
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

OneObservation loadOneObservation(const QString& path, const std::optional<QString>& index) {
    const LoadedFile loaded = loadDataFile(path, OrientationSource::NotComputed);
    OneObservation one{chosenObservation(loaded.contents.list, path, index), loaded.exitStatus()};
    recomputeObservation(one.obs);
    return one;
}

void PrintedOutput::print(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= pieceSize) {
        flush();
    }
}

void PrintedOutput::flush() {
    writeStdout(pending_);
    pending_.clear();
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
