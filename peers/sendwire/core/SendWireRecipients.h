// The recipient lines a report form hands to the send-out library, parsed: key "=" e-mail "|"
// fax "|" page numbers ("1,2"). Layer: peers/sendwire.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TSendWireRecipient {
    QString Key;
    QString EMail;
    QString Fax;
    QList<int> Pages; // page numbers from 1, in the order given
};

// One recipient per line; lines without "=" or with no page number are skipped, page numbers
// that are not positive integers are dropped.
QList<TSendWireRecipient> ParseRecipients(const QStringList& lines);

// A fax number a spool command may be given: only dialling characters (digits, "+", "-", "(",
// ")", "*", "#", ",", spaces), at least one digit, and no "-" or "," first (it would read as
// an option). Answers the number without spaces, or an
// empty text when it is not usable.
QString DiallableNumber(const QString& fax);

// An e-mail address that may stand in a message header: one "@" with text on both sides, no
// spaces, controls, quotes or angle brackets. Answers it trimmed, or an empty text.
QString UsableAddress(const QString& address);

// The text as one line of the send log: line breaks and tabs become spaces.
QString OneLine(const QString& text);
