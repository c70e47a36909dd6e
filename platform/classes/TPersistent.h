// TPersistent: the base of every object with published properties. Layer: platform/classes.
#pragma once

#include "platform/classes/TMethod.h"

#include <QObject>
#include <QString>

class TFiler;

class TPersistent : public QObject {
    Q_OBJECT
public:
    explicit TPersistent(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~TPersistent() override = default;

    // Copies the source's state into this object; raises EConvertError when neither side knows how.
    virtual void Assign(TPersistent* source);
    // The object's name in property paths ("Form1.Button1.Font"); empty for an unnamed object.
    virtual QString GetNamePath() const;
    // Lets an object store values that are not published properties ("Lines.Strings",
    // "Picture.Data", "Size.Values" lists); the component streamer calls it.
    virtual void DefineProperties(TFiler* filer) { Q_UNUSED(filer); }
    // The object that owns this one, for GetNamePath (a font's control, a list's memo).
    virtual TPersistent* GetOwner() const { return nullptr; }

    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }
    bool InheritsFromName(const QString& className) const;

protected:
    virtual void AssignTo(TPersistent* dest);
};

// Whether the class or one of its ancestors has that name (compared without regard to case).
bool InheritsFromName(const QMetaObject* meta, const QString& className);
