// TStatusPanel: one panel of a status bar: its text, width, alignment, bevel and style.
// Layer: platform/controls.
#pragma once

#include "platform/classes/streaming/TCollection.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/ControlTypes.h"

// Holds the settings of one status bar panel as a collection item. Each setter stores its value
// and calls Changed, which finds the bar through the collection and asks it to repaint. The panel
// knows neither its position nor its bar; the bar works out the place from the widths of the
// panels before it.
class TStatusBar;

class TStatusPanel : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(VclStdCtrls::TStatusPanelBevel Bevel READ Bevel WRITE SetBevel)
    Q_PROPERTY(VclStdCtrls::TStatusPanelStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    Q_INVOKABLE explicit TStatusPanel(TCollection* collection = nullptr)
        : TCollectionItem(collection)
    {
    }

    TAlignment Alignment() const { return FAlignment; }
    // Like the other setters here, this does not compare with the old value, so setting the same
    // value again also asks for a repaint.
    void SetAlignment(TAlignment v)
    {
        FAlignment = v;
        Changed();
    }
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel v)
    {
        FBevel = v;
        Changed();
    }
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle v)
    {
        FStyle = v;
        Changed();
    }
    QString Text() const { return FText; }
    void SetText(const QString& v)
    {
        FText = v;
        Changed();
    }
    int Width() const { return FWidth; }
    void SetWidth(int v)
    {
        FWidth = v;
        Changed();
    }

private:
    // Defined beside the bar's code, where TStatusPanels and TStatusBar are complete types.
    void Changed();
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
    QString FText;
    // For the last panel this is a minimum, since PanelRect stretches that one to the bar's right
    // edge.
    int FWidth = 50;
};
