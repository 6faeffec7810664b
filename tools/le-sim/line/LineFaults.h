#pragma once
// What a line does to an LE's next frame on request (le-sim reads the
// requests on its standard input): characters lost at its start or from its
// middle, one gained, stray bytes before it, letters in a field, a field
// sent twice, its last field missing, and characters held back before they
// reach the PC. Also the layout of a line whose fields are left-aligned.

#include <QByteArray>
#include <QList>

namespace lesim {

class LineFaults {
public:
    // One request's words after the LE's number: "short [N]", "long",
    // "lose N", "garble", "stray N", "repeat F", "cut", "delay MS AT";
    // false when it is not one. Requests add up until the next frame.
    bool request(const QList<QByteArray>& words);
    // The next frame as the requests change it; forgets them. `seed` picks
    // the stray bytes.
    QByteArray apply(QByteArray frame, unsigned seed);

    // A hold-up asked for the next frame: its characters from `at` on reach
    // the PC `ms` late, all at once; ms is 0 when none was asked.
    struct Delay {
        int ms = 0;
        int at = 0;
    };
    // The hold-up of the frame apply() last changed.
    Delay delay() const { return appliedDelay_; }
    // The stray bytes apply() last put before its frame.
    int strays() const { return appliedStrays_; }

private:
    int shortBy_ = 0;     // characters lost from its middle
    int longBy_ = 0;      // characters added in its middle
    int strays_ = 0;      // stray characters before it
    int lost_ = 0;        // characters lost from its start
    bool garble_ = false; // letters in place of field 7's digits
    int repeat_ = -1;     // the field sent twice
    bool cut_ = false;    // its last field missing
    Delay delay_;
    Delay appliedDelay_;
    int appliedStrays_ = 0;
};

// Stray characters as a line picks them up: control characters and bytes
// with the high bit set, never a digit or a blank.
QByteArray strayBytes(int n, unsigned seed);

// A frame of 5-character fields written left-aligned ("123  "); anything
// that is not 160 characters is left as it is.
QByteArray leftAligned(const QByteArray& frame);

} // namespace lesim
