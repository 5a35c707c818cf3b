#include "CommandLine.h"

#include "Program.h"
#include "StandardStreams.h"
#include "desktop/DecimalSeparator.h"
#include "sampling/CountText.h"
#include "sampling/Generator.h"
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"
#include "sampling/TooManyValues.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace app {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// How a user would type the option: "-n" for a letter, "--count" for a word.
QString Dashed(const QString& name) {
    return (name.size() == 1 ? "-"_L1 : "--"_L1) + name;
}

struct Options {
    QCommandLineOption count{{u"n"_s, u"count"_s},
                             u"Сколько значений вывести. Читается так же, как поле «n=» окна:\n"
                             "пробелы в начале, знак, десятичные цифры или шестнадцатеричные\n"
                             "после $, x или 0x. При N ≤ 0 ничего не выводится.\n"
                             "Пример: Project1 --count 1000"_s,
                             u"N"_s};
    QCommandLineOption seed{{u"s"_s, u"seed"_s},
                            u"Состояние генератора, от 0 до 4294967295: десятичное или\n"
                            "шестнадцатеричное после 0x. Без него генератор заводится\n"
                            "от часов, как при нажатии кнопки.\n"
                            "Пример: Project1 --count 10 --seed 0x2A"_s,
                            u"S"_s};
    QCommandLineOption help{{u"h"_s, u"help"_s},
                            u"Показать эту справку.\nПример: Project1 --help"_s};
    QCommandLineOption version{
        {u"v"_s, u"version"_s},
        u"Показать название и версию программы.\nПример: Project1 --version"_s};

    std::vector<const QCommandLineOption*> All() const { return {&count, &seed, &help, &version}; }

    bool TakesValue(const QString& argument) const {
        for (const QCommandLineOption* option : All())
            for (const QString& name : option->names())
                if (!option->valueName().isEmpty() && argument == Dashed(name))
                    return true;
        return false;
    }
};

struct ListRequest {
    std::int32_t count = 0;
    std::optional<std::uint32_t> seed;
};
struct HelpRequest {};
struct VersionRequest {};
struct UsageError {
    QString problem;
};
using Request = std::variant<ListRequest, HelpRequest, VersionRequest, UsageError>;

void WriteError(const std::string& line) {
    WriteAll(STDERR_FILENO, line + "\n");
}

int Write(const std::string& text) {
    switch (WriteAll(STDOUT_FILENO, text)) {
    case WriteOutcome::Written:
    case WriteOutcome::ReaderGone:
        return kDone;
    case WriteOutcome::Failed:
        break;
    }
    WriteError(std::string(kProgramName) + ": не удалось записать вывод: " + std::strerror(errno));
    return kFailed;
}

QString Quoted(const QString& text) {
    return u'«' + text + u'»';
}

// Decimal, or hexadecimal after "0x", and nothing else: no sign, no spaces, no octal.
std::optional<std::uint32_t> ReadSeed(const QString& text) {
    const std::string digits = text.toStdString();
    const bool hex = digits.starts_with("0x") || digits.starts_with("0X");
    const char* first = digits.data() + (hex ? 2 : 0);
    const char* last = digits.data() + digits.size();
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(first, last, seed, hex ? 16 : 10);
    if (first == last || error != std::errc() || end != last)
        return std::nullopt;
    return seed;
}

// QCommandLineParser names an unknown option but leaves a missing or unexpected value to its
// own English error text; the argument at fault is then the last one or one with "=".
QString ParserProblem(const Options& options, const QCommandLineParser& parser,
                      const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty())
        return u"неизвестный параметр " + Quoted(Dashed(parser.unknownOptionNames().constFirst()));
    if (options.TakesValue(arguments.back()))
        return u"у параметра " + Quoted(arguments.back()) + u" нет значения";
    for (const QString& argument : arguments.mid(1))
        if (argument.startsWith(u'-') && argument.contains(u'='))
            return u"параметр " + Quoted(argument.section(u'=', 0, 0)) + u" не принимает значения";
    return u"ошибка в параметрах: " + parser.errorText();
}

Request ReadArguments(const Options& options, const QStringList& arguments) {
    QCommandLineParser parser;
    for (const QCommandLineOption* option : options.All())
        parser.addOption(*option);
    if (!parser.parse(arguments))
        return UsageError{ParserProblem(options, parser, arguments)};
    if (parser.isSet(options.help))
        return HelpRequest{};
    if (parser.isSet(options.version))
        return VersionRequest{};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{u"лишний аргумент " + Quoted(parser.positionalArguments().constFirst())};
    if (!parser.isSet(options.count)) {
        if (parser.isSet(options.seed))
            return UsageError{u"--seed задаёт состояние генератора только вместе с --count"_s};
        return UsageError{u"не сказано, сколько значений вывести (--count)"_s};
    }

    ListRequest request;
    const QString countText = parser.value(options.count);
    const std::optional<std::int32_t> count = sampling::TextToInt(countText.toStdString());
    if (!count)
        return UsageError{u"количество " + Quoted(countText) + u" не читается как целое число"};
    request.count = *count;
    if (parser.isSet(options.seed)) {
        const QString seedText = parser.value(options.seed);
        request.seed = ReadSeed(seedText);
        if (!request.seed)
            return UsageError{u"состояние генератора " + Quoted(seedText) +
                              u" должно быть числом от 0 до 4294967295, десятичным или после 0x"};
    }
    return request;
}

// Built from the options themselves, so that no option can be left out of it.
std::string HelpText(const Options& options) {
    QString text = (u"Использование: %1 [--count N [--seed S]]\n\n"
                    "Без параметров открывает окна программы. С параметром --count пишет "
                    "в стандартный вывод\nсписок, который показало бы нажатие кнопки "
                    "«вывести нормальное распределение»:\nN значений нормального "
                    "распределения (среднее 0, отклонение 0,3, все в пределах [-1; 1]),\n"
                    "по одному в строке, с десятичным разделителем языка системы; окон "
                    "не открывает.\n\nПараметры:\n"_s)
                       .arg(QLatin1StringView(kProgramName));
    constexpr int kDescriptionColumn = 18;
    for (const QCommandLineOption* option : options.All()) {
        QStringList names;
        for (const QString& name : option->names())
            names << Dashed(name);
        QString head = u"  " + names.join(u", ");
        if (!option->valueName().isEmpty())
            head += u' ' + option->valueName();
        const QString indent(kDescriptionColumn, u' ');
        text += head.leftJustified(kDescriptionColumn - 1) + u' ' +
                option->description().replace(u'\n', u'\n' + indent) + u'\n';
    }
    text += (u"\nПримеры:\n"
             "  %1 --count 5 --seed 1\n"
             "  %1 -n 0x3E8 -s 0xDEADBEEF > values.txt\n"
             "  %1 --count 1000 | sort -g | head -3\n\n"
             "Код завершения: 0 — список выведен; 1 — столько значений подряд генератор "
             "не даёт\n(на стандартную ошибку выводится то же сообщение, что и в окне) или "
             "вывод не записан;\n2 — ошибка в параметрах.\n"_s)
                .arg(QLatin1StringView(kProgramName));
    return text.toStdString();
}

int WriteList(ListRequest request) {
    const std::uint32_t seed = request.seed ? *request.seed : sampling::SeedFromClock();
    const sampling::ListOutcome outcome = sampling::FindList(seed, request.count);
    if (!outcome.listed) {
        WriteError(sampling::TooManyValuesMessage(request.count, outcome.largestCount));
        return kFailed;
    }
    // The whole list goes out in one write: a line at a time would cost a system call each.
    return Write(sampling::ListText(outcome.values, desktop::DecimalSeparator()));
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    // A reader that stops early must end this program quietly, not kill it by a signal.
    KeepRunningWithoutReader();
    // No window-system plugin is loaded on this path: it works without any display.
    QCoreApplication application(argc, argv);
    const Options options;
    const Request request = ReadArguments(options, QCoreApplication::arguments());
    if (const auto* error = std::get_if<UsageError>(&request)) {
        WriteError(std::string(kProgramName) + ": " + error->problem.toStdString() +
                   ". Справка: " + kProgramName + " --help");
        return kUsageError;
    }
    if (std::holds_alternative<HelpRequest>(request))
        return Write(HelpText(options));
    if (std::holds_alternative<VersionRequest>(request))
        return Write(std::string(kProgramName) + " (" + kApplicationTitle + ") " + kVersion + "\n");
    return WriteList(std::get<ListRequest>(request));
}

} // namespace app
