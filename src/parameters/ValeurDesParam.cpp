/*
 * Shows each activated LE's 32 parameter-stamp values in its own list, with a read button under
 * each list. The constructor lays out eight list and button pairs and attaches their handlers.
 * Form_Load centres the window and starts Timer3, which on every tick shows only the activated
 * LEs, enables a button only while its LE is idle and its port is open, and packs the first six
 * columns to the left. A button makes its LE the selected one and asks for its table. Timer1
 * refills every list from ParamStamp, and Close stops Timer1 before unloading the window.
 */
#include "parameters/ValeurDesParam.h"
#include "shell/LeStrips.h"
#include "shell/LogPorts.h"

#include "parameters/FadecParameters.h"
#include "parameters/PortWarning.h"
#include "shell/LinkRequest.h"
#include "shell/LinkStatus.h"
#include "shell/ParamLogicielVB.h"
#include "shell/Program.h"
#include "shell/State.h"

namespace orv {

namespace {
constexpr plat::Color WindowLilac = plat::rgb(0xC0, 0xC0, 0xFF);
constexpr plat::Color ChosenLightGreen = plat::rgb(0x5B, 0xFF, 0x00);
constexpr int ClientWidth = 8865, ClientHeight = 7530;
constexpr int NoLEWidth = 1355;   // the window's width when no LE is activated
// Columns stand 1080 twips apart: LE index 7 starts at 120 + 7560 = 7680 and ends at 8655, inside
// the 8865-twip client width.
int designLeft(int le) { return 120 + 1080 * le; }
} // namespace

ValeurDesParam::ValeurDesParam(Program& p) : plat::Form(p.rt, "ValeurDesParam"), p_(p)
{
    setCaption(QStringLiteral(" Read LE Settings"));
    setClientSize(ClientWidth, ClientHeight);
    setBackColor(WindowLilac);
    for (int le = 0; le < 8; ++le) {
        list(le).move(designLeft(le), 240, 975, 6495);
        list(le).setFontName(QStringLiteral("Courier New"));   // the values stand right-aligned
        button(le).move(designLeft(le), 6960, 975, 375);
        button(le).setCaption(QStringLiteral("Read LE%1").arg(le + 1));
        button(le).onClick = [this, le] { LireLP_Click(le); };
    }
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer3.onTimer = [this] { Timer3_Timer(); };
}

void ValeurDesParam::Form_Load()
{
    move((screenWidth() - width()) / 2, (screenHeight() - height()) / 2, width(), height());
    setTopmost(true);
    Timer3.setEnabled(true);
}

// Timer1 is stopped only when the window is already loaded; the window is then unloaded either
// way.
void ValeurDesParam::Close(Program& p)
{
    if (ValeurDesParam* reader = p.ifLoaded<ValeurDesParam>()) reader->Timer1.setEnabled(false);
    p.form<ValeurDesParam>().unload();
}

// le must lie in 0-7; the index is not checked. The same holds for button().
plat::ListBox& ValeurDesParam::list(int le)
{
    plat::ListBox* lists[8] = {&List1, &List2, &List3, &List4, &List5, &List6, &List7, &List8};
    return *lists[le];
}

plat::CommandButton& ValeurDesParam::button(int le)
{
    plat::CommandButton* buttons[8] = {&LireLP1, &LireLP2, &LireLP3, &LireLP4,
                                       &LireLP5, &LireLP6, &LireLP7, &LireLP8};
    return *buttons[le];
}

// Asks LE index le for its table: the LE becomes the selected one (its label
// light green, every other label plain) and its next frame carries the read,
// which stays that LE's whatever is selected meanwhile.
void ValeurDesParam::LireLP_Click(int le)
{
    // With a closed port only the warning shows: the selection and the read request stay as they
    // were.
    if (!logPorts(p_).MSComm(le).portOpen()) {
        showPortWarning(p_, le);
        return;
    }
    const int n = le + 1;
    p_.s.common->SelectedLE = n;
    LeStrips& strips = leStrips(p_);
    for (int i = 0; i < LeCount; ++i) strips.Label26[i].setBackColor(plat::ButtonFace);
    strips.Label26[le].setBackColor(ChosenLightGreen);
    p_.form<FadecParameters>()->ShowSelectedLE(n);
    readOwnTable(p_, le);
}

// Row number 32 + p, three blanks, the value right-aligned in three characters.
void ValeurDesParam::Timer1_Timer()
{
    for (int le = 0; le < LeCount; ++le) list(le).clear();
    // Rows run from e = 31 down to 0, so each list reads 63 down to 32. For example,
    // ParamStamp[le][5] = 7 gives the row "37" followed by three blanks and "  7".
    for (int e = 31; e >= 0; --e)
        for (int le = 0; le < LeCount; ++le)
            list(le).addItem(QStringLiteral("%1   %2").arg(32 + e).arg(p_.s.status->ParamStamp[le][e], 3));
}

void ValeurDesParam::Timer3_Timer()
{
    ParamLogicielVB& settings = *p_.form<ParamLogicielVB>();
    LogPorts& ports = logPorts(p_);
    int slot = 0;
    bool any = false;
    for (int le = 0; le < LeCount; ++le) {
        const bool active = settings.LEActivated(le);
        list(le).setVisible(active);
        button(le).setVisible(active);
        if (!active) continue;
        any = true;
        button(le).setEnabled(p_.s.status->PhaseLP[le] == 0 && ports.MSComm(le).portOpen());
        // LE-7 and LE-8 keep their designed place.
        if (le < 6) {
            const int x = designLeft(slot++);
            list(le).setLeft(x);
            button(le).setLeft(x);
        }
    }
    // The width is only narrowed here; nothing in this handler widens it again.
    if (!any) setWidth(NoLEWidth);
}

} // namespace orv
