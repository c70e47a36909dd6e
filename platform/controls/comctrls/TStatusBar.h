// TStatusBar: the bar at a window's foot with panels side by side (the last takes what is left),
// or one simple text. Layer: platform/controls.
#pragma once

#include "platform/controls/TCustomControl.h"
#include "platform/controls/comctrls/TStatusPanel.h"
#include "platform/controls/comctrls/TStatusPanels.h"

class TStatusBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoHint MEMBER FAutoHint)
    Q_PROPERTY(TStatusPanels* Panels READ Panels WRITE SetPanels)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SizeGrip MEMBER FSizeGrip)
    Q_PROPERTY(bool UseSystemFont MEMBER FUseSystemFont)
    Q_PROPERTY(TMethod OnDrawPanel MEMBER FOnDrawPanel)
    Q_PROPERTY(TMethod OnHint MEMBER FOnHint)
public:
    Q_INVOKABLE explicit TStatusBar(TComponent* owner = nullptr);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return FPanels; }
    void SetPanels(TStatusPanels* panels);
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool v)
    {
        FSimplePanel = v;
        Invalidate();
    }
    QString SimpleText() const { return FSimpleText; }
    void SetSimpleText(const QString& v)
    {
        FSimpleText = v;
        Invalidate();
    }
    // The rectangle of a panel in the bar's client area.
    QRect PanelRect(int index) const;

    void Paint(QPainter& painter) override;

    TMethod FOnDrawPanel, FOnHint;

private:
    TStatusPanels* FPanels;
    bool FAutoHint = false, FSimplePanel = false, FSizeGrip = true, FUseSystemFont = true;
    QString FSimpleText;
};
