#pragma once
// Development aids: a frame-rate meter, an on-screen game clock and a code timer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class KVProfiler : public engine::Behaviour {
public:
    float RefreshInterval = 1.0f;
    std::function<void()> RefreshAction;
    float FPS() const { return fps_; }

    // Memory figures in MiB; this engine keeps no allocation counters, so they read the process's
    // resident and virtual sizes.
    static float TotalUsedMemory();
    static float TotalAllocMemory();
    static float HeapUsedMemory();
    static float HeapAllocMemory();

    void Update() override;
    // Frame step with an explicit unscaled duration (the frame calls it with the engine's).
    void Tick(float dt);
    void OnEnable() override;
    void OnDisable() override;
    static bool recording() { return recording_; }

private:
    int frames_ = 0;
    float accumulated_ = 0.0f;
    float fps_ = 0.0f;
    static inline bool recording_ = false;
};

class Clock : public engine::Behaviour {
public:
    void Awake() override;
    void OnGUI() override;
    // The label style: set on creation.
    int fontSize = 0;
    engine::Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

class CodeTimer {
public:
    using ActionDelegate = std::function<void()>;
    class IAction {
    public:
        virtual ~IAction() = default;
        virtual void Action() = 0;
    };
    static void Time(const std::string& name, int iterations, const ActionDelegate& action);
    static void Time(const std::string& name, int iterations, IAction* action);
    static std::int64_t StartTime(const std::string& name);
    static void StopTime(std::int64_t id, const std::string& name);
    static std::size_t Running();
};

class OrbitBattleVersion {
public:
    // Full paths of the files directly in the folder; a missing folder throws.
    static std::vector<std::string> GetPathFileList(const std::string& path);
};

// Entry of a test scene: brings the game manager up without the start-up command.
class TestGame : public engine::Behaviour {
public:
    void Awake() override;
};

// Named samples for the scripts' profiler: ids by name, nested begin/end timing in milliseconds.
class LuaProfiler {
public:
    static inline std::vector<std::string> list;
    static void Clear();
    static int GetID(const std::string& name);
    static void BeginSample(int id);
    static void EndSample();
    // Total milliseconds recorded for a sample id.
    static double TotalMs(int id);
};
