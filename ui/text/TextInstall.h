#pragma once
// The text components as object templates name them, with the fields templates set.
namespace ui {
void RegisterTextComponents();
}  // namespace ui
