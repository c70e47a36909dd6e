// The one function that puts the grid library's classes into the class registry.
// Layer: platform/grid.
#pragma once

// Registers TDBGrid and TwwDBGrid; safe to call more than once.
void RegisterGridModule();
