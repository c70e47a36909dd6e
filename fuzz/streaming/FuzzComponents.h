// Components of the fuzz target: one property of every kind the reader assigns, a sub-object, a
// list, a collection, defined list and binary properties, parents and children.
#pragma once

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/streaming/TCollection.h"
#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"

#include <algorithm>

namespace FuzzTypes {
// Gives the namespace the meta-object that the Q_ENUM_NS and Q_FLAG_NS lines below register their
// names in.
Q_NAMESPACE
enum TColor : int { clBlack = 0, clWhite = 0xFFFFFF, clNone = 0x1FFFFFFF, clBtnFace = -16777201 };
Q_ENUM_NS(TColor)
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)
enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
// Each style is a bit of its own, so fsBold with fsItalic is 0x1 | 0x2 = 3.
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)
}
Q_DECLARE_OPERATORS_FOR_FLAGS(FuzzTypes::TFontStyles)

class TFuzzFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(int Height MEMBER FHeight)
    Q_PROPERTY(FuzzTypes::TColor Color MEMBER FColor)
    Q_PROPERTY(FuzzTypes::TFontStyles Style READ Style WRITE SetStyle)
public:
    using TPersistent::TPersistent;
    FuzzTypes::TFontStyles Style() const { return FStyle; }
    void SetStyle(FuzzTypes::TFontStyles s) { FStyle = s; }
    QString FName;
    int FHeight = 0;
    FuzzTypes::TColor FColor = FuzzTypes::clBlack;
    FuzzTypes::TFontStyles FStyle;
};

class TFuzzItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(QVariant Value MEMBER FValue)
public:
    using TCollectionItem::TCollectionItem;
    QString FName;
    QVariant FValue;
};

// Parent links are kept apart from ownership: FParent and the parent's FChildren mirror each
// other, and SetParentComponent and the destructor must change both sides together.
class TFuzzControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER FLeft)
    Q_PROPERTY(qint64 Big MEMBER FBig)
    Q_PROPERTY(QString Caption MEMBER FCaption)
    Q_PROPERTY(bool Enabled MEMBER FEnabled)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(QChar Accel MEMBER FAccel)
    Q_PROPERTY(FuzzTypes::TAlignment Alignment MEMBER FAlignment)
    Q_PROPERTY(FuzzTypes::TColor Color MEMBER FColor)
    Q_PROPERTY(TFuzzFont* Font READ Font)
    Q_PROPERTY(TStrings* Lines READ Lines)
    Q_PROPERTY(TCollection* Items READ Items)
    Q_PROPERTY(TFuzzControl* Buddy MEMBER FBuddy)
    Q_PROPERTY(QByteArray Data MEMBER FData)
    Q_PROPERTY(QStringList Names MEMBER FNames)
    Q_PROPERTY(TMethod OnClick MEMBER FOnClick)
public:
    Q_INVOKABLE explicit TFuzzControl(TComponent* owner = nullptr)
        : TComponent(owner)
        , FFont(new TFuzzFont(this))
        , FLines(new TStringList(this))
        , FItems(new TCollection(TCollection::ItemsOf<TFuzzItem>(), this))
    {
    }
    ~TFuzzControl() override
    {
        // Children are detached, not deleted. Without this, a child that outlives its parent would
        // reach through a dangling FParent in its own destructor.
        while (!FChildren.isEmpty())
            FChildren.takeLast()->FParent = nullptr;
        // Otherwise the parent's FChildren would keep a pointer to a destroyed control.
        if (FParent)
            FParent->FChildren.removeOne(this);
        // Deleted here in the body, while the members of this class still exist.
        delete FItems;
    }
    TFuzzFont* Font() const { return FFont; }
    TStrings* Lines() const { return FLines; }
    TCollection* Items() const { return FItems; }

    // True even while FParent is null. This keeps controls out of the first pass of
    // TFuzzForm::GetChildren, so a child control is not reported twice.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override
    {
        // The cast gives null for a null parent or one of another class, and the present parent
        // then stays. Setting the same parent again changes nothing, so FChildren holds no
        // duplicate and keeps its order.
        auto* control = qobject_cast<TFuzzControl*>(parent);
        if (!control || control == FParent)
            return;
        // Leaves the old parent's list before joining the new one, so a control is in one list at
        // a time.
        if (FParent)
            FParent->FChildren.removeOne(this);
        FParent = control;
        FParent->FChildren.append(this);
    }
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override
    {
        // A child control that belongs to another owner is passed over, although it is in
        // FChildren.
        for (TFuzzControl* c : FChildren)
            if (c->Owner() == root)
                proc(c);
    }
    void DefineProperties(TFiler* filer) override
    {
        // Null when there is no ancestor or it is of another class; the conditions below then test
        // only for content.
        auto* ancestor = qobject_cast<TFuzzControl*>(filer->Ancestor());
        // The last argument is true when the list differs from the ancestor's, or is not empty
        // where there is none. The four-iterator std::equal also compares lengths, so {1.5}
        // against {1.5, 2} counts as different.
        filer->DefineProperty(
            QStringLiteral("Values"),
            [this](TReader* reader) {
                // A list that is read replaces the old values instead of adding to them.
                FValues.clear();
                reader->ReadListBegin();
                while (!reader->EndOfList())
                    FValues.append(reader->ReadFloat());
                reader->ReadListEnd();
            },
            [this](TWriter* writer) {
                writer->WriteListBegin();
                for (double v : FValues)
                    writer->WriteFloat(v);
                writer->WriteListEnd();
            },
            ancestor ? !std::equal(
                FValues.begin(), FValues.end(), ancestor->FValues.begin(), ancestor->FValues.end())
                     : !FValues.isEmpty());
        // Follows the same rule as Values: compared with the ancestor's bytes if there is one,
        // else tested for being empty.
        filer->DefineBinaryProperty(
            QStringLiteral("Picture"), [this](const QByteArray& data) { FPicture = data; },
            [this] { return FPicture; },
            ancestor ? ancestor->FPicture != FPicture : !FPicture.isEmpty());
    }

    int FLeft = 0;
    qint64 FBig = 0;
    QString FCaption;
    bool FEnabled = true;
    double FRatio = 0;
    QChar FAccel;
    FuzzTypes::TAlignment FAlignment = FuzzTypes::taLeftJustify;
    FuzzTypes::TColor FColor = FuzzTypes::clBtnFace;
    TFuzzControl* FBuddy = nullptr;
    QByteArray FData;
    QStringList FNames;
    TMethod FOnClick;
    QList<double> FValues;
    QByteArray FPicture;

private:
    // Font, Lines and Items have no WRITE accessor, so a property can fill these objects but not
    // replace them.
    TFuzzFont* FFont;
    TStringList* FLines;
    TCollection* FItems;
    TFuzzControl* FParent = nullptr;
    // Not owned. Its order is the order in which children were attached, and GetChildren reports
    // them in it.
    QList<TFuzzControl*> FChildren;
};

// The root: its parentless components and its child controls are its children; handlers by name.
class TFuzzForm : public TFuzzControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFuzzForm(TComponent* owner = nullptr)
        : TFuzzControl(owner)
    {
    }
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override
    {
        // Owned components without a parent go first; child controls follow through the base
        // method.
        for (TComponent* c : ComponentList())
            if (!c->HasParent())
                proc(c);
        TFuzzControl::GetChildren(proc, root);
    }
    // Q_INVOKABLE puts the method in the meta-object, where it can be found by its name at run
    // time.
    Q_INVOKABLE void ButtonClick(TObject* sender) { Q_UNUSED(sender); }
};

// A non-visual component.
class TFuzzData : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString CommandText MEMBER FCommandText)
    Q_PROPERTY(bool Active MEMBER FActive)
public:
    // HasParent is not overridden in this class, so the inherited answer decides whether the
    // form's first pass reports it.
    Q_INVOKABLE explicit TFuzzData(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }
    QString FCommandText;
    bool FActive = false;
};
