/*
 * Shows each day's occupation images of LE-1 to LE-8 as eight grey strips under a dotted 24-hour
 * scale. Form_Load only arms Timer1; its single tick draws the scale and fills List3 with the days
 * found in the images folder, newest first. Clicking a day in List3 loads that day's eight bitmaps
 * and arms the timer again, so the scale is redrawn and the day list rebuilt. Clicking a strip
 * scans its band row for green runs and lists where each starts and ends, with the time of day
 * that Calcul derives from the position.
 */
#include "traces/VisualiserImagesHMS.h"

#include "platform/Drive.h"
#include "platform/VbText.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "traces/TracesState.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int ClientWidth = 12720;
constexpr int ClientHeight = 10200;
constexpr int StripLeft = 720;
constexpr int StripWidth = 11535;
constexpr int StripHeight = 375;
constexpr int StripPitch = 720;
// A day of 24 hours spans 24 × 480 = 11520 positions, so a strip-local x runs from 0 to ScanEnd,
// and 480 / 60 gives the 8 positions per minute that Calcul uses.
constexpr int TwipsPerHour = 480;
constexpr int ScanRow = 150;        // the row of a strip that holds the occupation band
constexpr int ScanEnd = 11519;      // last position of the day
constexpr plat::Color Occupied = plat::colors::Green;   // 65280
constexpr plat::Color StripGrey = plat::colors::LightGrey;
constexpr plat::Color ScaleBlue = plat::rgb(0, 0, 128);
// The hour scale runs down past the lowest strip, so that its numbers stand
// below all eight strips instead of under the LE-7 strip.
constexpr int ScaleTop = 600;
constexpr int ScaleBottom = StripPitch * 8 + StripHeight + 45;   // 6180
// The hour numbers stand 75 below the foot of the dotted lines, at 6255.
constexpr int ScaleNumbersY = ScaleBottom + 75;
// Index le gives the suffix of LE-(le+1), so LE-1 reads "_02.bmp" and LE-8 reads "_09.bmp".
const char* const StripSuffix[8] = {"_02.bmp", "_03.bmp", "_04.bmp", "_05.bmp",
                                    "_06.bmp", "_07.bmp", "_08.bmp", "_09.bmp"};

// Paths built on this folder use backslashes; List3_Click passes each one through hostPath before
// it loads the file.
QString imagesFolder(const Program& p) { return p.s.common->BaseFolder + QStringLiteral("\\Images_Traces\\"); }

} // namespace

VisualiserImagesHMS::VisualiserImagesHMS(Program& p)
    : plat::Form(p.rt, "VisualiserImagesHMS"), p_(p),
      strips_{&Picture1, &Picture2, &Picture3, &Picture4, &Picture5, &Picture6, &Picture7, &Picture8}
{
    setCaption(QStringLiteral(" Occupation des LE-x"));
    setClientSize(ClientWidth, ClientHeight);
    FormSurface.move(0, 0, ClientWidth, ClientHeight);

    Label9.move(720, 240, 3375, 255);
    Label10.move(8040, 120, 855, 255);
    Label11.move(8040, 360, 855, 255);
    plat::Label* captions[8] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label14, &Label15};
    for (int le = 0; le < 8; ++le) {
        // The rows stand 720 apart from 720, so LE-8's strip ends at 5760 + 375 = 6135, just above
        // ScaleBottom.
        const int top = StripPitch * (le + 1);
        captions[le]->move(120, top, 495, 255);
        captions[le]->setCaption(QStringLiteral("LE-%1").arg(le + 1));
        captions[le]->setBackStyle(0);
        plat::PictureBox& s = strip(le);
        s.move(StripLeft, top, StripWidth, StripHeight);
        s.setBackColor(StripGrey);
    }
    Label9.setBackStyle(0);
    Label10.setBackStyle(0);
    Label11.setBackStyle(0);
    List3.move(720, 7560, 1455, 2010);
    List2.move(9240, 6960, 3135, 2790);
    List1.move(2280, 7560, 1455, 2010);
    // List1 stays hidden; listDays uses it to hold the keys in ascending order before it copies
    // them into List3.
    List1.setVisible(false);

    Timer1.onTimer = [this] { Timer1_Timer(); };
    List3.onClick = [this] { List3_Click(); };
    // Only LE-1 to LE-6 get mouse handlers, so the LE-7 and LE-8 strips answer neither clicks nor
    // moves.
    for (int le = 0; le < 6; ++le) {
        strip(le).onMouseDown = [this, le](const plat::MouseArgs&) { Picture_MouseDown(le); };
        strip(le).onMouseMove = [this, le](const plat::MouseArgs& a) { Picture_MouseMove(le, a); };
    }
}

void VisualiserImagesHMS::Form_Load()
{
    Label9.setCaption(QString());
    Timer1.setEnabled(true);
}

// Splits a strip-local position into hours and minutes and leaves the text in the shared
// HeureMinute, which Picture_MouseDown reads straight after. For example, x = 1000 gives 2 hours,
// a remainder of 40 and 5 minutes, so the text is " 2h05".
void VisualiserImagesHMS::Calcul(int32_t& x)
{
    const int32_t hours = x / TwipsPerHour;
    const int32_t minutes = (x - TwipsPerHour * hours) / 8;
    p_.s.traces->HeureMinute = QStringLiteral(" %1h%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

void VisualiserImagesHMS::Timer1_Timer()
{
    drawHourScale();
    listDays();
    // The timer is turned off after one tick, so the scale and the list are built once for each
    // Form_Load or List3 click.
    Timer1.setEnabled(false);
}

void VisualiserImagesHMS::drawHourScale()
{
    plat::Canvas& c = FormSurface.canvas();
    c.setForeColor(plat::colors::Black);
    // Draws 25 lines for hours 0 to 24, at x = 720 to 12240, each dotted every 60 from 600 down to
    // 6180.
    for (int h = 0; h <= 24; ++h) {
        const int x = StripLeft + TwipsPerHour * h;
        for (int y = ScaleTop; y <= ScaleBottom; y += 60) c.pset(x, y, ScaleBlue);
        // The label is shifted left by 75 for a single digit and by 150 for two digits, to stand
        // about centred on its line.
        c.setCurrentX(h < 10 ? x - 75 : x - 150);
        c.setCurrentY(ScaleNumbersY);
        c.print(QStringLiteral(" %1").arg(h));
    }
}

// A day is available when its LE-1 image is in the folder: a ".bmp" whose
// characters 12 and 13 read "02" ("dd.mm.yyyy_02.bmp"). Its key, " yyyy.mm.dd"
// from the name's first ten characters, sorts by date as text; a name that
// is no date still gives a key, whose day then shows plain grey strips. A
// day is listed once.
void VisualiserImagesHMS::listDays()
{
    List1.clear();
    QStringList keys;
    for (const QString& name : p_.rt.drive.list(imagesFolder(p_), plat::Drive::Kind::Files)) {
        if (!name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) continue;
        if (plat::mid(name, 12, 2) != QLatin1String("02")) continue;
        const QString d = plat::left(name, 10);
        const QString key = QStringLiteral(" ") + plat::mid(d, 7, 4) + QStringLiteral(".") + plat::mid(d, 4, 2)
                            + QStringLiteral(".") + plat::left(d, 2);
        if (!keys.contains(key)) keys << key;
    }
    std::sort(keys.begin(), keys.end());
    for (const QString& k : keys) List1.addItem(k);
    // Copies the keys from the last to the first, so List3 shows the newest day at the top. List3
    // itself is not cleared here; List3_Click empties it after arming the timer, so the next tick
    // fills it afresh.
    for (int i = List1.listCount() - 1; i >= 0; --i) List3.addItem(List1.list(i));
}

void VisualiserImagesHMS::List3_Click()
{
    const QString key = List3.list(List3.listIndex());
    if (key.isEmpty()) return;
    Timer1.setEnabled(true);
    // Turns the key " yyyy.mm.dd" back into the file prefix "dd.mm.yyyy". The key reads right(2)
    // for the day, mid(7,2) for the month and mid(2,4) for the year.
    const QString date = plat::right(key, 2) + QStringLiteral(".") + plat::mid(key, 7, 2) + QStringLiteral(".")
                         + plat::mid(key, 2, 4);
    // A day image that is missing or unreadable leaves its strip plain grey.
    for (int le = 0; le < 8; ++le) {
        const QString path = imagesFolder(p_) + date + QString::fromLatin1(StripSuffix[le]);
        plat::Canvas& c = strip(le).canvas();
        const auto image = p_.rt.drive.fileExists(path) ? plat::Canvas::load(p_.rt.drive.hostPath(path))
                                                         : std::nullopt;
        if (image)
            c.setPicture(*image);
        else
            c.clearPicture();
    }
    Label9.setCaption(QStringLiteral("Visualise la date du : ") + date);
    List3.clear();
}

void VisualiserImagesHMS::Picture_MouseDown(int le)
{
    const plat::Canvas& c = strip(le).canvas();
    List2.clear();
    bool occupied = false;
    // Position 0 is never scanned. A run still green at ScanEnd gets an "H=" line and no closing
    // "L=" line.
    for (int32_t x = 1; x <= ScanEnd; ++x) {
        const plat::Color colour = c.point(x, ScanRow);
        if (colour == Occupied && !occupied) {
            occupied = true;
            // A run from 960 to 1440 gives " 2h00" on its "H=" line and " 3h00" on its "L=" line;
            // the "L=" line also shows the first colour that is not green.
            Calcul(x);
            List2.addItem(QString::number(x) + QStringLiteral("  H= ") + QString::number(Occupied)
                          + QStringLiteral("      ") + p_.s.traces->HeureMinute);
        } else if (colour != Occupied && occupied) {
            Calcul(x);
            List2.addItem(QString::number(x) + QStringLiteral("  L= ") + QString::number(colour)
                          + QStringLiteral("  ") + p_.s.traces->HeureMinute);
            occupied = false;
        }
    }
}

void VisualiserImagesHMS::Picture_MouseMove(int le, const plat::MouseArgs& a)
{
    const QString x = QString::number(int(a.x));
    const QString y = QString::number(int(a.y));
    // Only LE-1's strip adds the "X= " and "Y= " prefixes; the other strips show the bare numbers.
    Label10.setCaption(le == 0 ? QStringLiteral("X= ") + x : x);
    Label11.setCaption(le == 0 ? QStringLiteral("Y= ") + y : y);
}

} // namespace orv
