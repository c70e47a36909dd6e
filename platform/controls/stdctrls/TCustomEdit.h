// TCustomEdit: a one-line text field over QLineEdit, with the class library's text, selection,
// length, case and password behaviour; OnChange fires for typing and for Text writes alike.
// Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

class QLineEdit;

class TCustomEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize MEMBER FAutoSize)
    Q_PROPERTY(VclStdCtrls::TBevelEdges BevelEdges READ BevelEdges WRITE SetBevelEdges)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelInner MEMBER FBevelInner)
    Q_PROPERTY(VclStdCtrls::TBevelKind BevelKind MEMBER FBevelKind)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelOuter MEMBER FBevelOuter)
    Q_PROPERTY(int BevelWidth MEMBER FBevelWidth)
    Q_PROPERTY(VclControls::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(VclStdCtrls::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(bool HideSelection MEMBER FHideSelection)
    Q_PROPERTY(VclStdCtrls::TImeMode ImeMode MEMBER FImeMode)
    Q_PROPERTY(QString ImeName MEMBER FImeName)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool OEMConvert MEMBER FOEMConvert)
    Q_PROPERTY(QChar PasswordChar READ PasswordChar WRITE SetPasswordChar)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    Q_INVOKABLE explicit TCustomEdit(TComponent* owner = nullptr);

    QString Text() const { return GetText(); }
    void SetText(const QString& text) override;
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool v) { FAutoSelect = v; }
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges v) { FBevelEdges = v; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase v);
    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    // A character other than #0 hides what is typed.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    QString ImeName() const { return FImeName; }

    // The selection, in characters from the start of the text.
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    QString SelText() const;
    void SetSelText(const QString& text);
    // Whether the user changed the text since it was last written (or Modified was cleared).
    bool Modified() const { return FModified; }
    void SetModified(bool v) { FModified = v; }

    void Clear() { SetText(QString()); }
    void SelectAll();
    void ClearSelection() { SetSelText(QString()); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    bool CanUndo() const;

    TMethod FOnChange;

protected:
    // Fires OnChange.
    virtual void Change();
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    QLineEdit* LineEdit() const;
    // The text as the control shows it after the case rule.
    QString ApplyCharCase(const QString& text) const;
    // The widget's text changed by the user: take it and fire OnChange.
    virtual void WidgetTextChanged(const QString& text);
    int WidgetMaxLength() const;

private:
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBevelEdges FBevelEdges = TBevelEdges(beLeft | beTop | beRight | beBottom);
    TBevelCut FBevelInner = bvRaised, FBevelOuter = bvLowered;
    TBevelKind FBevelKind = bkNone;
    int FBevelWidth = 1;
    TFormBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    TImeMode FImeMode = imDontCare;
    QString FImeName;
    int FMaxLength = 0;
    bool FOEMConvert = false;
    QChar FPasswordChar;
    bool FReadOnly = false;
    bool FModified = false;
    int FSelStart = 0, FSelLength = 0;
};
