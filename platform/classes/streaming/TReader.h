// TReader: a parsed component text onto live components. Layer: platform/classes.
//
// "object" blocks create components through the class registry (constructed, AfterConstruction,
// then their values), owned by the root; "inherited" blocks change the root's component of that
// name; a block read inside another one gets SetParentComponent(outer), never one that would make
// a cycle of parents. Property paths are resolved by name without regard to case; enumerations
// and sets by their members' names (an integer is taken for an enumeration when it lies within
// the range of its named values: colours without a name); events bind to the lookup root's method
// of that name; component references are resolved by name once the whole text is read. Every
// component read is marked loading while it is read and gets Loaded(), in reading order, at the
// end. A fault raises EReadError ("Error reading Label1.Foo: Property Foo does not exist"), or
// EClassNotFound for an unknown class; what was read before it stays.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/classes/streaming/ComponentTextTree.h"
#include "platform/classes/streaming/TFiler.h"

#include <QMetaProperty>
#include <QPointer>
#include <QStringList>

class TReader : public TFiler {
public:
    TReader() = default;
    ~TReader() override = default;
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // Reads the block onto an existing root: its properties, then its nested blocks. The root takes
    // the header's name unless it is designing (made unique among its owner's components).
    void ReadRootComponent(const TTextBlock& block, TComponent* root);
    // Reads several blocks onto one root in order (a form's descriptions, root-most ancestor
    // first); references are resolved and Loaded() is called once, after the last.
    void ReadRootComponent(const QList<TTextBlock>& blocks, TComponent* root);
    // Reads the block as a new component of the header's class, created with the owner (none:
    // without owner); its nested blocks become components owned by it. Frees it on failure.
    TComponent* ReadComponent(const TTextBlock& block, TComponent* owner);
    // Reads the nested blocks of the block as new components owned by owner with the given parent,
    // whatever their keyword (copies of a menu's items); answers them in order.
    QList<TComponent*> ReadComponents(
        const TTextBlock& block, TComponent* owner, TComponent* parent);

    // The reader option of tools and tests that read texts of other programs: blocks of classes
    // the class registry does not know and event lines naming no method of the lookup root are
    // skipped, each named in Skipped() ("Line 12: QRLabel1.OnPrint = QRLabel1Print skipped: no
    // such method"), instead of ending the read.
    void SetSkipUnknown(bool skip) { FSkipUnknown = skip; }
    const QStringList& Skipped() const { return FSkipped; }

    // Where events and references are looked up when it is not the root (set before reading).
    void SetLookupRoot(TComponent* lookupRoot) { FLookupRootOverride = lookupRoot; }
    // Called before a component read by the reader takes its name; may change the name (a reader
    // that copies components clears it).
    std::function<void(TReader* reader, TComponent* component, QString& name)> OnSetName;
    // The component references that named nothing, as "Component.Property=Name".
    const QStringList& UnresolvedReferences() const { return FUnresolved; }
    // The component whose block is being read, and the one it is read inside (its parent).
    TComponent* Owner() const { return FOwner; }
    TComponent* Parent() const { return FParent; }

    // Finds components of other roots for qualified references ("DM.Q_Person"): given the first
    // name, answers that root (a data module, a form) or none. Process-wide, like the class
    // library's; none by default.
    static void SetGlobalComponentFinder(std::function<TComponent*(const QString& name)> finder);

    // TFiler: a defined property is read when the property line names it.
    void DefineProperty(const QString& name, const TReaderProc& readData,
        const TWriterProc& writeData, bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData,
        const TBinaryWriteProc& writeData, bool hasData) override;

    // The value of the defined property being read, for its read procedure. Each raises
    // EReadError ("Invalid property value") when the next value is of another kind.
    TTextValueKind NextValue() const;
    bool EndOfList() const;
    void ReadListBegin();
    void ReadListEnd();
    QString ReadString();
    qint64 ReadInteger();
    double ReadFloat();
    bool ReadBoolean();
    QString ReadIdent();
    QByteArray ReadBinary();
    // The next value as it stands in the text, whatever its kind.
    TTextValue ReadValue();

private:
    struct Fixup {
        QPointer<QObject> Instance;
        QByteArray Property;
        QString Name;
        QString Where;
    };
    struct Cursor {
        const TTextValue* Values;
        qsizetype Count;
        qsizetype Index;
    };

    void Begin(TComponent* root);
    void Finish();
    void Abandon();
    void MarkLoading(TComponent* component);
    void SetRootName(const QString& name);
    void ReadData(const TTextBlock& block, TComponent* instance, int depth);
    TComponent* ReadChild(const TTextBlock& block, TComponent* parent, bool create, int depth);
    TComponent* CreateComponent(const QString& className, TComponent* owner);
    void ReadProperty(TComponent* component, const TTextProperty& property);
    bool SkipUnknownClass(const TTextBlock& block);
    void ReadPropertyInto(
        QObject* instance, const QString& path, const TTextValue& value, const QString& where);
    void ReadPropValue(QObject* instance, const QMetaProperty& property, const TTextValue& value,
        const QString& where);
    void ReadCollection(QObject* collection, const TTextValue& value, const QString& where);
    TComponent* FindReference(const QString& name) const;
    const TTextValue& TakeValue();

    TComponent* FLookupRootOverride = nullptr;
    bool FSkipUnknown = false;
    QStringList FSkipped;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    QList<TWeak<TComponent>> FLoaded;
    QList<Fixup> FFixups;
    QStringList FUnresolved;

    // The defined property being looked for, and the cursor over its value.
    QString FPropName;
    const TTextValue* FPropValue = nullptr;
    bool FPropHandled = false;
    QList<Cursor> FCursors;
};
