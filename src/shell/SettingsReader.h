#pragma once
// A settings file read value by value against the ranges of the controls
// that take its values.
//
// A value that is missing, does not convert or lies outside its range is not
// used: the caller puts in its place the value start-up writes when the file
// is missing, so a bad line never switches off an alarm or a set-point. A
// file that is there but cannot be read (no permission, a folder in its
// place) is such a bad file, every value missing. The first time in a run
// that a file needs such a fall-back, one history line names it. Nothing
// here rewrites the file: its own window or routine does, as always.

#include "platform/LineFile.h"

#include <QString>
#include <functional>
#include <optional>

namespace orv {

class Program;

class SettingsReader {
public:
    // Reads BaseFolder & "\" & name.
    SettingsReader(Program& p, QString name);

    // False when the file is missing, or start-up has not found BaseFolder
    // yet: no value is read and nothing is reported; the caller keeps what
    // it does with a missing file. True for a file that cannot be read.
    bool found() const { return file_.has_value(); }
    // Line n (1-based) is present in the file.
    bool has(int n) const { return file_ && file_->line(n).has_value(); }

    // Line n as a whole number (rounded) within [lo, hi]; otherwise the
    // fall-back is noted and the answer is nullopt, or `fallback`.
    std::optional<int> whole(int n, int lo, int hi);
    int whole(int n, int lo, int hi, int fallback) { return whole(n, lo, hi).value_or(fallback); }

    // Line n's value as text (see inputValue) when `good` accepts it;
    // otherwise the fall-back is noted and the answer is nullopt.
    std::optional<QString> text(int n, bool (*good)(const QString&));

    // Notes a fall-back the caller found itself.
    void fellBack();

private:
    Program& p_;
    QString name_;
    std::optional<plat::LineFile> file_;
};

// A settings file that is there but cannot be read (a read error, no
// permission, a folder or a pipe in its place) holds settings the program
// never saw. Such a file is marked for the run: the routines that write it at
// quit, or when its window closes by itself, leave it as it is, so the state
// the program fell back to never replaces the user's settings; only a save
// by the user from the file's own window writes it (and clears the mark).
// readSettingsFile reads BaseFolder & "\" & name: nullopt when the file is
// missing or unreadable, an unreadable one marked and named once a run in
// the history.
std::optional<plat::LineFile> readSettingsFile(Program& p, const QString& name);
void markUnreadSettings(Program& p, const QString& name);
bool unreadSettings(const Program& p, const QString& name);
// Runs `write` unless the file is marked and `byUser` is false; a save by
// the user that succeeds clears the mark. Returns what `write` returned, or
// false when it did not run.
bool writeSettingsUnlessUnread(Program& p, const QString& name, bool byUser, const std::function<bool()>& write);

// The history line of a settings file that is there but cannot be read.
QString unreadSettingsMessage(const QString& name);

// The history line of a settings file whose bad values were replaced by
// their defaults, written once per run and file.
QString settingsFallbackMessage(const QString& name);
void reportSettingsFallback(Program& p, const QString& name);

} // namespace orv
