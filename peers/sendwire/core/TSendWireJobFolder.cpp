// Job folders of the outbox. Layer: peers/sendwire.
#include "peers/sendwire/core/TSendWireJobFolder.h"

#include <QDir>

QString MakeJobFolder(const QString& outbox, const QDateTime& time)
{
    QDir box(outbox);
    if (!box.mkpath(QStringLiteral(".")))
        return {};
    const QString base = time.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        // mkdir fails when the folder exists, so two senders never share one.
        if (box.mkdir(name))
            return box.filePath(name) + QLatin1Char('/');
    }
    return {};
}
