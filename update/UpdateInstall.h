#pragma once
// Puts the update module's real members behind the launch flow's seams they already cover.
void InstallUpdate();
