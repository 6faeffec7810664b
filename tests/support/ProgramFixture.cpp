#include "support/ProgramFixture.h"
#include "support/StartedProgramFixture.h"

#include "link/Line.h"
#include "shell/Log.h"
#include "shell/MainMenus.h"
#include "platform/Dialogs.h"

orv::Log& ProgramTest::mainWindow() { return prog->Log.get(); }
plat::Form& ProgramTest::mainForm() { return mainWindow(); }

void ProgramTest::startUp()
{
    mainWindow();
    t.time.advance(150);
}

void ProgramTest::quitWithYes()
{
    t.dialogs.answers.push_back(plat::mb::Yes);
    try {
        orv::mainMenus(*prog).mnuQuit.click();
    } catch (const plat::ProgramEnded&) {
    }
    ASSERT_TRUE(t.time.ended());
}

void ProgramTest::openPort(int le)
{
    plat::CommPort& port = mainWindow().MSComm(le);
    port.setCommPort(le + 1);
    port.setSettings(QStringLiteral("19200,n,8,1"));
    port.setHandshaking(1);
    port.setRThreshold(160);
    port.setInputLen(160);
    port.setQuietWatch(orv::LineQuietMs);
    ASSERT_TRUE(port.setPortOpen(true));
    // The line is quiet for a moment, as between an LE's frames: the first
    // frame to come starts at a boundary the port saw.
    t.time.advance(orv::LineQuietMs);
}

void StartedProgramTest::SetUp()
{
    ProgramTest::SetUp();
    startUp();
    log = &mainWindow();
    s = &prog->s;
    ASSERT_EQ(s->common->BaseFolder, "C:\\LightCtl");
}
