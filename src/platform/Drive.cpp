/*
 * Maps the program's Windows path text onto one host folder that stands for "C:\". hostPath drives
 * every other call: it drops a drive letter, starts from curDir() when the text is relative, and
 * applies "." and "..". It then walks down from root_, matching each existing name regardless of
 * case until the first missing one. The remaining calls map their argument through hostPath and
 * then use QFileInfo, QDir or POSIX calls on the result.
 */
#include "platform/Drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace plat {
namespace {

bool hasDriveLetter(const QString& p)
{
    return p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter();
}

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Components of a path text below the root, with "." and ".." applied.
void appendComponents(QStringList& parts, QStringView text)
{
    qsizetype start = 0;
    // The loop runs one step past the end so that a last component with no trailing separator is
    // flushed too: "a\..\b" yields just "b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text.at(i)))
            continue;
        const QStringView part = text.mid(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // A ".." with nothing left to pop is dropped, so "\..\x" yields "x" and no path climbs
            // above the root.
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part.toString());
    }
}

// The name in `dir` that matches `name` ignoring case: the exact spelling when
// it exists, else the first match in name order, else `name` itself.
QString matchName(const QString& dir, const QString& name)
{
    if (QFileInfo::exists(dir + QLatin1Char('/') + name))
        return name;
    // Reached only when the exact spelling is missing. The sort orders by UTF-16 code unit, so
    // among "A.txt" and "a.txt" a lookup of "a.TXT" returns "A.txt".
    QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                              | QDir::NoDotAndDotDot);
    std::sort(entries.begin(), entries.end());
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

bool nameLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Ties under case-insensitive order are broken by exact order, so the order is total: "a"
    // sorts before "B", and "A" before "a".
    return c != 0 ? c < 0 : a < b;
}

} // namespace

Drive::Drive(QString hostRoot)
{
    QDir().mkpath(hostRoot);
    const QFileInfo info(hostRoot);
    // canonicalFilePath is empty when the folder is still missing (mkpath failed), so the cleaned
    // absolute path is used then.
    root_ = info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                               : info.canonicalFilePath();
}

QString Drive::defaultRoot()
{
    const QString given = qEnvironmentVariable("ORVANE_DRIVE_C");
    if (!given.isEmpty())
        return given;
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!data.isEmpty())
        return data + QStringLiteral("/orvane");
    return QDir::homePath() + QStringLiteral("/.local/share/orvane");
}

bool Drive::liesDirectlyIn(const QString& fileWinPath, const QString& folderWinPath) const
{
    const QString fileFolder = QFileInfo(hostPath(fileWinPath)).absolutePath();
    // Both sides are cleaned, so a trailing separator or a "." in either path does not make equal
    // folders differ.
    return QDir::cleanPath(fileFolder) == QDir::cleanPath(hostPath(folderWinPath));
}

QString Drive::hostPath(const QString& winPath) const
{
    QStringView rest(winPath);
    if (hasDriveLetter(winPath))
        rest = rest.mid(2);

    QStringList parts;
    // "C:x" counts as relative: after "C:" is dropped, "x" does not start with a separator, so it
    // is resolved under curDir().
    const bool fromRoot = !rest.isEmpty() && isSeparator(rest.at(0));
    if (!fromRoot) {
        const QString cur = curDir();
        appendComponents(parts, hasDriveLetter(cur) ? QStringView(cur).mid(2) : QStringView(cur));
    }
    appendComponents(parts, rest);

    QString path = root_.endsWith(QLatin1Char('/')) ? root_.chopped(1) : root_;
    // Once a component is missing, no directory is listed for the components below it.
    bool exists = true;   // once a component is missing, the rest are too
    for (const QString& part : parts) {
        const QString name = exists ? matchName(path, part) : part;
        path += QLatin1Char('/') + name;
        exists = exists && QFileInfo::exists(path);
    }
    return path;
}

QString Drive::curDir() const
{
    if (hasCurDirOverride_)
        return curDirOverride_;
    const QString cwd = QDir::currentPath();
    const QString prefix = root_.endsWith(QLatin1Char('/')) ? root_ : root_ + QLatin1Char('/');
    // A working folder outside the root maps to the root itself.
    if (!cwd.startsWith(prefix))
        return QStringLiteral("C:\\");
    QString rel = cwd.mid(prefix.size());
    rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("C:\\") + rel;
}

void Drive::setCurDirForTest(QString winText)
{
    curDirOverride_ = std::move(winText);
    hasCurDirOverride_ = true;
}

bool Drive::fileExists(const QString& winPath) const
{
    const QFileInfo info(hostPath(winPath));
    // A folder or a dot-named file counts as no file here, although exists() reports both.
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

bool Drive::exists(const QString& winPath) const
{
    return QFileInfo::exists(hostPath(winPath));
}

QStringList Drive::list(const QString& winFolder, Kind kind) const
{
    // Without QDir::Hidden dot names are left out; without QDir::System so are
    // sockets, pipes and devices.
    QDir::Filters filters = QDir::NoDotAndDotDot;
    if (kind != Kind::Folders)
        filters |= QDir::Files;
    if (kind != Kind::Files)
        filters |= QDir::Dirs;
    const QDir dir(hostPath(winFolder));
    if (!dir.exists())
        return {};
    QStringList names = dir.entryList(filters, QDir::Unsorted);
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

bool Drive::canCreateIn(const QString& winFolder) const
{
    QByteArray probe = QFile::encodeName(hostPath(winFolder) + QStringLiteral("/.probe-XXXXXX"));
    // mkstemp replaces the X's and creates the file exclusively; it fails when the folder is
    // missing or denies writing.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

bool Drive::mkDir(const QString& winPath) const
{
    const QString path = hostPath(winPath);
    // Anything already standing at the name, file or folder, makes this return false.
    if (QFileInfo::exists(path))
        return false;
    return QDir().mkdir(path);
}

bool Drive::mkPath(const QString& winPath) const
{
    const QString path = hostPath(winPath);
    // mkpath may succeed on an existing path; isDir makes a file in its place a failure.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

bool Drive::removeFile(const QString& winPath) const
{
    const QString path = hostPath(winPath);
    // The isFile check keeps a folder from being removed through this call.
    return QFileInfo(path).isFile() && QFile::remove(path);
}

} // namespace plat
