// TToolBar: a row of tool buttons and other controls, laid out left to right in their order
// (wrapping with Wrapable); the buttons take ButtonWidth x ButtonHeight and draw the pictures of
// Images. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/TCustomControl.h"
#include "platform/controls/imglist/TCustomImageList.h"

#include <QList>
#include <QPointer>

// Declares a container that decides the place and size of its tool buttons and supplies what they
// share: image lists, flat look and caption mode. The buttons reach the bar through their parent
// and read these settings when they paint. Layout runs both ways: the bar sets the buttons'
// bounds, and a button that changes its size asks the bar to arrange again. The Arranging flag
// tells the two cases apart.
class TToolButton;

class TToolBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE SetButtonHeight)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TCustomImageList* DisabledImages READ DisabledImages WRITE SetDisabledImages)
    Q_PROPERTY(VclStdCtrls::TBevelEdges EdgeBorders MEMBER FEdgeBorders)
    Q_PROPERTY(VclStdCtrls::TBevelCut EdgeInner MEMBER FEdgeInner)
    Q_PROPERTY(VclStdCtrls::TBevelCut EdgeOuter MEMBER FEdgeOuter)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(TCustomImageList* HotImages READ HotImages WRITE SetHotImages)
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_PROPERTY(bool List READ List WRITE SetList)
    Q_PROPERTY(bool ShowCaptions READ ShowCaptions WRITE SetShowCaptions)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool Wrapable READ Wrapable WRITE SetWrapable)
    Q_PROPERTY(TMethod OnCustomDraw MEMBER FOnCustomDraw)
public:
    Q_INVOKABLE explicit TToolBar(TComponent* owner = nullptr);
    ~TToolBar() override;

    // The buttons and other controls in layout order.
    int ButtonCount() const { return int(FButtons.size()); }
    // Gives null for an index out of range, and callers rely on that when they cast the result.
    TControl* Buttons(int index) const { return FButtons.value(index); }
    // Gives -1 for a control that is not in the bar. The cast only serves the list's element type;
    // the control is not changed.
    int IndexOfButton(const TControl* control) const
    {
        return int(FButtons.indexOf(const_cast<TControl*>(control)));
    }
    // The room left clear on either side of the widest caption when captions are shown.
    static constexpr int CaptionMargin = 6;
    // Lays the controls out again.
    void ArrangeButtons();
    // True while the bar itself is setting bounds. TToolButton::SetBounds checks it so as not to
    // ask for a layout that is already running.
    bool Arranging() const { return FArranging; }

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    int ButtonHeight() const { return FButtonHeight; }
    // Values below 1 become 1. The height is also the row step when the bar wraps, whatever the
    // height of other controls in the row.
    void SetButtonHeight(int v);
    int ButtonWidth() const { return FButtonWidth; }
    // Values below 1 become 1. With ShowCaptions this is the least width of a face; a longer
    // caption widens all button faces alike.
    void SetButtonWidth(int v);
    TCustomImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TCustomImageList* v);
    bool Flat() const { return FFlat; }
    void SetFlat(bool v);
    TCustomImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TCustomImageList* v);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* v);
    int Indent() const { return FIndent; }
    // Negative values become 0. Every row starts at this offset, not just the first.
    void SetIndent(int v);
    // Captions beside the pictures instead of below them.
    bool List() const { return FList; }
    void SetList(bool v);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool v);
    bool Transparent() const { return FTransparent; }
    // Affects only the bar's background, so a repaint is enough and no layout is needed.
    void SetTransparent(bool v);
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool v);

    void Paint(QPainter& painter) override;

    TMethod FOnCustomDraw;

protected:
    // Runs for controls joining and leaving alike, and closes or opens the gap at once unless the
    // bar is loading.
    void ControlListChanged(TControl* control, bool inserting) override;
    void Loaded() override;
    void Resize() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // For settings that affect the buttons too: the bar's own Invalidate is not relied on to
    // repaint them, so each control is invalidated as well.
    void Changed();
    // Also holds controls that are not tool buttons, so users of the list cast each entry and must
    // expect null.
    QList<TControl*> FButtons;
    // Not owned by the bar; Notification clears whichever of them refers to a list being removed.
    TWeak<TCustomImageList> FImages, FDisabledImages, FHotImages;
    bool FAutoSize = false, FFlat = false, FList = false, FShowCaptions = false,
         FTransparent = false, FWrapable = true;
    int FButtonHeight = 22, FButtonWidth = 23, FIndent = 0;
    TBevelEdges FEdgeBorders = TBevelEdges(beTop);
    TBevelCut FEdgeInner = bvRaised, FEdgeOuter = bvLowered;
    // Set only for the duration of ArrangeButtons, which must reset it on every way out after
    // setting it.
    bool FArranging = false;
};
