// libFuzzer target: any text as a data set's filter, in both syntaxes. A filter that parses is
// matched against rows of every value kind. Nothing may crash, overflow the stack, leak or trip
// the sanitizers (nesting is limited, long runs are flat).
#include "platform/db/EDatabaseError.h"
#include "platform/db/filter/TFilterExpression.h"

#include <QDate>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QStringList fields { QStringLiteral("A"), QStringLiteral("Name"),
        QStringLiteral("Day"), QStringLiteral("Customer Name") };
    const auto resolve = [](const QString& name) {
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const QVariant rows[][4] = {
        { 1, QStringLiteral("apple"), QDate(2024, 2, 29), QStringLiteral("王小明") },
        { -2.5, QString(), QVariant(), QStringLiteral("O'Brien*") },
        { QVariant(), QStringLiteral("123"), QDate(1899, 12, 30), QVariant() },
    };
    for (TFilterSyntax syntax : { TFilterSyntax::ClientDataSet, TFilterSyntax::ADO }) {
        std::unique_ptr<TFilterExpression> filter;
        try {
            filter = TFilterExpression::Parse(text, resolve, syntax);
        } catch (const EDatabaseError&) {
            continue;
        }
        for (const auto& row : rows)
            for (bool caseInsensitive : { false, true })
                filter->Matches([&row](int field) { return row[field]; },
                    TFilterSettings { caseInsensitive, true });
    }
    return 0;
}
