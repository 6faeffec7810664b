#pragma once
// StartRig with the user's hands: the program's windows shown (offscreen),
// presses and clicks sent through Qt's event path to their widgets, pop-up
// items clicked in the real pop-up menu, menu commands triggered as the menu
// bar triggers them; LEs told by le-sim to fall silent and talk again; and
// the command frames each LE took, read from le-sim's trace.

#include "e2e/StartRig.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "shell/LinkRequest.h"
#include "shell/Log.h"
#include "shell/MainPanels.h"
#include "shell/ParamReadService.h"
#include "shell/Program.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace startrig {

class UserRig : public StartRig {
protected:
    // StartRig::bringUp, then the main window and START LE's window on
    // screen, and every pop-up a real one while picks are queued.
    void startWith(int count, const std::vector<int>& les, const QStringList& extra = {})
    {
        bringUp(count, les, extra);
        if (HasFatalFailure()) return;
        rig->dialogs.onPopup = [this](plat::Menu& menu) { realPopup(menu); };
        logForm(rig->prog()).show();
        start().show();
    }

    // A press of the mouse `button` on LE n's label; a left press opens
    // the run-mode pop-up, where the item `item` is clicked (none: the
    // pop-up is closed with Escape).
    void pressLabel(int n, Qt::MouseButton button, const QString& item = {})
    {
        if (button == Qt::LeftButton) picks.push_back(item);
        plat::Label& label = leStrips(rig->log()).Label26[n - 1];
        label.setVisible(true);
        QTest::mouseClick(label.widget(), button, {}, QPoint(10, 5));
    }
    // LE n in asymmetric mode, chosen in its label's pop-up, with a window
    // around the whole day: it opens at the first tick after START LE.
    void allDayAsymByMouse(int n)
    {
        pressLabel(n, Qt::LeftButton, "MListeAsymetrique");
        transition(n, 0, "00", "00");
        transition(n, 1, "24", "00");
        ASSERT_TRUE(waitUntil([&] { return start().modeLabel(n - 1).caption() == "Asym"; }));
    }
    // "Stop LE" in the pop-up of LE n's pane of the trace area (LE-1 to
    // LE-4 on the top row, LE-5 to LE-8 below).
    void stopOnTracePane(int n)
    {
        picks.push_back("mnuStopLEx");
        constexpr int paneWidthPx = 2343 / 15;
        constexpr int paneHeightPx = 2107 / 15;
        QTest::mouseClick(mainPanels(rig->log()).Picture13.widget(), Qt::LeftButton, {},
                          QPoint((n - 1) % 4 * paneWidthPx + 10, (n - 1) / 4 * paneHeightPx + 10));
    }
    // A left click near the left end of the control, half-way down: on a
    // check box or an option button, on its box.
    static void click(plat::Control& c)
    {
        QWidget* w = c.widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }
    static void trigger(plat::Menu& m) { m.action()->trigger(); }

    // le-sim's LE n puts no frame on the line from its next one on, or
    // talks again.
    void silence(int n, bool on) { ASSERT_TRUE(sim->request(n, on ? "silent" : "talk")); }
    // Waits until nothing has come from LE n for three periods: the silence
    // asked for has begun.
    void waitSilent(int n)
    {
        const qint64 fromUs = monotonicUs();
        ASSERT_TRUE(waitUntil([&] {
            const auto& ev = sim->events(n);
            return !ev.empty() && monotonicUs() - std::max(ev.back().us, fromUs) > 3 * kPeriodMs * 1000;
        }));
    }

    // LE n's read before a start is on the line, its request not sent yet
    // (the LE is silent).
    bool readWaitsOnLine(int n)
    {
        return rig->prog().ParamReads->ParamReadQueued(n - 1) && rig->prog().s.request->ReadParamRequest[n - 1] == 1;
    }

    // The command frames LE n took from fromUs on.
    std::vector<QByteArray> taken(int n, qint64 fromUs)
    {
        std::vector<QByteArray> out;
        for (const LeSimProcess::Event& e : sim->events(n))
            if (e.us >= fromUs && e.kind == LeSimProcess::Event::Command) out.push_back(e.command);
        return out;
    }
    // Of those, the ones whose position `pos` holds `value`.
    std::vector<QByteArray> taken(int n, qint64 fromUs, int pos, int value)
    {
        std::vector<QByteArray> out;
        for (const QByteArray& c : taken(n, fromUs))
            if (uint8_t(c[pos]) == value) out.push_back(c);
        return out;
    }
    int startsTaken(int n, qint64 fromUs) { return int(taken(n, fromUs, le::pos::StartStop, 1).size()); }
    int readsTaken(int n, qint64 fromUs) { return int(taken(n, fromUs, le::pos::Bank, le::BankReadParam).size()); }

    // LE n was sent neither a read nor a start from fromUs on, the history
    // has no start of it, and it stands at rest.
    void expectNeitherReadNorStarted(int n, qint64 fromUs)
    {
        EXPECT_EQ(startsTaken(n, fromUs), 0);
        EXPECT_EQ(readsTaken(n, fromUs), 0);
        EXPECT_FALSE(inHistory(QStringLiteral("LE%1  Starting LE ").arg(n)));
        EXPECT_EQ(rig->prog().s.status->PhaseLP[n - 1], 0);
    }
    // Waits until LE n has taken `frames` frames after fromUs: what must not
    // follow has had its time.
    void waitFrames(int n, qint64 fromUs, size_t frames)
    {
        ASSERT_TRUE(waitUntil([&] { return taken(n, fromUs).size() >= frames; }));
    }
    // Items to click in the next real pop-ups, in order.
    std::deque<QString> picks;

private:
    // The pop-up opens as the program shows it, and the queued item is
    // clicked in it with the mouse; what the menu returned is handed to the
    // scripted dialogs as their choice, so the program runs that item.
    void realPopup(plat::Menu& menu)
    {
        if (picks.empty()) return;
        const QString item = picks.front();
        picks.pop_front();
        QMenu* shown = menu.submenu();
        QTimer::singleShot(0, shown, [shown, item] {
            for (QAction* a : shown->actions()) {
                if (!item.isEmpty() && a->objectName() == item && a->isVisible() && a->isEnabled()) {
                    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(a).center());
                    return;
                }
            }
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        QAction* chosen = shown->exec(QPoint(0, 0));
        rig->dialogs.popupChoices.push_front(chosen ? chosen->objectName() : QString());
    }
};

} // namespace startrig
