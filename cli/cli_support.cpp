#include "cli/cli_support.hpp"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <utility>

#include "astro/ephemeris.hpp"
#include "core/clock.hpp"

namespace macularium::cli {

namespace {

void printLine(const QString& prefix, const QString& message) {
    const QByteArray line =
        (QStringLiteral("macularium-cli: ") + prefix + message + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

}  // namespace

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

namespace {

LoadedFile warnedIfDamaged(const QString& path, DataFileContents contents) {
    if (contents.damage) {
        printWarning(QStringLiteral("soubor %1 je poškozený: %2; úplných záznamů: %3")
                         .arg(path, QString::fromStdString(describeDamage(*contents.damage)))
                         .arg(contents.completeRecords));
    }
    return LoadedFile{std::move(contents)};
}

}  // namespace

LoadedFile loadDataFile(const QString& path, OrientationSource source) {
    return warnedIfDamaged(path, readObservations(readWholeFile(path), SystemClock{}, source));
}

OneObservation loadOneObservation(const QString& path, const std::optional<QString>& index) {
    const LoadedFile loaded =
        warnedIfDamaged(path, readDataFile(readWholeFile(path), SystemClock{}));
    OneObservation one{chosenObservation(loaded.contents.list, path, index), loaded.exitStatus()};
    recomputeObservation(one.obs);
    return one;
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
