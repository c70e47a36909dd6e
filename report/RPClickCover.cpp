// TRPClickCover: the drill-down cover of a previewed page. Layer: report.
#include "report/RPClickCover.h"

TRPClickCover::TRPClickCover(TComponent* owner)
    : TShape(owner)
{
}

void TRPClickCover::MouseEnter() { }
void TRPClickCover::MouseLeave() { }
void TRPClickCover::Click() { }
