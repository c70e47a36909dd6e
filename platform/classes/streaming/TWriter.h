// TWriter: live components into the syntax tree of a component text. Layer: platform/classes.
//
// A component is written with the values that differ from a reference: in WriteDescendent the
// reference instance's component of the same name ("inherited", left out when nothing differs and
// nothing is written beneath it); for a component the reference lacks, a fresh instance of its
// class made through the class registry ("object"; every stored value when the class is not
// registered). WriteComponent writes the component as a descendant of a fresh instance of its
// class, with an "object" header: the components such an instance makes itself (a form's
// description) become "inherited" blocks. So reading the text onto what the reader starts from
// gives the same values. Properties go in declaration order, ancestors' first, then the defined
// ones; a property of a sub-object (an object that is not a component, or an unnamed component
// owned by or a QObject child of the written one) is written with its path ("Font.Name"); a named
// component as a reference by its name; children come from GetChildren (those without a name are
// parts their owner makes itself, and are left out). A property X tied to a "ParentX" is left out
// while ParentX is true, and written whole against a fresh instance while it is false, so the text
// reads back the same under any parent. A property is left out when
// it is read-only (sub-objects excepted), declared STORED false, or when the object has an
// invokable "bool Is<Property>Stored()" that answers false.
#pragma once

#include "platform/classes/streaming/ComponentTextTree.h"
#include "platform/classes/streaming/TFiler.h"

#include <QHash>
#include <QMetaProperty>
#include <QSet>

class TWriter : public TFiler {
public:
    TWriter() = default;
    ~TWriter() override;
    TWriter(const TWriter&) = delete;
    TWriter& operator=(const TWriter&) = delete;

    // The component with its children, as an "object" block.
    TTextBlock WriteComponent(TComponent* component);
    // The root as a descendant of the reference instance: an "inherited" root block.
    TTextBlock WriteDescendent(TComponent* root, TComponent* ancestor);

    // Where event handlers and references are named from when it is not the root (the owner of a
    // component written on its own). Events of other objects than this are not written.
    void SetLookupRoot(TComponent* lookupRoot) { FLookupRootOverride = lookupRoot; }

    // TFiler: a defined property is written when hasData is true.
    void DefineProperty(const QString& name, const TReaderProc& readData,
        const TWriterProc& writeData, bool hasData) override;
    void DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData,
        const TBinaryWriteProc& writeData, bool hasData) override;

    // For a defined property's write procedure: the value, one call per value.
    void WriteListBegin();
    void WriteListEnd();
    void WriteString(const QString& value);
    void WriteInteger(qint64 value);
    void WriteFloat(double value);
    void WriteBoolean(bool value);
    void WriteIdent(const QString& value);
    void WriteBinary(const QByteArray& value);
    void WriteValue(const TTextValue& value);

private:
    void Begin(TComponent* root);
    void End();
    TTextBlock WriteBlock(TComponent* component, TComponent* ancestor, TTextBlockKind kind,
        TComponent* ancestorRoot, int depth);
    void WriteProperties(QObject* instance, QObject* ancestor, const QString& prefix,
        QList<TTextProperty>& properties, int depth);
    bool WriteCollection(QObject* instance, QObject* ancestor, TTextValue* value);
    bool IsStored(QObject* instance, const QMetaProperty& property) const;
    // Whether a property X is tied to a published "ParentX" (ParentFont, ParentColor): taken from
    // the parent while ParentX is true, the component's own while it is false.
    enum class ParentLink { None, Taken, Own };
    static ParentLink ParentLinkOf(QObject* instance, const QString& name);
    QString ReferenceName(const TComponent* component, const TComponent* lookupRoot) const;
    QString MethodName(const TMethod& method, const QObject* lookupRoot) const;
    TComponent* DefaultInstance(const QMetaObject* cls);
    void Append(const TTextValue& value);

    TComponent* FLookupRootOverride = nullptr;
    // The root and lookup root of the ancestor being compared with.
    TComponent* FAncestorRoot = nullptr;
    QHash<const QMetaObject*, TComponent*> FDefaults;
    QSet<const QObject*> FWriting;
    // The block being written is compared with a fresh instance of its class.
    bool FFreshReference = false;

    // Defined property being written: where its property line goes, and the values in progress.
    QString FPrefix;
    QList<TTextProperty>* FProperties = nullptr;
    QList<QList<TTextValue>> FValues;
};
