// TurConditionStorage. Layer: data.
#include "data/urConditionStorage.h"

#include "host/LibXML.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DBConvert.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {

// Saves chosen property values of the owning form's components as XML and puts them back. Each
// line of FItems is split into a component and a property part, which FindTarget resolves against
// the owner to a property or a string list. AsXML reads the values through ValueText and ApplyXML
// writes them through SetValueText, so the two must handle the same property kinds in the same
// textual form. SaveToFile and LoadFromFile wrap these two with the Big5 encoding. Nothing can be
// resolved without an owner, and items that resolve to nothing are skipped.
struct TItem {
    QString Component;
    QString Property;
};

// "cboStyleName.Text" into its two parts, each trimmed of blanks and control characters; false
// when there is no full stop or a part is empty.
bool SplitItem(const QString& item, TItem& out)
{
    // The first full stop divides the item, so "Memo1.Lines.Strings" gives Component "Memo1" and
    // Property "Lines.Strings"; FindTarget takes the second path apart.
    const qsizetype dot = item.indexOf(u'.');
    if (dot < 0)
        return false;
    auto trim = [](QString s) {
        qsizetype a = 0, b = s.size();
        while (a < b && s[a].unicode() <= 0x20)
            ++a;
        while (b > a && s[b - 1].unicode() <= 0x20)
            --b;
        return s.mid(a, b - a);
    };
    out.Component = trim(item.left(dot));
    out.Property = trim(item.mid(dot + 1));
    return !out.Component.isEmpty() && !out.Property.isEmpty();
}

// What an item's property part names: a published property of the component (no path), or,
// for "Lines.Strings", the lines of the string list in the component's published property Lines.
struct TTarget {
    TPropInfo Prop;
    TStrings* Lines = nullptr;
    bool IsValid() const { return Lines || Prop.IsValid(); }
};

// Names are found without regard to case.
TTarget FindTarget(TComponent* component, const QString& name)
{
    TTarget target;
    if (!component)
        return target;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        target.Prop = TypInfo::GetPropInfo(component, name);
        return target;
    }
    // A string list's lines stream under the name "Strings"; no other path is kept.
    if (name.mid(dot + 1).trimmed().compare(u"Strings", Qt::CaseInsensitive) != 0)
        return target;
    // When the named property is not a class property, or its object is not a TStrings, both
    // members of the target stay unset and IsValid is false, so the item is skipped.
    const TPropInfo list = TypInfo::GetPropInfo(component, name.left(dot));
    if (list.IsValid() && list.Kind == TTypeKind::tkClass)
        target.Lines = qobject_cast<TStrings*>(list.Property.read(list.Instance).value<QObject*>());
    return target;
}

// The value's text by property kind; false for a kind that is not kept.
bool ValueText(const TPropInfo& p, QString& text)
{
    switch (p.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkSet:
        // These kinds are kept as their ordinal in decimal, so a character property holding "A" is
        // written as 65. SetValueText reads the same number back.
        text = QString::number(TypInfo::GetOrdProp(p.Instance, p.Name()));
        return true;
    case TTypeKind::tkEnumeration:
        // An enumeration is kept by name and not by ordinal, so saved values keep their meaning
        // when the order of the names changes.
        text = TypInfo::GetEnumProp(p.Instance, p.Name());
        return true;
    case TTypeKind::tkFloat:
        text = FloatToStr(TypInfo::GetFloatProp(p.Instance, p.Name()));
        return true;
    case TTypeKind::tkString:
        text = TypInfo::GetStrProp(p.Instance, p.Name());
        return true;
    default:
        return false;
    }
}

// The counterpart of ValueText. Text that is no number raises for the numeric kinds, while an
// unknown enumeration name is passed over, so a caller must expect both outcomes.
void SetValueText(const TPropInfo& p, const QString& text)
{
    switch (p.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkSet: {
        qint64 v = 0;
        if (!TryStrToInt64(text, v))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        TypInfo::SetOrdProp(p.Instance, p.Name(), v);
        break;
    }
    case TTypeKind::tkEnumeration: {
        // A name the type does not have leaves the property as it is.
        const QMetaEnum e = p.Enumerator();
        int value = 0;
        // Without a valid enumerator the property is treated as a Boolean, and just True or False,
        // in any case, is accepted for it.
        if (e.isValid() ? !TypInfo::EnumValueOf(e, text, &value)
                        : (text.compare(u"True", Qt::CaseInsensitive) != 0
                            && text.compare(u"False", Qt::CaseInsensitive) != 0))
            return;
        TypInfo::SetEnumProp(p.Instance, p.Name(), text);
        break;
    }
    case TTypeKind::tkFloat: {
        double d = 0;
        if (!TryStrToFloat(text, d))
            throw EConvertError(
                QStringLiteral("'%1' is not a valid floating point value").arg(text));
        TypInfo::SetFloatProp(p.Instance, p.Name(), d);
        break;
    }
    case TTypeKind::tkString:
        TypInfo::SetStrProp(p.Instance, p.Name(), text);
        break;
    default:
        break;
    }
}

// Big5 bytes of the text; a character Big5 lacks becomes a character reference.
QByteArray EncodeBig5(const QString& text)
{
    // Text that Big5 covers completely is encoded unchanged; the loop below runs only when at
    // least one character needs replacing.
    if (Big5::CanEncode(text))
        return Big5::Encode(text);
    QString safe;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            safe += c;
            continue;
        }
        QString one(c);
        char32_t cp = c.unicode();
        // A surrogate pair is joined first so that it yields one reference. For U+1F600 the halves
        // D83D and DE00 combine to 128512, written as "&#128512;", which an XML reader turns back
        // into the character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1]);
            one += text[++i];
        }
        if (!c.isSurrogate() && Big5::CanEncode(one))
            safe += one;
        else
            safe += u"&#" + QString::number(uint(cp)) + u';';
    }
    return Big5::Encode(safe);
}

}

TurConditionStorage::TurConditionStorage(TComponent* owner)
    : TComponent(owner)
    , FItems(new TStringList(this))
{
}

// The lines are copied into FItems, so the list passed in stays the caller's. A null list empties
// the items.
void TurConditionStorage::SetItems(TStrings* items)
{
    if (items)
        FItems->Assign(items);
    else
        FItems->Clear();
}

QString TurConditionStorage::AsXML() const
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZAM");
    root.append_attribute("Version").set_value("1.00");
    pugi::xml_node condition = root.append_child("Condition");
    TComponent* form = Owner();
    for (int i = 0; i < FItems->Count(); ++i) {
        TItem item;
        if (!SplitItem(FItems->Get(i), item) || !form)
            continue;
        const TTarget target = FindTarget(form->FindComponent(item.Component), item.Property);
        QString text;
        // Lines are kept as the list's text, each line followed by CR LF.
        if (target.Lines)
            text = target.Lines->Text();
        else if (!target.Prop.IsValid() || !ValueText(target.Prop, text))
            continue;
        // The element takes the component name as spelled in the item, not as spelled on the form.
        // Two properties of one component give two sibling elements with the same name, told apart
        // by their Property attribute.
        pugi::xml_node e = condition.append_child(item.Component.toUtf8().constData());
        e.append_attribute("Property").set_value(item.Property.toUtf8().constData());
        e.append_attribute("Value").set_value(text.toUtf8().constData());
    }
    return XmlText(root);
}

void TurConditionStorage::ApplyXML(const QString& text)
{
    TXmlDocument doc;
    // Text that cannot be parsed is treated like a file without values: the form keeps what it
    // shows and the caller hears nothing.
    try {
        doc = LoadXmlText(text);
    } catch (const Exception&) {
        return;
    }
    const pugi::xml_node root = doc->child("ZAM");
    const pugi::xml_attribute version = root.attribute("Version");
    if (!root || !version || std::strcmp(version.value(), "1.00") != 0)
        return;
    const pugi::xml_node condition = root.child("Condition");
    if (!condition)
        return;
    TComponent* form = Owner();
    for (int i = 0; i < FItems->Count(); ++i) {
        TItem item;
        if (!SplitItem(FItems->Get(i), item) || !form)
            continue;
        const TTarget target = FindTarget(form->FindComponent(item.Component), item.Property);
        if (!target.IsValid())
            continue;
        const QByteArray name = item.Component.toUtf8();
        const QByteArray property = item.Property.toUtf8();
        // Element and property names are compared with case here, although FindTarget ignores
        // case. Changing "cboStyleName" to "cbostylename" in the items therefore still finds the
        // component but no longer finds its saved value.
        for (pugi::xml_node e = condition.child(name.constData()); e;
             e = e.next_sibling(name.constData())) {
            if (property != e.attribute("Property").value())
                continue;
            const pugi::xml_attribute value = e.attribute("Value");
            // A missing Value attribute leaves the property alone, whereas a present but empty one
            // is applied as empty text.
            if (value && target.Lines)
                target.Lines->SetText(QString::fromUtf8(value.value()));
            else if (value)
                SetValueText(target.Prop, QString::fromUtf8(value.value()));
            // The first element with the matching property settles the item, even when it has no
            // Value; later duplicates are not looked at.
            break;
        }
    }
}

void TurConditionStorage::SaveToFile(const QString& fileName) const
{
    QString xml;
    try {
        xml = AsXML();
    } catch (...) {
        return;
    }
    // Existing CR LF pairs are first reduced to LF, because expanding LF directly would turn such
    // a pair into CR CR LF. After both steps each LF has exactly one CR before it.
    xml.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    xml.replace(u'\n', QStringLiteral("\r\n"));
    if (!xml.endsWith(QStringLiteral("\r\n")))
        xml += QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves an earlier file intact.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    f.write(EncodeBig5(xml));
    if (!f.commit())
        throw EWriteError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

void TurConditionStorage::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    // The bytes are decoded before parsing, so ApplyXML receives Unicode text. Its EConvertError
    // passes through to the caller.
    ApplyXML(Big5::Decode(f.readAll()));
}

void RegisterurConditionStorage() { TClassRegistry::Register<TurConditionStorage>(); }
