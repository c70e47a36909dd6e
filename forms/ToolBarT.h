// TfraToolbar: the frame toolbars derive from: mode, permission mask, command dispatch and the
// left-to-right layout of its buttons. Layer: forms.
#pragma once

#include "platform/classes/TStrings.h"
#include "platform/controls/TCustomForm.h"

class TfraToolbar : public TFrame {
    Q_OBJECT
    Q_PROPERTY(TMethod OnCommand MEMBER FOnCommand)
public:
    Q_INVOKABLE explicit TfraToolbar(TComponent* owner = nullptr);
    ~TfraToolbar() override;

    // Overridable operations, in this order.
    virtual void SetToolbarFlag(quint8 flag);
    // Stores the mode unless it is 3, which means: apply the current mode again.
    virtual void SetMode(quint8 mode);
    // Stores the permission mask, then re-applies the mode.
    virtual void SetPower(quint16 power);
    virtual void SetToolbarValue(int value);
    // Runs OnCommand with the sender and the code; a toolbar sender stays disabled meanwhile.
    virtual void DoCommand(TObject* sender, int code);
    virtual int QueryToolbarValue(int& value);
    virtual int ToolbarHook(
        const QString& first, const QString& second, int a, int b, int c, int d);
    virtual void SpareHook() { }

    // SetMode with the stored mode, then ArrangeButtons.
    void RefreshToolbar();
    // Places the visible controls of the first group, then of the second, side by side from
    // the left; invisible controls keep their place and take no room.
    void ArrangeButtons();

    quint8 Mode() const { return FMode; }
    quint16 Power() const { return FPower; }
    int ToolbarValue() const { return FToolbarValue; }
    quint8 ToolbarFlag() const { return FToolbarFlag; }
    // The controls of the two groups, as the objects of the lists, in order.
    TStringList* FirstGroup() const { return FFirstGroup; }
    TStringList* SecondGroup() const { return FSecondGroup; }

    // The owner's handler: (TObject* sender, int code).
    TMethod FOnCommand;

protected:
    quint8 FMode = 0;
    quint16 FPower = 511;
    int FToolbarValue = 0;
    quint8 FToolbarFlag = 0;

private:
    TStringList* FFirstGroup;
    TStringList* FSecondGroup;
};
