// A new job folder in the outbox, named by the time it was made ("20261218-141502-123", with
// "-2", "-3" ... when two jobs start in the same millisecond). Layer: peers/sendwire.
#pragma once

#include <QDateTime>
#include <QString>

// Makes the folder (and the outbox when missing); answers it with a trailing separator, or an
// empty text when it cannot be made.
QString MakeJobFolder(const QString& outbox, const QDateTime& time);
