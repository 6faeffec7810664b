// Settings files that are there but cannot be read at start-up (no read
// permission, a folder or a pipe in their place): start-up finishes, the
// history names each file once, the program's quit and windows closing by
// themselves leave the file as it is, and the user's save from the file's
// own window writes it.
#include "parameters/Coefficients.h"
#include "platform/Dialogs.h"
#include "shell/Log.h"
#include "shell/MainMenus.h"
#include "shell/ParamLogicielVB.h"
#include "shell/SettingsReader.h"
#include "shell/SettingsStore.h"
#include "shell/State.h"
#include "support/ModeBits.h"
#include "support/ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QTest>
#include <sys/stat.h>

using namespace orv;

namespace {

const QString Base = "C:\\LightCtl\\";

enum class Bad { NoPermission, Folder, Pipe };

struct Row {
    const char* name;
    Bad bad;
    bool viewFile = false;   // read value by value: named as a file whose values fell back
};

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (const char* name : {"Param4LogStart.ini", "CocheSelect.ini", "StatusHalogen.ini", "SHTPCStatusHal.ini",
                             "AdressesFenetresStart.ini", "Level.LFC2b.ini", "Level.LFC3b.ini", "Coefficients2.ini",
                             "ParamSt.ini"})
        for (const Bad bad : {Bad::NoPermission, Bad::Folder, Bad::Pipe})
            out.push_back({name, bad, QString(name) == "CocheSelect.ini"});
    return out;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    QString name = info.param.name;
    name.remove(".ini").remove('.');
    const char* bad[] = {"noPermission", "folder", "pipe"};
    return (name + "_" + bad[int(info.param.bad)]).toStdString();
}

} // namespace

class UnreadSettingsBase : public ProgramTest {
protected:
    QStringList spoiled;   // files whose read permission a test took away

    void TearDown() override
    {
        testsupport::obeyModeBits(false);
        for (const QString& name : spoiled) QFile::setPermissions(t.host(Base + name), QFile::ReadOwner | QFile::WriteOwner);
        ProgramTest::TearDown();
    }

    // A first start writes every file; each then holds one line more than
    // any of the program's writes, so a rewrite shows.
    void firstStart()
    {
        startUp();
        prog.reset();
    }
    QByteArray keptBytes(const QString& name) { return readFile(Base + name) + "kept\r\n"; }

    // Puts the bad thing in the file's place; false when this user reads a
    // file whatever its mode bits.
    bool spoil(const QString& name, Bad bad, const QByteArray& bytes)
    {
        const QString path = t.host(Base + name);
        QFile::remove(path);
        switch (bad) {
        case Bad::Folder: return QDir().mkpath(path);
        case Bad::Pipe: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        case Bad::NoPermission: break;
        }
        writeFile(Base + name, bytes);
        spoiled << name;
        QFile::setPermissions(path, QFile::WriteOwner);
        testsupport::obeyModeBits(true);
        QFile probe(path);
        return !probe.open(QIODevice::ReadOnly);
    }
    // What stands in the file's place: its bytes, or "folder" / "pipe".
    QByteArray standing(const QString& name)
    {
        const QString path = t.host(Base + name);
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "missing";
        if (S_ISDIR(st.st_mode)) return "folder";
        if (S_ISFIFO(st.st_mode)) return "pipe";
        testsupport::obeyModeBits(false);
        const QByteArray bytes = readFile(Base + name);
        testsupport::obeyModeBits(true);
        return bytes;
    }

    void startAgain()
    {
        writeFile(Base + "Histo.txt", "");
        t.dialogs.shown.clear();
        makeProgram();
        startUp();
    }

    int historyLines(const QString& text)
    {
        testsupport::obeyModeBits(false);
        const int n = int(QString::fromLatin1(readFile(Base + "Histo.txt")).count(text));
        testsupport::obeyModeBits(true);
        return n;
    }

};

class UnreadSettingsTest : public UnreadSettingsBase, public ::testing::WithParamInterface<Row> {};

// Start-up finishes without a box, names the file once in the history, and
// the quit (with the windows that write the file loaded) leaves it as it is.
TEST_P(UnreadSettingsTest, ToldOnceAndLeftAsItIsAtQuit)
{
    const Row& row = GetParam();
    firstStart();
    const QByteArray bytes = keptBytes(row.name);
    if (!spoil(row.name, row.bad, bytes))
        GTEST_SKIP() << "this user reads a file whatever its mode bits";
    const QByteArray before = standing(row.name);
    startAgain();
    ASSERT_FALSE(t.time.ended());
    EXPECT_TRUE(t.dialogs.shown.empty()) << t.dialogs.shown.front().text.toStdString();
    const QString told = row.viewFile ? settingsFallbackMessage(row.name) : unreadSettingsMessage(row.name);
    EXPECT_EQ(historyLines(told), 1);
    EXPECT_EQ(historyLines("  Cannot be read") + historyLines("Bad values replaced"), 1);   // no other file named

    // The windows that write the file at their close are loaded, as after
    // the user has looked at them; the coefficient window reads its file.
    prog->form<Coefficients>()->show();
    t.time.advance(100);
    prog->form<Coefficients>()->hide();
    prog->form<ParamLogicielVB>().get();
    quitWithYes();
    EXPECT_EQ(standing(row.name), before);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);   // the quit's question only
    EXPECT_EQ(historyLines(told), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadSettingsTest, ::testing::ValuesIn(rows()), rowName);

class UnreadSoftwareSettingsTest : public UnreadSettingsBase {};

// Through the real window: the settings the program fell back to are the
// start-up defaults; closing the window the program loaded by itself keeps
// the unread file; the user's own save (Functions > Software Settings
// triggered, a box ticked with the mouse, the window's close box) writes it.
TEST_F(UnreadSoftwareSettingsTest, OnlyTheUsersSaveWritesIt)
{
    firstStart();
    QStringList stored = defaultSettingsLines();
    stored[0] = stored[2] = "1";   // LE-1 and LE-3 activated
    stored[33] = "Acme";
    const QByteArray bytes = stored.join("\r\n").toLatin1() + "\r\n";
    if (!spoil("Param4LogStart.ini", Bad::NoPermission, bytes))
        GTEST_SKIP() << "this user reads a file whatever its mode bits";

    startAgain();
    prog->Log->show();
    EXPECT_EQ(historyLines(unreadSettingsMessage("Param4LogStart.ini")), 1);
    ParamLogicielVB& hidden = *prog->form<ParamLogicielVB>();
    EXPECT_EQ(hidden.Text2.text(), "Marquelin");
    EXPECT_EQ(hidden.Check1[0].value(), 0);
    EXPECT_EQ(prog->s.common->SHTStopLE, 6);   // "Deactivated" chosen, as in a new file
    hidden.unload();
    t.time.advance(1000);
    EXPECT_EQ(standing("Param4LogStart.ini"), bytes);

    mainMenus(*prog).mnuParameterVB.action()->trigger();
    QCoreApplication::processEvents();
    ParamLogicielVB& shown = *prog->form<ParamLogicielVB>();
    ASSERT_TRUE(shown.window()->isVisible());
    QWidget* box = shown.Check1[1].widget();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_EQ(shown.Check1[1].value(), 1);
    shown.window()->close();   // the close box
    QCoreApplication::processEvents();
    t.time.runPending();
    QStringList saved = defaultSettingsLines();
    saved[1] = "1";
    EXPECT_EQ(standing("Param4LogStart.ini"), saved.join("\r\n").toLatin1() + "\r\n");
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_EQ(historyLines(unreadSettingsMessage("Param4LogStart.ini")), 1);
}
