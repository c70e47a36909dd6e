// The form tests' host main window.
#include "tests/forms/FakeHost.h"

// Gives form tests a host without a database: requests for data and windows are recorded and then
// answered from tables that the test has filled. Answers to queries are rowsets in ADO's XML form,
// and the SQL text is cut out of each request so that the answer can be chosen by its content.
// Message boxes are treated the same way through the application's message hook. The main window
// and the hook belong to the whole application, so both are set on construction and released on
// destruction.
QString AdoRowset(const QStringList& columns, const QList<QStringList>& rows)
{
    // The ampersand is replaced first; otherwise "a<b" would become "a&amp;lt;b". The apostrophe
    // is escaped because values stand in single quotes.
    auto escape = [](QString s) {
        return s.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'\'', QStringLiteral("&apos;"));
    };
    QString xml = QStringLiteral(
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
        "<s:Schema id='RowsetSchema'>\n<s:ElementType name='row' content='eltOnly'>\n");
    for (int i = 0; i < columns.size(); ++i)
        xml += QStringLiteral(
            "<s:AttributeType name='%1' rs:number='%2' rs:nullable='true'><s:datatype "
            "dt:type='string' dt:maxLength='255'/></s:AttributeType>\n")
                   .arg(columns.at(i))
                   .arg(i + 1);
    xml += QStringLiteral(
        "<s:extends type='rs:rowbase'/>\n</s:ElementType>\n</s:Schema>\n<rs:data>\n");
    for (const QStringList& row : rows) {
        xml += QStringLiteral("<z:row");
        // Values are paired with columns by position. A row that is too short leaves out its last
        // attributes, and surplus values are ignored.
        for (int i = 0; i < columns.size() && i < row.size(); ++i)
            xml += QStringLiteral(" %1='%2'").arg(columns.at(i), escape(row.at(i)));
        xml += QStringLiteral("/>\n");
    }
    xml += QStringLiteral("</rs:data>\n</xml>\n");
    return xml;
}

QString SqlOfPacket(const QString& packet)
{
    const QString open = QStringLiteral("<SQL><![CDATA[");
    const int start = int(packet.indexOf(open));
    if (start < 0)
        return QString();
    const int end = int(packet.indexOf(QStringLiteral("]]></SQL>"), start));
    // The opening mark is 14 characters long: with start 0 and an end mark at 15, the length is 15
    // - 0 - 14 = 1 character.
    return packet.mid(start + open.size(), end - start - open.size());
}

TFakeHost::TFakeHost()
    : TForm(nullptr)
{
    // Handlers are bound by name, so both methods must stay invokable and keep these names.
    FOnLoadData = TMethod(this, "LoadData");
    FOnLoadForm = TMethod(this, "LoadForm");
    Application()->SetMainForm(this);
}

TFakeHost::~TFakeHost()
{
    if (Application()->MainForm() == this)
        Application()->SetMainForm(nullptr);
}

void TFakeHost::LoadData(TComponent*, int kind, const QString& packet, QString& answer)
{
    // Recorded before the answer is chosen, so requests without an answer are listed too.
    Requests.append({ kind, packet });
    // A request that matches nothing leaves an empty answer and no text from the caller.
    answer.clear();
    switch (kind) {
    case 0: {
        const QString sql = SqlOfPacket(packet);
        // The first match wins, so a specific key must stand before a more general one.
        for (const auto& entry : SqlAnswers)
            if (sql.contains(entry.first, Qt::CaseInsensitive)) {
                answer = entry.second;
                return;
            }
        return;
    }
    case 1:
        answer = CodeAnswer;
        return;
    case 8:
        // The whole packet is the key here and for kind 9; an unknown key gives an empty string.
        answer = Versions.value(packet);
        return;
    case 9:
        answer = Messages.value(packet);
        return;
    default:
        return;
    }
}

void TFakeHost::LoadForm(
    const QString& formName, TComponent*, QString& result, const QString& values, int mode)
{
    // Only the last request is kept, unlike the list of data requests.
    FormName = formName;
    FormValues = values;
    FormMode = mode;
    result = FormAnswer;
}

QStringList TFakeHost::Statements() const
{
    QStringList list;
    for (const auto& r : Requests)
        if (r.first == 0)
            list << SqlOfPacket(r.second);
    return list;
}

TMessageRecorder::TMessageRecorder()
{
    // The hook refers to this object, so the destructor must remove it before the object is gone.
    Application()->SetMessageHook(
        [this](const QString& caption, const QString& text, int flags, int defaultResult) {
            Shown.append({ caption, text, flags });
            return Answer ? Answer : defaultResult;
        });
}

TMessageRecorder::~TMessageRecorder() { Application()->SetMessageHook(nullptr); }
