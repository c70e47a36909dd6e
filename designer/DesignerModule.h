// The layout designer's classes in the class registry, for the life of the library that holds
// them. Layer: designer.
#pragma once

void RegisterDesignerModule();
void UnregisterDesignerModule();
