// TStatusPanels: the panels of a status bar ("Panels = < ... >" in component texts).
// Layer: platform/controls.
#pragma once

#include "platform/classes/streaming/TCollection.h"

class TStatusBar;
class TStatusPanel;

class TStatusPanels : public TCollection {
    Q_OBJECT
public:
    explicit TStatusPanels(TStatusBar* bar);
    TStatusBar* StatusBar() const { return FBar; }
    TStatusPanel* Add();
    TStatusPanel* Items(int index) const;
    TStatusPanel* operator[](int index) const { return Items(index); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* FBar;
};
