#pragma once
// The warning that the base folder cannot be written. A settings file or a
// history line that cannot be written is otherwise lost without a word (the
// routines that write them go on as if it had been): the first such failure
// of a run in BaseFolder tells the user once, naming the folder, and the
// program goes on.

#include <QString>

namespace orv {

class Program;

// The text of the warning box for the folder `folder` ("C:\LightCtl").
QString unwritableFolderMessage(const QString& folder);

// Has the drive tell the program of every file it could not write, for as
// long as `p` lives (Program's constructor and destructor call them).
void watchBaseFolderWrites(Program& p);
void unwatchBaseFolderWrites(Program& p);

} // namespace orv
