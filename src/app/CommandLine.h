#pragma once
// The program's command line, read before anything else is made (no Qt
// application, no drive folder): --help and --version answer and end, an
// argument the program does not know ends it with its usage. Qt's own
// options (-platform, -style, -display, ...) are left to Qt.

#include <string>

namespace orv {

struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    std::string refused;   // the argument refused, for Refuse
};

CommandLine readCommandLine(int argc, const char* const* argv);

// The usage text, ending with a line end.
std::string usageText();
// "orvane <version>" and a line end.
std::string versionText();

} // namespace orv
