// Sequential files: the bytes print and write statements leave on disk, the
// input and line-input readings of them, Windows-1252 text, failing opens, the
// files that cannot be written reported to the drive, a rewrite cut short
// leaving the old file or the new one whole, a rewrite keeping the owner and
// group, and a pipe in a file's place refused at once.
#include "platform/Cp1252.h"
#include "platform/Drive.h"
#include "platform/SeqFile.h"
#include "support/ChildProcess.h"
#include "support/Printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;
using Mode = SeqFile::Mode;

namespace {

class SeqFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    QByteArray bytesOf(const QString& name) const
    {
        QFile f(tmp.path() + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void putBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(tmp.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::unique_ptr<SeqFile> reader(const QByteArray& bytes)
    {
        putBytes(QStringLiteral("in.txt"), bytes);
        return SeqFile::open(drive, QStringLiteral("C:\\in.txt"), Mode::Input);
    }

    QTemporaryDir tmp;
    Drive drive{tmp.path()};
};

} // namespace

TEST_F(SeqFileTest, PrintAndWriteForms)
{
    auto f = SeqFile::open(drive, QStringLiteral("C:\\out.ini"), Mode::Output);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->printNumber(50));
    EXPECT_TRUE(f->printNumber(-120));
    EXPECT_TRUE(f->printNumber(0.5));
    EXPECT_TRUE(f->printText(QStringLiteral("1.01")));
    EXPECT_TRUE(f->printText(QStringLiteral(" ")));
    EXPECT_TRUE(f->printEmpty());
    EXPECT_TRUE(f->writeFields({QStringLiteral("0")}));
    EXPECT_TRUE(f->writeFields({QStringLiteral("a, b"), 5, -1.5, 0.25}));
    EXPECT_TRUE(f->printText(QStringLiteral("50 °C")));
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(f->printText(QStringLiteral("after close")));

    EXPECT_EQ(bytesOf(QStringLiteral("out.ini")),
              QByteArray(" 50 \r\n-120 \r\n .5 \r\n1.01\r\n \r\n\r\n\"0\"\r\n"
                         "\"a, b\",5,-1.5,.25\r\n50 \xB0" "C\r\n"));
}

TEST_F(SeqFileTest, InputFields)
{
    struct Case { QByteArray bytes; QStringList fields; };
    const Case cases[] = {
        {" 50 \r\n", {"50"}},
        {"\"0\"\r\n\"1\"\r\n", {"0", "1"}},
        {"\"a, b\",5,-1.5\r\n", {"a, b", "5", "-1.5"}},
        {"  x  ,  y  \n", {"x", "y"}},                     // LF alone ends a line
        {" \r\n\r\nlast", {"", "", "last"}},                // blank and empty lines: one empty field
        {"\"quoted\" tail,next\r\n", {"quoted", "next"}},  // rest after the quote dropped
        {"\"open quote\r\nnext\r\n", {"open quote", "next"}},
        {"a,\r\nb\r\n", {"a", "", "b"}},
        {"1.01\r\n---\r\n08\r\n", {"1.01", "---", "08"}},
        {"50 \xB0" "C\r\n", {"50 °C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        auto f = reader(c.bytes);
        ASSERT_TRUE(f);
        QStringList got;
        while (!f->atEnd())
            got.append(f->inputField().value_or(QStringLiteral("<error>")));
        EXPECT_EQ(got, c.fields);
        EXPECT_EQ(f->inputField(), std::nullopt);   // past the end is an error
    }
}

// A settings line's value is the first field the input form reads from it.
TEST_F(SeqFileTest, ALinesValueIsItsFirstInputField)
{
    const char* lines[] = {" 50 ", "\"0\"", "\"a, b\",5", "  x  ,  y  ", "", "\"quoted\" tail,next",
                           "\"open quote", "a,", "\t7\t", "50 \xB0" "C"};
    for (const char* l : lines) {
        SCOPED_TRACE(l);
        const QByteArray bytes = QByteArray(l) + "\r\n";
        auto f = reader(bytes);
        ASSERT_TRUE(f);
        EXPECT_EQ(inputValue(fromCp1252(QByteArray(l))), f->inputField().value_or(QStringLiteral("<error>")));
    }
}

TEST_F(SeqFileTest, InputNumbers)
{
    auto f = reader(" 50 \r\n-120 \r\nabc\r\n12abc\r\n\"7\"\r\n1e3,.5\r\n---\r\n\r\n");
    ASSERT_TRUE(f);
    const double want[] = {50, -120, 0, 12, 7, 1000, 0.5, 0, 0};
    for (double w : want)
        EXPECT_EQ(f->inputNumber(), w);
    EXPECT_TRUE(f->atEnd());
    EXPECT_EQ(f->inputNumber(), std::nullopt);
}

TEST_F(SeqFileTest, LineInput)
{
    auto f = reader("first, with \"quotes\"\r\n  second\n\r\nlast");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->lineInput(), QStringLiteral("first, with \"quotes\""));
    EXPECT_EQ(f->lineInput(), QStringLiteral("  second"));
    EXPECT_EQ(f->lineInput(), QString());
    EXPECT_EQ(f->lineInput(), QStringLiteral("last"));
    EXPECT_TRUE(f->atEnd());
    EXPECT_EQ(f->lineInput(), std::nullopt);
}

TEST_F(SeqFileTest, PrintedFileReadsBack)
{
    auto out = SeqFile::open(drive, QStringLiteral("C:\\rt.ini"), Mode::Output);
    ASSERT_TRUE(out);
    for (double v : {50.0, -120.0, 0.5, 220.0})
        out->printNumber(v);
    out->writeFields({QStringLiteral("mint, leaf"), 3});
    out.reset();   // the destructor closes

    auto in = SeqFile::open(drive, QStringLiteral("C:\\RT.INI"), Mode::Input);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->inputNumber(), 50);
    EXPECT_EQ(in->inputField(), QStringLiteral("-120"));
    EXPECT_EQ(in->inputNumber(), 0.5);
    EXPECT_EQ(in->inputNumber(), 220);
    EXPECT_EQ(in->inputField(), QStringLiteral("mint, leaf"));
    EXPECT_EQ(in->inputNumber(), 3);
    EXPECT_TRUE(in->atEnd());
}

TEST_F(SeqFileTest, OutputTruncatesAppendAdds)
{
    putBytes(QStringLiteral("h.txt"), "old line\r\nsecond\r\n");
    auto out = SeqFile::open(drive, QStringLiteral("C:\\h.txt"), Mode::Output);
    ASSERT_TRUE(out);
    out->printText(QStringLiteral("new"));
    out.reset();
    EXPECT_EQ(bytesOf(QStringLiteral("h.txt")), QByteArray("new\r\n"));

    for (int i = 0; i < 2; ++i) {
        auto app = SeqFile::open(drive, QStringLiteral("C:\\H.TXT"), Mode::Append);
        ASSERT_TRUE(app);
        app->printText(QStringLiteral("more"));
    }
    EXPECT_EQ(bytesOf(QStringLiteral("h.txt")), QByteArray("new\r\nmore\r\nmore\r\n"));

    auto created = SeqFile::open(drive, QStringLiteral("C:\\New.txt"), Mode::Append);
    ASSERT_TRUE(created);
    created.reset();
    EXPECT_EQ(bytesOf(QStringLiteral("New.txt")), QByteArray());
}

// A file rewritten while its writer is killed at any moment, or while its
// write fails as on a full disk, holds its old text or its new one, whole;
// the failed write is told to the caller and to the drive.
TEST_F(SeqFileTest, ARewriteCutShortLeavesTheOldTextOrTheNewWhole)
{
    const QString win = QStringLiteral("C:\\Param4LogStart.ini");
    QByteArray oldText, newText;
    QStringList newLines;
    for (int i = 0; i < 52; ++i) {
        oldText += QByteArray::number(i % 2) + "\r\n";
        newLines << QStringLiteral("new line %1").arg(i);
        newText += newLines.last().toLatin1() + "\r\n";
    }
    enum Cut { AfterOpen, HalfWritten, AfterClose, WriteFails };
    const struct {
        const char* name;
        Cut cut;
        bool newTextThere;
    } cases[] = {
        {"killed once opened for output", AfterOpen, false},
        {"killed half written", HalfWritten, false},
        {"killed after the close", AfterClose, true},
        {"its write fails", WriteFails, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putBytes(QStringLiteral("Param4LogStart.ini"), oldText);
        const auto end = testsupport::runInChild([&](const std::function<void()>& killHere) {
            bool reported = false;
            drive.setWriteFailureHandler([&](const QString& w) { reported = w == win; });
            if (c.cut == WriteFails) testsupport::limitFileSize(oldText.size() / 2, false);
            auto f = SeqFile::open(drive, win, Mode::Output);
            if (!f) return 2;
            if (c.cut == AfterOpen) killHere();
            for (int i = 0; i < newLines.size(); ++i) {
                if (c.cut == HalfWritten && i == newLines.size() / 2) killHere();
                f->printText(newLines[i]);
            }
            const bool closed = f->close();
            if (c.cut == AfterClose) killHere();
            return !closed && reported ? 0 : 3;
        });
        if (c.cut == WriteFails) EXPECT_EQ(end.code, 0) << "close() true, or nothing reported";
        else EXPECT_EQ(end.signal, SIGKILL);
        EXPECT_EQ(bytesOf(QStringLiteral("Param4LogStart.ini")), c.newTextThere ? newText : oldText);
    }
}

TEST_F(SeqFileTest, TwoReadersAtOnce)
{
    putBytes(QStringLiteral("p.ini"), "1\r\n2\r\n");
    auto a = SeqFile::open(drive, QStringLiteral("C:\\p.ini"), Mode::Input);
    auto b = SeqFile::open(drive, QStringLiteral("C:\\p.ini"), Mode::Input);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->inputField(), QStringLiteral("1"));
    EXPECT_EQ(b->inputField(), QStringLiteral("1"));
    EXPECT_EQ(a->inputField(), QStringLiteral("2"));
}

TEST_F(SeqFileTest, FailingOpensReturnNull)
{
    QDir(tmp.path()).mkdir(QStringLiteral("Folder"));
    struct Case { const char* win; Mode mode; };
    const Case cases[] = {
        {"C:\\Missing.ini", Mode::Input},
        {"C:\\NoFolder\\x.ini", Mode::Input},
        {"C:\\NoFolder\\x.ini", Mode::Output},
        {"C:\\NoFolder\\x.ini", Mode::Append},
        {"C:\\Folder", Mode::Input},
        {"C:\\Folder", Mode::Output},
        {"C:\\Folder", Mode::Append},
    };
    QStringList reported;
    drive.setWriteFailureHandler([&](const QString& win) { reported << win; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        reported.clear();
        std::unique_ptr<SeqFile> f;
        EXPECT_NO_THROW(f = SeqFile::open(drive, QString::fromLatin1(c.win), c.mode));
        EXPECT_EQ(f, nullptr);
        // Only a file that cannot be written is reported, once.
        EXPECT_EQ(reported, c.mode == Mode::Input ? QStringList() : QStringList{QString::fromLatin1(c.win)});
    }
    EXPECT_TRUE(QFileInfo(tmp.path() + QStringLiteral("/Folder")).isDir());
}

// A file that opens but whose text does not all reach the disk (a full
// device) is reported when it closes; one written in full is not.
TEST_F(SeqFileTest, ATextNotAllWrittenIsReportedAtClose)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), tmp.path() + QStringLiteral("/full.ini")));
    QStringList reported;
    drive.setWriteFailureHandler([&](const QString& win) { reported << win; });
    for (const char* win : {"C:\\full.ini", "C:\\room.ini"}) {
        SCOPED_TRACE(win);
        reported.clear();
        auto f = SeqFile::open(drive, QString::fromLatin1(win), Mode::Output);
        ASSERT_TRUE(f);
        f->printText(QStringLiteral("a line"));
        const bool full = QString::fromLatin1(win).contains(QStringLiteral("full"));
        EXPECT_EQ(f->close(), !full);
        EXPECT_EQ(reported, full ? QStringList{QString::fromLatin1(win)} : QStringList());
    }
}

// A pipe or a socket in a file's place is no file: every open fails at once
// and a write is reported. A reader holds the pipe open here, so that an
// open that would write into it (or wait for a reader) shows as a file.
TEST_F(SeqFileTest, APipeInAFilesPlaceIsRefusedWithoutWaiting)
{
    const QByteArray pipe = QFile::encodeName(tmp.path() + QStringLiteral("/Param.ini"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QStringList reported;
    drive.setWriteFailureHandler([&](const QString& win) { reported << win; });
    for (const Mode mode : {Mode::Input, Mode::Output, Mode::Append}) {
        SCOPED_TRACE(int(mode));
        reported.clear();
        EXPECT_EQ(SeqFile::open(drive, QStringLiteral("C:\Param.ini"), mode), nullptr);
        EXPECT_EQ(reported, mode == Mode::Input ? QStringList() : QStringList{QStringLiteral("C:\Param.ini")});
    }
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0);   // nothing was written into it
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::stat(pipe.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A rewritten file keeps the old one's group, and its owner where the
// system lets this user give it: a folder shared by a group stays writable
// to the group's other users.
TEST_F(SeqFileTest, ARewriteKeepsTheOwnerAndGroup)
{
    putBytes(QStringLiteral("Shared.ini"), "old\r\n");
    const QByteArray path = QFile::encodeName(tmp.path() + QStringLiteral("/Shared.ini"));
    // Root gives the file to anyone; another user to a group of his own.
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (owner == 0) {
        owner = 4321;
        group = 4322;
    } else {
        gid_t groups[256];
        const int n = ::getgroups(256, groups);
        for (int i = 0; i < n; ++i)
            if (groups[i] != group) {
                group = groups[i];
                break;
            }
        if (group == ::getegid()) GTEST_SKIP() << "this user belongs to no second group";
    }
    ASSERT_EQ(::chown(path.constData(), owner, group), 0);
    auto f = SeqFile::open(drive, QStringLiteral("C:\Shared.ini"), Mode::Output);
    ASSERT_TRUE(f);
    f->printText(QStringLiteral("new"));
    ASSERT_TRUE(f->close());
    EXPECT_EQ(bytesOf(QStringLiteral("Shared.ini")), QByteArray("new\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_uid, owner);
}

TEST_F(SeqFileTest, WrongDirectionFails)
{
    putBytes(QStringLiteral("r.ini"), "1\r\n");
    auto in = SeqFile::open(drive, QStringLiteral("C:\\r.ini"), Mode::Input);
    ASSERT_TRUE(in);
    EXPECT_FALSE(in->printText(QStringLiteral("x")));
    auto out = SeqFile::open(drive, QStringLiteral("C:\\w.ini"), Mode::Output);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->inputField(), std::nullopt);
    EXPECT_EQ(out->lineInput(), std::nullopt);
    EXPECT_EQ(bytesOf(QStringLiteral("r.ini")), QByteArray("1\r\n"));
}

TEST(Cp1252, OneBytePerCharacter)
{
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("°"), QByteArray("\xB0")},
        {QStringLiteral("é€…"), QByteArray("\xE9\x80\x85")},
        {QStringLiteral("Ω"), QByteArray("?")},                       // outside the code page
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("?")},      // one '?' for a pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toCp1252(c.text), c.bytes);
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);    // every byte survives a read and write
    EXPECT_EQ(fromCp1252("\x80\xB0"), QStringLiteral("€°"));
}
