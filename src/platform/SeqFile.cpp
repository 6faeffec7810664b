#include "platform/SeqFile.h"

#include "platform/Cp1252.h"
#include "platform/Drive.h"
#include "platform/VbText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// One field of the input form read from `pos`: blanks skipped, quoted text
// up to its closing quote (the rest up to the comma dropped), else up to the
// comma without trailing blanks. Leaves `pos` on the comma or the line end.
QString scanField(const QString& text, qsizetype& pos)
{
    const auto atLineEnd = [&] { return pos >= text.size() || isLineEnd(text.at(pos)); };
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    if (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
        // Quoted: up to the closing quote, or the line end when it is missing.
        const qsizetype start = ++pos;
        while (!atLineEnd() && text.at(pos) != QLatin1Char('"'))
            ++pos;
        const QString field = text.mid(start, pos - start);
        while (!atLineEnd() && text.at(pos) != QLatin1Char(','))
            ++pos;
        return field;
    }
    const qsizetype start = pos;
    while (!atLineEnd() && text.at(pos) != QLatin1Char(','))
        ++pos;
    qsizetype end = pos;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::UChar: case QMetaType::SChar:
    case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number in write form: Str's digits without the sign place, "." always.
QString writeForm(double v)
{
    const QString s = vbStr(v);
    return s.startsWith(QLatin1Char(' ')) ? s.mid(1) : s;
}

// The new file that replaces `old` takes its owner and group, so that a
// folder shared by a group stays writable to the group's other users. A user
// may give a file only to a group of his own and to no other owner: what the
// system refuses is left as the new file has it.
void keepOwnership(QFileDevice& replacement, const struct stat& old)
{
    const int fd = replacement.handle();
    if (fd < 0) return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
    (void)::fchown(fd, uid_t(-1), old.st_gid);
}

// A file opened for writing. Output to a regular file, or to a name that
// holds nothing yet, writes a new file beside it that commit() puts in its
// place. A character device (a terminal, a null device) is written in place,
// as there is nothing to replace. Anything else in the name's place (a pipe,
// a socket) is no file: an open there could wait for ever for a reader.
std::unique_ptr<QFileDevice> openForWriting(const QString& path, SeqFile::Mode mode, bool& replaces)
{
    replaces = false;
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) return nullptr;
    if (mode == SeqFile::Mode::Output && (!exists || S_ISREG(st.st_mode))) {
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly))
            return nullptr;
        if (exists) keepOwnership(*file, st);
        replaces = true;
        return file;
    }
    auto file = std::make_unique<QFile>(path);
    const auto flags = mode == SeqFile::Mode::Output ? QIODevice::WriteOnly | QIODevice::Truncate
                                                     : QIODevice::WriteOnly | QIODevice::Append;
    if (!file->open(flags))
        return nullptr;
    return file;
}

} // namespace

std::unique_ptr<SeqFile> SeqFile::open(const Drive& drive, const QString& winPath, Mode mode)
{
    auto f = openFile(drive, winPath, mode);
    if (!f && mode != Mode::Input)
        drive.reportWriteFailure(winPath);
    return f;
}

std::unique_ptr<SeqFile> SeqFile::openFile(const Drive& drive, const QString& winPath, Mode mode)
{
    const QString path = drive.hostPath(winPath);
    const QFileInfo info(path);
    if (info.isDir())
        return nullptr;

    std::unique_ptr<SeqFile> f(new SeqFile(mode));
    if (mode == Mode::Input) {
        if (!info.isFile())
            return nullptr;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return nullptr;
        f->text_ = fromCp1252(bytes);
    } else {
        f->file_ = openForWriting(path, mode, f->replaces_);
        if (!f->file_)
            return nullptr;
        f->drive_ = &drive;
        f->winPath_ = winPath;
    }
    f->open_ = true;
    return f;
}

SeqFile::~SeqFile() { close(); }

bool SeqFile::close()
{
    if (!open_)
        return true;
    open_ = false;
    if (mode_ == Mode::Input) {
        text_.clear();
        pos_ = 0;
        return true;
    }
    bool written;
    if (replaces_) {
        // A text not all written never takes the old file's place. The
        // buffered text is flushed here: commit() alone would put a file cut
        // short by a failing last flush in place.
        auto& replacement = static_cast<QSaveFile&>(*file_);
        if (!replacement.flush() || writeFailed_)
            replacement.cancelWriting();
        written = replacement.commit();
    } else {
        const bool flushed = file_->flush();
        file_->close();
        written = flushed && !writeFailed_ && file_->error() == QFileDevice::NoError;
    }
    file_.reset();
    if (!written && drive_)
        drive_->reportWriteFailure(winPath_);
    return written;
}

bool SeqFile::writeLine(const QString& line)
{
    if (!open_ || mode_ == Mode::Input)
        return false;
    const QByteArray bytes = toCp1252(line + kLineEnd);
    const bool written = file_->write(bytes) == bytes.size();
    writeFailed_ = writeFailed_ || !written;
    return written;
}

bool SeqFile::printText(const QString& text) { return writeLine(text); }

bool SeqFile::printNumber(double v) { return writeLine(printForm(v)); }

bool SeqFile::printEmpty() { return writeLine(QString()); }

bool SeqFile::writeFields(const QList<QVariant>& fields)
{
    QStringList parts;
    parts.reserve(fields.size());
    for (const QVariant& v : fields)
        parts.append(isNumber(v) ? writeForm(v.toDouble())
                                 : QLatin1Char('"') + v.toString() + QLatin1Char('"'));
    return writeLine(parts.join(QLatin1Char(',')));
}

bool SeqFile::atEnd() const { return !open_ || pos_ >= text_.size(); }

bool SeqFile::atLineEnd() const { return pos_ >= text_.size() || isLineEnd(text_.at(pos_)); }

void SeqFile::skipLineEnd()
{
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\r'))
        ++pos_;
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\n'))
        ++pos_;
}

std::optional<QString> SeqFile::inputField()
{
    if (mode_ != Mode::Input || atEnd())
        return std::nullopt;
    QString field = scanField(text_, pos_);
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char(','))
        ++pos_;
    else
        skipLineEnd();
    return field;
}

std::optional<double> SeqFile::inputNumber()
{
    const auto field = inputField();
    if (!field)
        return std::nullopt;
    return vbVal(*field);
}

std::optional<QString> SeqFile::lineInput()
{
    if (mode_ != Mode::Input || atEnd())
        return std::nullopt;
    const qsizetype start = pos_;
    while (!atLineEnd())
        ++pos_;
    QString line = text_.mid(start, pos_ - start);
    skipLineEnd();
    return line;
}

QString inputValue(const QString& line)
{
    qsizetype pos = 0;
    return scanField(line, pos);
}

} // namespace plat
