// The host packet decoder and its match-file readers. Layer: host.
#include "host/urDecoder.h"

#include "host/LibRTTI.h"
#include "platform/controls/TApplication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemIniFile.h"

#include <QFileInfo>

namespace {

// Holds one host packet as a parsed document, reads and rewrites its sections, and turns requests
// into XML texts that go out through method values read from the host's window. The constructor
// finds that window and loads a blank packet, so a document exists before any section is touched.
// Requests for data meet in CallLoadData, while OpenHostForm sends the values gathered by
// AddRequestValue. Match files and the product-type file are located through the PathInfo section,
// so the real packet has to be loaded before LoadMatchIni or LoadProductTypeIni can find them.
const char* const BlankPacket = "<ZAM><ConnectInfo/><UsrInfo/><CompanyInfo/><PathInfo/></ZAM>";

// An attribute value: escaped for XML, with tabs and line ends as character references, which a
// parser would otherwise turn into blanks.
QString EscapeAttribute(const QString& text)
{
    // This step comes first because it rewrites "&": run later, it would turn "&#9;" into
    // "&amp;#9;" and the tab would be lost.
    QString escaped = EscapeXml(text);
    escaped.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return escaped;
}

}

QString PacketSectionName(TPacketSection section)
{
    switch (section) {
    case psConnectInfo:
        return QStringLiteral("ConnectInfo");
    case psUsrInfo:
        return QStringLiteral("UsrInfo");
    case psCompanyInfo:
        return QStringLiteral("CompanyInfo");
    case psPathInfo:
        return QStringLiteral("PathInfo");
    case psAppInfo:
        return QStringLiteral("AppInfo");
    case psRecive:
        return QStringLiteral("Recive");
    case psCommonInfo:
        return QStringLiteral("CommonInfo");
    case psResponse:
        return QStringLiteral("Response");
    }
    // A value outside the enumeration gives a null string.
    return QString();
}

// ---- TurIniMatcher

TurIniMatcher::TurIniMatcher(QObject* parent)
    : TurCostomMatcher(parent)
{
}

TurIniMatcher::~TurIniMatcher() = default;

void TurIniMatcher::OpenMatchFile(const QString& fileName)
{
    // The old file is let go first, so if opening the new one raises, lookups find no file instead
    // of answering from the previous one.
    FIniFile.reset();
    FIniFile = std::make_unique<TMemIniFile>(fileName);
}

void TurIniMatcher::GetSectionPairs(const QString& section, TStrings* lines)
{
    if (!lines)
        return;
    // Clearing comes before the file check, so a caller never keeps lines from an earlier section
    // when no file is open.
    lines->Clear();
    if (!FIniFile)
        return;
    for (const QString& entry : FIniFile->ReadSectionValues(section)) {
        // The split is at the first equals sign: "A=B=C" becomes "B=C", a tab, then "A".
        const qsizetype equals = entry.indexOf(u'=');
        lines->Add(entry.mid(equals + 1) + u'\t' + entry.left(equals));
    }
}

QString TurIniMatcher::GetMatchValue(const QString& section, const QString& key)
{
    return FIniFile ? FIniFile->ReadString(section, key, QString()) : QString();
}

// ---- TurDecoder

TurDecoder::TurDecoder(TComponent* owner)
    : TComponent(owner)
{
    // Host and plug-in share one application object, so the host's main form is the main form.
    TComponent* mainForm = Application()->MainForm();
    // When the owner is itself the main form, the host window stays null and the three events stay
    // empty, so data requests answer with empty text.
    if (mainForm && mainForm != owner)
        FHostWindow = mainForm;
    else if (!mainForm)
        FHostWindow = owner;
    if (FHostWindow) {
        FOnLoadData = GetMethodProperty(FHostWindow, QStringLiteral("OnLoadData"));
        FOnLoadForm = GetMethodProperty(FHostWindow, QStringLiteral("OnLoadForm"));
        FOnAppExcep = GetMethodProperty(FHostWindow, QStringLiteral("onAppExcep"));
    }
    LoadPacket(QString());
    FMatcher = new TurIniMatcher;
}

// The matcher is created without a parent, so the decoder has to delete it.
TurDecoder::~TurDecoder() { delete FMatcher; }

void TurDecoder::LoadPacket(const QString& text)
{
    // The member is assigned only after parsing succeeds, so a text that raises leaves the
    // previous packet in place. A successful load destroys the old document, and node handles
    // taken from it must not be used afterwards.
    FPacket = LoadXmlText(text.isEmpty() ? QString::fromLatin1(BlankPacket) : text);
}

// A packet whose document element has another name gives a null node; section reads then come back
// empty and section writes do nothing.
pugi::xml_node TurDecoder::Root() const { return FindNode(*FPacket, QStringLiteral("ZAM"), false); }

pugi::xml_node TurDecoder::Section(TPacketSection section) const
{
    const pugi::xml_node root = Root();
    return root ? root.child(PacketSectionName(section).toUtf8().constData()) : pugi::xml_node();
}

QString TurDecoder::ReadValue(TPacketSection section, const QString& key) const
{
    const pugi::xml_node node = Section(section);
    if (!node || key.isEmpty())
        return QString();
    const QByteArray name = key.toUtf8();
    const QString attribute
        = UnescapeAngles(QString::fromUtf8(node.attribute(name.constData()).value()));
    // An attribute with text wins over a child element of the same name. The child test also keeps
    // this read from changing the packet, since ReadNodeText would create a missing element.
    if (!attribute.isEmpty() || !node.child(name.constData()))
        return attribute;
    return ReadNodeText(node, key);
}

QString TurDecoder::ReadReceived(const QString& key) const
{
    const pugi::xml_node node = Section(psRecive);
    if (!node || key.isEmpty() || !node.child(key.toUtf8().constData()))
        return QString();
    return ReadNodeText(node, key);
}

void TurDecoder::WriteValue(
    TPacketSection section, const QString& key, bool clearFirst, const QString& value)
{
    if (clearFirst)
        ClearSection(section);
    // With clearFirst, an empty value means "only clear"; without it, an empty value is still
    // written. Clearing also creates a missing section, so the write after it finds its target.
    if (!(clearFirst && value.isEmpty()))
        SetSectionValue(section, key, value);
}

void TurDecoder::ClearSection(TPacketSection section)
{
    pugi::xml_node root = Root();
    if (!root)
        return;
    const QByteArray name = PacketSectionName(section).toUtf8();
    if (pugi::xml_node old = root.child(name.constData()))
        root.remove_child(old);
    // The fresh element goes in even when there was no old one, and it lands last under the root,
    // so section order can change.
    root.append_child(name.constData());
}

void TurDecoder::ReplaceSection(TPacketSection section, const QString& innerXml)
{
    pugi::xml_node root = Root();
    if (!root)
        return;
    const QString name = PacketSectionName(section);
    // Parsing happens before the old section is removed, so malformed inner XML raises with the
    // packet untouched. The two-argument arg call substitutes in one pass, leaving a "%1" inside
    // innerXml as it is.
    const TXmlDocument parsed = LoadXmlText(QStringLiteral("<%1>%2</%1>").arg(name, innerXml));
    if (pugi::xml_node old = root.child(name.toUtf8().constData()))
        root.remove_child(old);
    // The node belongs to the temporary document, which ends with this method, so it is copied
    // into the packet.
    root.append_copy(parsed->document_element());
}

void TurDecoder::SetSectionValue(TPacketSection section, const QString& key, const QString& value)
{
    const pugi::xml_node node = Section(section);
    if (node)
        WriteNodeValue(node, key, value);
}

QString TurDecoder::PacketText() const { return XmlText(*FPacket); }

void TurDecoder::AddRequestValue(const QString& name, const QString& value, bool reset)
{
    // The name is an element name of the fragment: one that is not would change its structure.
    if (!IsXmlName(name))
        throw EXmlError(
            QStringLiteral("A request value name must be an XML name: \"%1\"").arg(name));
    // The reset follows the name check, so a rejected name leaves the gathered values intact.
    if (reset)
        FRequestValues.clear();
    FRequestValues += QStringLiteral("<%1>%2</%1>").arg(name, CDataText(value));
}

QString TurDecoder::SqlServerPack(const QString& sql, int maxRows)
{
    // Both texts are filled in by one arg call: an SQL text with LIKE '%1' keeps its "%1", which
    // chained calls could replace.
    return QStringLiteral("<ZAM><ServerPack MaxRows=\"%1\"><SQL>%2</SQL></ServerPack></ZAM>")
        .arg(QString::number(maxRows), CDataText(sql));
}

QString TurDecoder::FilterServerPack(const QString& filter, const QString& orderBy, int maxRows)
{
    // Filter and OrderBy elements are both written even when their texts are empty, unlike the
    // filter in CodeRequest.
    return QStringLiteral("<ZAM><ServerPack MaxRows=\"%1\"><Filter>%2</Filter>"
                          "<OrderBy>%3</OrderBy></ServerPack></ZAM>")
        .arg(QString::number(maxRows), CDataText(filter), CDataText(orderBy));
}

QString TurDecoder::CodeRequest(const QString& name, const QString& id, const QString& filter,
    const QStringList& values, const QString& orderBy, int maxRows)
{
    QString packet = QStringLiteral("<ZAM>")
        + QStringLiteral("<Code Name=\"%1\" ID=\"%2\" MaxRows=\"%3\" OrderBy=\"%4\"/>")
              .arg(EscapeAttribute(name), EscapeAttribute(id), QString::number(maxRows),
                  EscapeAttribute(orderBy));
    if (!filter.isEmpty())
        packet += QStringLiteral("<Filter>%1</Filter>").arg(CDataText(filter));
    packet += QStringLiteral("<Values>");
    // Element names count from 1: the values "a" and "b" give
    // "<Value1>a</Value1><Value2>b</Value2>".
    for (int i = 0; i < values.size(); ++i)
        packet += QStringLiteral("<Value%1>%2</Value%1>")
                      .arg(QString::number(i + 1), EscapeXml(values.at(i)));
    packet += QStringLiteral("</Values></ZAM>");
    return packet;
}

void TurDecoder::CallLoadData(int kind, const QString& packet, QString& answer)
{
    if (FOnLoadData.IsEmpty()) {
        // The answer is the caller's variable, so it is cleared to keep old content from passing
        // for a reply.
        answer.clear();
        return;
    }
    // The sender is the decoder's owner, not the decoder.
    FOnLoadData(Owner(), kind, packet, answer);
}

void TurDecoder::RunSql(const QString& sql, int maxRows, QString& answer)
{
    CallLoadData(0, SqlServerPack(sql, maxRows), answer);
}

QString TurDecoder::BuildFilterPacket(
    const QString& filter, const QString& orderBy, int maxRows) const
{
    return FilterServerPack(filter, orderBy, maxRows);
}

void TurDecoder::RunCode(const QString& name, const QString& id, const QString& filter,
    const QStringList& values, const QString& orderBy, int maxRows, QString& answer)
{
    CallLoadData(1, CodeRequest(name, id, filter, values, orderBy, maxRows), answer);
}

void TurDecoder::GetVersionText(const QString& programID, QString& text)
{
    // Kinds 8 and 9 pass the bare ID as the packet, with no XML around it.
    CallLoadData(8, programID, text);
}

void TurDecoder::GetMessageText(const QString& messageID, QString& text)
{
    CallLoadData(9, messageID, text);
}

void TurDecoder::OpenHostForm(const QString& formName, QString& result)
{
    if (FOnLoadForm.IsEmpty()) {
        result.clear();
        return;
    }
    // The host gets a copy, so calls to AddRequestValue while the form is open cannot alter the
    // text it is reading. The gathered values are kept afterwards and go to the next form too
    // unless reset.
    const QString values = FRequestValues;
    FOnLoadForm(formName, Owner(), result, values, 1);
}

void TurDecoder::LoadMatcher(const QString& fileName)
{
    if (FMatcher)
        FMatcher->OpenMatchFile(fileName);
}

QString TurDecoder::Match(const QString& section, const QString& key)
{
    return FMatcher ? FMatcher->GetMatchValue(section, key) : QString();
}

QString TurDecoder::PathInfoFile(const QString& folderKey, const QString& fileName) const
{
    const QString folder = ReadValue(psPathInfo, folderKey);
    // Without this test an unset folder would yield "/Match.ini", a path at the file system's
    // root.
    if (folder.isEmpty())
        return QString();
    const bool separated = folder.endsWith(u'/') || folder.endsWith(u'\\');
    return folder + (separated ? QString() : QStringLiteral("/")) + fileName;
}

void TurDecoder::LoadMatchIni()
{
    // The first folder that holds the file ends the search, so Custom overrides System.
    for (const char* folder : { "Custom", "System" }) {
        const QString file = PathInfoFile(QString::fromLatin1(folder), QStringLiteral("Match.ini"));
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            LoadMatcher(file);
            return;
        }
    }
}

void TurDecoder::LoadProductTypeIni()
{
    // Dropped first, so a product type without a file does not keep the previous type's settings.
    FProductTypeIni.reset();
    const QString productType = ReadValue(psCompanyInfo, QStringLiteral("ProductType"));
    for (const char* folder : { "Custom", "System" }) {
        const QString file
            = PathInfoFile(QString::fromLatin1(folder), productType + QStringLiteral(".ini"));
        if (file.isEmpty() || !QFileInfo(file).isFile())
            continue;
        try {
            FProductTypeIni = std::make_unique<TMemIniFile>(file);
        } catch (const Exception&) {
            FProductTypeIni.reset();
        }
        return;
    }
}
