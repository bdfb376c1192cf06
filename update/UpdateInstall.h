#pragma once
// Puts the update module's real members behind the launch flow's seams they already cover.
void InstallUpdate();
// Lets the resource facade's start-up run the bundle-load manager's routine (file list,
// difference, patch download, promotion, preloads). It needs the update module's start-up (the
// client version case, the patch address) to have run first.
void InstallBundleStartUp();
