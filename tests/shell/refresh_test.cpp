// The main window's refresh timers: selector colours by phase, the clock and
// the display settings by start mode, the menu enabling for the selected LE,
// the set-point flags, the LFC-2 labels, the orange restore, and the QTH
// automatic start 20 s after start-up.

#include "run/RunState.h"
#include "shell/LinkRequest.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/ParamLogicielVB.h"
#include "shell/ParametersShared.h"
#include "shell/RunShared.h"
#include "shell/ScheduleFlags.h"
#include "shell/State.h"
#include "support/ProgramFixture.h"

using namespace orv;

namespace {

// Selector colours by phase; ChosenGreen stands for a colour that another window puts on a label.
constexpr plat::Color RefreshGreen = plat::colors::Green;
constexpr plat::Color Cyan = plat::colors::Cyan;
constexpr plat::Color RefreshOrange = plat::rgb(255, 128, 0);
constexpr plat::Color ChosenGreen = plat::rgb(91, 255, 0);

// Each test starts from a program already started up and moves simulated time forward to run its
// timers.
class RefreshTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startUp();
    }
    Log& w() { return *prog->Log; }
    ParamLogicielVB& settings() { return prog->form<ParamLogicielVB>().get(); }
    // One simulated second, so the timers with a 1000 ms interval fire once.
    void tick() { t.time.advance(1000); }
};

TEST_F(RefreshTest, SelectorLabelsFollowThePhase)
{
    auto& s = prog->s;
    const struct {
        uint8_t phase;
        plat::Color colour;
    } cases[] = {{1, RefreshGreen}, {3, RefreshGreen}, {5, RefreshGreen}, {6, Cyan}, {0, plat::ButtonFace}};
    for (const auto& c : cases) {
        // LE 3's phase; its selector is Label26[2].
        s.status->PhaseLP[2] = c.phase;
        tick();
        EXPECT_EQ(w().Label26[2].backColor(), c.colour) << int(c.phase);
    }
    // Idle: painted once, then a colour another window put on it stays.
    w().Label26[2].setBackColor(ChosenGreen);
    tick();
    EXPECT_EQ(w().Label26[2].backColor(), ChosenGreen);
    // A running LE is repainted every second.
    s.status->PhaseLP[4] = 5;
    // Two ticks: the first paints LE 5 green, and the second paints over the orange put on it in
    // between.
    tick();
    w().Label26[4].setBackColor(RefreshOrange);
    tick();
    EXPECT_EQ(w().Label26[4].backColor(), RefreshGreen);
}

TEST_F(RefreshTest, FreezeAndResetMagdriveFollowTheSelectedLEsPhase)
{
    auto& s = prog->s;
    // SelectedLE counts from 1, so LE 2 is PhaseLP[1].
    s.common->SelectedLE = 2;
    for (uint8_t phase = 0; phase <= 6; ++phase) {
        s.status->PhaseLP[1] = phase;
        tick();
        // Freeze is enabled only in phase 5 and the magdrive reset only in phase 0; in phases 1 to
        // 4 and 6 both are disabled.
        EXPECT_EQ(w().mnuRegulateActive.enabled(), phase == 5) << int(phase);
        EXPECT_EQ(w().MnuResetMagDrive.enabled(), phase == 0) << int(phase);
    }
}

TEST_F(RefreshTest, ClockAndSensorColumnsOnlyOutsideModeZero)
{
    Log& l = w();
    settings().Check9.setValue(1);   // "LFC Invisible"
    // The tick hides Label13 and the first six Label32 columns; the clock caption is the time,
    // then "  /  ", then the date.
    tick();
    EXPECT_EQ(l.Label25.caption(), t.rt.timeText() + "  /  " + t.rt.dateText());
    EXPECT_FALSE(l.Label13.visible());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(l.Label32[i].visible()) << i;
    // LE 7 and LE 8's columns are made visible by the test, so a later tick that hid them would
    // show up.
    for (int i = 6; i < 8; ++i) l.Label32[i].setVisible(true);
    settings().Check9.setValue(0);
    tick();
    EXPECT_TRUE(l.Label13.visible());
    EXPECT_TRUE(l.Label32[0].visible());

    // Mode 0 (first password): clock and columns keep what they show.
    prog->s.common->StartMode = 0;
    const QString clock = l.Label25.caption();
    settings().Check9.setValue(1);
    settings().Check10.setValue(1);
    // Five ticks in mode 0: with Check9 and Check10 now both set, the clock, Label13 and Label33
    // stay as they were.
    t.time.advance(5000);
    EXPECT_EQ(l.Label25.caption(), clock);
    EXPECT_TRUE(l.Label13.visible());
    EXPECT_TRUE(l.Label33[0].visible());
    // Mode 2 acts like mode 1; LE-7 and LE-8 are never touched.
    prog->s.common->StartMode = 2;
    // In mode 2 the same two boxes hide Label8 and the Label33 columns, while LE 7 and LE 8's
    // Label32 stay visible.
    tick();
    EXPECT_FALSE(l.Label8.visible());
    EXPECT_FALSE(l.Label33[5].visible());
    EXPECT_TRUE(l.Label32[6].visible());
    EXPECT_TRUE(l.Label32[7].visible());
}

// The temperature gauge as the window draws it: the colour of each zone two
// pixels inside its edges, in the middle of the zones' column, and no red
// above the orange zone with air cooling.
TEST_F(RefreshTest, TheGaugeShowsTheZonesOfTheCoolingType)
{
    Log& l = w();
    l.show();
    const QColor orange(255, 128, 0), darkGreen(0, 128, 0), green(0, 255, 0), red(255, 0, 0);
    const struct {
        const char* cooling;
        int check8;
        std::vector<std::pair<int, QColor>> shown;   // height in twips, colour
        int notRed;   // a height where red must not show, or 0
    } cases[] = {
        {"air", 0, {{4710, orange}, {5010, orange}, {5070, darkGreen}, {5970, darkGreen}, {6030, green}, {7140, green}}, 4200},
        {"water", 1, {{3990, red}, {5130, red}, {5220, green}, {7140, green}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cooling);
        settings().Check8.setValue(c.check8);
        tick();
        // The grab is of Picture8's parent, so the points are twips turned into pixels in the
        // parent's space; x is 10267 twips, since 135 / 2 truncates to 67.
        const QImage image = l.Picture8.widget()->parentWidget()->grab().toImage();
        auto at = [&](int y) { return image.pixelColor(plat::twipsToPx(10200 + 135 / 2), plat::twipsToPx(y)); };
        // Only sampled heights are checked: for air, orange to 5010, dark green 5070 to 5970, then
        // green; for water, red to 5130, then green from 5220.
        for (const auto& [y, colour] : c.shown) EXPECT_EQ(at(y), colour) << y;
        if (c.notRed) {
            EXPECT_NE(at(c.notRed), red);
        }
    }
}

TEST_F(RefreshTest, TheCoolingTypeSetsTheTemperatureScale)
{
    Log& l = w();
    tick();
    // Air cooling (Check8 clear) scales 0 to 128 °C over ten labels and shows Picture8.
    EXPECT_EQ(l.Label79[0].caption(), QString::fromUtf8("  0°C"));
    EXPECT_EQ(l.Label79[9].caption(), QString::fromUtf8("128°C"));
    EXPECT_TRUE(l.Label79[9].visible());
    EXPECT_TRUE(l.Line15[0].visible());
    EXPECT_TRUE(l.Picture8.visible());
    EXPECT_FALSE(l.Picture9.visible());
    EXPECT_EQ(l.Picture7.top(), 4665);
    EXPECT_EQ(l.Picture7.height(), 2505);

    settings().Check8.setValue(1);   // " 70°C Water Cooling"
    tick();
    // Water keeps the labels up to 70 °C, shows Picture9 in place of Picture8, and moves Picture7
    // down 520 twips while it shrinks by 505.
    for (int k = 5; k < 10; ++k) EXPECT_FALSE(l.Label79[k].visible()) << k;
    EXPECT_TRUE(l.Label79[4].visible());
    EXPECT_EQ(l.Label79[4].caption(), QString::fromUtf8("  70°C"));
    EXPECT_FALSE(l.Line17[0].visible());
    EXPECT_FALSE(l.Picture2[2].visible());
    EXPECT_FALSE(l.Picture8.visible());
    EXPECT_TRUE(l.Picture9.visible());
    EXPECT_EQ(l.Picture7.top(), 5185);
    EXPECT_EQ(l.Picture7.height(), 2000);
}

TEST_F(RefreshTest, MotorLabelsShowWhileRpmControlIsOn)
{
    Log& l = w();
    tick();
    // Both stay hidden until Check6 is set.
    EXPECT_FALSE(l.Label9.visible());
    EXPECT_FALSE(l.Label22.visible());
    prog->s.paramShared->SpeedM = 3000;
    prog->s.common->SelectedLE = 3;
    // The DA value comes from the selected LE: LE 3 reads ReturnSpeedM[2].
    prog->s.status->ReturnSpeedM[2] = 77;
    settings().Check6.setValue(1);
    tick();
    EXPECT_TRUE(l.Label9.visible());
    EXPECT_EQ(l.Label9.caption(), " Speed of M = 3000 RPM");
    EXPECT_EQ(l.Label22.caption(), " Value DA      = 77");
}

TEST_F(RefreshTest, ARestingLEsSetPointIsLoadedAgainNextTime)
{
    auto& s = prog->s;
    for (int i = 0; i < 8; ++i) s.runShared->FlagConsignePW(i) = 1;
    s.status->PhaseLP[0] = 6;
    s.status->PhaseLP[7] = 6;
    s.status->PhaseLP[3] = 5;
    // The tick clears the flags of LE 1 and LE 8, both in phase 6, and keeps LE 4's, which is in
    // phase 5.
    tick();
    EXPECT_EQ(s.runShared->FlagConsignePWLE1[0], 0);
    EXPECT_EQ(s.runShared->FlagConsignePWLE8[7], 0);
    EXPECT_EQ(s.runShared->FlagConsignePWLE4[3], 1);
}

TEST_F(RefreshTest, WithoutLFC2SensorsTheBlockStaysHiddenAndTheStripsNarrow)
{
    Log& l = w();
    // Check4[5] fits an LFC-2 sensor on LE 6, so the strips stay wide at 11775.
    settings().Check4[5].setValue(1);
    EXPECT_EQ(l.Picture5[0].width(), 11775);
    tick();
    EXPECT_EQ(l.Picture5[0].width(), 11775);   // the refresh leaves a fitted sensor alone
    settings().Check4[5].setValue(0);
    // LE 4's strip is widened and Label36 shown by hand, so the next tick is seen to narrow all
    // eight strips to 9780 and hide the block.
    l.Picture5[3].setWidth(11775);
    l.Label36.setVisible(true);
    tick();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(l.Picture5[i].width(), 9780) << i;
    EXPECT_FALSE(l.Label36.visible());
    EXPECT_FALSE(l.Label46.visible());
}

TEST_F(RefreshTest, CalibrationLabelsShowEachLEsValue)
{
    // A value of 0 shows as "[0]", not blank.
    prog->s.schedule->CalLFC2[0] = 0;
    prog->s.schedule->CalLFC2[6] = 212;
    tick();
    EXPECT_EQ(w().Label44[0].caption(), "[0]");
    EXPECT_EQ(w().Label44[6].caption(), "[212]");
}

TEST_F(RefreshTest, OrangeSelectorsTurnBackToButtonFace)
{
    Log& l = w();
    l.Label26[1].setBackColor(RefreshOrange);
    l.Label26[2].setBackColor(ChosenGreen);
    // Timer64 is started by hand; one tick restores only the orange label, and the timer turns
    // itself off.
    l.Timer64.setInterval(1000);
    l.Timer64.setEnabled(true);
    t.time.advance(1000);
    EXPECT_EQ(l.Label26[1].backColor(), plat::ButtonFace);
    EXPECT_EQ(l.Label26[2].backColor(), ChosenGreen);
    EXPECT_FALSE(l.Timer64.enabled());
}

TEST_F(RefreshTest, TheSevenSecondTimerOfStartUpRunsOnce)
{
    EXPECT_TRUE(w().Timer65.enabled());
    // After seven seconds the timer has switched itself off, so it fires once.
    t.time.advance(7000);
    EXPECT_FALSE(w().Timer65.enabled());
}

// The QTH start file is read 20 s after start-up; only "1" switches the lamps on.
class QthAutoStartTest : public ProgramTest {};

TEST_F(QthAutoStartTest, OnlyAFileHoldingOneSwitchesTheLampsOn)
{
    const struct {
        QByteArray content;
        bool on;
    } cases[] = {{"1\r\n", true}, {" 1 \r\n", true}, {"0\r\n", false}, {"x\r\n", false}, {"", false}, {"300\r\n", false}};
    for (const auto& c : cases) {
        // Each case gets a fresh program, started after the file is written, because the file is
        // read 20 s after that start-up.
        makeProgram();
        writeFile("C:\\LightCtl\\StartHalogen.ini", c.content);
        startUp();
        Log& l = *prog->Log;
        EXPECT_TRUE(l.Timer15.enabled());
        // At 19.9 s nothing is switched on; by 20.1 s Timer15 has fired and disabled itself.
        t.time.advance(19900);
        EXPECT_EQ(prog->s.request->RelayQTH[0], 0);
        t.time.advance(200);
        EXPECT_FALSE(l.Timer15.enabled());
        // Only the first six QTH relays follow the file; LE 7's stays 0.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(prog->s.request->RelayQTH[i], c.on ? 1 : 0) << c.content.constData();
        EXPECT_EQ(prog->s.request->RelayQTH[6], 0);
        EXPECT_EQ(prog->s.run->FlagCommHal, c.on ? 1 : 0);
        if (c.on) {
            // The operator button then offers a stop, in light orange.
            EXPECT_EQ(l.CommHalOperator.caption(), "QTH-Stop");
            EXPECT_EQ(l.CommHalOperator.backColor(), plat::rgb(255, 192, 128));
        }
    }
}

} // namespace
