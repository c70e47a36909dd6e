// TCustomMemo: a text of several lines over QPlainTextEdit; Lines is a string list bound to it
// (changing one changes the other), Text is the lines joined with CR LF. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomEdit.h"

#include <QStringList>

class TStrings;
class TMemoStrings;
class QPlainTextEdit;

class TCustomMemo : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(VclControls::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool WantReturns READ WantReturns WRITE SetWantReturns)
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TCustomMemo(TComponent* owner = nullptr);
    ~TCustomMemo() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    TStrings* Lines() const;
    void SetLines(TStrings* lines);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle v);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool v) { FWantReturns = v; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);

    // The lines joined with CR LF (no line break after the last).
    void SetText(const QString& text) override;
    // The caret as (column, line).
    QPoint CaretPos() const;
    bool WantsKey(Word key, TShiftState shift) const override;
    // The memo keeps its text in Lines; Text itself is not written to component texts.
    Q_INVOKABLE bool IsTextStored() const { return false; }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;

private:
    friend class TMemoStrings;
    QPlainTextEdit* TextEdit() const;
    void SetLineList(const QStringList& lines);
    void LinesChanged();
    void UpdateWidgetText();
    void WidgetChanged();

    QStringList FLines;
    TMemoStrings* FStrings;
    TAlignment FAlignment = taLeftJustify;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
    int FUpdating = 0;
};
