// The program: the main window on real time, real dialogs, the mapped drive
// C:, real serial ports and the default printer.

#include "app/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/Drive.h"
#include "platform/PortDirectory.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"
#include "platform/TimeSource.h"
#include "platform/VbText.h"
#include "shell/Program.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    // Answered before any window, event loop or drive folder is made.
    const orv::CommandLine line = orv::readCommandLine(argc, argv);
    switch (line.action) {
    case orv::CommandLine::Action::Help:
        std::fputs(orv::usageText().c_str(), stdout);
        return 0;
    case orv::CommandLine::Action::Version:
        std::fputs(orv::versionText().c_str(), stdout);
        return 0;
    case orv::CommandLine::Action::Refuse:
        std::fprintf(stderr, "orvane: unknown argument: %s\n", line.refused.c_str());
        std::fputs(orv::usageText().c_str(), stderr);
        return 2;
    case orv::CommandLine::Action::Run:
        break;
    }

    plat::RealTimeSource::selectEventLoop();
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvane");
    // Number texts follow the system's decimal separator, as the program expects.
    plat::setDecimalSeparator(plat::systemDecimalSeparator());

    plat::RealTimeSource time;
    plat::QtDialogs dialogs;
    plat::Drive drive(plat::Drive::defaultRoot());
    plat::QtSerialFactory serial;
    plat::QtPrinter printer(drive.root());   // without a printer, documents are filed there
    plat::Runtime rt{time, dialogs, drive, serial, printer};

    orv::Program program(rt);
    orv::logForm(program).show();
    return app.exec();
}
