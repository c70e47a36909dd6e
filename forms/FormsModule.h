// The form framework's classes in the class registry, and its glyph library, for the life of the
// library that holds them. Layer: forms.
#pragma once

// Registers the base form, the in-house controls and the toolbar frame (and the platform's
// controls and data sets they stand on), and loads the glyph library once.
void RegisterFormsModule();
// Takes the classes out of the registry again and releases the glyph library.
void UnregisterFormsModule();
