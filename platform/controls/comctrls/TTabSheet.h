// TTabSheet: one page of a page control, holding that page's controls; only the active page is
// visible. A sheet read inside a page control's block becomes its page. Layer: platform/controls.
#pragma once

#include "platform/controls/TWinControl.h"

class TPageControl;

class TTabSheet : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Highlighted READ Highlighted WRITE SetHighlighted)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(TPageControl* PageControl READ PageControl WRITE SetPageControl STORED false)
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex STORED false)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE SetTabVisible)
    Q_PROPERTY(TMethod OnHide MEMBER FOnHide)
    Q_PROPERTY(TMethod OnShow MEMBER FOnShow)
    Q_MOC_INCLUDE("platform/controls/comctrls/TPageControl.h")
public:
    Q_INVOKABLE explicit TTabSheet(TComponent* owner = nullptr);
    ~TTabSheet() override;

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool v);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v);
    TPageControl* PageControl() const { return FPageControl; }
    // Makes the sheet a page of that page control (and a child of it).
    void SetPageControl(TPageControl* pageControl);
    // The position among all pages.
    int PageIndex() const;
    void SetPageIndex(int index);
    // The position among the pages whose tab is shown; -1 when its tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool v);

    void SetParent(TWinControl* parent) override;
    void SetParentComponent(TComponent* parent) override;

    TMethod FOnHide, FOnShow;

protected:
    // The page paints its colour (the page control's, unless it has one of its own) over the page
    // control's frame, so that controls taking its colour match what the user sees around them.
    void InitWidget(QWidget* widget) override;
    void TextChanged() override;
    virtual void DoShow();
    virtual void DoHide();

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FHighlighted = false;
    int FImageIndex = -1;
    bool FTabVisible = true;
};
