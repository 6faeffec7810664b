// A base folder the program cannot write: the user is told once a run, in a
// warning box naming the folder, and the program goes on; one file that
// cannot be written is named instead, and a failure while quitting is told
// before the end.
#include "platform/LineFile.h"
#include "shell/FolderWarning.h"
#include "shell/Log.h"
#include "shell/ParamLogicielVB.h"
#include "support/ModeBits.h"
#include "support/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace orv;
using testsupport::obeyModeBits;

class UnwritableFolderTest : public ProgramTest {
protected:
    const QString base = "C:\\LightCtl";

    void TearDown() override
    {
        obeyModeBits(false);
        setWritable(true);
        ProgramTest::TearDown();
    }

    // The base folder and every file in it read-only, or writable again.
    void setWritable(bool writable)
    {
        const QString folder = t.host(base);
        const auto fileMode = writable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner | QFile::ReadUser;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QFile::setPermissions(folder + "/" + name, fileMode);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther
                                          | (writable ? QFile::WriteOwner : QFile::Permissions()));
    }
    void lockFolder()
    {
        setWritable(false);
        ASSERT_TRUE(obeyModeBits(true));
        QFile probe(t.host(base) + "/probe.txt");
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is still writable";
    }

    ParamLogicielVB& settings() { return *prog->form<ParamLogicielVB>(); }

    // The user closes the shown settings window with its close box.
    void closeSettings()
    {
        settings().show();
        settings().window()->close();
        t.time.runPending();
    }

    void expectOneWarning()
    {
        ASSERT_EQ(t.dialogs.shown.size(), 1u);
        EXPECT_EQ(t.dialogs.shown[0].text, unwritableFolderMessage(base));
        EXPECT_TRUE(t.dialogs.shown[0].text.contains("C:\\LightCtl"));
        EXPECT_EQ(t.dialogs.shown[0].title, " Warning!");
        EXPECT_EQ(t.dialogs.shown[0].icon(), plat::mb::Exclamation);
    }
};

// A folder without its files: start-up cannot create them, says so once and
// goes on; the settings the user changes stay in force for the run.
TEST_F(UnwritableFolderTest, StartUpInAFolderWithoutItsFiles)
{
    lockFolder();
    startUp();
    t.time.runPending();
    expectOneWarning();
    EXPECT_FALSE(QFile::exists(t.host(base + "\\Param4LogStart.ini")));

    settings().Check1[1].userClick();
    closeSettings();
    EXPECT_EQ(prog->ifLoaded<ParamLogicielVB>(), nullptr);
    EXPECT_TRUE(prog->Log->Label26[1].visible());
    t.time.advance(2000);
    EXPECT_EQ(t.dialogs.shown.size(), 1u);
}

// A folder with its files, all read-only: the first file the user's action
// cannot write tells it; the history's lines after it add no box.
TEST_F(UnwritableFolderTest, ClosingTheSettingsInAFolderWithItsFiles)
{
    startUp();
    t.time.advance(1000);
    ASSERT_TRUE(t.dialogs.shown.empty());
    const QByteArray stored = readFile(base + "\\Param4LogStart.ini");
    lockFolder();

    settings().Check1[1].userClick();
    closeSettings();
    expectOneWarning();
    EXPECT_EQ(readFile(base + "\\Param4LogStart.ini"), stored);
    EXPECT_TRUE(prog->Log->Label26[1].visible());

    prog->Log->WriteHisto("a line the history cannot take");
    t.time.advance(1000);
    EXPECT_EQ(t.dialogs.shown.size(), 1u);
}

// A file that lies elsewhere than in the base folder is not the folder's.
TEST_F(UnwritableFolderTest, AFileOutsideTheBaseFolderIsNotTold)
{
    startUp();
    t.drive.mkDir("C:\\Other");
    t.drive.mkDir("C:\\Other\\Histo.txt");   // a folder where the file goes
    EXPECT_FALSE(plat::writeLines(t.drive, "C:\\Other\\Histo.txt", {"x"}));
    t.time.advance(1000);
    EXPECT_TRUE(t.dialogs.shown.empty());
}

// One file the folder cannot take while it takes others (a folder in its
// place): the box names that file, once; the history goes on being written.
TEST_F(UnwritableFolderTest, OneFileThatCannotBeWrittenIsNamed)
{
    startUp();
    const QString file = base + "\\Param4LogStart.ini";
    ASSERT_TRUE(QFile::remove(t.host(file)));
    ASSERT_TRUE(QDir().mkpath(t.host(file)));

    closeSettings();
    closeSettings();
    prog->Log->WriteHisto("a line the history takes");
    t.time.advance(1000);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, unwritableFileMessage(file));
    EXPECT_EQ(t.dialogs.shown[0].text,
              "The file C:\\LightCtl\\Param4LogStart.ini cannot be written: it is not saved ! ");
    EXPECT_EQ(t.dialogs.shown[0].icon(), plat::mb::Exclamation);
    EXPECT_TRUE(readFile(base + "\\Histo.txt").contains("a line the history takes"));
}

// A file the quit cannot write is told before the program ends.
TEST_F(UnwritableFolderTest, AWriteThatFailsDuringQuitIsToldBeforeTheEnd)
{
    startUp();
    const QString file = base + "\\Param4LogStart.ini";
    ASSERT_TRUE(QFile::remove(t.host(file)));
    ASSERT_TRUE(QDir().mkpath(t.host(file)));
    t.dialogs.answers.push_back(plat::mb::Yes);
    EXPECT_THROW(prog->Log->mnuQuit.click(), plat::ProgramEnded);
    ASSERT_EQ(t.dialogs.shown.size(), 2u);
    EXPECT_EQ(t.dialogs.shown[0].text, "Are you sure you want to exit the program!");
    EXPECT_EQ(t.dialogs.shown[1].text, unwritableFileMessage(file));
}
