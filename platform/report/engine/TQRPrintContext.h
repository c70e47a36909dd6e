// What a band and its printable controls need while they are put on a page: the page store,
// the page, where the band stands, and the report. Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

class TQuickRep;

struct TQRPrintContext {
    TQuickRep* Report = nullptr;
    TQRPageStore* Store = nullptr;
    int Page = 0; // index in the store
    QPointF Origin; // the band's top left on the page, page units
    double BandWidth = 0; // page units
    double BandHeight = 0; // page units, stretched height included
    QRgb Background
        = 0xffffffff; // what stands behind the controls (the band's colour or the paper)
    // Measuring outside a generation: controls take their values without print events (whose
    // handlers may read rows that are not there yet).
    bool Measuring = false;
};
