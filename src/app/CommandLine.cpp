/*
 * Sorts the command line into help, version, refusal or a run. A first pass looks only for -h,
 * --help and --version, so these answer wherever they stand, even after an unknown argument. A
 * second pass walks the arguments, skipping Qt's own options and the value after those that take
 * one, and refuses the first argument that is none of them. The usage and version texts are fixed
 * strings built here.
 */
#include "app/CommandLine.h"

#include <cstring>

#ifndef ORVANE_VERSION
// When the build defines no ORVANE_VERSION, --version prints this word in its place.
#define ORVANE_VERSION "unknown"
#endif

namespace orv {

namespace {

// Qt's documented application options, spelt with one dash or two: those
// that take the next argument as their value, and those that stand alone.
const char* const QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                      "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session",
                                      "display", "style", "stylesheet"};
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// Those that may carry their value after "=".
const char* const QtJoinedOptions[] = {"style=", "stylesheet=", "qmljsdebugger="};

// The option's name without its one or two leading dashes; null for an
// argument that is no option.
const char* optionName(const char* arg)
{
    // An argument that does not start with a dash, and a lone "-", are no option; "-style" and
    // "--style" both give "style".
    if (arg[0] != '-' || arg[1] == '\0') return nullptr;
    return arg[1] == '-' ? arg + 2 : arg + 1;
}

template <size_t N>
bool oneOf(const char* name, const char* const (&names)[N])
{
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

template <size_t N>
bool startsWithOneOf(const char* name, const char* const (&prefixes)[N])
{
    for (const char* p : prefixes)
        if (std::strncmp(name, p, std::strlen(p)) == 0) return true;
    return false;
}

} // namespace

CommandLine readCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) return {CommandLine::Action::Help, {}};
        if (std::strcmp(arg, "--version") == 0) return {CommandLine::Action::Version, {}};
    }
    for (int i = 1; i < argc; ++i) {
        const char* name = optionName(argv[i]);
        // A value option given as the last argument has no value to take, so it falls through and
        // is refused below.
        if (name && oneOf(name, QtValueOptions) && i + 1 < argc) {
            ++i;
            continue;
        }
        if (name && (oneOf(name, QtFlagOptions) || startsWithOneOf(name, QtJoinedOptions))) continue;
        return {CommandLine::Action::Refuse, argv[i]};
    }
    // No arguments at all, or only Qt options, give the default action, Run.
    return {};
}

std::string usageText()
{
    return "Usage: orvane [--help | --version] [Qt options such as -platform NAME or -style NAME]\n"
           "Supervises and controls up to eight light engines over RS-232.\n"
           "\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n"
           "\n"
           "Environment:\n"
           "  ORVANE_COM<n>   the device of serial port COM<n> (1 to 14), e.g.\n"
           "                  ORVANE_COM1=/dev/ttyUSB0; default /dev/ttyS<n-1>\n"
           "  ORVANE_DRIVE_C  the folder that stands for drive C:, where the program\n"
           "                  keeps its files (Histo.txt among them); default\n"
           "                  $XDG_DATA_HOME/orvane, else ~/.local/share/orvane\n";
}

std::string versionText() { return std::string("orvane ") + ORVANE_VERSION + "\n"; }

} // namespace orv
