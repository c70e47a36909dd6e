// Components of our own for the streaming tests: a form with child controls, a font sub-object,
// colours and charsets as enumerations, a memo with lines, a data set referenced by name.
#pragma once

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/classes/streaming/TCollection.h"

#include <QStringList>

namespace StreamTest {
Q_NAMESPACE

enum TColor : int {
    clBlack = 0x000000,
    clRed = 0x0000FF,
    clWhite = 0xFFFFFF,
    clWindowText = -16777208,
    clBtnFace = -16777201,
};
Q_ENUM_NS(TColor)

enum TFontCharset : int {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136
};
Q_ENUM_NS(TFontCharset)

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

}
Q_DECLARE_OPERATORS_FOR_FLAGS(StreamTest::TFontStyles)

// Every Loaded() call of the test components, as "Name", in order.
QStringList& LoadedLog();

class TStreamFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(StreamTest::TFontCharset Charset MEMBER FCharset)
    Q_PROPERTY(StreamTest::TColor Color MEMBER FColor)
    Q_PROPERTY(int Height MEMBER FHeight)
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(StreamTest::TFontStyles Style READ Style WRITE SetStyle)
public:
    using TPersistent::TPersistent;
    StreamTest::TFontStyles Style() const { return FStyle; }
    void SetStyle(StreamTest::TFontStyles s) { FStyle = s; }

    StreamTest::TFontCharset FCharset = StreamTest::DEFAULT_CHARSET;
    StreamTest::TColor FColor = StreamTest::clWindowText;
    int FHeight = -11;
    QString FName = QStringLiteral("MS Sans Serif");
    StreamTest::TFontStyles FStyle;
};

// A control: bounds, caption, colour, font, an event, and a parent whose children it is.
class TStreamControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER FLeft)
    Q_PROPERTY(int Top MEMBER FTop)
    Q_PROPERTY(int Width MEMBER FWidth)
    Q_PROPERTY(int Height MEMBER FHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(StreamTest::TAlignment Alignment MEMBER FAlignment)
    Q_PROPERTY(StreamTest::TColor Color MEMBER FColor)
    Q_PROPERTY(bool Enabled MEMBER FEnabled)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(TStreamFont* Font READ Font)
    Q_PROPERTY(TMethod OnClick MEMBER FOnClick)
public:
    Q_INVOKABLE explicit TStreamControl(TComponent* owner = nullptr);
    ~TStreamControl() override;

    TStreamFont* Font() const { return FFont; }
    TStreamControl* ParentControl() const { return FParent; }
    const QList<TStreamControl*>& Controls() const { return FControls; }
    void SetParentControl(TStreamControl* parent);

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
    void Loaded() override;
    void Click() { FOnClick(static_cast<TObject*>(this)); }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption)
    {
        FCaption = caption;
        SawLoadingWhileRead
            = ComponentState().testFlag(csLoading) && ComponentState().testFlag(csReading);
    }

    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    QString FCaption;
    StreamTest::TAlignment FAlignment = StreamTest::taLeftJustify;
    StreamTest::TColor FColor = StreamTest::clBtnFace;
    bool FEnabled = true;
    double FRatio = 0;
    TMethod FOnClick;
    // Whether the component was marked loading and reading when its caption was last set.
    bool SawLoadingWhileRead = false;

private:
    TStreamFont* FFont;
    TStreamControl* FParent = nullptr;
    QList<TStreamControl*> FControls;
};

class TStreamMemo : public TStreamControl {
    Q_OBJECT
    Q_PROPERTY(TStrings* Lines READ Lines)
public:
    Q_INVOKABLE explicit TStreamMemo(TComponent* owner = nullptr)
        : TStreamControl(owner)
        , FLines(new TStringList(this))
    {
    }
    TStrings* Lines() const { return FLines; }

private:
    TStringList* FLines;
};

class TStreamParam : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(int Size MEMBER FSize)
    Q_PROPERTY(QVariant Value MEMBER FValue)
public:
    using TCollectionItem::TCollectionItem;
    QString FName;
    int FSize = 0;
    QVariant FValue;
};

// A non-visual component: owned by the form, no parent, referenced by name.
class TStreamDataSet : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Active MEMBER FActive)
    Q_PROPERTY(QString CommandText MEMBER FCommandText)
    Q_PROPERTY(TCollection* Params READ Params)
    Q_PROPERTY(QByteArray Blob MEMBER FBlob)
public:
    Q_INVOKABLE explicit TStreamDataSet(TComponent* owner = nullptr)
        : TComponent(owner)
        , FParams(new TCollection(TCollection::ItemsOf<TStreamParam>(), this))
    {
    }
    ~TStreamDataSet() override { delete FParams; }
    TCollection* Params() const { return FParams; }
    void Loaded() override;

    bool FActive = false;
    QString FCommandText;
    QByteArray FBlob;

private:
    TCollection* FParams;
};

class TStreamDBLabel : public TStreamControl {
    Q_OBJECT
    Q_PROPERTY(TStreamDataSet* DataSet MEMBER FDataSet)
    Q_PROPERTY(QString DataField MEMBER FDataField)
    Q_PROPERTY(TComponent* Buddy MEMBER FBuddy)
public:
    Q_INVOKABLE explicit TStreamDBLabel(TComponent* owner = nullptr)
        : TStreamControl(owner)
    {
    }
    TStreamDataSet* FDataSet = nullptr;
    TComponent* FBuddy = nullptr;
    QString FDataField;
};

// An edit with its label as a part of it: an unnamed component it owns, streamed by path.
class TStreamLabeledEdit : public TStreamControl {
    Q_OBJECT
    Q_PROPERTY(TStreamControl* EditLabel READ EditLabel)
public:
    Q_INVOKABLE explicit TStreamLabeledEdit(TComponent* owner = nullptr)
        : TStreamControl(owner)
        , FEditLabel(new TStreamControl(this))
    {
    }
    TStreamControl* EditLabel() const { return FEditLabel; }

private:
    TStreamControl* FEditLabel;
};

// A shape that keeps a list of fractions as the defined property "Size.Values"-like "Values".
class TStreamShape : public TStreamControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStreamShape(TComponent* owner = nullptr)
        : TStreamControl(owner)
    {
    }
    QList<double> Values;
    QByteArray Picture;
    void DefineProperties(TFiler* filer) override;
};

// A form: children are its parentless owned components and its child controls; handlers by name.
class TStreamForm : public TStreamControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStreamForm(TComponent* owner = nullptr)
        : TStreamControl(owner)
    {
    }
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;

    int Clicks = 0;
    QObject* LastSender = nullptr;
    Q_INVOKABLE void btnFaxClick(TObject* sender)
    {
        ++Clicks;
        LastSender = sender;
    }
    Q_INVOKABLE void FormCreate(TObject* sender) { Q_UNUSED(sender); }
};

// A chain of form classes whose descriptions come from tests/fixtures/streaming.
class TStreamBaseForm : public TStreamForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStreamBaseForm(TComponent* owner = nullptr)
        : TStreamForm(owner)
    {
    }
    void AfterConstruction() override;
    Q_INVOKABLE void btnOkClick(TObject* sender)
    {
        Q_UNUSED(sender);
        ++OkClicks;
    }
    int OkClicks = 0;
};

class TStreamMiddleForm : public TStreamBaseForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStreamMiddleForm(TComponent* owner = nullptr)
        : TStreamBaseForm(owner)
    {
    }
};

class TStreamChildForm : public TStreamMiddleForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStreamChildForm(TComponent* owner = nullptr)
        : TStreamMiddleForm(owner)
    {
    }
};

// The descriptions of the test forms: tests/fixtures/streaming/<ClassName>.dfm when it exists.
std::optional<QByteArray> TestFormDescription(const QMetaObject* cls);

// Registers the test classes once.
void RegisterStreamTestClasses();
