/*
 * Plays one LE on an in-memory port, driven by a 10 ms virtual-time timer. Each tick passes what
 * the program wrote to the model, advances the model by 10 ms, and injects the frames it produces
 * back into the port. Status frames may have fields replaced first. Bytes the pump has already fed
 * to the model are kept until takeWritten hands them to the test.
 */
#include "support/FakeLE.h"
#include "support/RuntimeFixture.h"

namespace {
constexpr int PumpMs = 10;
}

FakeLE::FakeLE(TestRuntime& t, int port, int leNumber)
    : model(leNumber), t_(t), port_(port), pump_(t.time, QString("FakeLE%1").arg(port), PumpMs, true)
{
    pump_.onTimer = [this] { pump(); };
}

void FakeLE::pump()
{
    QByteArray written = t_.ports.takeWritten(port_);
    unread_ += written;
    // The hub hands each written byte over once, so keeping it in unread_ lets takeWritten still
    // return it.
    if (!written.isEmpty()) model.receive(written);
    model.tick(PumpMs);
    while (auto frame = model.nextFrame()) {
        // Only full 160-character frames, 32 fields of 5, are rewritten. Parameter read-back
        // frames and wear-counter frames go out unchanged.
        if (!statusOverride.empty() && frame->size() == 160 && frame->left(5).toInt() != le::BankReadParam
            && frame->mid(155, 5).toInt() != le::WearCounterMark) {
            le::Fields f{};
            for (int i = 0; i < 32; ++i) f[i] = frame->mid(5 * i, 5).toInt();
            for (const auto& [pos, value] : statusOverride) f[pos] = value;
            *frame = le::composeFrame(f);
        }
        // A frame built while the program has the port closed is dropped, not queued.
        if (t_.ports.isOpen(port_)) t_.ports.inject(port_, *frame);
    }
}

void FakeLE::send(const le::Fields& fields) { sendRaw(le::composeFrame(fields)); }

void FakeLE::sendRaw(const QByteArray& chars) { t_.ports.inject(port_, chars); }

le::Fields FakeLE::statusFields(int phase)
{
    le::Fields f{};
    f[le::pos::Phase] = phase;
    f[le::pos::TempMAT] = 25;
    f[le::pos::TempSHT] = 30;
    f[le::pos::Version] = 157;
    f[le::pos::Synchro] = le::kSynchroMarker;
    return f;
}

int FakeLE::readRequests(size_t from) const
{
    int n = 0;
    // The comparison adds 1 for each command whose bank field is a parameter-table read.
    for (size_t i = from; i < commands().size(); ++i) n += commands()[i][le::pos::Bank] == le::BankReadParam;
    return n;
}

QByteArray FakeLE::takeWritten()
{
    QByteArray fresh = t_.ports.takeWritten(port_);
    // Only the fresh bytes go to the model; unread_ was already fed by pump.
    if (!fresh.isEmpty()) model.receive(fresh);
    QByteArray all = unread_ + fresh;
    unread_.clear();
    return all;
}
