// Registration of the grid classes. Layer: platform/grid.
#include "platform/grid/RegisterGrid.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/grid/TDBGrid.h"
#include "platform/grid/TwwDBGrid.h"

void RegisterGridModule()
{
    RegisterClass<TCustomDBGrid>();
    RegisterClass<TDBGrid>();
    RegisterClass<TwwDBGrid>();
}
