/*
 * Builds and runs the start-selection window, with one strip and a pair of name and mode labels
 * for each of the eight LEs, a symmetric-cycle panel, a diagnostic area that can be hidden, and an
 * hour scale with a cursor at the current time. Timer1 is a one-shot set-up run after each
 * opening: it places the window at its saved position, shows each LE's recorded mode, and reloads
 * today's strip images. Timer2 is a one-shot that redraws the scale and the cursor. `opened_` is
 * set once the window has been shown, and only then does closing save the window's place. Closing
 * hides the window instead of unloading it.
 */
#include "scheduler/SelectionStart.h"

#include "platform/Drive.h"
#include "platform/LineFile.h"
#include "platform/VbText.h"
#include "scheduler/SchedulerState.h"
#include "scheduler/StripModel.h"
#include "shell/Program.h"
#include "shell/ScheduleFlags.h"
#include "shell/SettingsReader.h"
#include "shell/State.h"

namespace orv {

namespace {

// The form is made 120 twips wider than this, so that the 12495-wide Picture1 fits from left 120.
constexpr int ClientWidth = 12720;
constexpr int StripLeft = 720;           // strips' left edge in the scale
// The top of LE index le is 720 * (le + 1): LE-1 at 720, LE-8 at 5760. The name label is placed at
// that top and the mode label 240 below it.
constexpr int StripPitch = 720;          // LE-1's strip at 720, each next 720 lower
constexpr int LabelWidth = 615, LabelHeight = 255;
// Timer1 sets this height on every opening, whatever the diagnostic toggle last chose. The toggle
// itself switches between 12800 and 9860.
constexpr int HeightOpened = 9800;       // after each opening
constexpr int HeightDiagnostic = 12800;  // diagnostic area in view
constexpr int HeightNoDiagnostic = 9860;
const plat::Color DarkBlue = plat::rgb(0, 0, 128);   // colour 1 of the basic palette
const plat::Color CursorBox = plat::rgb(160, 160, 255);
const plat::Color Panel = plat::rgb(192, 192, 192);

// This is the same file that start-up reads. It holds six lines: left, top and four empty lines.
const QString PositionFile = QStringLiteral("AdressesFenetresStart.ini");

// The diagnostic area's captions, in row order down each column.
const char* const DiagCaptions[25] = {
    "FlagSym              (Sym)", "FlagSymBlocage (Asym)", "FlagVerouillage   (Plan)", "StartSymStop(No)",
    "FlagSymEtat(No)", "A=B ok", "Execute", "Arret", "FlagEtat(No)", "Indice Selbin", "No Picture",
    "Tempo(No)", "StartNorm(No)", "StartSym(No)", "CompteursSym(No)", "StartStop(No)", "ActivationLP",
    "Compteurs(No)", "Data NBCycles", "Pass", "PhaseLP(0)", "FlagPhase6(No)", "ComptageTempo(No)",
    "ComptageSymTempo(No)", "xx"};

} // namespace

// Label41 shows this text after a run-mode item or Stop acts on LE n, for example "LE-3" for n =
// 3.
QString selectionText(int n) { return QStringLiteral("Sélection en cours :  LE-%1").arg(n); }

SelectionStart::SelectionStart(Program& p) : plat::Form(p.rt, "SelectionStart"), p_(p)
{
    // The strips are listed in LE order, Picture2 for LE-1 up to Picture9 for LE-8, because layOut
    // reaches them by LE index.
    DayStrips = {&Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7, &Picture8, &Picture9};
    layOut();
    wireStrips();
    wireMenus();
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
    Picture1.onMouseMove = [this](const plat::MouseArgs& a) { Picture1_MouseMove(a.button, a.shift, a.x, a.y); };
    Picture11.onClick = [this] { Picture11_Click(); };
    // Once the window has been shown, the flag stays set. Hiding the window does not clear it, so
    // a later close still saves the place.
    onVisibleChange = [this](bool shown) { opened_ = opened_ || shown; };
    wireScheduler();
}

SchedulerState& SelectionStart::model() { return *p_.s.scheduler; }

void SelectionStart::layOut()
{
    setCaption(QStringLiteral("  Selection Start "));
    move(0, 0, ClientWidth + 120, 9105);

    Picture11.move(12240, 60, 495, 495);
    Picture11.setBackColor(Panel);
    Picture1.move(120, 120, 12495, 6615);
    Picture1.setBackColor(plat::colors::White);

    Label12.move(120, 0, 1500, 240);
    Label13.move(120, 240, 1500, 240);
    Label12.setVisible(false);
    Label13.setVisible(false);

    for (int le = 0; le < 8; ++le) {
        const int top = StripPitch * (le + 1);
        plat::PictureBox& s = strip(le);
        s.move(StripLeft, top, strip::StripWidth, strip::StripHeight);
        s.setBackColor(plat::colors::LightGrey);
        plat::Label& name = nameLabel(le);
        name.move(0, top, LabelWidth, LabelHeight);
        name.setAlignment(plat::Label::AlignCenter);
        name.setCaption(QStringLiteral("LE-%1").arg(le + 1));
        plat::Label& mode = modeLabel(le);
        mode.move(0, top + 240, LabelWidth, LabelHeight);
        mode.setAlignment(plat::Label::AlignCenter);
        mode.setCaption(QStringLiteral(" "));
    }

    // Diagnostic row at the top of the scale, and a note above each strip.
    plat::Label* row[14] = {&Label122, &Label123, &Label124, &Label125, &Label126, &Label127, &Label128,
                            &Label129, &Label130, &Label131, &Label132, &Label133, &Label134, &Label135};
    // The even slots of the row take these captions in turn (slot i uses rowCaptions[i / 2]). The
    // odd slots show their own control name until something else fills them.
    const char* rowCaptions[7] = {">", "Ref=", "=", "<", "We=", "Valeur=", "we/10="};
    for (int i = 0; i < 14; ++i) {
        // The slots are 690 twips apart from x 1800, so slot 13 starts at 10770.
        row[i]->move(1800 + 690 * i, 60, 690, 240);
        row[i]->setCaption(i % 2 == 0 ? QString::fromUtf8(rowCaptions[i / 2]) : row[i]->name());
        row[i]->setVisible(false);
    }
    plat::Label* notes[8] = {&Label101, &Label102, &Label103, &Label100, &Label104, &Label105, &Label87, &Label88};
    const char* noteModes[8] = {"Label1", "Label2", "Label11", "Label17", "Label18", "Label19", "Label87", "Label88"};
    for (int le = 0; le < 8; ++le) {
        // Each note sits 255 twips above its strip, so LE-1's note is at 465.
        notes[le]->move(9120, StripPitch * (le + 1) - 255, 3300, 240);
        // QString::arg fills the lowest-numbered marker first and fills every copy of it. Both %2
        // therefore become le: for le 0 the caption reads "Label1, No=0, Picture2, Indice=0, LE1".
        notes[le]->setCaption(QStringLiteral("%1, No=%2, Picture%3, Indice=%2, LE%4")
                                  .arg(QLatin1String(noteModes[le]))
                                  .arg(le)
                                  .arg(le + 2)
                                  .arg(le + 1));
        notes[le]->setVisible(false);
    }

    Label41.move(840, 6840, 5655, 255);
    Label41.setBackColor(Panel);

    // Symmetric-cycle panel: a row every 255 twips from 7200.
    struct Row {
        plat::Label* caption;
        const char* text;
        plat::Label* value;
        const char* initial;
        plat::Label* unit;
        const char* unitText;
    };
    const Row rows[6] = {
        {&Label31, "Compteur cycles effectués ....", &Label32, "0", nullptr, nullptr},
        {&Label24, "Step curseur ..........................", &Label25, "0", nullptr, nullptr},
        {&Label26, "Durée jours ou nuits ..................", &Label20, "0", &Label34, " Minutes"},
        {&Label27, "Durée de cycle complet ..........", &Label21, "0", &Label33, " Heure(s)"},
        {&Label29, "JMA (start) ................................ ", &Label30, "-", nullptr, nullptr},
        {&Label28, "HMS (start) ..................................", &Label22, "-", nullptr, nullptr},
    };
    for (int i = 0; i < 6; ++i) {
        // The six rows go from 7200 down to 8475. The "Nombre de cycle max" row follows as row 6
        // at 8730.
        const int top = 7200 + 255 * i;
        // The dotted leaders run on under the value, which is right-aligned
        // on a transparent back.
        rows[i].caption->move(840, top, 2760, 225);
        rows[i].caption->setFontSize(7);
        rows[i].caption->setBackStyle(0);
        rows[i].caption->setCaption(QString::fromUtf8(rows[i].text));
        rows[i].value->move(2880, top, 855, 225);
        rows[i].value->setAlignment(plat::Label::AlignRight);
        rows[i].value->setBackStyle(0);
        rows[i].value->setCaption(QString::fromUtf8(rows[i].initial));
        if (rows[i].unit) {
            rows[i].unit->move(3735, top, 840, 225);
            rows[i].unit->setCaption(QString::fromUtf8(rows[i].unitText));
        }
    }
    Label35.move(840, 7200 + 255 * 6, 2040, 225);
    Label35.setCaption(QStringLiteral("Nombre de cycle max :"));
    Text1.move(2880, 7200 + 255 * 6, 855, 255);
    // "1" is the number of cycles shown until the user changes it.
    Text1.setText(QStringLiteral("1"));
    Label106.move(3795, 7200 + 255 * 6, 120, 225);
    Label106.setCaption(QString());
    // The symmetric panel starts hidden. The Symmetric item's idle path shows Text1, and ConfigSym
    // shows the whole panel.
    ConfigNormal();

    StartSortie.move(10440, 7320, 1935, 975);
    StartSortie.setCaption(QStringLiteral("START LE"));

    Line1.setPoints(240, 9240, 12480, 9240);
    plat::Label* values[25] = {&Label77, &Label53, &Label42, &Label111, &Label82, &Label80, &Label81,
                               &Label78, &Label83, &Label98, &Label96, &Label115, &Label107, &Label109,
                               &Label94, &Label95, &Label97, &Label84, &Label99, &Label69, &Label70,
                               &Label71, &Label93, &Label113, &Label86};
    // Each caption reaches its value's column; in the small type of the
    // cycle block's captions the longest fits there.
    const int captionLeft[3] = {3720, 6600, 9480}, valueLeft[3] = {5520, 8400, 11520};
    for (int i = 0; i < 25; ++i) {
        // Eleven rows fit in each column. Items 0-10 go in column 0, 11-21 in column 1 and 22-24
        // in column 2, 240 twips apart from 9360. Each caption's width is its value's left minus
        // its own left: 1800, 1800 or 2040.
        const int column = i / 11, top = 9360 + 240 * (i % 11);
        // These captions are created here by index, not declared like the other controls.
        // `LabelDiag` owns them.
        LabelDiag[i] = std::make_unique<plat::Label>(*this, QStringLiteral("LabelDiag"), i);
        LabelDiag[i]->move(captionLeft[column], top, valueLeft[column] - captionLeft[column], 225);
        LabelDiag[i]->setFontSize(7);
        LabelDiag[i]->setCaption(QString::fromUtf8(DiagCaptions[i]));
        values[i]->move(valueLeft[column], top, 840, 225);
        values[i]->setCaption(QString());
    }

    // The lists only hold the image names and their date keys that Timer1 gathers, so they are
    // never shown.
    List1.setVisible(false);
    List2.setVisible(false);
    mnu3Liste.setVisible(false);
}

plat::FormTimer& SelectionStart::symTimer(int le)
{
    // le must be 0-7. LE-7 and LE-8 use Timer16 and Timer17, not Timer10 and Timer11.
    plat::FormTimer* timers[8] = {&Timer4, &Timer5, &Timer6, &Timer7, &Timer8, &Timer9, &Timer16, &Timer17};
    return *timers[le];
}

QString SelectionStart::modeText(int mode) { return modeCaption(mode); }

void SelectionStart::Timer1_Timer()
{
    State& s = p_.s;
    Picture1.canvas().cls();
    Label12.setVisible(false);
    Label13.setVisible(false);
    setHeight(HeightOpened);
    setLeft(s.scheduler->StartFenetreLeft);
    setTop(s.scheduler->StartFenetreTop);
    // keepOnScreen runs after the saved left and top have been applied.
    keepOnScreen();   // a saved place off every screen would leave the window out of reach
    opened_ = true;
    // Timer2 redraws the scale and time cursor over the canvas just cleared.
    Timer2.setEnabled(true);

    // An LE without a recorded mode keeps its caption.
    for (int le = 0; le < 8; ++le)
        for (int m = 0; m <= 7; ++m)
            if (s.schedule->SelectionMode[le][m] == 1) modeLabel(le).setCaption(modeText(m));

    // The newest day with a saved LE-1 image: names keyed year.month.day.
    const QStringList names =
        p_.rt.drive.list(s.common->BaseFolder + QStringLiteral("\\Images_Traces"), plat::Drive::Kind::Files);
    List1.clear();
    List2.clear();
    QString newestKey, newestDay;
    for (const QString& name : names) {
        if (!name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) continue;
        // Only names whose two characters at that place read "02" count. The key puts the year
        // first so that comparing keys as text orders the days.
        if (plat::mid(name, 12, 2) != QLatin1String("02")) continue;
        const QString t = plat::left(name, 10);
        const QString key = plat::right(t, 4) + QLatin1Char('.') + plat::mid(t, 4, 2) + QLatin1Char('.')
                            + plat::left(t, 2);
        List1.addItem(name);
        List2.addItem(key);
        // This is plain text comparison. Because newestKey starts empty, the first matching file
        // always becomes the newest.
        if (key > newestKey) {
            newestKey = key;
            newestDay = plat::left(t, 2) + QLatin1Char('.') + plat::mid(t, 4, 2) + QLatin1Char('.')
                        + plat::right(t, 4);
        }
    }
    // Strips are reloaded only when the newest saved day is today, in the same format that
    // start-up loads with. Only LEs in normal mode are reloaded; the others keep their strip.
    if (!newestDay.isEmpty() && newestDay == imageDate(p_.rt.time.wallClock().date())) {
        for (int le = 0; le < 8; ++le)
            if (mode(le) == strip::Normal) loadDayImage(le, newestDay);
    }
    Timer1.setEnabled(false);
}

void SelectionStart::Timer2_Timer()
{
    State& s = p_.s;
    StripModel& m = model();
    plat::Canvas& c = Picture1.canvas();
    c.cls();
    // There are 25 hour marks, for hours 0 to 24. Hour h sits at 720 + UnitsPerHour * h. Its label
    // moves left 75 twips for one digit or 150 for two, to centre it over the dotted line, which
    // is drawn every 60 twips from 600 to 6300.
    for (int h = 0; h <= 24; ++h) {
        const int x = StripLeft + strip::UnitsPerHour * h;
        c.setCurrentX(x - (h <= 9 ? 75 : 150));
        c.setCurrentY(6350);
        c.print(plat::vbStr(h));
        for (int y = 600; y <= 6300; y += 60) c.pset(x, y, DarkBlue);
    }
    s.common->HeureCourante = p_.rt.timeText();
    s.common->DateCourante = p_.rt.dateText();
    // The cursor's x comes from the current time, and the model keeps it for the other strip code.
    // It is drawn as a slanted stub, a full-height line and a box holding the time text.
    m.CurseurHeureX = curseurHeureX(s.common->HeureCourante);
    const int C = m.CurseurHeureX;
    c.line(C, 195, C + 130, 330, plat::colors::Blue);
    c.line(C, 195, C, 6300, plat::colors::Blue);
    c.line(C + 130, 200, C + 880, 405, CursorBox, plat::Canvas::Box);
    c.setCurrentX(C + 180);
    c.setCurrentY(210);
    c.print(s.common->HeureCourante);
    // This timer is a one-shot, so the scale is redrawn only when some code enables Timer2 again.
    Timer2.setEnabled(false);
}

void SelectionStart::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    SchedulerState& sc = model();
    // All sixteen selector labels go back to the button face on every close.
    for (int le = 0; le < 8; ++le) {
        nameLabel(le).setBackColor(plat::ButtonFace);
        modeLabel(le).setBackColor(plat::ButtonFace);
    }
    // A window never opened in this session stands where it was made, not
    // where it was saved: the saved place is kept.
    if (opened_) {
        sc.StartFenetreLeft = left();
        sc.StartFenetreTop = top();
    }
    // A file that cannot be written is skipped: the window closes all the same.
    // A file start-up could not read keeps its place unless the user has
    // placed the window this session.
    writeSettingsUnlessUnread(p_, PositionFile, opened_, [&] {
        return plat::writeLines(p_.rt.drive, inBase(p_.s, PositionFile),
                                {plat::printForm(sc.StartFenetreLeft), plat::printForm(sc.StartFenetreTop), QString(),
                                 QString(), QString(), QString()});
    });
    // Cancelling the unload keeps the form and its state alive. Only hide() runs, so the next
    // opening reuses this object.
    cancel = 1;
    hide();
}

void SelectionStart::Picture1_MouseMove(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    // These labels show only while the diagnostic panel is visible, because Picture11_Click
    // toggles them with it.
    Label12.setCaption(QStringLiteral("X= ") + plat::vbCStr(X));
    Label13.setCaption(QStringLiteral("Y= ") + plat::vbCStr(Y));
    setMousePointer(plat::Form::DefaultPointer);
}

void SelectionStart::Picture11_Click()
{
    SchedulerState& sc = *p_.s.scheduler;
    // FlagAffDiagnostic holds the toggle: 0 means hidden, so a click shows the panel and sets it
    // to 1. The window's height follows, to bring the diagnostic area into view.
    const bool show = sc.FlagAffDiagnostic == 0;
    sc.FlagAffDiagnostic = show ? 1 : 0;
    for (plat::Label* l : {&Label101, &Label102, &Label103, &Label100, &Label104, &Label105, &Label87, &Label88,
                           &Label12, &Label13, &Label122, &Label123, &Label124, &Label125, &Label126, &Label127,
                           &Label128, &Label129, &Label130, &Label131, &Label132, &Label133, &Label134, &Label135})
        l->setVisible(show);
    setHeight(show ? HeightDiagnostic : HeightNoDiagnostic);
}

namespace {
template <class F>
void forSymPanel(SelectionStart& w, F f)
{
    // These are the seventeen controls of the symmetric-cycle panel, covering its six rows, the
    // max-cycles row, Text1 and Label106.
    for (plat::Control* c : std::initializer_list<plat::Control*>{
             &w.Label20, &w.Label21, &w.Label22, &w.Label24, &w.Label25, &w.Label26, &w.Label27, &w.Label28,
             &w.Label29, &w.Label30, &w.Label31, &w.Label32, &w.Label33, &w.Label34, &w.Label35, &w.Text1,
             &w.Label106})
        f(*c);
}
} // namespace

void SelectionStart::ConfigNormal()
{
    forSymPanel(*this, [](plat::Control& c) { c.setVisible(false); });
}

void SelectionStart::ConfigSym()
{
    forSymPanel(*this, [](plat::Control& c) { c.setVisible(true); });
}

plat::Label& SelectionStart::nameLabel(int le)
{
    // le must be 0-7. LE-7 and LE-8 map to Label89 and Label90.
    plat::Label* labels[8] = {&Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label89, &Label90};
    return *labels[le];
}

plat::Label& SelectionStart::modeLabel(int le)
{
    // le must be 0-7. These are the labels whose caption shows the recorded mode, and LE-7 and
    // LE-8 use Label120 and Label121.
    plat::Label* labels[8] = {&Label1, &Label2, &Label11, &Label17, &Label18, &Label19, &Label120, &Label121};
    return *labels[le];
}

plat::Menu& SelectionStart::pasteItem(int le)
{
    // le must be 0-7. The items for LE-7 and LE-8 are spelled MnuLE7 and MnuLE8.
    plat::Menu* items[8] = {&mnuLE1, &mnuLE2, &mnuLE3, &mnuLE4, &mnuLE5, &mnuLE6, &MnuLE7, &MnuLE8};
    return *items[le];
}

} // namespace orv
