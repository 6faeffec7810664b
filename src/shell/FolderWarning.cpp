#include "shell/FolderWarning.h"

#include "platform/Dialogs.h"
#include "platform/Drive.h"
#include "platform/TimeSource.h"
#include "shell/Program.h"
#include "shell/ShellState.h"
#include "shell/State.h"

#include <memory>

namespace orv {

namespace {

// The base folder as its files are named: BaseFolder, or the drive's root
// when start-up found none.
QString baseFolderText(const State& s)
{
    return s.common->BaseFolder.isEmpty() ? QStringLiteral("C:\\") : s.common->BaseFolder;
}

void writeFailed(Program& p, const std::shared_ptr<bool>& alive, const QString& winPath)
{
    State& s = p.s;
    if (s.shell->BaseFolderWriteWarned || !baseFolderKnown(s)) return;
    const plat::Drive& drive = p.rt.drive;
    const QString folder = baseFolderText(s);
    if (!drive.liesDirectlyIn(winPath, folder)) return;
    s.shell->BaseFolderWriteWarned = 1;
    // The write may come from a receive routine or a timer, which never wait
    // for the user: the box waits outside it.
    p.rt.time.post([&p, alive, folder] {
        if (!*alive) return;
        p.rt.dispatch([&] {
            p.rt.dialogs.msgBox(unwritableFolderMessage(folder), int(plat::mb::OKOnly) | int(plat::mb::Exclamation),
                                QStringLiteral(" Warning!"));
        });
    });
}

} // namespace

QString unwritableFolderMessage(const QString& folder)
{
    return QStringLiteral("The folder %1 cannot be written: the settings and the history are not saved ! ").arg(folder);
}

void watchBaseFolderWrites(Program& p)
{
    auto alive = std::make_shared<bool>(true);
    p.rt.drive.setWriteFailureHandler([&p, alive](const QString& winPath) { writeFailed(p, alive, winPath); });
    p.s.shell->WriteWarningAlive = alive;
}

void unwatchBaseFolderWrites(Program& p)
{
    if (p.s.shell->WriteWarningAlive) *p.s.shell->WriteWarningAlive = false;
    p.rt.drive.setWriteFailureHandler(nullptr);
}

} // namespace orv
