// The syntax tree of a component text. Layer: platform/classes.
#include "platform/classes/streaming/ComponentTextTree.h"

// Builds, compares and searches the nodes of a component text tree. The factories set Kind and the
// field belonging to it, and value equality reads only that field. Comparison recurses from blocks
// through properties and values into list and collection items. Lookups, identifiers and set
// members ignore case, while block equality compares names and property paths exactly.
bool TTextCollectionItem::operator==(const TTextCollectionItem& other) const
{
    return Index == other.Index && Properties == other.Properties;
}

TTextValue TTextValue::FromInteger(qint64 value)
{
    TTextValue v;
    v.Kind = TTextValueKind::Integer;
    v.Integer = value;
    return v;
}

TTextValue TTextValue::FromFloat(double value, QChar suffix)
{
    TTextValue v;
    v.Kind = TTextValueKind::Float;
    v.Float = value;
    v.FloatSuffix = suffix;
    return v;
}

TTextValue TTextValue::FromString(const QString& text)
{
    TTextValue v;
    v.Kind = TTextValueKind::String;
    v.Text = text;
    return v;
}

TTextValue TTextValue::FromIdentifier(const QString& name)
{
    TTextValue v;
    v.Kind = TTextValueKind::Identifier;
    v.Text = name;
    return v;
}

TTextValue TTextValue::FromSet(const QStringList& members)
{
    TTextValue v;
    v.Kind = TTextValueKind::Set;
    v.Members = members;
    return v;
}

TTextValue TTextValue::FromList(const QList<TTextValue>& items)
{
    TTextValue v;
    v.Kind = TTextValueKind::List;
    v.Items = items;
    return v;
}

TTextValue TTextValue::FromBinary(const QByteArray& bytes)
{
    TTextValue v;
    v.Kind = TTextValueKind::Binary;
    v.Binary = bytes;
    return v;
}

TTextValue TTextValue::FromCollection(const QList<TTextCollectionItem>& items)
{
    TTextValue v;
    v.Kind = TTextValueKind::Collection;
    v.CollectionItems = items;
    return v;
}

bool TTextValue::operator==(const TTextValue& other) const
{
    // An Integer 1 and a Float 1.0 are therefore different values.
    if (Kind != other.Kind)
        return false;
    switch (Kind) {
    case TTextValueKind::Integer:
        return Integer == other.Integer;
    case TTextValueKind::Float:
        // The numbers must match exactly, with no tolerance. 1.5s equals 1.5S, but not 1.5 without
        // a suffix.
        return Float == other.Float && FloatSuffix.toLower() == other.FloatSuffix.toLower();
    case TTextValueKind::String:
        return Text == other.Text;
    case TTextValueKind::Identifier:
        return Text.compare(other.Text, Qt::CaseInsensitive) == 0;
    case TTextValueKind::Set:
        // Equal sizes keep other.Members.at(i) in range below. Members are compared by position,
        // so [fsBold, fsItalic] differs from [fsItalic, fsBold].
        if (Members.size() != other.Members.size())
            return false;
        for (int i = 0; i < Members.size(); ++i)
            if (Members.at(i).compare(other.Members.at(i), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    case TTextValueKind::List:
        return Items == other.Items;
    case TTextValueKind::Collection:
        return CollectionItems == other.CollectionItems;
    case TTextValueKind::Binary:
        return Binary == other.Binary;
    }
    return false;
}

const TTextProperty* TTextBlock::FindProperty(QStringView path) const
{
    // The first match wins when a path occurs twice. The returned pointer refers into Properties,
    // so it must not outlive this block or a change to that list.
    for (const TTextProperty& p : Properties)
        if (p.Path.compare(path, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const TTextBlock* TTextBlock::FindBlock(QStringView name) const
{
    // Depth first: a child's whole subtree is searched before its next sibling. With children A
    // (containing X) and X, the X inside A is returned. The block's own name is not tested.
    for (const TTextBlock& child : Children) {
        if (child.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &child;
        if (const TTextBlock* found = child.FindBlock(name))
            return found;
    }
    return nullptr;
}

bool TTextBlock::operator==(const TTextBlock& other) const
{
    return Kind == other.Kind && Name == other.Name && ClassName == other.ClassName
        && Index == other.Index && Properties == other.Properties && Children == other.Children;
}

QString TextBlockKeyword(TTextBlockKind kind)
{
    switch (kind) {
    case TTextBlockKind::Inherited:
        return QStringLiteral("inherited");
    case TTextBlockKind::Inline:
        return QStringLiteral("inline");
    case TTextBlockKind::Object:
        // Leaves the switch for the shared return, which also covers a kind outside the
        // enumerators.
        break;
    }
    return QStringLiteral("object");
}
