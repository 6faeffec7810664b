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

void showQueued(Program& p)
{
    QStringList& queued = p.s.shell->WriteWarningsQueued;
    while (!queued.isEmpty()) {
        const QString text = queued.takeFirst();
        p.rt.dialogs.msgBox(text, int(plat::mb::OKOnly) | int(plat::mb::Exclamation), QStringLiteral(" Warning!"));
    }
}

void writeFailed(Program& p, const std::shared_ptr<bool>& alive, const QString& winPath)
{
    State& s = p.s;
    if (s.shell->BaseFolderWriteWarned || !baseFolderKnown(s)) return;
    const plat::Drive& drive = p.rt.drive;
    const QString folder = baseFolderText(s);
    if (!drive.liesDirectlyIn(winPath, folder)) return;
    // The whole folder is told once a run; a single file that fails where
    // the folder takes new files is named, once a run per file.
    QString text;
    if (!drive.canCreateIn(folder)) {
        s.shell->BaseFolderWriteWarned = 1;
        text = unwritableFolderMessage(folder);
    } else {
        QStringList& told = s.shell->UnwritableFilesTold;
        if (told.contains(winPath, Qt::CaseInsensitive)) return;
        told << winPath;
        text = unwritableFileMessage(winPath);
    }
    s.shell->WriteWarningsQueued << text;
    // The write may come from a receive routine or a timer, which never wait
    // for the user: the box waits outside it, or comes before the program
    // ends, whichever is first.
    p.rt.time.post([&p, alive] {
        if (!*alive) return;
        p.rt.dispatch([&] { showQueued(p); });
    });
}

} // namespace

QString unwritableFolderMessage(const QString& folder)
{
    return QStringLiteral("The folder %1 cannot be written: the settings and the history are not saved ! ").arg(folder);
}

QString unwritableFileMessage(const QString& file)
{
    return QStringLiteral("The file %1 cannot be written: it is not saved ! ").arg(file);
}

void showWriteWarningsBeforeTheEnd(Program& p)
{
    if (p.s.shell->WriteWarningAlive && *p.s.shell->WriteWarningAlive) showQueued(p);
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
