#pragma once
// The link's own state: the port configuration as validated and as last
// read, what the activation did, the bound parameter
// write, the frames last sent and received as bytes, the I/O position names,
// the values of the last frame no other subsystem reads, and the alarm
// latches. Written by the link; run control's start clears the latches.

#include "link/Line.h"
#include "link/ParamWindowsEntry.h"
#include "shell/StateParts.h"

#include <optional>

namespace orv {

struct LinkState {
    // Each LE's line: its characters, silences and frame boundary.
    PerLE<Line> Intake;
    // Bad frames between good ones: whether one has come since start-up,
    // good frames since the last one, and whether the line is told as
    // garbling frames.
    PerLE<bool> BadFrameSeen{};
    PerLE<int> GoodSinceBad{};
    PerLE<bool> Garbling{};
    PerLE<int> RxBank{};
    // The last frame applied has had its answer's tick: an event that read
    // only part of the next one arms the reply, which must not answer it
    // again.
    PerLE<bool> Answered{};
    // The answer a frame got while the line still held it (positions 0-31
    // as sent): once the frame is applied, its row holds the PC's positions
    // of that answer, as after any other answer.
    PerLE<std::array<int32_t, 32>> HeldAnswerRow{};
    // The parameter write waiting for its frame is bound to the LE it was
    // asked for (1-8, 0 none) and to the working copy as it stood
    // then; LogLink::RequestParamWrite sets both.
    int WriteParamLE = 0;
    std::array<QString, 32> WriteParamCopy{};
    PerLE<QString> ComPortNumber, ComPortEnabled;         // filled by the port window's OK only
    PerLE<QString> ComPortNumberIni, ComPortEnabledIni;   // as the port window's last load read them
    // The failed open of the LE's port last told in the history: the
    // activation tells a failure once, however often the watchdog retries,
    // until the port opens or the LE is deactivated.
    PerLE<QString> OpenFailureTold;
    QStringList IOMonitorLines;      // the lines the monitor last drew
    uint64_t IOMonitorRevision = ~0ull;   // its panel's image revision right after
    // Sensor coefficients as numbers, parsed again only when their text in
    // CoeffLE changes.
    std::array<QString, 16 * 9> CoeffParsedText{};
    std::array<std::optional<double>, 16 * 9> CoeffParsed{};
    std::array<bool, 16 * 9> CoeffParsedValid{};
    // The text of each scaled sensor value as last formatted, by
    // coefficient row and LE, with the decimal point it was formatted with:
    // a frame that repeats a value formats nothing.
    struct ScaledText {
        std::optional<double> value;
        QString text;
    };
    std::array<PerLE<ScaledText>, 5> ScaledTexts{};
    QString ScaledSeparator;
    // The parameter windows, as the parameters subsystem registers them.
    ParamWindowsEntry ParamWindows;
    PerLE<QByteArray> IOStampToPC;   // last frame received, as bytes
    PerLE<QByteArray> IOPCToStamp;   // last frame sent, as bytes
    QByteArray CommandOut;           // the command frame being sent; its storage serves every answer
    std::array<QString, 32> ListeIONames{};  // names of the 32 I/O positions (ListeIO, at start-up)
    PerLE<uint8_t> FadecError{}, SHTAlarmTemp{}, StampVersion{};
    PerLE<uint8_t> RestStarted{};    // 1 from the start of the rest countdown until the LE reports phase 0
    // Alarm latches: 1 once the LE's receive routine raised that alarm; a start clears them all.
    uint8_t AlarmSHTLatchLE1 = 0, AlarmSHTLatchLE2 = 0, AlarmSHTLatchLE3 = 0, AlarmSHTLatchLE4 = 0,
            AlarmSHTLatchLE5 = 0, AlarmSHTLatchLE6 = 0, AlarmSHTLatchLE7 = 0, AlarmSHTLatchLE8 = 0;
    uint8_t AlarmLFCLatchLE1 = 0, AlarmLFCLatchLE2 = 0, AlarmLFCLatchLE3 = 0, AlarmLFCLatchLE4 = 0,
            AlarmLFCLatchLE5 = 0, AlarmLFCLatchLE6 = 0, AlarmLFCLatchLE7 = 0, AlarmLFCLatchLE8 = 0;
};

// The part p.s.link, built by the program's assembly (src/app).
Owned<LinkState> makeLinkState();

} // namespace orv
