// The report framework's classes in the class registry, for the life of the library that holds
// them. Layer: report.
#pragma once

// Registers the report forms, the preview window and the other report classes (and the engine's
// and data layer's classes they stand on).
void RegisterReportFrameworkModule();
// Takes the report framework's classes out of the registry again.
void UnregisterReportFrameworkModule();
