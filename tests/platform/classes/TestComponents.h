// Components with one published property of each kind, for the run-time type information tests.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TStrings.h"

// Supplies small components whose properties and methods can be reached by name at run time. A
// control owns a font object and holds an event; a form offers the handlers such an event can be
// bound to. Firing the event sends the control as sender, and the form keeps a count and the last
// sender for the test to check.
class TTestFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(int Height MEMBER FHeight)
public:
    using TPersistent::TPersistent;
    QString FName = QStringLiteral("Arial");
    int FHeight = -12;
};

class TTestControl : public TComponent {
    Q_OBJECT
public:
    // Tests use the ordinals, 0 to 2 in this order, so inserting or moving a value changes their
    // results.
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    // The styles are single bits that add up: fsBold with fsUnderline is 5.
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

private:
    Q_PROPERTY(QString Caption MEMBER FCaption)
    Q_PROPERTY(int Left MEMBER FLeft)
    Q_PROPERTY(TAlignment Alignment MEMBER FAlignment)
    Q_PROPERTY(bool Checked MEMBER FChecked)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(TMethod OnClick MEMBER FOnClick)
    Q_PROPERTY(TTestFont* Font READ Font)
    Q_PROPERTY(QChar Accel MEMBER FAccel)

public:
    // Q_INVOKABLE lets the control be created through its meta-object. The font is made here, so
    // Font() is never null, and its property has no setter: paths change the font but do not
    // replace it.
    Q_INVOKABLE explicit TTestControl(TComponent* owner = nullptr)
        : TComponent(owner)
        , FFont(new TTestFont(this))
    {
    }
    TTestFont* Font() const { return FFont; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles s) { FStyle = s; }
    // The cast gives the argument the exact type that ButtonClick declares, since TMethod refuses
    // arguments that do not match.
    void Click() { FOnClick(static_cast<TObject*>(this)); }

    QString FCaption;
    int FLeft = 0;
    TAlignment FAlignment = taLeftJustify;
    bool FChecked = false;
    TFontStyles FStyle;
    double FRatio = 0;
    TMethod FOnClick;
    QChar FAccel;

private:
    TTestFont* FFont;
};

// A form-like owner with published handlers, as form descriptions bind them.
class TTestForm : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    // Counts the calls of ButtonClick, so tests can tell one event from two.
    int Clicks = 0;
    QObject* LastSender = nullptr;
    // The handlers must stay Q_INVOKABLE, as TMethod finds them by name through the meta-object.
    Q_INVOKABLE void ButtonClick(TObject* sender)
    {
        ++Clicks;
        LastSender = sender;
    }
    // The last parameter is a plain reference, so the result lands in the caller's own string.
    Q_INVOKABLE void Answer(TComponent* sender, int kind, const QString& packet, QString& answer)
    {
        Q_UNUSED(sender);
        answer = packet + QString::number(kind);
    }
    Q_INVOKABLE QString Describe(TObject* sender)
    {
        return sender ? QStringLiteral("sender") : QStringLiteral("none");
    }
};
