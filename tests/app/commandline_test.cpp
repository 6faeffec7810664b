// The program's command line and the scripts' arguments, run as a user runs
// them: --help and --version answer and end before any window or drive
// folder is made, an unknown argument is refused with the usage, and each
// script answers -h/--help and refuses what it does not know.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only a program that does not end reaches it.
constexpr int kHangMs = 60000;

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

Outcome run(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Outcome r;
    if (!p.waitForStarted(kHangMs)) return r;
    if (!p.waitForFinished(kHangMs)) {
        p.kill();
        p.waitForFinished(kHangMs);
        r.err = QStringLiteral("did not end");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err += QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        // Wherever the program would make its drive folder, it lies in here.
        env.insert("ORVANE_DRIVE_C", drive());
        env.insert("XDG_DATA_HOME", home.filePath("xdg"));
        env.insert("HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    QString drive() const { return home.filePath("drive"); }
    // Nothing was made: no drive folder, no folder for its default place.
    bool nothingMade() const { return QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty(); }
    Outcome program(const QStringList& args) { return run(QStringLiteral(ORVANE_PROGRAM), args, env); }

    QTemporaryDir home;
    QProcessEnvironment env;
};

} // namespace

TEST_F(CommandLineTest, HelpAndVersionAnswerAndEndWithoutMakingTheDrive)
{
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const Outcome r = program({help});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: orvane ")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("ORVANE_COM<n>"));
        EXPECT_TRUE(r.out.contains("ORVANE_DRIVE_C"));
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    const Outcome v = program({"--version"});
    EXPECT_EQ(v.exitCode, 0) << v.err.toStdString();
    EXPECT_EQ(v.out, QStringLiteral("orvane " ORVANE_VERSION_TEXT "\n"));
    EXPECT_TRUE(nothingMade());
    EXPECT_FALSE(QFileInfo::exists(drive()));
}

TEST_F(CommandLineTest, AnUnknownArgumentIsRefusedWithTheUsage)
{
    const QStringList cases[] = {
        {"--bogus"}, {"-x"}, {"file.txt"}, {"--help-me"},
        {"-platform", "offscreen", "--bogus"},   // Qt's own option passes, the next is refused
        {"-platform"},                           // Qt's option without its value
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome r = program(args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("unknown argument: " + args.back())) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Usage: orvane ")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_TRUE(nothingMade());
}

TEST_F(CommandLineTest, EveryScriptAnswersHelpAndRefusesAnUnknownArgument)
{
    const QString root = QStringLiteral(ORVANE_SOURCE_DIR);
    for (const char* script :
         {".ci/run", "scripts/run.sh", "scripts/build.sh", "scripts/setup-debian.sh", "bench/soak-matrix.sh",
          "bench/busy-core.sh"}) {
        SCOPED_TRACE(script);
        const QString path = root + "/" + script;
        for (const char* help : {"-h", "--help"}) {
            const Outcome r = run("bash", {path, help}, env);
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(r.out.contains("Usage: ")) << r.out.toStdString();
        }
        for (const char* wrong : {"--bogus", "cii", "-x"}) {
            const Outcome r = run("bash", {path, wrong}, env);
            EXPECT_EQ(r.exitCode, 2) << wrong << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("Usage: ")) << wrong << ": " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << wrong << ": " << r.out.toStdString();
        }
    }
    EXPECT_TRUE(nothingMade());
}
