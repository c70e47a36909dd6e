// libFuzzer target: any text as a statement for the reference host's dialect adapter. The
// translation must not crash, and must keep every string literal of the text (the adapter
// changes names and clauses, never values). Nothing may leak or trip the sanitizers.
#include "peers/zamhost/SqlDialectAdapter.h"
#include "platform/rtl/Exceptions.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The single-quoted literals of a text, outside comments.
QStringList Literals(const QString& sql)
{
    QStringList literals;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i) == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
        } else if (sql.at(i) == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
        } else if (sql.at(i) == u'"' || sql.at(i) == u'[' || sql.at(i) == u'`') {
            const QChar close = sql.at(i) == u'[' ? u']' : sql.at(i);
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? sql.size() : end;
        } else if (sql.at(i) == u'\'') {
            QString literal;
            qsizetype j = i + 1;
            for (; j < sql.size(); ++j) {
                if (sql.at(j) == u'\'') {
                    if (j + 1 < sql.size() && sql.at(j + 1) == u'\'') {
                        literal += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                literal += sql.at(j);
            }
            literals << literal;
            i = j;
        }
    }
    return literals;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TAdaptedStatement adapted;
    try {
        adapted = TSqlDialectAdapter::Translate(sql);
    } catch (const Exception&) {
        return 0;
    }
    // Every literal of the text is still in the translation, in the same order.
    const QStringList before = Literals(sql);
    const QString translated = adapted.Sql;
    qsizetype at = 0;
    for (const QString& literal : before) {
        QString quoted = literal;
        quoted.replace(u'\'', QLatin1String("''"));
        quoted = u'\'' + quoted;
        const qsizetype found = translated.indexOf(quoted, at);
        if (found < 0) {
            std::fprintf(stderr, "a literal is lost in the translation\n");
            std::abort();
        }
        at = found + quoted.size();
    }
    return 0;
}
