#pragma once
// The warning that a file of the base folder cannot be written. A settings
// file or a history line that cannot be written is otherwise lost without a
// word (the routines that write them go on as if it had been): a failure in
// BaseFolder tells the user, and the program goes on. When the folder takes
// no new file, the box names the folder, once a run; otherwise it names the
// file, once a run per file. A failure during quit is told before the
// program ends.

#include <QString>

namespace orv {

class Program;

// The text of the warning box for the folder `folder` ("C:\LightCtl").
QString unwritableFolderMessage(const QString& folder);
// The text of the warning box for one file ("C:\LightCtl\Histo.txt").
QString unwritableFileMessage(const QString& file);

// Shows the warnings still waiting for the event loop; Program::End calls it
// so that a write that failed while quitting is told.
void showWriteWarningsBeforeTheEnd(Program& p);

// Has the drive tell the program of every file it could not write, for as
// long as `p` lives (Program's constructor and destructor call them).
void watchBaseFolderWrites(Program& p);
void unwatchBaseFolderWrites(Program& p);

} // namespace orv
