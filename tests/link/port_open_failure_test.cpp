// A port that cannot be opened: the history and the event list name the
// port, its device and the system's reason, once for each stretch of
// failures however often the watchdog retries, again once it has opened
// and fails anew, or fails another way; on the real QSerialPort backend.
#include "link/ConfigurationRS232.h"
#include "link/LinkState.h"
#include "link/LinkWatchFixture.h"
#include "link/LogLink.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/RunShared.h"
#include "shell/State.h"
#include "support/Pty.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

class PortOpenFailureTest : public LinkWatchTest {
protected:
    void SetUp() override
    {
        LinkWatchTest::SetUp();
        writeSettings({0}, false);
        start();
        ASSERT_TRUE(devices.isValid());
    }
    void TearDown() override
    {
        qunsetenv("ORVANE_COM1");
        LinkWatchTest::TearDown();
    }
    // COM1 is this path on the real serial backend.
    void com1Is(const QString& path)
    {
        t.serial.realDevices = true;
        qputenv("ORVANE_COM1", path.toLocal8Bit());
    }
    // The user ticks LE-1 on COM1 in the port window and clicks OK.
    void validateCom1()
    {
        ConfigurationRS232& win = *prog->form<ConfigurationRS232>();
        win.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.window()));
        win.Text1[0].setText("1");
        win.Check1[0].setValue(1);
        auto* ok = qobject_cast<QPushButton*>(win.Command1.widget());
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        t.time.advance(0);
    }
    // History lines that end with `message`.
    int histoCount(const QString& message) const
    {
        int n = 0;
        for (const QByteArray& l : histoLines()) n += QString::fromLocal8Bit(l.trimmed()).endsWith(message);
        return n;
    }
    int eventCount(const QString& message) const { return int(log->List4.items().count(message)); }
    // Runs the watchdog's re-tests until it has counted `misses` of LE-1.
    bool retestUntil(int misses)
    {
        return t.time.runUntil([&] { return s->runShared->ComptageCOM[0] >= misses; });
    }

    QTemporaryDir devices;
};

} // namespace

TEST_F(PortOpenFailureTest, AMissingDeviceIsToldOnceWithItsPathHoweverOftenItIsRetried)
{
    const QString path = devices.filePath("ttyUSB0");
    com1Is(path);
    validateCom1();
    const QString told = "LE1  COM1 could not be opened: " + path + ": No such file or directory";
    EXPECT_FALSE(log->MSComm1.portOpen());
    EXPECT_EQ(s->status->ComPortOpen[0], 1);   // tried: the watchdog re-tests it
    EXPECT_EQ(histoCount(told), 1);
    EXPECT_EQ(log->List4.items(), QStringList{told});
    EXPECT_EQ(log->List4.foreColor(), plat::colors::Red);

    ASSERT_TRUE(retestUntil(4));
    EXPECT_FALSE(log->MSComm1.portOpen());
    EXPECT_EQ(histoCount(told), 1);
    EXPECT_EQ(eventCount(told), 1);

    // The device comes (a link to a line, as an adapter's by-id name): the
    // next re-test opens it, and nothing more is told.
    testsupport::Pty line;
    ASSERT_TRUE(line.ok());
    ASSERT_TRUE(QFile::link(line.slavePath(), path));
    ASSERT_TRUE(t.time.runUntil([&] { return log->MSComm1.portOpen(); }));
    EXPECT_EQ(histoCount(told), 1);

    // It goes again: the pass closes the silent port, and the re-test that
    // fails starts a new stretch, told once.
    ASSERT_TRUE(QFile::remove(path));
    const int misses = s->runShared->ComptageCOM[0];
    ASSERT_TRUE(retestUntil(misses + 3));
    EXPECT_FALSE(log->MSComm1.portOpen());
    EXPECT_EQ(histoCount(told), 2);
    EXPECT_EQ(eventCount(told), 2);
}

// What the system says of a device that is no serial line, for each kind.
TEST_F(PortOpenFailureTest, TheReasonIsTheSystemsForEachKindOfDevice)
{
    const QString folder = devices.filePath("folder");
    const QString plain = devices.filePath("plain");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        QString path, reason;
    } cases[] = {
        {devices.filePath("none"), "No such file or directory"},
        {folder, "Is a directory"},
        {plain, "Inappropriate ioctl for device"},
    };
    int lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        com1Is(c.path);
        activate({0});   // as the watchdog's re-test does, on another device now
        EXPECT_FALSE(log->MSComm1.portOpen());
        EXPECT_EQ(histoCount("LE1  COM1 could not be opened: " + c.path + ": " + c.reason), 1);
        EXPECT_EQ(histoLines().size(), ++lines);
    }
}

// The same stretch rules on in-memory lines: another reason is told, and so
// is a failure after the LE was deactivated and activated again.
TEST_F(PortOpenFailureTest, ANewReasonOrANewActivationIsToldAgain)
{
    t.ports.failOpen(1, true, "Permission denied");
    activate({0});
    activate({0});
    const QString denied = "LE1  COM1 could not be opened: memory line 1: Permission denied";
    EXPECT_EQ(histoCount(denied), 1);

    t.ports.failOpen(1, true, "Device or resource busy");
    activate({0});
    activate({0});
    EXPECT_EQ(histoCount("LE1  COM1 could not be opened: memory line 1: Device or resource busy"), 1);

    s->link->ComPortEnabled[0] = "0";
    log->link->ActivationCOM();
    t.ports.failOpen(1, true, "Permission denied");
    activate({0});
    EXPECT_EQ(histoCount(denied), 2);
    EXPECT_EQ(histoLines().size(), 3);

    t.ports.failOpen(1, false);
    activate({0});
    EXPECT_TRUE(log->MSComm1.portOpen());
    EXPECT_EQ(histoLines().size(), 3);
}
