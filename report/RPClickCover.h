// TRPClickCover: a clear shape laid over a drill-down spot of a previewed page; a blue frame
// shows while the mouse is over it and a click runs the spot's drill-down. Layer: report.
#pragma once

#include "platform/controls/extctrls/TShape.h"

struct TRPHotspot;

class TRPClickCover : public TShape {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRPClickCover(TComponent* owner = nullptr);

    // The hotspot the cover stands for (owned by the report form's Hotspots).
    TRPHotspot* Hotspot() const { return FHotspot; }
    void SetHotspot(TRPHotspot* hotspot) { FHotspot = hotspot; }

    // Puts the cover's window on the preview's page area (it has no parent control there).
    void PlaceOn(QWidget* pageArea);

    // The frame shows while the mouse is over the cover.
    void MouseEnter();
    void MouseLeave();
    // Runs the hotspot's report form's DrillDown with its control and value.
    void Click() override;
    // Mouse entering and leaving the cover's window show and hide the frame.
    bool WidgetEvent(QEvent* event) override;

private:
    TRPHotspot* FHotspot = nullptr;
};
