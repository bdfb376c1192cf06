#pragma once

// Registers this folder's components with the engine's component registry, so that object
// templates and scenes can carry them and Instantiate copies their fields (idempotent).
void RegisterFxComponents();
