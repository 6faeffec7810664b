/*
 * Reads settings files from the base folder and keeps, for the run, which ones exist but cannot be
 * read and which have already been named in the history. SettingsReader wraps one file and notes a
 * fall-back each time a value is missing or rejected. The free functions share ShellState's
 * UnreadSettings and SettingsFallbackReported lists, compared case-insensitively.
 * writeSettingsUnlessUnread checks the first list, so only a save by the user writes over a marked
 * file.
 */
#include "shell/SettingsReader.h"

#include "platform/Drive.h"
#include "platform/VbText.h"
#include "shell/Log.h"
#include "shell/Program.h"
#include "shell/ShellState.h"
#include "shell/State.h"

namespace orv {
namespace {

// The file is left as it is for the rest of the run, until the user saves it.
void keepUnread(Program& p, const QString& name)
{
    QStringList& unread = p.s.shell->UnreadSettings;
    if (!unread.contains(name, Qt::CaseInsensitive)) unread << name;
}

} // namespace

SettingsReader::SettingsReader(Program& p, QString name)
    : p_(p), name_(std::move(name))
{
    // Until start-up has found BaseFolder no settings file is read.
    if (!p.s.shell->BaseFolderKnown) return;
    const QString path = inBase(p.s, name_);
    file_ = plat::LineFile::read(p.rt.drive, path);
    // Something there that cannot be read holds no good value: a file
    // without its lines, which no routine replaces before the user saves it.
    if (!file_ && p.rt.drive.exists(path)) {
        // An empty line list makes found() true while every line is missing, so each value read
        // falls back.
        file_.emplace(QStringList());
        // This only marks the file; the history line comes from the first value that falls back.
        keepUnread(p, name_);
    }
}

std::optional<int> SettingsReader::whole(int n, int lo, int hi)
{
    if (!file_) return std::nullopt;
    if (const auto v = file_->whole(n, lo, hi)) return int(*v);
    fellBack();
    return std::nullopt;
}

std::optional<QString> SettingsReader::text(int n, bool (*good)(const QString&))
{
    if (!file_) return std::nullopt;
    const auto t = file_->text(n);
    // A missing line and a present line that good rejects both fall back.
    if (t && good(*t)) return t;
    fellBack();
    return std::nullopt;
}

void SettingsReader::fellBack() { reportSettingsFallback(p_, name_); }

std::optional<plat::LineFile> readSettingsFile(Program& p, const QString& name)
{
    if (!p.s.shell->BaseFolderKnown) return std::nullopt;
    const QString path = inBase(p.s, name);
    auto file = plat::LineFile::read(p.rt.drive, path);
    // Unlike the constructor, this names the file as unreadable and still returns nullopt, as for
    // a missing file.
    if (!file && p.rt.drive.exists(path)) markUnreadSettings(p, name);
    return file;
}

void markUnreadSettings(Program& p, const QString& name)
{
    keepUnread(p, name);
    QStringList& reported = p.s.shell->SettingsFallbackReported;
    // Both messages share one list, so a file gets one history line per run, whichever message
    // comes first.
    if (reported.contains(name, Qt::CaseInsensitive)) return;
    reported << name;
    p.Log->WriteHisto(unreadSettingsMessage(name));
}

bool unreadSettings(const Program& p, const QString& name)
{
    return p.s.shell->UnreadSettings.contains(name, Qt::CaseInsensitive);
}

bool writeSettingsUnlessUnread(Program& p, const QString& name, bool byUser, const std::function<bool()>& write)
{
    // An automatic write to a marked file is skipped without calling write.
    if (!byUser && unreadSettings(p, name)) return false;
    const bool written = write();
    // A failed user save leaves the mark, so automatic writes stay blocked.
    if (written && byUser) p.s.shell->UnreadSettings.removeAll(name);
    return written;
}

QString unreadSettingsMessage(const QString& name) { return name + QStringLiteral("  Cannot be read, kept as it is "); }

QString settingsFallbackMessage(const QString& name) { return name + QStringLiteral("  Bad values replaced by defaults "); }

void reportSettingsFallback(Program& p, const QString& name)
{
    QStringList& reported = p.s.shell->SettingsFallbackReported;
    if (reported.contains(name, Qt::CaseInsensitive)) return;
    reported << name;
    p.Log->WriteHisto(settingsFallbackMessage(name));
}

} // namespace orv
