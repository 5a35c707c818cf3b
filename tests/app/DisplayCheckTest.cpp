#include "app/DisplayCheck.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct DisplayCase {
    const char* name;
    app::DisplayEnvironment environment;
    // What the line names, or nothing where there is no line.
    std::vector<QString> named;
};

class MissingDisplayTest : public testing::TestWithParam<DisplayCase> {};

// The user's platform is taken as it is (offscreen runs the tests); X alone, and X beside
// Wayland, start on X when Qt lacks Wayland's platform.
std::vector<DisplayCase> DisplayCases() {
    const QString plugin = u"qt6-wayland"_s;
    return {
        {"NoDisplay", {{}, {}, {}, false}, {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s}},
        {"WaylandWithoutQtsPlatform", {{}, {}, u"wayland-0"_s, false}, {plugin}},
        {"WaylandWithQtsPlatform", {{}, {}, u"wayland-0"_s, true}, {}},
        {"X11", {{}, u":0"_s, {}, false}, {}},
        {"X11BesideWaylandWithoutQtsPlatform", {{}, u":0"_s, u"wayland-0"_s, false}, {}},
        {"ChosenPlatformWithoutDisplay", {u"offscreen"_s, {}, {}, false}, {}},
    };
}

TEST_P(MissingDisplayTest, NamesWhatIsMissingOnOneLine) {
    const QString line = app::MissingDisplay(GetParam().environment);
    if (GetParam().named.empty()) {
        EXPECT_EQ(line.toStdString(), "");
        return;
    }
    EXPECT_TRUE(line.startsWith(u"Project1: "_s)) << line.toStdString();
    EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
    EXPECT_TRUE(line.contains(u"Project1 --count"_s)) << line.toStdString();
    for (const QString& name : GetParam().named)
        EXPECT_TRUE(line.contains(name)) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingDisplayTest, testing::ValuesIn(DisplayCases()),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef PROJECT1_PATH
// The program itself, started without a display as from a text console or over ssh without X:
// one line on standard error, status 1, and no abort.
TEST(WindowsWithoutDisplay, SayWhatIsMissingAndEndWithStatusOne) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1StringView(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PROJECT1_PATH), {});
    ASSERT_TRUE(process.waitForFinished(50'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString said = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(u"WAYLAND_DISPLAY"_s) && said.contains(u"--count"_s))
        << said.toStdString();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
}
#endif

} // namespace
