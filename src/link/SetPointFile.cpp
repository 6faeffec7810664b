/*
 * Builds the path, defaults, readers, writer and warning for the eight-line power set-point file.
 * Both readers share one helper and differ only in the range they accept. A missing file gives
 * nothing rather than defaults.
 */
#include "link/SetPointFile.h"

#include "platform/Dialogs.h"
#include "platform/SeqFile.h"
#include "shell/SettingsReader.h"

namespace orv {

QString setPointFilePath(const QString& baseFolder) { return baseFolder + QLatin1Char('\\') + SetPointFileName; }

SetPoints defaultSetPoints()
{
    SetPoints v;
    v.fill(DefaultSetPoint);
    return v;
}

namespace {

std::optional<SetPoints> readWithin(Program& p, int lo, int hi)
{
    SettingsReader file(p, SetPointFileName);
    if (!file.found()) return std::nullopt;
    SetPoints values{};
    // Line i + 1 of the file feeds slot i, bounded by lo and hi, with DefaultSetPoint passed as
    // the fallback.
    for (int i = 0; i < int(values.size()); ++i) values[i] = int16_t(file.whole(i + 1, lo, hi, DefaultSetPoint));
    return values;
}

} // namespace

std::optional<SetPoints> readSetPoints(Program& p) { return readWithin(p, SetPointMin, SetPointMax); }

std::optional<SetPoints> readSetPointBytes(Program& p) { return readWithin(p, SetPointByteMin, SetPointByteMax); }

bool writeSetPointFile(const plat::Drive& drive, const QString& path, const SetPoints& values)
{
    auto out = plat::SeqFile::open(drive, path, plat::SeqFile::Mode::Output);
    if (!out) return false;
    bool ok = true;
    // ok sits after the call so a failed line does not stop the remaining lines from printing, and
    // the close result is counted too.
    for (int16_t v : values) ok = out->printNumber(v) && ok;
    return out->close() && ok;
}

void warnSetPointFile(plat::Dialogs& dialogs, const QString& what)
{
    dialogs.msgBox(
        QStringLiteral("The file ConsignePW2.ini cannot be %1: the power set-points are unchanged ! ").arg(what),
        int(plat::mb::OKOnly) | int(plat::mb::Exclamation), QStringLiteral(" Warning!"));
}

} // namespace orv
