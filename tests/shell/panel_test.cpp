// The main window's panel commands: the set-point buttons and "PWR in", the
// motor speed entry through the value input window, the connection button,
// the LFC-2/LFC-3 labels, the level-line headers and the MAT/SHT selector.

#include "link/ConfigurationRS232.h"
#include "link/LogLink.h"
#include "parameters/FadecParameters.h"
#include "parameters/ParametersState.h"
#include "parameters/Saisie.h"
#include "run/LogRun.h"
#include "scheduler/RefLevelTrigLFC3.h"
#include "scheduler/SchedulerState.h"
#include "shell/LinkRequest.h"
#include "shell/Log.h"
#include "shell/ParamLogicielVB.h"
#include "shell/ParametersShared.h"
#include "shell/RunShared.h"
#include "shell/State.h"
#include "support/ProgramFixture.h"
#include "traces/TracesState.h"

#include <QDir>

using namespace orv;

namespace {

// Colour of the chosen selector and of a set-point button just pressed; PanelPale marks the
// selector that is not chosen.
constexpr plat::Color PanelGreen = plat::colors::Green;
constexpr plat::Color PanelPale = plat::rgb(192, 255, 255);
// The set-point file as the program names it; t.host gives the place on the test's drive where it
// is really kept, and t.drive removes it there.
const QString SetPointPath = QStringLiteral("C:\\LightCtl\\ConsignePW2.ini");

// Each test starts from a program already started up, so the panel holds start-up values: captions
// of 500 (a set point of 50, times ten) and requests of 0.
class PanelTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startUp();
    }
    Log& w() { return *prog->Log; }

    // Answers the value input window: types `typed` (nothing when empty)
    // and presses OK, then Cancel when OK left it open.
    std::vector<QString> speedEntry(const QString& typed, bool ok = true)
    {
        std::vector<QString> shownValues;
        // The answer runs while Label9's click holds the entry open as a modal window; it copies
        // `typed` and `ok` but takes shownValues by reference, which is why onModal is cleared
        // before speedEntry returns.
        t.dialogs.onModal = [&, typed, ok](plat::Form& f) {
            auto& entry = dynamic_cast<Saisie&>(f);
            // The four captions are read before anything is typed, so they are what the window
            // opened with: in the speed test a prompt, the current value, then the limits 1000 and
            // 4000.
            shownValues = {entry.Label1.caption(), entry.Label2.caption(), entry.Label3.caption(),
                           entry.Label4.caption()};
            if (!typed.isEmpty()) entry.Text1.setText(typed);
            if (ok) entry.ValidationSaisie.click();
            // ifLoaded is asked first, so `entry` is only asked whether it is visible while the
            // form is still loaded; an accepted value closes the window and Cancel is skipped.
            if (prog->ifLoaded<Saisie>() && entry.visible()) entry.AnnulerSaisie.click();
        };
        w().Label9.click();
        // Cleared so no later modal window is answered by this lambda, whose reference to
        // shownValues would no longer be valid.
        t.dialogs.onModal = nullptr;
        return shownValues;
    }
};

TEST_F(PanelTest, SetAllLEWritesTheSliderValueForEveryLE)
{
    auto& s = prog->s;
    // 130 on the slider becomes " 130 " on each of the file's eight lines, the caption 1300 (ten
    // times the value) and the request for each LE.
    w().VScroll1.setValue(130);
    w().run->CopiePWSlider_Click();
    EXPECT_EQ(readFile(SetPointPath), QByteArray(" 130 \r\n").repeated(8));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w().Label15[i].caption(), "1300");
        EXPECT_EQ(s.runShared->ConsignePWIni[i], 130);
        EXPECT_EQ(s.request->ConsignePW[i], 130);
    }
    EXPECT_EQ(w().CopiePWSlider.backColor(), PanelGreen);
    // The green mark does not last: 1.5 s later the button is light grey again.
    t.time.advance(1500);
    EXPECT_EQ(w().CopiePWSlider.backColor(), plat::rgb(224, 224, 224));
}

TEST_F(PanelTest, SetAllLEChangesNothingWhenTheFileCannotBeWritten)
{
    auto& s = prog->s;
    QFile::remove(t.host(SetPointPath));
    // A folder at the file's path makes the write fail; the warning is the only dialog, and
    // captions and requests keep their start-up values.
    QDir().mkpath(t.host(SetPointPath));   // a folder in its place
    w().VScroll1.setValue(90);
    w().run->CopiePWSlider_Click();
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].title, " Warning!");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w().Label15[i].caption(), "500");
        EXPECT_EQ(s.request->ConsignePW[i], 0);
    }
    EXPECT_NE(w().CopiePWSlider.backColor(), PanelGreen);
}

TEST_F(PanelTest, PwrInShowsTheFileWithoutChangingWhatTheLEsAreSent)
{
    auto& s = prog->s;
    // A request sent earlier, which reading the file must not replace.
    s.request->ConsignePW[0] = 50;
    writeFile(SetPointPath, " 60 \r\n 70 \r\n 80 \r\n 90 \r\n 100 \r\n 110 \r\n 120 \r\n 130 \r\n");
    w().Label17.click();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w().Label15[i].caption(), QString::number(600 + 100 * i));
        EXPECT_EQ(s.runShared->ConsignePWIni[i], 60 + 10 * i);
    }
    EXPECT_EQ(s.request->ConsignePW[0], 50);

    // A short or bad file: its bad lines read as 50, the others as they are.
    const struct {
        QByteArray bytes;
        std::array<int, 8> read;
    } cases[] = {
        // Any byte stands as the LE is sent it, beyond the sliders' range too.
        {" 8 \r\n 255 \r\n 256 \r\n 0 \r\n", {8, 255, 50, 0, 50, 50, 50, 50}},
        {" 40 \r\n 45 \r\n", {40, 45, 50, 50, 50, 50, 50, 50}},
        {QByteArray(" 40 \r\nx\r\n").repeated(4), {40, 50, 40, 50, 40, 50, 40, 50}},
    };
    // The cases run one after another without a restart, yet each LE is read afresh: LE 2 held 45
    // from the second file and reads 50 from the third file's "x" line.
    for (const auto& c : cases) {
        writeFile(SetPointPath, c.bytes);
        w().Label17.click();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(w().Label15[i].caption(), QString::number(c.read[i] * 10)) << i;
            EXPECT_EQ(s.runShared->ConsignePWIni[i], c.read[i]) << i;
        }
        // No case shows a dialog; the one dialog counted at the end comes from the missing file.
        EXPECT_EQ(s.request->ConsignePW[0], 50);
    }

    // Without a file nothing changes, none half changed.
    t.drive.removeFile(SetPointPath);
    // The failed read leaves the third case's values: LE 1's caption stays 400 (40 × 10) and LE
    // 2's set point stays 50.
    w().Label17.click();
    EXPECT_EQ(w().Label15[0].caption(), "400");
    EXPECT_EQ(s.runShared->ConsignePWIni[1], 50);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_TRUE(t.dialogs.shown[0].text.contains("ConsignePW2.ini"));
}

TEST_F(PanelTest, AnAcceptedSpeedBecomesTheSelectedLEsMotorRequest)
{
    auto& s = prog->s;
    s.common->SelectedLE = 1;
    // Parameter 24 set to "35" shows in the entry as 3500 rpm.
    prog->form<FadecParameters>()->setParamPC(24, "35");
    const auto shown = speedEntry("3000");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "By not 100");
    EXPECT_EQ(shown[1], "3500");
    EXPECT_EQ(shown[2], "1000");
    EXPECT_EQ(shown[3], "4000");
    EXPECT_EQ(s.parameters->SaisieMode, 1);
    // 3000 rpm becomes a request of 100 at index 0 for LE 1; with 3500 giving 116 and 2500 giving
    // 83 below, each case shown matches the speed divided by 30 with the fraction dropped.
    EXPECT_EQ(s.paramShared->SpeedM, 3000);
    EXPECT_EQ(s.request->Vmot[0], 100);
    EXPECT_FALSE(prog->ifLoaded<Saisie>() && prog->ifLoaded<Saisie>()->visible());

    // An empty box takes the shown value: 3500 rpm, request 116.
    s.common->SelectedLE = 4;
    // Nothing is typed, so OK takes the 3500 shown.
    speedEntry("");
    EXPECT_EQ(s.paramShared->SpeedM, 3500);
    EXPECT_EQ(s.request->Vmot[3], 116);
}

TEST_F(PanelTest, ARefusedOrCancelledEntryChangesNoSpeed)
{
    auto& s = prog->s;
    s.common->SelectedLE = 2;
    const struct {
        QString typed;
        const char* message;
    } refused[] = {{"999", "Input error, Value < Min or > Max "},
                   {"4001", "Input error, Value < Min or > Max "},
                   {"12a", "Input error, use number 0-9"},
                   {"99999999999999999999", "Input error, Value < Min or > Max "}};
    // 999 and 4001 lie just outside the limits shown; twenty digits, too large for a 64-bit
    // integer, still get the range message, while a letter gets the digits message.
    for (const auto& r : refused) {
        // Cleared so each refusal is counted on its own.
        t.dialogs.shown.clear();
        speedEntry(r.typed);
        ASSERT_EQ(t.dialogs.shown.size(), 1u) << r.typed.toStdString();
        EXPECT_EQ(t.dialogs.shown[0].text, r.message);
        EXPECT_EQ(t.dialogs.shown[0].title, " Warning!");
        EXPECT_EQ(t.dialogs.shown[0].icon(), plat::mb::Exclamation);
        // SpeedM stays 0, and LE 2 (index 1) gets no request.
        EXPECT_EQ(s.paramShared->SpeedM, 0);
        EXPECT_EQ(s.request->Vmot[1], 0);
    }
    // Cancel after an accepted speed on another LE: this LE gets nothing.
    s.common->SelectedLE = 1;
    speedEntry("3000");
    s.common->SelectedLE = 2;
    // With ok false the text is typed, then Cancel is pressed without OK.
    speedEntry("2500", false);
    // Cancel leaves SpeedM as the accepted entry on LE 1 set it, and LE 2's request stays 0.
    EXPECT_EQ(s.paramShared->SpeedM, 3000);
    EXPECT_EQ(s.request->Vmot[1], 0);
}

TEST_F(PanelTest, TheSpeedGoesToTheLESelectedWhenTheEntryOpened)
{
    auto& s = prog->s;
    s.common->SelectedLE = 3;
    t.dialogs.onModal = [&](plat::Form& f) {
        auto& entry = dynamic_cast<Saisie&>(f);
        s.common->SelectedLE = 6;   // a start selects another LE while the entry is open
        entry.Text1.setText("2500");
        entry.ValidationSaisie.click();
    };
    w().Label9.click();
    // The request goes to LE 3 (index 2), the one selected when the entry opened: 2500 rpm gives
    // 83, and LE 6 gets nothing.
    EXPECT_EQ(s.request->Vmot[2], 83);
    EXPECT_EQ(s.request->Vmot[5], 0);
}

TEST_F(PanelTest, TheConnectionButtonOpensThePortConfigurationWithoutWaiting)
{
    auto& s = prog->s;
    s.runShared->RestSeconds[3] = 12;
    // Called directly on the link part rather than through a click.
    w().link->ActiveDesactiveRS232_Click();
    // Every LE's RestSeconds is set to 90, LE 4's 12 included.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.runShared->RestSeconds[i], 90);
    ConfigurationRS232* ports = prog->ifLoaded<ConfigurationRS232>();
    ASSERT_NE(ports, nullptr);
    EXPECT_TRUE(ports->visible());
    // Not modal, so the call returns with the window still open and no onModal answer is needed.
    EXPECT_FALSE(ports->isModal());
}

TEST_F(PanelTest, LfcLabelsActOnlyForAnLEWithAnLFC2Sensor)
{
    auto& s = prog->s;
    // A right-button press at (x, y), raised through the label's own mouse-down handler.
    auto press = [&](plat::ControlArray<plat::Label>& labels, int i, double x, double y) {
        plat::MouseArgs a;
        a.button = plat::RightButton;
        a.x = x;
        a.y = y;
        labels[i].raiseMouse(labels[i].onMouseDown, a);
    };
    // Without Check4[4] set (no LFC-2 sensor on LE 5) the press changes nothing.
    press(w().Label37, 4, 100.4, 20.6);
    EXPECT_EQ(s.scheduler->IndiceLFC, 0);
    EXPECT_EQ(s.scheduler->ClicLFCX, 0);

    prog->form<ParamLogicielVB>()->Check4[4].setValue(1);
    // The click point is rounded to the nearest whole number: 100.4 gives 100, 20.6 gives 21.
    press(w().Label37, 4, 100.4, 20.6);
    EXPECT_EQ(s.scheduler->IndiceLFC, 4);
    EXPECT_EQ(s.scheduler->ClicLFCX, 100);
    EXPECT_EQ(s.scheduler->ClicLFCY, 21);
    prog->form<ParamLogicielVB>()->Check4[6].setValue(1);
    // The LFC-3 trigger window is loaded only by the press below.
    EXPECT_EQ(prog->ifLoaded<RefLevelTrigLFC3>(), nullptr);
    press(w().Label42, 6, 7.0, 8.0);
    EXPECT_EQ(s.scheduler->IndiceLFC, 6);
    EXPECT_EQ(s.scheduler->ClicLFCX, 7);
    auto* trigger = prog->ifLoaded<RefLevelTrigLFC3>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->visible());
    EXPECT_FALSE(trigger->isModal());
    EXPECT_EQ(trigger->width(), 3315);
}

TEST_F(PanelTest, LevelHeadersRequestALineEach)
{
    auto& s = prog->s;
    // Label6 sets the LPC flag and leaves LFC at 0; Label13 and Label8 then set LFC and VIS.
    w().Label6.click();
    EXPECT_EQ(s.traces->FlagNiveauLPC, 1);
    EXPECT_EQ(s.traces->FlagNiveauLFC, 0);
    w().Label13.click();
    w().Label8.click();
    EXPECT_EQ(s.traces->FlagNiveauLFC, 1);
    EXPECT_EQ(s.traces->FlagNiveauVIS, 1);
}

TEST_F(PanelTest, TheTemperatureSelectorColoursItsChoice)
{
    auto& s = prog->s;
    Log& l = w();
    // Start-up painted MAT.
    EXPECT_EQ(l.Label72.backColor(), PanelGreen);
    EXPECT_EQ(l.Picture6[1].backColor(), PanelPale);

    // Dispatched through the runtime, as a click on the picture would be, rather than called
    // directly.
    t.rt.dispatch(l.Picture6[1].onClick);
    EXPECT_EQ(s.common->TempSel, 1);
    EXPECT_EQ(l.Label75.backColor(), PanelGreen);
    EXPECT_EQ(l.Label72.backColor(), PanelPale);
    EXPECT_EQ(l.Picture6[1].backColor(), PanelGreen);
    EXPECT_EQ(l.Picture6[0].backColor(), PanelPale);

    l.Label72.click();
    l.Label72.click();   // clicking the chosen one again repaints the same
    EXPECT_EQ(s.common->TempSel, 0);
    EXPECT_EQ(l.Label72.backColor(), PanelGreen);
    EXPECT_EQ(l.Label75.backColor(), PanelPale);
    EXPECT_EQ(l.Picture6[0].backColor(), PanelGreen);
    EXPECT_EQ(l.Picture6[1].backColor(), PanelPale);

    l.Label75.click();
    EXPECT_EQ(s.common->TempSel, 1);
    EXPECT_EQ(l.Picture6[1].backColor(), PanelGreen);
}

TEST_F(PanelTest, HiddenSlidersCopyTheirValues)
{
    // Each slider's value appears as its label's caption, 255 included.
    w().VScroll2.setValue(17);
    w().VScroll3.setValue(255);
    EXPECT_EQ(w().Label49.caption(), "17");
    EXPECT_EQ(w().Label50.caption(), "255");
}

} // namespace
