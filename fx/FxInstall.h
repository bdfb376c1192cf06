#pragma once
// Plugs effects and audio into the runner: the audio manager behind the click sounds and
// "AudioMgr", and this folder's components in the engine's component registry. Called once by
// the runner at start-up.
void InstallFx();
