// The batch-fax plug-in's classes in the class registry: its option form and its report.
// Layer: plugin.
#pragma once

void RegisterPluginModule();
void UnregisterPluginModule();
