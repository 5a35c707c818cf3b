#include "sampling/GeneratorJump.h"
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"
#include "sampling/RunTable.h"
#include "sampling/TooManyValues.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

struct Invocation {
    Invocation(std::vector<std::string> arguments, std::string locale = "C",
               std::string outputFile = {})
        : arguments(std::move(arguments)), locale(std::move(locale)),
          outputFile(std::move(outputFile)) {}

    std::vector<std::string> arguments;
    std::string locale;
    // Where standard output goes instead of a pipe, such as /dev/full.
    std::string outputFile;
};

// A clean environment for a command-line tool: no X or Wayland display and no chosen Qt
// platform, so that a window-system plugin loaded by mistake would fail to start.
QProcessEnvironment EnvironmentWithoutDisplay(const std::string& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LC_NUMERIC"})
        environment.remove(QLatin1StringView(name));
    environment.insert(u"LC_ALL"_s, QString::fromStdString(locale));
    return environment;
}

QStringList QtArguments(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

Outcome RunProject1(const Invocation& invocation) {
    QProcess process;
    process.setProcessEnvironment(EnvironmentWithoutDisplay(invocation.locale));
    if (!invocation.outputFile.empty())
        process.setStandardOutputFile(QString::fromStdString(invocation.outputFile));
    process.start(QStringLiteral(PROJECT1_PATH), QtArguments(invocation.arguments));
    Outcome outcome;
    if (!process.waitForFinished(50'000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    outcome.status = process.exitCode();
    return outcome;
}

const sampling::LongRun& LongestRun(std::uint32_t alignment) {
    const auto& runs = sampling::BuiltInRunTable().runs[alignment];
    return *std::max_element(runs.begin(), runs.end(),
                             [](const auto& a, const auto& b) { return a.length < b.length; });
}

std::int32_t Longest(std::uint32_t alignment) {
    return sampling::BuiltInRunTable().longest[alignment];
}

std::string Escaped(const std::string& text) {
    return QRegularExpression::escape(QString::fromStdString(text)).toStdString();
}

// Arguments -> standard output, standard error and exit status. Expected outputs are patterns
// that must match the whole text.

struct CommandLineCase {
    std::string name;
    Invocation invocation;
    int status = 0;
    std::string outPattern;
    std::string errPattern;
};

void PrintTo(const CommandLineCase& row, std::ostream* os) {
    *os << row.name << ":";
    for (const std::string& argument : row.invocation.arguments)
        *os << " '" << argument << "'";
}

// One line on standard error that names the problem and points to the help; nothing written.
CommandLineCase UsageError(std::string name, std::vector<std::string> arguments,
                           const std::string& named) {
    return {std::move(name),
            {std::move(arguments)},
            2,
            "",
            "Project1: [^\n]*" + Escaped(named) + "[^\n]*Project1 --help\n"};
}

std::vector<CommandLineCase> CommandLineCases() {
    // The first values for seeds 1 and 0xDEADBEEF were computed apart from the program: the
    // generator and the polar method in Python with numpy.longdouble, printed with '.15g'.
    const std::string seed1Comma = "-0,256738222753885\n0,343754287286404\n-0,319616473811837\n";
    const std::string seed1Point = "-0\\.256738222753885\n0\\.343754287286404\n";
    const std::string deadbeefPoint = "-0\\.132534658468421\n0\\.573579035374398\n"
                                      "-0\\.0539552790209039\n0\\.0645401023076361\n";
    const std::string anyLine = "-?[0-9](\\.[0-9]+)?(E-[0-9]+)?\n";
    const std::int32_t beyondEven = Longest(0) + 1;
    const std::string refusal =
        Escaped(sampling::TooManyValuesMessage(beyondEven, Longest(0))) + "\n";

    return {
        {"CountAndSeedWithComma",
         {{"--count", "3", "--seed", "1"}, "ru_RU.UTF-8"},
         0,
         seed1Comma,
         ""},
        {"ShortFormsWithPoint", {{"-n", "2", "-s", "1"}, "C"}, 0, seed1Point, ""},
        {"ValuesAfterEqualsSigns", {{"--count=2", "--seed=1"}}, 0, seed1Point, ""},
        {"CountReadLikeTheFieldAndHexSeed",
         {{"--count", " +$4", "--seed", "0xDEADBEEF"}},
         0,
         deadbeefPoint,
         ""},
        {"DecimalSeed", {{"-n", "x4", "-s", "3735928559"}}, 0, deadbeefPoint, ""},
        {"ClockSeedWithoutSeed", {{"--count", "3"}}, 0, anyLine + anyLine + anyLine, ""},
        {"ZeroCount", {{"--count", "0", "--seed", "1"}}, 0, "", ""},
        {"NegativeCount", {{"-n", "-5"}}, 0, "", ""},
        {"HexCountThatReadsAsMinusOne", {{"--count", "$FFFFFFFF"}}, 0, "", ""},
        {"RefusalBeyondTheSeedsLongestRun",
         {{"--count", std::to_string(beyondEven), "--seed", "2"}, "ru_RU.UTF-8"},
         1,
         "",
         refusal},
        UsageError("UnknownOption", {"--colour"}, "--colour"),
        UsageError("UnknownShortOptionBesideAGoodCount", {"-n", "3", "-q"}, "-q"),
        UsageError("MissingCount", {"--count"}, "--count"),
        UsageError("MissingSeed", {"--count", "3", "--seed"}, "--seed"),
        UsageError("FlagWithAValue", {"--help=yes"}, "--help"),
        UsageError("UnreadableCount", {"--count", "abc"}, "abc"),
        UsageError("CountWithTrailingSpace", {"--count", "5 "}, "5 "),
        UsageError("CountBeyond32Bits", {"--count", "2147483648"}, "2147483648"),
        UsageError("NegativeSeed", {"--count", "3", "--seed", "-1"}, "-1"),
        UsageError("SeedBeyond32Bits", {"--count", "3", "--seed", "4294967296"}, "4294967296"),
        UsageError("HexSeedBeyond32Bits", {"--count", "3", "--seed", "0x100000000"}, "0x100000000"),
        UsageError("SeedWithDollar", {"--count", "3", "--seed", "$10"}, "$10"),
        UsageError("SeedWithoutCount", {"--seed", "5"}, "--seed"),
        UsageError("StrayArgument", {"5"}, "5"),
        {"Version",
         {{"--version"}},
         0,
         "Project1 \\(Kalvetra\\. Нормальное распределение\\) " + Escaped(KALVETRA_VERSION) + "\n",
         ""},
        {"ListIntoAFullDisk",
         {{"--count", "17000", "--seed", "2"}, "C", "/dev/full"},
         1,
         "",
         "Project1: [^\n]+\n"},
        {"HelpIntoAFullDisk", {{"--help"}, "C", "/dev/full"}, 1, "", "Project1: [^\n]+\n"},
    };
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

bool WholeMatch(const std::string& pattern, const std::string& text) {
    const QRegularExpression expression(
        QRegularExpression::anchoredPattern(QString::fromStdString(pattern)));
    return expression.match(QString::fromStdString(text)).hasMatch();
}

TEST_P(CommandLineTest, GivesOutputErrorAndStatus) {
    const CommandLineCase& row = GetParam();
    const Outcome outcome = RunProject1(row.invocation);
    EXPECT_EQ(outcome.status, row.status) << "stderr: " << outcome.err;
    EXPECT_PRED2(WholeMatch, row.outPattern, outcome.out);
    EXPECT_PRED2(WholeMatch, row.errPattern, outcome.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, testing::ValuesIn(CommandLineCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CommandLineHelp, ListsEveryOptionWithAnExample) {
    const Outcome outcome = RunProject1({{"--help"}});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(outcome.out.starts_with("Использование: Project1")) << outcome.out;
    for (const char* option : {"--count", "--seed", "--help", "--version"})
        EXPECT_PRED2(WholeMatch,
                     std::string("[\\s\\S]*Пример: Project1 [^\n]*") + option + "[\\s\\S]*",
                     outcome.out);
}

// A reader that stops after one line, as `head -1` does: the rest of the list cannot be written,
// and the program ends without a word and without being killed.
TEST(CommandLinePipe, EndsQuietlyWhenTheReaderStops) {
    QProcess producer;
    QProcess reader;
    producer.setProcessEnvironment(EnvironmentWithoutDisplay("C"));
    producer.setStandardOutputProcess(&reader);
    reader.start(u"head"_s, {u"-n"_s, u"1"_s});
    producer.start(QStringLiteral(PROJECT1_PATH), {u"--count"_s, u"17000"_s, u"--seed"_s, u"2"_s});
    ASSERT_TRUE(reader.waitForFinished(50'000));
    ASSERT_TRUE(producer.waitForFinished(50'000));
    EXPECT_EQ(reader.readAllStandardOutput().count('\n'), 1);
    EXPECT_EQ(producer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(producer.exitCode(), 0);
    EXPECT_EQ(producer.readAllStandardError().toStdString(), "");
}

// The list of the command line is the list the search gives a press of the button for that seed,
// up to the longest runs of both alignments and just past them.

struct SeedCase {
    std::string name;
    std::uint32_t seed = 0;
    std::int32_t count = 0;
};

void PrintTo(const SeedCase& row, std::ostream* os) {
    *os << row.name << " (seed " << row.seed << ", count " << row.count << ")";
}

std::vector<SeedCase> SeedCases() {
    const std::uint32_t evenStart = sampling::StateAt(LongestRun(0).start);
    const std::uint32_t oddStart = sampling::StateAt(LongestRun(1).start);
    return {
        {"OneValue", 1, 1},
        {"ThousandValues", 12345, 1000},
        {"FiveThousandValues", 0xDEADBEEF, 5000},
        {"LongestEvenRunFromItsStart", evenStart, Longest(0)},
        {"LongestOddRunFromItsStart", oddStart, Longest(1)},
        {"EvenLimitFromSeedZero", 0, Longest(0)},
        {"OddLimitFromTheLastSeed", 0xFFFFFFFF, Longest(1)},
        {"PastTheEvenLimit", evenStart, Longest(0) + 1},
        {"PastTheOddLimit", oddStart, Longest(1) + 1},
        {"EvenLimitForAnOddSeed", 1, Longest(0)},
    };
}

class CommandLineListTest : public testing::TestWithParam<SeedCase> {};

TEST_P(CommandLineListTest, EqualsTheListOfTheSearch) {
    const SeedCase& row = GetParam();
    const sampling::ListOutcome expected = sampling::FindList(row.seed, row.count);
    std::string expectedOut;
    for (const double value : expected.values)
        expectedOut += sampling::NumberLine(value, ".") + "\n";

    const Outcome outcome =
        RunProject1({{"--count", std::to_string(row.count), "--seed", std::to_string(row.seed)}});
    EXPECT_EQ(outcome.status, expected.listed ? 0 : 1);
    EXPECT_TRUE(outcome.out == expectedOut) << "the lists differ";
    const std::string expectedErr =
        expected.listed ? ""
                        : sampling::TooManyValuesMessage(row.count, expected.largestCount) + "\n";
    EXPECT_EQ(outcome.err, expectedErr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CommandLineListTest, testing::ValuesIn(SeedCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
