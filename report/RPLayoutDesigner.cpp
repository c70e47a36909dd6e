// The factory of the run-time layout designer. Layer: report.
#include "report/RPLayoutDesigner.h"

namespace {

TLayoutDesignerFactory gFactory = nullptr;

}

void SetLayoutDesignerFactory(TLayoutDesignerFactory factory) { gFactory = factory; }

std::unique_ptr<IRPLayoutDesigner> CreateLayoutDesigner(TComponent* owner)
{
    return gFactory ? gFactory(owner) : nullptr;
}
