// Helpers of the report engine tests.
#include "tests/support/report/ReportTestSupport.h"

#include <QBuffer>

namespace ReportTest {

namespace {
    // The ampersand goes first, or it would escape the ampersands of the later entities: a<b would
    // end as a&amp;lt;b rather than a&lt;b.
    QString Escape(QString s)
    {
        s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
        s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
        // A raw CR or LF inside an attribute is normalised to a space by an XML parser; as
        // character references, line breaks in a value survive the load.
        s.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
        s.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        return s;
    }
}

// Builds a rowset document in memory, schema first and then one z:row per entry, and loads it as a
// stream. Column names go in unescaped, so they must be valid XML attribute names.
TADODataSet* MakeDataSet(TComponent* owner, const QString& name, const QStringList& columns,
    const QList<QStringList>& rows)
{
    QString xml = QStringLiteral(
        "<?xml version='1.0' encoding='UTF-8'?>\n<xml "
        "xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
        "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>\n");
    for (int i = 0; i < columns.size(); ++i)
        xml += QStringLiteral(
            "<s:AttributeType name='%1' rs:number='%2' rs:nullable='true'>"
            "<s:datatype dt:type='string' dt:maxLength='4000'/></s:AttributeType>\n")
                   .arg(columns[i])
                   .arg(i + 1);
    xml += QStringLiteral("<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>\n<rs:data>\n");
    for (const QStringList& row : rows) {
        xml += QStringLiteral("<z:row");
        // A row shorter than the columns leaves its last attributes out; values beyond the last
        // column are dropped.
        for (int i = 0; i < columns.size() && i < row.size(); ++i)
            xml += QStringLiteral(" %1=\"%2\"").arg(columns[i], Escape(row[i]));
        xml += QStringLiteral("/>\n");
    }
    xml += QStringLiteral("</rs:data>\n</xml>\n");
    auto* data = new TADODataSet(owner);
    data->SetName(name);
    QByteArray bytes = xml.toUtf8();
    // The buffer reads from bytes without copying them, so bytes has to outlive the load.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    data->LoadFromStream(&buffer);
    return data;
}

QList<TPageText> PageTexts(const TQRPageStore& store, int page)
{
    QList<TPageText> texts;
    for (const TPageItem& item : store.Page(page).Items)
        if (item.Kind == TPageItemKind::Text)
            texts.append({ store.ItemText(item), item.Rect });
    return texts;
}

TPageText FindText(const TQRPageStore& store, int page, const QString& text)
{
    // The match is on a whole item, case included, so one line of a multi-line memo is not found
    // by itself.
    for (const TPageText& t : PageTexts(store, page))
        if (t.Text == text)
            return t;
    return {};
}

}
