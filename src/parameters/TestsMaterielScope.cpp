// The test scope of the hardware-test window: LPC, LFC, MAT and SHT of the
// selected LE against time on Picture1, a dotted grid, two level lines, bars
// while the time base is frozen, and a pointer read-out in volts.
//
// A value v (0-255) is drawn at y = 2710 - 10 v; sample c at x = c x 7 (slow)
// or c x 8 (fast). The sample counter CompteurScope is program-wide: a new
// load of the window carries on the sweep under way.
#include "parameters/ParametersState.h"
#include "parameters/TestsMateriel.h"
#include "platform/VbText.h"
#include "shell/LinkStatus.h"
#include "shell/Program.h"
#include "shell/State.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

namespace {

constexpr plat::Color LpcMagenta = plat::rgb(255, 0, 255);
constexpr plat::Color LfcGreen = plat::rgb(0, 255, 0);
constexpr plat::Color MatYellow = plat::rgb(255, 255, 0);
constexpr plat::Color ShtCyan = plat::rgb(0, 255, 255);
constexpr plat::Color LfcLevelGreen = plat::rgb(0, 128, 0);
constexpr plat::Color GridGrey = plat::rgb(192, 192, 192);

// Indexes ScopeValue and ScopePrevValue. Only LPC, LFC and MAT also index the three-entry
// ScopeChannelCode and the bar tables, so SHT never gets a bar.
enum Channel { LPC = 0, LFC = 1, MAT = 2, SHT = 3 };

// The LPC level line is drawn at y = 2560 - 700 = 1860, while a trace value of 70 lies at 150 +
// 1860 = 2010.
constexpr int LpcLevel = 70;   // count of the LPC level line
constexpr int LfcLevel = 15;   // count of the LFC level line
// From x 0 to 2940 in steps of 60 twips, each level line has 50 dots.
constexpr int LevelDotStep = 60;
constexpr int LevelLineEnd = 2940;
// The grid puts a dot every 7 samples: every 49 twips on the slow time base, 56 on the fast. It
// stops at the canvas width as well.
constexpr int GridLastSample = 2939;
constexpr int GridSampleStep = 7;
// Six grid rows, from scopeY(0) = 2710 up to scopeY(255) = 2710 - 2550 = 160.
constexpr int GridValues[] = {0, 51, 102, 153, 204, 255};
constexpr int BarWidth = 50;

// Pointer read-out: the height in twips, limited to the plotted band.
constexpr int PointerTop = 195;
// The read-out gives (2700 - y) x 2 / 1000 volts: y 1200 reads 3 V, and any height at or above 195
// reads 5.01 V.
constexpr int PointerBottom = 2700;

} // namespace

// Runs before wireScope in the constructor, so no click handler is attached yet when setValue sets
// the initial ticks. LPC, LFC and MAT start ticked, which matches the initial ScopeChannelCode of
// {1, 2, 4}.
void TestsMateriel::layoutScope()
{
    Picture1.move(2520, 5640, 3015, 3015);
    Picture1.setBackColor(plat::colors::Black);
    Label3.move(360, 5040, 5175, 255);
    Label3.setCaption(QStringLiteral("Tests capteurs LPC, LFC, Temp. Magnetron / Holder"));
    Label3.setBackStyle(0);
    Label3.setFontBold(true);

    const struct {
        plat::CheckBox* box;
        const char* caption;
        int value;
    } column[] = {{&Check4, "Time Base / Frozen ", 0},     {&Check9, "Speed slow / fast ", 0},
                  {&Check3, "Grille Off / On", 0},         {&Check5, "LPC sensor photodiode ", 1},
                  {&Check6, "LPC level ", 0},              {&Check7, "LFC sensor ", 1},
                  {&Check8, "LFC level ", 0},              {&Check10, "Temp. Magnetron", 1},
                  {&Check11, "Temp. Holder", 0}};
    int top = 5640;
    for (const auto& c : column) {
        c.box->move(360, top, 2145, 255);
        c.box->setCaption(QString::fromLatin1(c.caption));
        c.box->setBackColor(FormLilac);
        c.box->setValue(c.value);
        // The column ends where the scope begins: a smaller type keeps the
        // longest caption whole.
        c.box->setFontSize(7.5);
        top += 330;
    }

    Label12.move(5880, 5640, 735, 255);
    Label12.setCaption(QStringLiteral("Step :"));
    Label9.move(6720, 5640, 1095, 255);
    Label14.move(5880, 5880, 855, 255);
    Label14.setCaption(QStringLiteral("Tension Y:"));
    Label15.move(6720, 5880, 1095, 255);
    Label10.move(360, 4800, 1035, 255);
    Label11.move(1440, 4800, 1035, 255);
    for (plat::Label* l : {&Label12, &Label9, &Label14, &Label15, &Label10, &Label11}) l->setBackStyle(0);
    ClearScreen.move(5880, 6600, 1455, 495);
    ClearScreen.setCaption(QStringLiteral("Clear Screen"));
}

// Check6, Check8 and Check11 get no handler; Timer3 reads them on every tick.
void TestsMateriel::wireScope()
{
    Check3.onClick = [this] { Check3_Click(); };
    Check4.onClick = [this] { Check4_Click(); };
    Check9.onClick = [this] { Check9_Click(); };
    Check5.onClick = [this] { Check5_Click(); };
    Check7.onClick = [this] { Check7_Click(); };
    Check10.onClick = [this] { Check10_Click(); };
    ClearScreen.onClick = [this] { ClearScreen_Click(); };
    Picture1.onMouseMove = [this](const plat::MouseArgs& a) { Picture1_MouseMove(a.button, a.shift, a.x, a.y); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
    Timer3.onTimer = [this] { Timer3_Timer(); };
    Timer4.onTimer = [this] { Timer4_Timer(); };
}

// Called at each load. Restores the slow time base: 500 ms, 7 twips and 450 samples a sweep.
void TestsMateriel::ScopeSetup()
{
    ScopeScaleY = 10;
    Check9.setCaption(QStringLiteral("Speed slow / fast "));
    Timer3.setInterval(500);
    ScopeStepX = 7;
    ScopeSweepEnd = 450;
    ScopeOffsetY = 150;
    ScopeChannelCode = {1, 2, 4};
}

void TestsMateriel::Check3_Click()
{
    // Timer2 draws the grid once and stops. The timers re-enable it on each tick while the box
    // stays ticked, so the grid comes back after every clear.
    if (Check3.value() == 1) {
        Check3.setCaption(QStringLiteral("Grille On / Off"));
        Timer2.setEnabled(true);
    } else {
        Check3.setCaption(QStringLiteral("Grille Off / On"));
        Timer2.setEnabled(false);
        // Clearing the whole picture also removes the traces and the level lines.
        Picture1.canvas().cls();
    }
}

void TestsMateriel::Check4_Click()
{
    Check4.setCaption(Check4.value() == 1 ? QStringLiteral("Frozen / Time Base") : QStringLiteral("Time Base / Frozen"));
    Picture1.canvas().cls();
}

// The new sweep end applies at the next tick. A count already past it wraps at once: going fast at
// count 400, the tick finds 400 > 360, sets the count to 0 and clears the screen.
void TestsMateriel::Check9_Click()
{
    const bool fast = Check9.value() == 1;
    Check9.setCaption(fast ? QStringLiteral("Speed fast / slow ") : QStringLiteral("Speed slow / fast "));
    Timer3.setInterval(fast ? 250 : 500);
    ScopeStepX = fast ? 8 : 7;
    ScopeSweepEnd = fast ? 360 : 450;
}

void TestsMateriel::Check5_Click()
{
    // The codes 1, 2 and 4 are bits: Timer4 adds them up to pick the layout of the bars.
    ScopeChannelCode[LPC] = Check5.value() == 1 ? 1 : 0;
    Picture1.canvas().cls();
}

void TestsMateriel::Check7_Click()
{
    ScopeChannelCode[LFC] = Check7.value() == 1 ? 2 : 0;
    Picture1.canvas().cls();
}

void TestsMateriel::Check10_Click()
{
    ScopeChannelCode[MAT] = Check10.value() == 1 ? 4 : 0;
    Picture1.canvas().cls();
}

void TestsMateriel::ClearScreen_Click()
{
    Picture1.canvas().cls();
    // The counter is program-wide, so the next sample is drawn at x 0 even after the window is
    // reloaded.
    p_.s.parameters->CompteurScope = 0;
}

void TestsMateriel::Picture1_MouseMove(int Button, int Shift, double X, double Y)
{
    Label10.setCaption(QStringLiteral("X= ") + plat::vbCStr(X));
    Label11.setCaption(QStringLiteral("Y= ") + plat::vbCStr(Y));
    // Rounds before clamping: Y = 100 counts as 195 and reads 5.01 V.
    const int y = std::clamp(int(std::lround(Y)), PointerTop, PointerBottom);
    Label15.setCaption(plat::vbCStr((PointerBottom - y) * 2 / 1000.0) + QStringLiteral(" V"));
}

void TestsMateriel::takeSamples()
{
    const int le = testedLE();
    // With no LE chosen, ScopeValue keeps its last samples.
    if (le < 0) return;
    const State& s = p_.s;
    ScopeValue[LPC] = s.status->RawLPC[le];
    ScopeValue[LFC] = s.status->RawLFC[le];
    // Temperatures are drawn doubled: a reading of 40 is plotted as count 80, at y = 2710 - 800 =
    // 1910.
    ScopeValue[MAT] = 2 * s.status->TempMAT[le];
    ScopeValue[SHT] = 2 * s.status->TempSHT[le];
}

void TestsMateriel::Timer2_Timer()
{
    plat::Canvas& c = Picture1.canvas();
    for (int n = 0; n <= GridLastSample && n * ScopeStepX <= c.widthTwips(); n += GridSampleStep)
        for (int v : GridValues) c.pset(n * ScopeStepX, scopeY(v), GridGrey);
    Timer2.setEnabled(false);
}

// Order of each tick: take the samples, draw the level lines, ask for the grid, draw the traces,
// then advance the counter.
void TestsMateriel::Timer3_Timer()
{
    plat::Canvas& c = Picture1.canvas();
    takeSamples();
    // The level lines leave out the top margin: they sit 150 twips above
    // the heights of their values on the traces.
    if (Check6.value() == 1)
        for (int x = 0; x <= LevelLineEnd; x += LevelDotStep)
            c.pset(x, 256 * ScopeScaleY - LpcLevel * ScopeScaleY, LpcMagenta);
    if (Check8.value() == 1)
        for (int x = 0; x <= LevelLineEnd; x += LevelDotStep)
            c.pset(x, 256 * ScopeScaleY - LfcLevel * ScopeScaleY, LfcLevelGreen);
    if (Check3.value() == 1) Timer2.setEnabled(true);

    int& count = p_.s.parameters->CompteurScope;
    // While frozen, no trace is drawn and ScopePrevValue stays as it was, so the first segment
    // after unfreezing starts from the sample taken before the freeze. The counter keeps
    // advancing.
    if (Check4.value() != 1) {
        const struct {
            const plat::CheckBox& box;
            Channel ch;
            plat::Color colour;
        } traces[] = {{Check11, SHT, ShtCyan}, {Check10, MAT, MatYellow}, {Check7, LFC, LfcGreen}, {Check5, LPC, LpcMagenta}};
        // SHT is drawn first and LPC last, so LPC lies on top where the traces cross.
        for (const auto& t : traces) {
            if (t.box.value() != 1) continue;
            // Each segment runs from the current sample back to the previous one. A one-pixel line
            // leaves out its end, so the previous pixel is not drawn twice.
            c.line(count * ScopeStepX, scopeY(ScopeValue[t.ch]), (count - 1) * ScopeStepX,
                   scopeY(ScopePrevValue[t.ch]), t.colour);
        }
        ScopePrevValue = ScopeValue;
    }
    Label9.setCaption(QString::number(count) + QStringLiteral(" / ") + QString::number(ScopeSweepEnd));
    // The tick that finds the count above the sweep end still draws, then clears the screen: on
    // the slow time base, the tick at count 451 draws at x 3157 and the next sample starts at x 0.
    if (count > ScopeSweepEnd) {
        count = 0;
        c.cls();
    } else {
        ++count;
    }
}

// The black box first wipes the old bar from the top margin down. The coloured box then rises from
// the baseline: a value of 100 fills y 1710 to 2710, 50 twips wide.
void TestsMateriel::drawBar(int x1, int value, plat::Color colour)
{
    plat::Canvas& c = Picture1.canvas();
    const int bottom = scopeY(0);
    c.line(x1, ScopeOffsetY, x1 + BarWidth, bottom, plat::colors::Black, plat::Canvas::BoxFilled);
    c.line(x1, scopeY(value), x1 + BarWidth, bottom, colour, plat::Canvas::BoxFilled);
}

void TestsMateriel::Timer4_Timer()
{
    // Before an LE is chosen, chosenLE_ is 0 and the buttons read "Start LE0" and "Stop LE0".
    const QString n = QString::number(chosenLE_);
    StartTestLE.setCaption(QStringLiteral("Start LE") + n);
    StoptTestLE.setCaption(QStringLiteral("Stop LE") + n);
    // The sum is recomputed here, so a channel click changes the bars within 500 ms.
    ScopeChannelSum = ScopeChannelCode[0] + ScopeChannelCode[1] + ScopeChannelCode[2];
    if (Check4.value() == 1) {
        ScopeOffsetY = 150;
        ScopeScaleY = 10;
        takeSamples();
        // Bar positions by the channels shown: one bar in the middle, two
        // at thirds, three at quarters.
        struct Bar {
            Channel ch;
            int x1;
        };
        std::vector<Bar> bars;
        // For example, LPC and MAT ticked give 1 + 4 = 5: LPC is drawn at x 980 and MAT at x 1960.
        // A sum of 0 draws no bar.
        switch (ScopeChannelSum) {
        case 1: bars = {{LPC, 1470}}; break;
        case 2: bars = {{LFC, 1470}}; break;
        case 3: bars = {{LPC, 980}, {LFC, 1960}}; break;
        case 4: bars = {{MAT, 1470}}; break;
        case 5: bars = {{LPC, 980}, {MAT, 1960}}; break;
        case 6: bars = {{LFC, 980}, {MAT, 1960}}; break;
        case 7: bars = {{LPC, 735}, {LFC, 1470}, {MAT, 2205}}; break;
        default: break;
        }
        const plat::CheckBox* boxes[] = {&Check5, &Check7, &Check10};
        const plat::Color colours[] = {LpcMagenta, LfcGreen, MatYellow};
        for (const Bar& b : bars)
            if (boxes[b.ch]->value() == 1) drawBar(b.x1, ScopeValue[b.ch], colours[b.ch]);
    }
    // Asking for the grid here as well puts the grid dots back over the bars every 500 ms.
    if (Check3.value() == 1) Timer2.setEnabled(true);
}

} // namespace orv
