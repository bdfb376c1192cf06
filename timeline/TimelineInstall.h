#pragma once
// Plugs the timeline and the battle presentation into the application core: the game module
// "TimelineModule", the pooled components' pause flag (OrbitBattleEngine.IsPause) and the
// battle components for templates and scenes.
namespace timeline {
void InstallTimeline();
void RegisterTimelineComponents();
}  // namespace timeline
