// Start-up: the base folder, the files every subsystem gets on a first start
// (byte for byte) and reads back on the next, corrupt files, the menu lock,
// and the state start-up leaves behind.
#include "alarms/AlarmsState.h"
#include "alarms/ControlLfcAlarm.h"
#include "alarms/Halogen.h"
#include "alarms/SHTPC.h"
#include "parameters/FadecParameters.h"
#include "parameters/ParametersState.h"
#include "platform/Canvas.h"
#include "platform/VbText.h"
#include "scheduler/RefLevelTrigLFC3.h"
#include "scheduler/SchedulerState.h"
#include "scheduler/SelectionStart.h"
#include "shell/Log.h"
#include "shell/ParamLogicielVB.h"
#include "shell/ParametersShared.h"
#include "shell/RunShared.h"
#include "shell/ScheduleFlags.h"
#include "shell/StartupFiles.h"
#include "shell/State.h"
#include "support/ProgramFixture.h"

#include <QDir>
#include <functional>

using namespace orv;

namespace {

// Joins each given text with a CRLF after it, so {"08", "00"} gives "08\r\n00\r\n", the line
// ending every expected file here uses.
QByteArray startupLines(std::initializer_list<const char*> ls)
{
    QByteArray b;
    for (const char* l : ls) b += QByteArray(l) + "\r\n";
    return b;
}
// Repeats one line n times, each with CRLF: ("0", 2) gives "0\r\n0\r\n", and n of 0 gives an empty
// array.
QByteArray startupTimes(const char* line, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b += QByteArray(line) + "\r\n";
    return b;
}

// Every file a first start creates in the base folder, with its exact bytes.
const std::map<QString, QByteArray>& firstStartFiles()
{
    // Built once on the first call and shared by every test. Coefficients2.ini holds a single
    // 15-line block (5 + 5 + 2 + 3), which callers repeat eight times, once per LE.
    static const std::map<QString, QByteArray> files = {
        {"Param4LogStart.ini", startupTimes("0", 33) + startupTimes("Marquelin", 1) + startupTimes("255", 3) + startupTimes("0", 15)},
        {"ConsignePW2.ini", startupTimes(" 50 ", 8)},
        {"AdressesFenetresStart.ini", startupTimes(" 0 ", 2) + startupTimes("", 4)},
        {"Level.LFC2b.ini", startupTimes("0", 17)},
        {"Level.LFC3b.ini", startupTimes("0", 18) + startupLines({"08", "00", "21", "30", "1"})},
        {"StatusHalogen.ini", startupTimes("0", 18)},
        {"ParamComx2.ini", startupTimes("\"0\"", 16)},
        {"Consigne.ini", startupTimes(" 220 ", 1)},
        {"ConsSliderLCF.ini", startupLines({" 130 ", " 30 "}) + startupTimes("0", 7)},
        {"NS.ini", startupLines({"1.01", "0", "0", "1"})},
        {"TypeFile.ini", startupTimes("0", 17) + startupTimes(" ", 1) + startupTimes("0", 11)},
        {"CocheSelect.ini", startupTimes("1", 1)},
        {"Coefficients2.ini", startupTimes("1", 5) + startupTimes("0", 5) + startupLines({"4", "2"}) + startupTimes("0", 3)},   // x 8 below
        {"StartHalogen.ini", startupTimes("0", 1)},
        {"Histo.txt", ""},
        {"ParamSt.ini", startupTimes("0", 8) + startupTimes("16", 1) + startupTimes("0", 9)
                            + startupLines({"50", "20", "15", "3", "0", "50", "35", "70", "115", "25", "60", "0", "50", "15"})},
        {"SHTConsigne.ini", startupTimes("40", 1)},
        {"SHTPCStatusHal.ini", startupTimes("1", 1) + startupTimes("0", 10) + startupTimes("1", 1) + startupTimes("0", 8)},
    };
    return files;
}

} // namespace

class StartupTest : public ProgramTest {
protected:
    // Ends in a backslash so that base + name is a full path such as C:\LightCtl\NS.ini.
    const QString base = "C:\\LightCtl\\";
    State& s() { return prog->s; }
    Log& log() { return *prog->Log; }
    // Goes through form<>, which the tests use to reach a window whether or not it is loaded;
    // ifLoaded<> is used instead where a test must see that a window is still unloaded.
    ParamLogicielVB& settings() { return *prog->form<ParamLogicielVB>(); }

    void restart()
    {
        // The old program is dropped before the new one is made; the files it wrote stay on the
        // test drive, so the next start-up finds them.
        prog.reset();
        makeProgram();
    }
    // Start-up ran to its end.
    void expectFinished()
    {
        // These checks pass only once start-up has run to its end: Timer1 is off, and the one-shot
        // Timer62 and Timer65 are armed.
        EXPECT_FALSE(log().Timer1.enabled());
        EXPECT_TRUE(log().Timer62.enabled());
        EXPECT_TRUE(log().Timer65.enabled());
        EXPECT_EQ(s().common->SelectedLE, 1);
    }
};

TEST_F(StartupTest, FirstStartCreatesEveryFileByteForByteAndTheNextStartReadsThemBack)
{
    // The base folder is taken from this current directory: C:\LightCtl\bin yields C:\LightCtl.
    t.drive.setCurDirForTest("C:\\LightCtl\\bin");
    // A fresh program replaces the fixture's one before start-up runs.
    prog = std::make_unique<Program>(t.rt);
    startUp();
    expectFinished();
    EXPECT_EQ(s().common->BaseFolder, "C:\\LightCtl");

    QStringList expectedNames;
    for (const auto& [name, bytes] : firstStartFiles()) {
        expectedNames << name;
        // Eight LEs, one 15-line block each, so the file holds 120 lines.
        const QByteArray want = name == "Coefficients2.ini" ? bytes.repeated(8) : bytes;
        EXPECT_EQ(readFile(base + name), want) << name.toStdString();
    }
    // std::map orders names case-sensitively, but the listing is compared case-insensitively.
    // "ConsSliderLCF.ini" sorts before "Consigne.ini" in the map ('S' < 'i'), yet after it here
    // ('i' < 's').
    std::sort(expectedNames.begin(), expectedNames.end(), [](auto& a, auto& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(t.drive.list(base, plat::Drive::Kind::Files), expectedNames);
    EXPECT_EQ(t.drive.list(base, plat::Drive::Kind::Folders), QStringList({"Datalogger", "Images_Traces", "Img"}));
    // This file lies outside the base folder, in the system folder.
    EXPECT_EQ(readFile("C:\\WINDOWS\\system32\\Name.inc"), startupLines({"\"mintleaf\"", "\"tangelo\""}));

    // What a first start leaves: the settings window holds the defaults just
    // written, the power labels show 500, the alarm windows stay unloaded.
    EXPECT_EQ(s().common->SHTStopLE, 6);
    // Option 6 is the "Deactivated" choice, which matches SHTStopLE 6 from the new file.
    EXPECT_TRUE(settings().Option1[6].value());
    EXPECT_EQ(settings().Text2.text(), "Marquelin");
    // VScroll1 holds the first of the three 255 lines that follow the name line.
    EXPECT_EQ(settings().VScroll1.value(), 255);
    for (int i = 0; i < 8; ++i) {
        // The label shows ten times the set-point: 50 gives "500", 90 gives "900".
        EXPECT_EQ(log().Label15[i].caption(), "500");
        EXPECT_EQ(s().runShared->ConsignePWIni[i], 50);
        EXPECT_FALSE(log().Picture5[i].visible());
    }
    EXPECT_NE(prog->ifLoaded<FadecParameters>(), nullptr);
    EXPECT_NE(prog->ifLoaded<SelectionStart>(), nullptr);
    // On a first start these windows stay unloaded; after a restart, when their files already
    // exist, they are loaded.
    EXPECT_EQ(prog->ifLoaded<Halogen>(), nullptr);
    EXPECT_EQ(prog->ifLoaded<ControlLfcAlarm>(), nullptr);
    EXPECT_EQ(prog->ifLoaded<SHTPC>(), nullptr);
    EXPECT_EQ(prog->ifLoaded<RefLevelTrigLFC3>(), nullptr);
    EXPECT_FALSE(log().Timer15.enabled());
    EXPECT_EQ(prog->form<FadecParameters>()->ParamPC(28), "60");

    // The next start reads every file back and loads the windows that own them.
    restart();
    // The new program needs the current directory set again to find the same base folder.
    t.drive.setCurDirForTest("C:\\LightCtl\\bin");
    startUp();
    expectFinished();
    for (const auto& [name, bytes] : firstStartFiles()) {
        const QByteArray want = name == "Coefficients2.ini" ? bytes.repeated(8) : bytes;
        EXPECT_EQ(readFile(base + name), want) << name.toStdString() << " changed by the second start";
    }

    Halogen* qth = prog->ifLoaded<Halogen>();
    ControlLfcAlarm* lfc = prog->ifLoaded<ControlLfcAlarm>();
    SHTPC* sht = prog->ifLoaded<SHTPC>();
    RefLevelTrigLFC3* lfc3 = prog->ifLoaded<RefLevelTrigLFC3>();
    // All four alarm windows are loaded now, because their files existed.
    ASSERT_TRUE(qth && lfc && sht && lfc3);
    EXPECT_EQ(qth->VScroll1.value(), 220);
    // The label shows the threshold only because the slider's change handler ran when the value
    // was set.
    EXPECT_EQ(qth->Label78[4].caption(), "220");   // its change handler ran
    EXPECT_EQ(lfc->VScroll1[0].value(), 130);
    EXPECT_EQ(lfc->VScroll1[1].value(), 30);
    EXPECT_EQ(lfc->Label3[1].caption(), "30");
    EXPECT_EQ(sht->VScroll1[0].value(), 40);
    EXPECT_EQ(sht->Label6.caption(), "40");
    EXPECT_TRUE(sht->mnuSHTLE1.checked());
    EXPECT_TRUE(sht->mnuHolderThermo.checked());
    EXPECT_FALSE(sht->mnuSHTUnselect.checked());
    EXPECT_EQ(lfc3->Text3.text(), "08");   // start-up read "8"; the window's set-up then reread it as text
    EXPECT_EQ(lfc3->Text5.text(), "21");
    // The last of the file's five trailing lines ("08", "00", "21", "30", "1").
    EXPECT_EQ(s().scheduler->ReserveLFC3, "1");
    EXPECT_EQ(s().scheduler->CalLFC2Text[7], "0");
    // CoeffLE gives each LE 16 slots, although the file block has 15 lines: LE-8's eleventh line
    // ("4") lands at 10 + 16 * 7 = 122.
    EXPECT_EQ(s().paramShared->CoeffLE[10 + 16 * 7], "4");
    EXPECT_EQ(s().paramShared->CoeffLE[11], "2");
    // The settings file's 15th line is "0", but CocheSelect.ini's "1" is applied after it.
    EXPECT_EQ(settings().Check2.value(), 1);   // the view file's "1" beats line 15
    EXPECT_TRUE(log().Timer15.enabled());      // the QTH start file exists now
}

TEST_F(StartupTest, TheStartUpStateAndTheTimersItArms)
{
    startUp();
    EXPECT_EQ(log().caption(), "  Orvane - Light Engine Control (RS232)     (PC version 1.57)");
    EXPECT_EQ(log().width(), 13150);
    EXPECT_EQ(log().height(), 10920);
    EXPECT_EQ(s().common->StartMode, 1);
    EXPECT_EQ(s().common->TempoStopAlarm, 20);
    EXPECT_EQ(log().Label66.caption(), QString(15, ' '));
    EXPECT_TRUE(log().mnuScroll.checked());
    EXPECT_TRUE(log().mnuFunctions.visible());
    EXPECT_EQ(prog->form<FadecParameters>()->Label64.caption(), "");
    EXPECT_EQ(prog->form<SelectionStart>()->height(), 9105);
    // Light blue, the same 192/192/255 as the settings window's background.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(log().Label79[i].backColor(), plat::rgb(192, 192, 255));
    EXPECT_EQ(s().common->FadecErrorCodes[0], "Arret LE");
    EXPECT_EQ(s().common->FadecErrorCodes[12], "Phase 7 activated ... CAN-BUS only ");
    EXPECT_EQ(s().common->FadecErrorCodes[7], QString::fromUtf8("Temp. Magnetron > 50 °C FADEC internal"));
    // Entry 20 is a single space and entry 21 is empty; the two checks tell a space entry from an
    // unset one.
    EXPECT_EQ(s().common->FadecErrorCodes[20], " ");
    EXPECT_EQ(s().common->FadecErrorCodes[21], "");
    EXPECT_EQ(s().common->ErrComXTexts[1], "Carrier timerout");
    EXPECT_EQ(s().common->ErrComXTexts[12], "Change in pin DSR (reception)");
    EXPECT_EQ(s().common->ErrComXTexts[13], "");
    EXPECT_EQ(s().parameters->ParamMin[1], "BCD 0-9  [0-59]");
    EXPECT_EQ(s().parameters->ParamMax[28], "90");
    EXPECT_EQ(s().parameters->ParamMax[4], "");
    EXPECT_EQ(s().parameters->ParamMin[0], "");

    // The one-shot timers it arms run 3 s and 7 s after it.
    EXPECT_TRUE(log().Timer62.enabled());
    // In milliseconds: 3 s and 7 s.
    EXPECT_EQ(log().Timer62.interval(), 3000);
    EXPECT_EQ(log().Timer65.interval(), 7000);
}

TEST_F(StartupTest, TitleFollowsTheSystemDecimalSeparator)
{
    // Restored right after start-up, so later tests in this process see a point again.
    plat::setDecimalSeparator(",");
    startUp();
    plat::setDecimalSeparator(".");
    EXPECT_EQ(log().caption(), "  Orvane - Light Engine Control (RS232)     (PC version 1,57)");
}

// The base folder is the last root entry whose name begins the current
// directory text, compared as plain text.
TEST_F(StartupTest, BaseFolderEdgeCases)
{
    // Each case lays out the drive root with its own folders and files, then sets the current
    // directory.
    struct Case {
        const char* name;
        QStringList folders;
        QStringList files;
        QString curDir;
        QString expected;
    };
    const Case cases[] = {
        {"only the exact folder matches", {"LightCtl", "LightCtl2"}, {}, "C:\\LightCtl\\bin", "C:\\LightCtl"},
        {"prefix without separator, last match wins", {"LightCtl", "LightCtl2"}, {}, "C:\\LightCtl2\\bin", "C:\\LightCtl2"},
        {"a file matches like a folder", {"Tools"}, {"LightC"}, "C:\\LightCtl\\bin", "C:\\LightC"},
        {"lower-case drive letter", {"LightCtl"}, {}, "c:\\LightCtl\\bin", ""},
        {"current directory at the root", {"LightCtl"}, {}, "C:\\", ""},
        {"case-sensitive name", {"lightctl"}, {}, "C:\\LightCtl", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate temporary drive for each case, so t.drive and the other cases are untouched.
        QTemporaryDir dir;
        plat::Drive drive(dir.path());
        for (const QString& f : c.folders) drive.mkDir("C:\\" + f);
        for (const QString& f : c.files) {
            QFile file(drive.hostPath("C:\\" + f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        drive.setCurDirForTest(c.curDir);
        // For C:\LightCtl2\bin, both "C:\LightCtl" and "C:\LightCtl2" begin the text. The later
        // one in the listing wins, which is why no separator check is made.
        EXPECT_EQ(findBaseFolder(drive.curDir(), drive.list("C:\\", plat::Drive::Kind::Both)), c.expected);
    }
    // Listed in reverse, the shorter match C:\LightCtl comes last and wins even for C:\LightCtl2.
    EXPECT_EQ(findBaseFolder("C:\\LightCtl2", {"LightCtl2", "LightCtl"}), "C:\\LightCtl");   // listing order decides
}

TEST_F(StartupTest, WithTheCurrentDirectoryAtTheRootEverythingGoesToTheRoot)
{
    t.drive.setCurDirForTest("C:\\");
    startUp();
    expectFinished();
    // An empty base folder still places the new files and folders at the root of C:.
    EXPECT_EQ(s().common->BaseFolder, "");
    EXPECT_EQ(readFile("C:\\ConsignePW2.ini"), startupTimes(" 50 ", 8));
    EXPECT_TRUE(QDir(t.host("C:\\Images_Traces")).exists());
    EXPECT_EQ(s().common->SHTStopLE, 6);
}

// A settings file lying at the drive's root is not this program's: the
// settings window, when something loads it before start-up, reads nothing.
TEST_F(StartupTest, NothingIsReadFromTheRootBeforeTheBaseFolderIsKnown)
{
    // If this file were read, its eight leading "1" lines would activate LE-1 to LE-8.
    writeFile("C:\\Param4LogStart.ini", startupTimes("1", 8) + startupTimes("0", 44));
    // Reaching the main window before start-up means the settings window can be loaded while the
    // base folder is still unknown.
    prog->Log.get();
    EXPECT_EQ(settings().Check1[0].value(), 0);
    // Advancing the test clock 150 ms lets start-up run to its end without a call to startUp().
    t.time.advance(150);
    expectFinished();
    EXPECT_EQ(settings().Check1[0].value(), 0);
    // "Marquelin" is the name a new settings file gets in the base folder, not anything from the
    // root file.
    EXPECT_EQ(settings().Text2.text(), "Marquelin");
}

TEST_F(StartupTest, StartPasswordSettingLocksTheMainWindow)
{
    // 52 lines: the 23rd line, "1", is the start-password switch (Check18), and the name sits on
    // the 34th, as in a new file.
    QByteArray file = startupTimes("0", 22) + startupTimes("1", 1) + startupTimes("0", 10) + startupTimes("Acme", 1) + startupTimes("0", 18);
    writeFile(base + "Param4LogStart.ini", file);
    startUp();
    Log& l = log();
    for (plat::Menu* m : {&l.mnuParameterVB, &l.mnuParameters, &l.mnuCodeError, &l.mnuHalogen, &l.mnuTestMateriel,
                          &l.mnuVdesParam, &l.mnuCoeff, &l.mnuCreateDataLogger, &l.mnuhisto})
        EXPECT_FALSE(m->enabled()) << m->name().toStdString();
    EXPECT_FALSE(l.Picture6[0].visible());
    EXPECT_FALSE(l.Picture6[1].visible());
    EXPECT_FALSE(l.CopiePWSlider.visible());
    // Only a user's click on Check18 sets EndOnClose; loading the ticked value from the file does
    // not.
    EXPECT_EQ(settings().EndOnClose, 0);   // loaded, not ticked by the user
}

// Existing files of the other subsystems land where their windows read them.
TEST_F(StartupTest, ExistingFilesAreReadIntoTheirOwners)
{
    struct Case {
        const char* name;
        std::map<QString, QByteArray> files;
        std::function<void()> check;
    };
    // Used both in the image file names and as the expected DateCourante.
    const QString day = "02.03.2026";   // the test clock's date
    // Writes a red 300×150 bitmap named <day>_0n.bmp: bmp(2) gives "02.03.2026_02.bmp", which ends
    // up in Picture2.
    auto bmp = [&](int n) {
        plat::Canvas c(300, 150, plat::colors::Red);
        QDir().mkpath(t.host(base + "Images_Traces"));
        c.save(t.host(base + "Images_Traces\\" + day + "_0" + QString::number(n) + ".bmp"));
    };
    const Case cases[] = {
        {"set-point 90 for LE-1", {{"ConsignePW2.ini", startupLines({" 90 "}) + startupTimes(" 50 ", 7)}},
         [this] {
             EXPECT_EQ(log().VScroll1.value(), 90);
             EXPECT_EQ(s().runShared->ConsignePWIni[0], 90);
             // Only LE-1's line changed: LE-2 keeps its 50, shown as "500".
             EXPECT_EQ(log().Label15[0].caption(), "900");
             EXPECT_EQ(log().Label15[1].caption(), "500");
         }},
        {"QTH state with LE2 and LE5", {{"StatusHalogen.ini", startupLines({"0", "1", "0", "0", "1", "0", "1", "0", "2", "0"}) + startupTimes("0", 8)}},
         [this] {
             Halogen& w = *prog->form<Halogen>();
             EXPECT_TRUE(w.mnuLP2Active.checked());
             EXPECT_TRUE(w.mnuLP5Active.checked());
             EXPECT_FALSE(w.mnuLP1Active.checked());
             EXPECT_EQ(s().alarms->LEActiveAlarm, 4);
             EXPECT_EQ(w.Check1[0].value(), 1);
             EXPECT_EQ(w.Check1[2].value(), 2);
         }},
        {"SHT state without an LE", {{"SHTPCStatusHal.ini", startupTimes("0", 20)}},
         [this] {
             SHTPC& w = *prog->form<SHTPC>();
             for (int k = 0; k < 6; ++k) EXPECT_FALSE(w.mnuSHTLE(k).checked());
             EXPECT_EQ(s().alarms->LEActiveSHT, 0);
         }},
        {"LFC alarm box holding 2", {{"ConsSliderLCF.ini", startupLines({"20", "200", "1", "0", "2", "0", "0", "1", "1"})}},
         [this] {
             ControlLfcAlarm& w = *prog->form<ControlLfcAlarm>();
             EXPECT_EQ(w.VScroll1[0].value(), 20);
             EXPECT_EQ(w.Label3[0].caption(), "20");
             EXPECT_EQ(w.Check1[0].value(), 1);
             // The box whose line holds "2" reads 0; the boxes follow the two slider values, so
             // the file's 8th "1" is Check1[5] and its 9th is Check2.
             EXPECT_EQ(w.Check1[2].value(), 0);
             EXPECT_EQ(w.Check1[5].value(), 1);
             EXPECT_EQ(w.Check2.value(), 1);
         }},
        {"LFC-2 reference with --- for LE-3", {{"Level.LFC2b.ini", startupLines({"12", "7", "---", "0", "0", "0", "0", "0", "40", "41", "---", "0", "0", "0", "0", "0"})}},
         [this] {
             EXPECT_EQ(s().scheduler->CalLFC2Text[0], "12");
             // "---" becomes "0" in the text and 0 in the number, and the file's 11th line also
             // holds "---". The numbers are read from the 9th line on, so "41" on the 10th is
             // CalLFC2[1].
             EXPECT_EQ(s().scheduler->CalLFC2Text[2], "0");
             EXPECT_EQ(s().schedule->CalLFC2[1], 41);
             EXPECT_EQ(s().schedule->CalLFC2[2], 0);
         }},
        {"parameter copy of 64 lines", {{"ParamSt.ini", startupTimes("1", 32) + startupTimes("2", 31) + startupTimes("9", 1)}},
         [this] {
             FadecParameters& w = *prog->form<FadecParameters>();
             // In this 64-line file the last 32 lines win: ParamPC(0) is the "2" on the 33rd line,
             // and ParamPC(31) is the final "9".
             EXPECT_EQ(w.ParamPC(0), "2");
             EXPECT_EQ(w.ParamPC(31), "9");
         }},
        {"window position", {{"AdressesFenetresStart.ini", startupLines({" 1200 ", " 450 ", "", "", "", ""})}},
         [this] {
             EXPECT_EQ(s().scheduler->StartFenetreLeft, 1200);
             EXPECT_EQ(s().scheduler->StartFenetreTop, 450);
         }},
        {"coefficients", {{"Coefficients2.ini", startupTimes("3", 15) + startupTimes("0.5", 15)}},
         [this] {
             EXPECT_EQ(s().paramShared->CoeffLE[0], "3");
             EXPECT_EQ(s().paramShared->CoeffLE[16 + 14], "0.5");
             EXPECT_EQ(s().paramShared->CoeffLE[32], "");   // the file ended: LE-3 keeps its values
         }},
        {"view file holding \" 1 \"", {{"CocheSelect.ini", startupLines({" 1 "})}},
         [this] {
             // Spaces around the "1" are accepted.
             EXPECT_EQ(settings().Check2.value(), 1);
             EXPECT_EQ(settings().Check2.caption(), "Display with coefficients");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Files written by earlier cases stay on the drive; each check looks only at what its own
        // file drives.
        for (const auto& [name, bytes] : c.files) writeFile(base + name, bytes);
        startUp();
        expectFinished();
        c.check();
    }

    // Today's images for LE-1 and LE-3 only.
    restart();
    bmp(2);
    bmp(4);
    startUp();
    SelectionStart& w = *prog->form<SelectionStart>();
    // Images 02 and 04 exist and 03 does not, so only Picture2 and Picture4 get a picture.
    EXPECT_TRUE(w.Picture2.canvas().hasPicture());
    EXPECT_FALSE(w.Picture3.canvas().hasPicture());
    EXPECT_TRUE(w.Picture4.canvas().hasPicture());
    // The red pixel shows that the bitmap's content was loaded, not just that the file was found.
    EXPECT_EQ(w.Picture4.canvas().point(30, 30), plat::colors::Red);
    EXPECT_EQ(s().common->DateCourante, day);
}

// Short, non-numeric and out-of-range values: start-up reaches its end, the
// bad values are skipped (or, in the threshold, limit and set-point files,
// take the value of a new file) and nothing after them is shifted.
TEST_F(StartupTest, CorruptFilesNeverStopStartUp)
{
    struct Case {
        const char* name;
        QString file;
        QByteArray bytes;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"short settings file", "Param4LogStart.ini", startupTimes("1", 10),
         [this] {
             // The ten lines cover the eight LE switches and the first two sulphur boxes, so
             // Check7[2] and everything after keep their defaults.
             for (int i = 0; i < 8; ++i) EXPECT_EQ(settings().Check1[i].value(), 1);
             EXPECT_EQ(settings().Check7[1].value(), 1);
             EXPECT_EQ(settings().Check7[2].value(), 0);
             EXPECT_EQ(s().common->SHTStopLE, 6);
             // LE-4 is active, so its strip on the main window is shown.
             EXPECT_TRUE(log().Picture5[3].visible());
         }},
        {"non-number, out-of-range and refused settings", "Param4LogStart.ini",
         startupLines({"abc", "1"}) + startupTimes("0", 13) + startupLines({"5"}) + startupTimes("0", 17) + startupLines({"Acme"}) + startupLines({"300", "-1", "7"})
             + startupTimes("0", 15),
         [this] {
             // "abc" is skipped, yet the "1" after it still reaches Check1[1]: nothing shifts.
             EXPECT_EQ(settings().Check1[0].value(), 0);
             EXPECT_EQ(settings().Check1[1].value(), 1);
             // The 16th line holds "5", which is refused, so Check3 stays 0.
             EXPECT_EQ(settings().Check3.value(), 0);
             // 300 and -1 are out of the bars' range, so they are skipped and leave these two bars
             // at 0, while 7 is taken.
             EXPECT_EQ(settings().VScroll1.value(), 0);
             EXPECT_EQ(settings().VScroll2.value(), 0);
             EXPECT_EQ(settings().VScroll3.value(), 7);
             EXPECT_EQ(settings().Text2.text(), "Acme");
         }},
        {"comma and quote in the customer name", "Param4LogStart.ini",
         startupTimes("0", 16) + startupLines({"0", "0", "1"}) + startupTimes("0", 14) + startupLines({"\"Smith, Jones\", Ltd", "12", "34", "56", "7", "8", "9", "1"})
             + startupTimes("0", 11),
         [this] {
             // Commas and quotes stay inside the one name line, and the numbers after it keep
             // their places.
             EXPECT_EQ(settings().Text2.text(), "\"Smith, Jones\", Ltd");
             EXPECT_EQ(settings().VScroll1.value(), 12);
             EXPECT_EQ(settings().VScroll6.value(), 9);
             EXPECT_EQ(settings().Check4[0].value(), 1);
             // The 19th line, "1", picks Option1[2], because the options start on the 17th line.
             EXPECT_EQ(s().common->SHTStopLE, 2);
         }},
        {"empty settings file", "Param4LogStart.ini", "",
         [this] { EXPECT_EQ(s().common->SHTStopLE, 6); }},
        {"set-point file with a word and a short tail", "ConsignePW2.ini", startupLines({"abc", " 90 "}),
         [this] {
             // The word is skipped: LE-1 keeps 50 and the " 90 " goes to LE-2. LE-3 onward,
             // missing from the file, show 500.
             EXPECT_EQ(log().VScroll1.value(), 50);
             EXPECT_EQ(s().runShared->ConsignePWIni[0], 50);
             EXPECT_EQ(log().Label15[1].caption(), "900");
             EXPECT_EQ(s().runShared->ConsignePWIni[1], 90);
             EXPECT_EQ(log().Label15[2].caption(), "500");
         }},
        // The slider keeps its range; the LE is sent the file's byte and the
        // label shows it.
        {"set-point beyond the slider", "ConsignePW2.ini", startupTimes(" 200 ", 8),
         [this] {
             EXPECT_EQ(log().VScroll1.value(), 50);
             EXPECT_EQ(s().runShared->ConsignePWIni[0], 200);
             EXPECT_EQ(log().Label15[0].caption(), "2000");
         }},
        {"QTH threshold out of range", "Consigne.ini", startupLines({"0"}),
         [this] { EXPECT_EQ(prog->form<Halogen>()->VScroll1.value(), 220); }},
        {"QTH state with words", "StatusHalogen.ini", startupLines({"yes", "1", "x", "", "", "", "9"}),
         [this] {
             Halogen& w = *prog->form<Halogen>();
             EXPECT_FALSE(w.mnuLP1Active.checked());
             EXPECT_TRUE(w.mnuLP2Active.checked());
             EXPECT_EQ(s().alarms->LEActiveAlarm, 1);
             EXPECT_EQ(w.Check1[0].value(), 0);   // 9 refused
         }},
        {"short LFC alarm file with a limit beyond 255", "ConsSliderLCF.ini", startupLines({"999", "40", "1"}),
         [this] {
             ControlLfcAlarm& w = *prog->form<ControlLfcAlarm>();
             // 999 is beyond 255, so the slider takes 130, the limit a new file would give.
             EXPECT_EQ(w.VScroll1[0].value(), 130);   // the limit of a new file
             EXPECT_EQ(w.VScroll1[1].value(), 40);
             EXPECT_EQ(w.Check1[0].value(), 1);
         }},
        {"empty LFC-3 file", "Level.LFC3b.ini", "",
         [this] { EXPECT_EQ(prog->form<RefLevelTrigLFC3>()->Text3.text(), "07"); }},
        {"view file out of range", "CocheSelect.ini", startupLines({"7"}),
         [this] { EXPECT_EQ(settings().Check2.value(), 0); }},
        {"SHT threshold beyond its slider", "SHTConsigne.ini", startupLines({"300"}),
         [this] { EXPECT_EQ(prog->form<SHTPC>()->VScroll1[0].value(), 40); }},   // the threshold of a new file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        writeFile(base + c.file, c.bytes);
        startUp();
        expectFinished();
        c.check();
    }
}

// A file name taken by a folder cannot be read or created: start-up goes on.
TEST_F(StartupTest, UnreadableAndUncreatableFilesAreSkipped)
{
    // A folder in place of each of these files makes reading and creating them fail.
    for (const char* name : {"Param4LogStart.ini", "ConsignePW2.ini", "Consigne.ini", "Histo.txt", "ParamSt.ini"})
        t.drive.mkDir(base + name);
    t.drive.mkDir("C:\\WINDOWS");
    // A file where the system folder should be makes Name.inc impossible to create.
    writeFile("C:\\WINDOWS\\system32", "a file where the folder should be");
    startUp();
    expectFinished();
    // Start-up still writes the later files after those failures.
    EXPECT_EQ(readFile(base + "SHTConsigne.ini"), startupTimes("40", 1));
}
