// The syntax tree of a component text: blocks, property lines and values. Layer: platform/classes.
// The parser builds it from a whole text before anything is assigned; the writer of live components
// builds it before it is turned into text. Line numbers are kept for messages only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class TTextValueKind {
    Integer, // 60, -21, $FF
    Float, // 105.833333333333, 1.5E10, with an optional type suffix (s, c, d)
    String, // 'text', #25991#23383, 'a' + 'b'
    Identifier, // taLeftJustify, True, clBlack, btnFaxClick, DM.Q_Person, nil, Null
    Set, // [fsBold, fsItalic], []
    List, // ( item item ... )
    Collection, // < item ... end item ... end >
    Binary, // { 0A1B... }
};

struct TTextProperty;

// One item of a collection value: its property lines, and the order index when one was written.
struct TTextCollectionItem {
    QList<TTextProperty> Properties;
    qint64 Index = -1;
    int Line = 0;

    bool operator==(const TTextCollectionItem& other) const;
};

struct TTextValue {
    TTextValueKind Kind = TTextValueKind::Identifier;
    qint64 Integer = 0;
    double Float = 0;
    // The float's type suffix as written ('s' single, 'c' currency, 'd' date); null for none.
    QChar FloatSuffix;
    // The string's text, or the identifier.
    QString Text;
    QStringList Members;
    QList<TTextValue> Items;
    QList<TTextCollectionItem> CollectionItems;
    QByteArray Binary;
    int Line = 0;

    static TTextValue FromInteger(qint64 value);
    static TTextValue FromFloat(double value, QChar suffix = QChar());
    static TTextValue FromString(const QString& text);
    static TTextValue FromIdentifier(const QString& name);
    static TTextValue FromSet(const QStringList& members);
    static TTextValue FromList(const QList<TTextValue>& items);
    static TTextValue FromBinary(const QByteArray& bytes);
    static TTextValue FromCollection(const QList<TTextCollectionItem>& items);

    bool IsIdentifier(QStringView name) const
    {
        return Kind == TTextValueKind::Identifier && Text.compare(name, Qt::CaseInsensitive) == 0;
    }
    // Values are equal when their kind and content are; line numbers do not count.
    bool operator==(const TTextValue& other) const;
};

// A property line: a path ("Left", "Font.Name", "Lines.Strings") and its value.
struct TTextProperty {
    QString Path;
    TTextValue Value;
    int Line = 0;

    bool operator==(const TTextProperty& other) const
    {
        return Path == other.Path && Value == other.Value;
    }
};

enum class TTextBlockKind {
    Object, // created by reading the text
    Inherited, // exists already; the block changes it
    Inline, // a frame on a form: found when it exists, else created
};

// A component block: header, property lines, nested blocks, "end".
struct TTextBlock {
    TTextBlockKind Kind = TTextBlockKind::Object;
    QString Name;
    QString ClassName;
    // The child position written after the class name ("[2]"); -1 for none.
    qint64 Index = -1;
    QList<TTextProperty> Properties;
    QList<TTextBlock> Children;
    int Line = 0;

    // The property line of that path (compared without regard to case); none when absent.
    const TTextProperty* FindProperty(QStringView path) const;
    // The nested block of that component name, at any depth; none when absent.
    const TTextBlock* FindBlock(QStringView name) const;
    bool operator==(const TTextBlock& other) const;
};

// "object", "inherited" or "inline".
QString TextBlockKeyword(TTextBlockKind kind);
